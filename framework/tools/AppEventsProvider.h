#pragma once

#include "framework/tools/Event.h"
#include "framework/tools/GameEvents.h"

#include <cstdint>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace maskfire {

// A value of some enumeration that remembers which enumeration it belongs to.
struct EnumValue {
    std::type_index Enum = std::type_index(typeid(void));
    int32_t Value = 0;

    template <typename T>
    static EnumValue Of(T value) {
        return {std::type_index(typeid(T)), static_cast<int32_t>(value)};
    }
    template <typename T>
    bool Is() const {
        return Enum == std::type_index(typeid(T));
    }
    template <typename T>
    T As() const {
        return static_cast<T>(Value);
    }
    bool operator==(const EnumValue&) const = default;
};

// One loosely typed event argument: a whole number, an enumeration value, a string or a boolean.
using EventParameter = std::variant<int32_t, EnumValue, std::string, bool>;
using EventParameters = std::vector<EventParameter>;

// The application-wide bus of game events. The bus knows nothing of the events; listeners
// receive every identifier, check that it is a GameEvents value and read arguments by position.
class AppEventsProvider {
public:
    struct RaisedEvent {
        EnumValue Type;
        EventParameters Parameters;
        bool Empty = true;
    };

    using ActionCallback = Event<const EnumValue&, const EventParameters&>;

    static ActionCallback Action;

    static const RaisedEvent& LastEvent() { return _lastEvent; }

    static void TriggerEvent(EnumValue action, EventParameters parameters);
    static void TriggerEvent(GameEvents action, EventParameters parameters = {}) {
        TriggerEvent(EnumValue::Of(action), std::move(parameters));
    }

    // Forgets subscribers and the last event (a new run, a test).
    static void Reset();

private:
    static RaisedEvent _lastEvent;
};

} // namespace maskfire
