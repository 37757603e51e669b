#include "framework/ui/PositionGuiAnim.h"

#include "platform/ui/RectTransform.h"

#include <cmath>

namespace maskfire {
namespace {
constexpr float TOLERANCE = 1e-6f;
bool Near(float value, float target) {
    return std::abs(value - target) < TOLERANCE;
}
} // namespace

PositionGuiAnim::PositionGuiAnim(const PositionGuiAnim& other)
    : CustomGuiAnim(other),
      _outOffScreenPos(other._outOffScreenPos),
      _recalculateOutOffScreenPos(other._recalculateOutOffScreenPos),
      _direction(other._direction) {}

glm::vec2 PositionGuiAnim::ToVector(Direction direction) {
    switch (direction) {
        case Direction::Up: return {0.0f, 1.0f};
        case Direction::Right: return {1.0f, 0.0f};
        case Direction::Down: return {0.0f, -1.0f};
        case Direction::Left: return {-1.0f, 0.0f};
        case Direction::None: break;
    }
    return {0.0f, 0.0f};
}

PositionGuiAnim::Direction PositionGuiAnim::DirectionFromAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    if (Near(anchorMin.x, 0.0f)) {
        return Near(anchorMin.y, 0.0f) ? Direction::Down : Direction::Left;
    }
    if (Near(anchorMin.y, 0.0f)) {
        return Direction::Down;
    }
    if (Near(anchorMax.x, 1.0f)) {
        return Direction::Right;
    }
    if (Near(anchorMax.y, 1.0f)) {
        return Direction::Up;
    }
    return Direction::None;
}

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
    if (_direction == Direction::None) {
        _direction = DirectionFromAnchors(rect->AnchorMin(), rect->AnchorMax());
        if (_direction == Direction::None) {
            _direction = Direction::Up;
        }
    }
    const glm::vec2 anchored = rect->AnchoredPosition();
    const glm::vec2 size = rect->RectSize();
    const bool vertical = _direction == Direction::Up || _direction == Direction::Down;
    const float distance = vertical ? std::abs(anchored.y) + size.y : std::abs(anchored.x) + size.x;
    _outOffScreenPos = anchored + distance * ToVector(_direction);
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
    Run(TweenService::Instance().MoveAnchored(*rect, _outOffScreenPos, DurationHide), CurveHide, std::move(callback));
}

void PositionGuiAnim::Force(GuiAnimType type) {
    CaptureDefaultPos();
    KillTween();
    if (RectTransform* rect = GetRectTransform()) {
        rect->SetAnchoredPosition(type == GuiAnimType::Close ? _outOffScreenPos
                                                             : _defaultPos.value_or(glm::vec2(0.0f)));
    }
}

} // namespace maskfire
