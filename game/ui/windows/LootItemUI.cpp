/*
 * Fills one loot row and animates its scale from small to full. Play, stop and the destructor
 * share a single sequence handle, and a running animation is killed before the handle is reused or
 * dropped.
 */
#include "game/ui/windows/LootItemUI.h"

#include "platform/scene/Scene.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace maskfire {
namespace {

constexpr float APPEAR_START_SCALE = 0.3f;

} // namespace

LootItemUI::~LootItemUI() {
    // The tween works on this object's transform, so it must not outlive the row.
    _animation.Kill();
}

void LootItemUI::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_image);
    remap(_label);
}

void LootItemUI::SetSprite(std::string_view key) {
    if (_image) {
        _image->Sprite = &SpriteRegistry::Instance().Get(key);
    }
}

void LootItemUI::SetText(std::string_view text) {
    if (_label) {
        _label->SetValue(text);
    }
}

void LootItemUI::PlayAnimation() {
    // Ends a running animation, so two never drive the same scale.
    StopAnimation();
    Transform& t = *transform();
    t.SetLocalScale(glm::vec3(APPEAR_START_SCALE));
    TweenService& tweens = TweenService::Instance();
    // The result screen shows its loot whatever the game's time scale.
    _animation = tweens.Sequence();
    _animation.Append(tweens.Scale(t, glm::vec3(1.0f), _animationDuration).SetEase(Ease::OutBack))
        .SetUnscaled(true)
        .SetTarget(&t);
}

void LootItemUI::StopAnimation() {
    _animation.Kill();
    // A tween killed partway may leave the row small, so it is put back to full size.
    transform()->SetLocalScale(glm::vec3(1.0f));
}

} // namespace maskfire
