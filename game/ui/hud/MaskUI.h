#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/BaseUIBehaviour.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace maskfire {

struct MaskConfig;
class UiImage;

// The running mask: its picture over a dark copy, the bright part shrinking as time runs out.
class MaskUI : public BaseUIBehaviour {
public:
    MaskUI() = default;
    MaskUI(const MaskUI& other) : BaseUIBehaviour(other), _mask(other._mask), _blackMask(other._blackMask) {}
    ~MaskUI() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Raised when the countdown reaches 0.
    Event<> MaskEnd;

    // Scene data: the filled picture and the dark copy below it.
    void Setup(UiImage* mask, UiImage* blackMask) {
        _mask = mask;
        _blackMask = blackMask;
    }
    UiImage* Mask() const { return _mask; }

    // Counts the mask's duration down on game time.
    void SetMask(const MaskConfig& mask);
    // Stops the countdown without completing it.
    void KillTween();
    bool IsCounting() const { return _tween.IsActive(); }

private:
    UiImage* _mask = nullptr;
    UiImage* _blackMask = nullptr;
    TweenHandle _tween;
};

} // namespace maskfire
