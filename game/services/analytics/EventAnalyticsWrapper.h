#pragma once

#include "game/services/analytics/AnalyticsWrapper.h"
#include "platform/analytics/EventAnalytics.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace maskfire {

// In front of the first analytics client: logs named events with at most one parameter (a
// text from the event's arguments, value 1). The client is usable only after its dependency
// check; events raised before it answers are held in order and sent when it answers
// "available", or dropped with one log line when it does not.
class EventAnalyticsWrapper : public AnalyticsWrapper {
public:
    // Start-up raises only a handful of events before the check answers.
    static constexpr size_t MAX_HELD = 16;

    void SendEvent(const std::string& eventType, const AnalyticsArgs& args) override;
    void Init() override;
    void CustomEventProcess(const EnumValue& eventType, const EventParameters& parameters) override;

    bool IsReady() const { return _app != nullptr; }
    size_t HeldCount() const { return _heldCount; }
    // A level number as the events carry it: at least four digits.
    static std::string LevelText(const EventParameters& parameters);

private:
    enum class ClientState : int32_t { Off = 0, Checking = 1, Ready = 2 };

    // One event waiting for the check, kept without allocating. A parameter longer than any
    // valid name keeps one character past the limit, so the client still refuses it.
    struct HeldEvent {
        const char* Name = nullptr;
        bool HasParameter = false;
        uint8_t ParameterLength = 0;
        std::array<char, EventAnalytics::MAX_NAME_LENGTH + 1> Parameter{};
    };

    void LogNamed(const char* name, const EventParameters& parameters);
    void Send(const char* name);
    void Send(const char* name, std::string_view parameter);
    void Hold(const HeldEvent& event);
    void OnDependenciesChecked(EventAnalytics* events, DependencyStatus status);

    EventAnalytics* _app = nullptr;
    ClientState _state = ClientState::Off;
    std::array<HeldEvent, MAX_HELD> _held{};
    size_t _heldCount = 0;
    size_t _heldOverflow = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace maskfire
