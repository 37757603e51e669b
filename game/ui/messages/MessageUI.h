#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/BaseUIBehaviour.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <string_view>

namespace maskfire {

class RectTransform;
class UiImage;
class UiText;

// One toast: slides in from below, stays for its duration, fades and reports that it is done.
// Runs on game time.
class MessageUI : public BaseUIBehaviour {
public:
    static constexpr float DURATION = 2.0f;
    static constexpr float START_Y = -100.0f;
    static constexpr float SLIDE_IN = 0.5f;
    static constexpr float MOVE = 0.2f;
    static constexpr float FADE_PHASE = 0.7f;
    static constexpr float FADE_STEP = 0.1f;
    static constexpr float BACK_ALPHA = 0.8f;

    MessageUI() = default;
    MessageUI(const MessageUI& other) : BaseUIBehaviour(other), _text(other._text), _back(other._back) {}
    ~MessageUI() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    Event<MessageUI*> OnEventCompleted;

    // Scene data.
    void Setup(UiText* text, UiImage* back) {
        _text = text;
        _back = back;
    }
    UiText* Text() const { return _text; }
    UiImage* Back() const { return _back; }
    float Progress() const { return _progress; }

    // `rect`'s scale, offsets and size are copied onto the message (its own rectangle leaves it as is).
    void Play(std::string_view text, RectTransform& rect);
    void Move(float newPos);

private:
    void HoldOver();
    void FadeStep();
    void Complete();

    UiText* _text = nullptr;
    UiImage* _back = nullptr;
    float _progress = 0.0f;
    float _duration = DURATION;
    TweenHandle _visibleTween;
    TweenHandle _moveTween;
};

} // namespace maskfire
