/*
 * Declares an animation between two positions: the resting one is taken from the element itself,
 * the outside one is set by hand or worked out again on each PlayAnim.
 */
#pragma once

#include "framework/tools/UsefulExtensionsMethods.h"
#include "framework/ui/CustomGuiAnim.h"

#include <glm/vec2.hpp>

#include <optional>

namespace maskfire {

// Slides the element in from outside its edge and back out.
class PositionGuiAnim : public CustomGuiAnim {
public:
    PositionGuiAnim() = default;
    PositionGuiAnim(const PositionGuiAnim& other);
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    CustomGuiAnim& PlayAnim(GuiAnimType type, Action callback) override;
    void PlayOpenAnim(Action callback) override;
    void PlayCloseAnim(Action callback) override;
    void Force(GuiAnimType type) override;

    // Lasts only with recalculation switched off; otherwise the next PlayAnim replaces it.
    void SetOutOffScreenPos(glm::vec2 position) { _outOffScreenPos = position; }
    glm::vec2 OutOffScreenPos() const { return _outOffScreenPos; }
    void SetRecalculateOutOffScreenPos(bool recalculate) { _recalculateOutOffScreenPos = recalculate; }
    // None leaves the choice to the first recalculation, which stores its result here.
    void SetDirection(Direction direction) { _direction = direction; }
    Direction GetDirection() const { return _direction; }

private:
    void RecalculateOutOffScreenPos();
    void CaptureDefaultPos();

    glm::vec2 _outOffScreenPos{0.0f};
    bool _recalculateOutOffScreenPos = true;
    Direction _direction = Direction::None;
    // Empty until captured, which keeps "not captured yet" apart from a resting position of (0,
    // 0).
    std::optional<glm::vec2> _defaultPos;
};

} // namespace maskfire
