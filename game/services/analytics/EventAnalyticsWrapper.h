#pragma once

#include "game/services/analytics/AnalyticsWrapper.h"

#include <memory>

namespace maskfire {

class EventAnalytics;

// In front of the first analytics client: logs named events with at most one parameter (a
// text from the event's arguments, value 1). The client is usable only after its dependency
// check; events before then are dropped.
class EventAnalyticsWrapper : public AnalyticsWrapper {
public:
    void SendEvent(const std::string& eventType, const AnalyticsArgs& args) override;
    void Init() override;
    void CustomEventProcess(const EnumValue& eventType, const EventParameters& parameters) override;

    bool IsReady() const { return _app != nullptr; }
    // A level number as the events carry it: at least four digits.
    static std::string LevelText(const EventParameters& parameters);

private:
    void LogNamed(const char* name, const EventParameters& parameters);

    EventAnalytics* _app = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace maskfire
