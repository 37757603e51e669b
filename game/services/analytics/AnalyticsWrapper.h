#pragma once

#include "framework/tools/AppEventsProvider.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace maskfire {

using AnalyticsValue = std::variant<bool, int32_t, std::string>;
// Key/value pairs of one translated event, in the order they were made.
using AnalyticsArgs = std::vector<std::pair<std::string, AnalyticsValue>>;

// One analytics service as the analytics model sees it: translated events through SendEvent,
// and every raw bus event through CustomEventProcess, which each service maps on its own.
class AnalyticsWrapper {
public:
    AnalyticsWrapper() = default;
    virtual ~AnalyticsWrapper() = default;
    AnalyticsWrapper(const AnalyticsWrapper&) = delete;
    AnalyticsWrapper& operator=(const AnalyticsWrapper&) = delete;

    virtual void SendEvent(const std::string& eventType, const AnalyticsArgs& args) = 0;
    virtual void Init() = 0;
    virtual void CustomEventProcess(const EnumValue& eventType, const EventParameters& parameters) {
        (void)eventType;
        (void)parameters;
    }

    // None, logged, when a key repeats.
    static std::optional<std::map<std::string, AnalyticsValue>> ToDictionary(const AnalyticsArgs& args);
};

} // namespace maskfire
