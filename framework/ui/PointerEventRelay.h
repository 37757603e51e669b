/*
 * Turns three pointer callbacks into events without arguments, so a listener can react to a press
 * without implementing the handler interface; the pointer data is dropped on the way.
 */
#pragma once

#include "framework/model/BaseBehaviour.h"
#include "framework/tools/Event.h"
#include "platform/ui/PointerEvents.h"

#include <memory>

namespace maskfire {

// Relays pointer press, release and exit on its object to events.
class PointerEventRelay : public BaseBehaviour, public IPointerHandler {
public:
    PointerEventRelay() = default;
    // Copies the base only: the three events of a clone start empty, so listeners added to the
    // original are not called by it.
    PointerEventRelay(const PointerEventRelay& other) : BaseBehaviour(other) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    Event<> Down;
    Event<> Up;
    Event<> Exit;

    uint32_t HandledPointerEvents() const override {
        return PointerEvent::Down | PointerEvent::Up | PointerEvent::Exit;
    }
    void OnPointerDown(const PointerEventData& data) override {
        (void)data;
        Down();
    }
    void OnPointerUp(const PointerEventData& data) override {
        (void)data;
        Up();
    }
    void OnPointerExit(const PointerEventData& data) override {
        (void)data;
        Exit();
    }
};

} // namespace maskfire
