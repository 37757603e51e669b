/*
 * Declares a progress widget that supplies its own drawing and a guarded teardown, and leaves the
 * binding to ProgressItemUI.
 */
#pragma once

#include "game/ui/widgets/ProgressItemUI.h"

#include <memory>

namespace maskfire {

class UiImage;

// A radial fill showing a progress.
class CircleProgressUI : public ProgressItemUI {
public:
    CircleProgressUI() = default;
    CircleProgressUI(const CircleProgressUI& other) : ProgressItemUI(other), _fill(other._fill) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // Scene data.
    void Setup(UiImage* fill) { _fill = fill; }

    void Destroy() override;
    void Redraw() override;

private:
    // May stay null: Redraw then does nothing.
    UiImage* _fill = nullptr;
};

} // namespace maskfire
