/*
 * Shows a mask's picture and drains it from full to empty over the mask's duration; after 4 of 10
 * seconds the fill is 0.6. A new mask first stops the old countdown, and without the bright
 * picture no countdown runs.
 */
#include "game/ui/hud/MaskUI.h"

#include "game/model/balance/MaskConfig.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/UiImage.h"

namespace maskfire {

MaskUI::~MaskUI() {
    KillTween();
}

void MaskUI::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_mask);
    remap(_blackMask);
}

void MaskUI::SetMask(const MaskConfig& mask) {
    KillTween();
    const Texture2D* sprite = &SpriteRegistry::Instance().Get(mask.Image);
    if (_blackMask) {
        _blackMask->Sprite = sprite;
    }
    if (!_mask) {
        return;
    }
    _mask->Sprite = sprite;
    _mask->SetFillAmount(1.0f);
    UiImage* fill = _mask;
    // Game time: the mask's own timer runs on it too.
    _tween = TweenService::Instance()
                 .Float(
                     1.0f, 0.0f, mask.Duration, [fill](float amount) { fill->SetFillAmount(amount); }, this)
                 .SetEase(Ease::Linear)
                 .OnComplete([this] {
                     // Cleared before the event, so a listener that starts another mask keeps its
                     // new handle.
                     _tween = {};
                     MaskEnd();
                 });
}

void MaskUI::KillTween() {
    _tween.Kill();
    _tween = {};
}

} // namespace maskfire
