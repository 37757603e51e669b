#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/InteractableUIItem.h"

#include <memory>

namespace maskfire {

class BaseButton;

// The dimmed panel behind a window; a tap on it acts as a tap on the window's close button.
class WindowBack : public InteractableUIItem {
public:
    WindowBack() = default;
    WindowBack(const WindowBack& other) : InteractableUIItem(other) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    Event<> Clicked;

    void Init(BaseButton* closeWindowButton) { _closeWindowButton = closeWindowButton; }
    void OnClick() override;

private:
    BaseButton* _closeWindowButton = nullptr;
};

} // namespace maskfire
