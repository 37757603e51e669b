#pragma once

#include "framework/ui/BaseWindow.h"

#include <memory>

namespace maskfire {

// The overlay layer: a window that is visible from start-up while its state stays Closed.
class HUDOverlayContainer : public BaseWindow {
public:
    HUDOverlayContainer() = default;
    HUDOverlayContainer(const HUDOverlayContainer&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    void Init() override;
};

} // namespace maskfire
