/*
 * Runs one toast through its phases with two tweens, one that moves it and one that times it. Play
 * resets text, place and colours, slides the message in and starts the two-second stay; the end of
 * the stay starts HoldOver, whose updates fade the message, and the end of that phase calls
 * Complete. Messages are pooled and played again, so Play has to undo what the previous run left.
 */
#include "game/ui/messages/MessageUI.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace maskfire {

MessageUI::~MessageUI() {
    // The timing tween's callbacks capture this, so they must not outlive the message.
    _visibleTween.Kill();
    _moveTween.Kill();
}

void MessageUI::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_text);
    remap(_back);
}

void MessageUI::Play(std::string_view text, RectTransform& rect) {
    RectTransform* own = GetRectTransform();
    if (!own) {
        return;
    }
    if (_text) {
        _text->SetValue(text);
    }
    // MessageContainer passes the message's own rectangle, which skips the copy.
    if (&rect != own) {
        transform()->SetLocalScale(rect.GetTransform()->LocalScale());
        own->SetOffsetMin(rect.OffsetMin());
        own->SetOffsetMax(rect.OffsetMax());
        own->SetSizeDelta(rect.SizeDelta());
    }
    own->SetAnchoredPosition({0.0f, START_Y});
    // The last fade lowered both alphas, so a reused message would stay unseen without this reset.
    if (_back) {
        _back->Color = {0.0f, 0.0f, 0.0f, BACK_ALPHA};
    }
    if (_text) {
        _text->Color = {1.0f, 1.0f, 1.0f, 1.0f};
    }

    TweenService& tweens = TweenService::Instance();
    _moveTween.Kill();
    _moveTween =
        tweens.MoveAnchored(*own, {own->AnchoredPosition().x, 0.0f}, SLIDE_IN).SetUpdate(TweenUpdateType::Manual);

    _progress = 0.0f;
    _visibleTween.Kill();
    _visibleTween = tweens
                        .Float(
                            0.0f, 1.0f, _duration, [this](float value) { _progress = value; }, this)
                        .SetUpdate(TweenUpdateType::Manual)
                        .OnComplete([this] { HoldOver(); });
    EngineExtensionMethods::Activate(*Owner());
}

void MessageUI::Move(float newPos) {
    RectTransform* own = GetRectTransform();
    if (!own) {
        return;
    }
    // A slide still running is stopped first, or two tweens would pull at one position; the new
    // one starts from wherever the message is now.
    _moveTween.Kill();
    _moveTween = TweenService::Instance()
                     .MoveAnchored(*own, {own->AnchoredPosition().x, newPos}, MOVE)
                     .SetUpdate(TweenUpdateType::Manual);
}

void MessageUI::HoldOver() {
    // The value is 1 already: this is a timed phase whose updates drive the fade.
    _visibleTween = TweenService::Instance()
                        .Float(
                            _progress, 1.0f, FADE_PHASE, [this](float value) { _progress = value; }, this)
                        .SetUpdate(TweenUpdateType::Manual)
                        .SetEase(Ease::OutCubic)
                        .OnUpdate([this] { FadeStep(); })
                        .OnComplete([this] { Complete(); });
}

void MessageUI::FadeStep() {
    // Once per update, so the fade follows the frame rate: clear after 8 updates.
    float alpha = 0.0f;
    if (_back) {
        // The text is kept one step below the back: the first update takes the back from 0.8 to
        // 0.7 and the text straight from 1.0 to 0.6.
        _back->Color.a = std::max(0.0f, _back->Color.a - FADE_STEP);
        alpha = _back->Color.a;
    }
    if (_text) {
        _text->Color.a = std::max(0.0f, alpha - FADE_STEP);
    }
}

void MessageUI::Complete() {
    _visibleTween.Kill();
    _moveTween.Kill();
    // Comes last, since the container's handler puts the message back in the pool, ready to be
    // played again.
    OnEventCompleted(this);
}

} // namespace maskfire
