#pragma once

#include "framework/ui/CustomGuiAnim.h"

namespace maskfire {

// Grows the element from a smaller scale when it opens and shrinks it a little while it
// closes. Also the default window animation (copied from the window manager's template).
class ScaleGuiAnim : public CustomGuiAnim {
public:
    ScaleGuiAnim() = default;
    ScaleGuiAnim(const ScaleGuiAnim&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    void PlayOpenAnim(Action callback) override;
    void PlayCloseAnim(Action callback) override;
    void Force(GuiAnimType type) override;
    ScaleGuiAnim& CopyFrom(const ScaleGuiAnim& source);

    float ShowStartScale() const { return _showStartScale; }
    float HideEndScale() const { return _hideEndScale; }
    void SetScales(float showStart, float hideEnd) {
        _showStartScale = showStart;
        _hideEndScale = hideEnd;
    }

private:
    float _showStartScale = 0.5f;
    float _hideEndScale = 0.7f;
};

} // namespace maskfire
