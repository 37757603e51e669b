/*
 * Drives the health bar over a unit. Init picks the side's look and the boss label and shows the
 * bar; UpdateUI then moves the slider and writes the health. The enemy type stored by Init decides
 * whether UpdateUI may replace the text, so Init comes first for every new unit. Missing widgets
 * are skipped.
 */
#include "game/combat/view/ProgressBarView.h"

#include "framework/localization/Localization.h"
#include "framework/tools/MathExtensionMethods.h"
#include "platform/camera/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

#include <fmt/format.h>

#include <array>

namespace maskfire {

// What Init sets is not copied: a copy starts with EnemyType::None and no camera.
ProgressBarView::ProgressBarView(const ProgressBarView& other)
    : BaseUIBehaviour(other),
      _slider(other._slider),
      _hp(other._hp),
      _image(other._image),
      _playerSprite(other._playerSprite),
      _playerColor(other._playerColor),
      _enemySprite(other._enemySprite),
      _enemyColor(other._enemyColor) {}

void ProgressBarView::RemapReferences(const ReferenceRemap& remap) {
    // Only the widgets are scene objects; the sprites stay shared with the source.
    remap(_slider);
    remap(_hp);
    remap(_image);
}

void ProgressBarView::Init(UnitType type, EnemyType enemyType) {
    _enemyType = enemyType;
    if (_image) {
        // Every type other than EnemyBase gets the player's look.
        const bool enemy = type == UnitType::EnemyBase;
        _image->Sprite = enemy ? _enemySprite : _playerSprite;
        _image->Color = enemy ? _enemyColor : _playerColor;
    }
    if (enemyType != EnemyType::None && _hp) {
        _hp->SetValue(Localization::Localized(BOSS_TOKEN));
    }
    if (!_camera) {
        if (const Camera* camera = Camera::Main()) {
            _camera = camera->GetTransform();
        }
    }
    Owner()->SetActive(true);
}

void ProgressBarView::UpdateUI(double value, float progress) {
    if (_slider) {
        _slider->SetValue(progress);
    }
    // Types after Tommy in the enum keep the label from Init, so this relies on the order of
    // EnemyType. The slider has already moved by then.
    if (static_cast<int32_t>(_enemyType) > static_cast<int32_t>(EnemyType::Tommy) || !_hp) {
        return;
    }
    // Formatted into a fixed buffer: hits allocate nothing.
    std::array<char, 32> text{};
    const auto written =
        fmt::format_to_n(text.data(), text.size() - 1, "{}", MathExtensionMethods::ShownHundredths(value));
    // `written.size` is the full length before cutting: 3 characters give 3, while 40 would give
    // 31, the most that was stored.
    _hp->SetValue(std::string_view(text.data(), written.size < text.size() ? written.size : text.size() - 1));
}

void ProgressBarViewSetup::Wire(ProgressBarView& bar, UiSlider* slider, UiText* text, UiImage* fill) {
    bar._slider = slider;
    bar._hp = text;
    bar._image = fill;
}

void ProgressBarViewSetup::SetLooks(ProgressBarView& bar, const Texture2D* playerSprite, glm::vec4 playerColor,
                                    const Texture2D* enemySprite, glm::vec4 enemyColor) {
    bar._playerSprite = playerSprite;
    bar._playerColor = playerColor;
    bar._enemySprite = enemySprite;
    bar._enemyColor = enemyColor;
}

} // namespace maskfire
