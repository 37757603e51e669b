/*
 * Slides an element between its resting position and a point outside. PlayAnim settles both ends
 * first and then hands over to the base class; the open and close methods only read the stored
 * ends, so calling them directly uses whatever was stored last.
 */
#include "framework/ui/PositionGuiAnim.h"

#include "framework/tools/UIExtensionsMethods.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace maskfire {
// The resting position is not copied: a clone captures its own when it first plays or is forced.
PositionGuiAnim::PositionGuiAnim(const PositionGuiAnim& other)
    : CustomGuiAnim(other),
      _outOffScreenPos(other._outOffScreenPos),
      _recalculateOutOffScreenPos(other._recalculateOutOffScreenPos),
      _direction(other._direction) {}

// The first position seen counts as the resting one and later calls keep it, so the first call has
// to come while the element is still in place.
void PositionGuiAnim::CaptureDefaultPos() {
    if (!_defaultPos) {
        if (const RectTransform* rect = GetRectTransform()) {
            _defaultPos = rect->AnchoredPosition();
        }
    }
}

void PositionGuiAnim::RecalculateOutOffScreenPos() {
    const RectTransform* rect = GetRectTransform();
    if (!rect) {
        return;
    }
    // The direction found is stored, so detection runs once and later plays reuse it. Up is the
    // fallback when detection finds none.
    if (_direction == Direction::None) {
        _direction = UIExtensionsMethods::GetHideDirection(*rect);
        if (_direction == Direction::None) {
            _direction = Direction::Up;
        }
    }
    // From the resting position: measured from wherever the element is now (outside, after a
    // close), every open after the first would slide in from twice as far.
    const glm::vec2 resting = _defaultPos.value_or(rect->AnchoredPosition());
    const glm::vec2 size = rect->RectSize();
    // Position plus size along the chosen axis: resting at y = -100 with a height of 300, a
    // vertical slide covers 400.
    const float distance =
        UsefulExtensionsMethods::IsVertical(_direction) ? std::abs(resting.y) + size.y : std::abs(resting.x) + size.x;
    _outOffScreenPos = resting + UsefulExtensionsMethods::ToVec2(_direction) * distance;
}

CustomGuiAnim& PositionGuiAnim::PlayAnim(GuiAnimType type, Action callback) {
    CaptureDefaultPos();
    if (_recalculateOutOffScreenPos) {
        RecalculateOutOffScreenPos();
    }
    return CustomGuiAnim::PlayAnim(type, std::move(callback));
}

void PositionGuiAnim::PlayOpenAnim(Action callback) {
    RectTransform* rect = GetRectTransform();
    if (!rect) {
        CustomGuiAnim::PlayOpenAnim(std::move(callback));
        return;
    }
    rect->SetAnchoredPosition(_outOffScreenPos);
    Run(TweenService::Instance().MoveAnchored(*rect, _defaultPos.value_or(glm::vec2(0.0f)), DurationShow), CurveShow,
        std::move(callback));
}

void PositionGuiAnim::PlayCloseAnim(Action callback) {
    RectTransform* rect = GetRectTransform();
    if (!rect) {
        CustomGuiAnim::PlayCloseAnim(std::move(callback));
        return;
    }
    // Unlike opening, closing sets no start position first, so an element caught halfway does not
    // jump.
    Run(TweenService::Instance().MoveAnchored(*rect, _outOffScreenPos, DurationHide), CurveHide, std::move(callback));
}

void PositionGuiAnim::Force(GuiAnimType type) {
    CaptureDefaultPos();
    // A tween still running would move the element away again from the position set below.
    KillTween();
    if (RectTransform* rect = GetRectTransform()) {
        rect->SetAnchoredPosition(type == GuiAnimType::Close ? _outOffScreenPos
                                                             : _defaultPos.value_or(glm::vec2(0.0f)));
    }
}

} // namespace maskfire
