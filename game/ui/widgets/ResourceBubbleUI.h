/*
 * Declares a bubble that is set up through chained calls and then flies on its own tween.
 * Positions come first, since the range is measured from the start point; Play starts the flight,
 * and range and delay may still be changed right after it. The completion event tells the holder
 * that the bubble can be reused.
 */
#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/BaseUIBehaviour.h"
#include "game/ui/widgets/BubbleTypes.h"
#include "platform/tween/Tween.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace maskfire {

class UiImage;

// One flying resource icon: out from its start to a random point nearby, then on to the target.
class ResourceBubbleUI : public BaseUIBehaviour {
public:
    enum class Phase : int32_t { First = 0, Second = 1 };

    ResourceBubbleUI() = default;
    // Copies just the image: the clone begins with default positions and timings and no running
    // tween.
    ResourceBubbleUI(const ResourceBubbleUI& other) : BaseUIBehaviour(other), _image(other._image) {}
    ~ResourceBubbleUI() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Raised once per flight, after the second phase. It passes the bubble itself, so one handler
    // can serve many.
    Event<ResourceBubbleUI*> OnEventCompleted;

    // Scene data.
    void SetImage(UiImage* image) { _image = image; }
    UiImage* Image() const { return _image; }

    ResourceBubbleUI& SetTimings(float firstPhaseDuration, float secondPhaseDuration, float secondPhaseDelay);
    // Screen positions relative to the bubble's parent centre.
    ResourceBubbleUI& SetPositions(glm::vec2 start, glm::vec2 target);
    ResourceBubbleUI& SetRange(float range);
    ResourceBubbleUI& SetDelay(float delay);
    // Starts the first phase.
    ResourceBubbleUI& Play();
    ResourceBubbleUI& Redraw(BubbleTypes type, double value = 0.0);

    Phase CurrentPhase() const { return _phase; }
    // Progress within the current phase; it goes back to 0 when the second one starts.
    float PhaseProgress() const { return _progress; }
    glm::vec2 MiddlePos() const { return _middlePos; }
    float FirstPhaseDelay() const { return _firstPhaseDelay; }

private:
    void StartPhase(float duration, float delay, bool outEase);
    void Step(float progress);
    void OnPhaseEnd();
    void KillTween();

    UiImage* _image = nullptr;
    glm::vec2 _startMovePos{0.0f};
    glm::vec2 _middlePos{0.0f};
    glm::vec2 _targetPos{0.0f};
    // Offset from the start to the end of the current phase, scaled by the progress in each step.
    glm::vec2 _delta{0.0f};
    Phase _phase = Phase::First;
    float _progress = 0.0f;
    float _firstPhaseDuration = 0.2f;
    float _firstPhaseDelay = 0.0f;
    float _secondPhaseDelay = 0.2f;
    float _secondPhaseDuration = 0.2f;
    TweenHandle _tween;
};

} // namespace maskfire
