/*
 * Lets an interface element react to pointer events through lists of callbacks instead of a
 * handler class of its own. The pointer overrides pass their event type to Fire, which runs the
 * matching listeners, while the mask from HandledPointerEvents reports which types have entries.
 */
#pragma once

#include "platform/scene/Script.h"
#include "platform/ui/PointerEvents.h"

#include <functional>
#include <memory>
#include <vector>

namespace maskfire {

// A list of pointer-event entries on an interface element, each with its listeners.
class EventTrigger : public Script, public IPointerHandler {
public:
    using Listener = std::function<void(const PointerEventData&)>;
    struct Entry {
        PointerEvent Type;
        std::vector<Listener> Listeners;
    };

    EventTrigger() = default;
    // The listeners are copied, but pointers and references they captured still lead to the same
    // objects as in the source.
    EventTrigger(const EventTrigger& other) : Script(other), Entries(other.Entries) {}
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    std::vector<Entry> Entries;

    // Rebuilt from the entries on each call, so later additions count; no entries give 0.
    uint32_t HandledPointerEvents() const override {
        uint32_t handled = 0;
        for (const Entry& entry : Entries) {
            handled |= static_cast<uint32_t>(entry.Type);
        }
        return handled;
    }

    void OnPointerEnter(const PointerEventData& data) override { Fire(PointerEvent::Enter, data); }
    void OnPointerExit(const PointerEventData& data) override { Fire(PointerEvent::Exit, data); }
    void OnPointerDown(const PointerEventData& data) override { Fire(PointerEvent::Down, data); }
    void OnPointerUp(const PointerEventData& data) override { Fire(PointerEvent::Up, data); }
    void OnPointerClick(const PointerEventData& data) override { Fire(PointerEvent::Click, data); }
    void OnBeginDrag(const PointerEventData& data) override { Fire(PointerEvent::BeginDrag, data); }
    void OnDrag(const PointerEventData& data) override { Fire(PointerEvent::Drag, data); }
    void OnEndDrag(const PointerEventData& data) override { Fire(PointerEvent::EndDrag, data); }

private:
    // With entries Down, Click, Down, a press runs the listeners of the first and third, in that
    // order. Listeners must not add or remove entries or listeners here, as that can invalidate
    // the running loops.
    void Fire(PointerEvent type, const PointerEventData& data) const {
        for (const Entry& entry : Entries) {
            if (entry.Type == type) {
                for (const Listener& listener : entry.Listeners) {
                    listener(data);
                }
            }
        }
    }
};

} // namespace maskfire
