/*
 * Flies one icon in two tweened phases: out to a middle point, then on to the target. Each phase
 * is a start point plus an offset, and Step places the icon by the tween's progress from 0 to 1.
 * When the first phase ends, OnPhaseEnd moves the start to the middle point and runs the second;
 * when that ends, it raises OnEventCompleted. SetPositions comes before SetRange, which builds on
 * the start it stores.
 */
#include "game/ui/widgets/ResourceBubbleUI.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/Random.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace maskfire {
namespace {

// A uniform point inside the unit circle.
glm::vec2 InsideUnitCircle() {
    const float angle = Random::Range(0.0f, glm::radians(360.0f));
    // The area of a circle grows with the square of its radius, so the root spreads points evenly:
    // a draw of 0.25 gives radius 0.5, which encloses a quarter of the area.
    const float radius = std::sqrt(Random::value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

} // namespace

ResourceBubbleUI::~ResourceBubbleUI() {
    KillTween();
}

void ResourceBubbleUI::RemapReferences(const ReferenceRemap& remap) {
    BaseUIBehaviour::RemapReferences(remap);
    remap(_image);
}

ResourceBubbleUI& ResourceBubbleUI::SetTimings(float firstPhaseDuration, float secondPhaseDuration,
                                               float secondPhaseDelay) {
    _firstPhaseDuration = firstPhaseDuration;
    _secondPhaseDuration = secondPhaseDuration;
    _secondPhaseDelay = secondPhaseDelay;
    return *this;
}

ResourceBubbleUI& ResourceBubbleUI::SetPositions(glm::vec2 start, glm::vec2 target) {
    _startMovePos = start;
    // Until SetRange is called the middle point is the start itself, so the first phase would stay
    // in place.
    _middlePos = start;
    _targetPos = target;
    _delta = glm::vec2(0.0f);
    if (RectTransform* rect = GetRectTransform()) {
        rect->SetAnchoredPosition(start);
    }
    transform()->SetLocalScale(glm::vec3(1.0f));
    EngineExtensionMethods::Deactivate(*Owner());
    return *this;
}

ResourceBubbleUI& ResourceBubbleUI::SetRange(float range) {
    // From start (0, 0) with range 100, the circle point (0.3, -0.4) gives the middle point (30,
    // -40).
    _middlePos = _startMovePos + InsideUnitCircle() * range;
    _delta = _middlePos - _startMovePos;
    return *this;
}

ResourceBubbleUI& ResourceBubbleUI::SetDelay(float delay) {
    _firstPhaseDelay = delay;
    // Passed on to the current tween as well as stored, so the delay can also be set after Play.
    _tween.SetDelay(delay);
    return *this;
}

ResourceBubbleUI& ResourceBubbleUI::Play() {
    _phase = Phase::First;
    StartPhase(_firstPhaseDuration, _firstPhaseDelay, true);
    return *this;
}

ResourceBubbleUI& ResourceBubbleUI::Redraw(BubbleTypes type, double value) {
    (void)value;
    if (type == BubbleTypes::Soft && _image) {
        _image->Sprite = &SpriteRegistry::Instance().Get("IconSoft");
    }
    return *this;
}

void ResourceBubbleUI::StartPhase(float duration, float delay, bool outEase) {
    KillTween();
    _progress = 0.0f;
    _tween = TweenService::Instance()
                 .Float(
                     0.0f, 1.0f, duration, [this](float progress) { Step(progress); }, this)
                 .SetEase(outEase ? Ease::OutCubic : Ease::InCubic)
                 .SetUpdate(TweenUpdateType::Manual, true)
                 .SetDelay(delay)
                 .OnComplete([this] { OnPhaseEnd(); });
}

void ResourceBubbleUI::Step(float progress) {
    // SetPositions switched the object off; it appears with the first step of its tween.
    if (!Owner()->ActiveSelf()) {
        EngineExtensionMethods::Activate(*Owner());
    }
    _progress = progress;
    if (RectTransform* rect = GetRectTransform()) {
        rect->SetAnchoredPosition(_startMovePos + _delta * progress);
    }
}

void ResourceBubbleUI::OnPhaseEnd() {
    if (_phase == Phase::First) {
        _phase = Phase::Second;
        // The second phase starts where the first ended: from (30, -40) to a target at (300, 400)
        // the offset is (270, 440).
        _startMovePos = _middlePos;
        _delta = _targetPos - _middlePos;
        StartPhase(_secondPhaseDuration, _secondPhaseDelay, false);
        return;
    }
    // Dropped before the event, because a listener may hand the bubble on for reuse, and clearing
    // it afterwards could lose a newly started tween.
    _tween = {};
    OnEventCompleted(this);
}

void ResourceBubbleUI::KillTween() {
    _tween.Kill();
    _tween = {};
}

} // namespace maskfire
