#pragma once

#include "framework/ui/CustomGuiAnim.h"

namespace maskfire {

// Spins the element into place when it opens; closing is immediate.
class RotationGuiAnim : public CustomGuiAnim {
public:
    RotationGuiAnim() = default;
    RotationGuiAnim(const RotationGuiAnim&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    void PlayOpenAnim(Action callback) override;
    CustomGuiAnim& SetDelay(float delay) override;

    void SetOutOffScreenRotation(float degrees) { _outOffScreenRotation = degrees; }
    void SetStartDelay(float delay) { _delay = delay; }

private:
    float _outOffScreenRotation = 0.0f;
    float _delay = 0.0f;
};

} // namespace maskfire
