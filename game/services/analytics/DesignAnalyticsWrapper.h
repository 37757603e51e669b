#pragma once

#include "game/services/analytics/AnalyticsWrapper.h"

namespace maskfire {

class AttributionClient;

// In front of the second analytics client and the install-attribution client: the attribution
// client hears the level starts.
class DesignAnalyticsWrapper : public AnalyticsWrapper {
public:
    static constexpr const char* BUILD = "0.1.0";

    void SendEvent(const std::string& eventType, const AnalyticsArgs& args) override;
    void Init() override;
    void CustomEventProcess(const EnumValue& eventType, const EventParameters& parameters) override;

    AttributionClient* Attribution() const { return _instance; }

private:
    AttributionClient* _instance = nullptr;
};

} // namespace maskfire
