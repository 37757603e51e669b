#pragma once

#include "framework/ui/BaseButton.h"

#include <memory>

namespace maskfire {

// The button that closes its window; the window sets its click action.
class CloseWindowButton : public BaseButton {
public:
    CloseWindowButton() = default;
    CloseWindowButton(const CloseWindowButton&) = default;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
};

} // namespace maskfire
