/*
 * Declares the health bar and its wiring helper. A template receives its widgets and looks through
 * ProgressBarViewSetup; each copy is then started with Init and fed by UpdateUI.
 */
#pragma once

#include "framework/ui/BaseUIBehaviour.h"
#include "game/combat/unit/UnitType.h"
#include "game/model/balance/EnemyType.h"

#include <glm/vec4.hpp>

#include <memory>

namespace maskfire {

class UiImage;
class UiSlider;
class UiText;
struct Texture2D;

// The small health bar over a unit, pooled on the world-space canvas: the fill in the side's
// colour, the health left as text, or "Boss" over a boss.
class ProgressBarView final : public BaseUIBehaviour {
public:
    // The localization key, not the text shown.
    static constexpr const char* BOSS_TOKEN = "boss";

    ProgressBarView() = default;
    ProgressBarView(const ProgressBarView& other);

    // Sets the look and shows the bar but leaves the slider alone, so follow it with UpdateUI.
    void Init(UnitType type, EnemyType enemyType);
    // `progress` goes to the slider unchanged; `value` is only for the text.
    void UpdateUI(double value, float progress);

    EnemyType ShownEnemyType() const { return _enemyType; }
    UiSlider* Slider() const { return _slider; }
    UiText* Text() const { return _hp; }
    UiImage* Fill() const { return _image; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    friend struct ProgressBarViewSetup;

    UiSlider* _slider = nullptr;
    UiText* _hp = nullptr;
    UiImage* _image = nullptr;
    // Borrowed textures: they must outlive the bar and all its copies.
    const Texture2D* _playerSprite = nullptr;
    glm::vec4 _playerColor{0.3f, 0.85f, 0.35f, 1.0f};
    const Texture2D* _enemySprite = nullptr;
    glm::vec4 _enemyColor{0.9f, 0.2f, 0.2f, 1.0f};
    // Read by UpdateUI to tell a boss label from a number.
    EnemyType _enemyType = EnemyType::None;
    Transform* _camera = nullptr;
};

struct ProgressBarViewSetup {
    static void Wire(ProgressBarView& bar, UiSlider* slider, UiText* text, UiImage* fill);
    static void SetLooks(ProgressBarView& bar, const Texture2D* playerSprite, glm::vec4 playerColor,
                         const Texture2D* enemySprite, glm::vec4 enemyColor);
};

} // namespace maskfire
