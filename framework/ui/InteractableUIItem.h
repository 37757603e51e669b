#pragma once

#include "framework/tools/Event.h"
#include "framework/ui/BaseUIBehaviour.h"
#include "platform/ui/PointerEvents.h"

#include <cstdint>

namespace maskfire {

// An interface element that reacts to the pointer: tracks the item under the pointer, the frame
// of the last pointer interaction, and turns a short press into a tap.
class InteractableUIItem : public BaseUIBehaviour, public IPointerHandler {
public:
    static constexpr float CLICK_TIME = 0.4f;

    InteractableUIItem() = default;
    InteractableUIItem(const InteractableUIItem& other) : BaseUIBehaviour(other) {}

    static int64_t LastInteractionFrame;
    static bool IsOver() { return _currentOverlapped != nullptr; }
    static InteractableUIItem* CurrentOverlapped() { return _currentOverlapped; }

    Event<> PointerDown;

    uint32_t HandledPointerEvents() const override {
        return PointerEvent::Enter | PointerEvent::Exit | PointerEvent::Down | PointerEvent::Up;
    }
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    // The tap entry of items (a back panel closes its window through it).
    virtual void OnClick() {}

    static void ResetStatics();

protected:
    // A tap reaches OnClick; buttons, whose clicks come from their control, turn it off.
    virtual void OnTapped() { OnClick(); }
    void OnDisable() override { Leave(); }
    void OnDestroy() override { Leave(); }

private:
    void Leave();

    static InteractableUIItem* _currentOverlapped;
    float _downTime = 0.0f;
};

} // namespace maskfire
