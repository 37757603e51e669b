#pragma once

#include "platform/scene/Script.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiSignal.h"

#include <memory>

namespace maskfire {

// A clickable control: a press and release over the same element raise OnClick while the
// control is interactable (itself and its input groups). The element needs a graphic that
// catches pointer hits, on its object or below it.
class UiButton : public Script, public IPointerHandler {
public:
    UiButton() = default;
    UiButton(const UiButton& other) : Script(other), Interactable(other.Interactable) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    bool Interactable = true;
    UiSignal<> OnClick;

    // Interactable itself, enabled and active, and allowed by its input groups.
    bool IsInteractable() const;

    uint32_t HandledPointerEvents() const override { return static_cast<uint32_t>(PointerEvent::Click); }
    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace maskfire
