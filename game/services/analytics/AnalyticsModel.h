#pragma once

#include "framework/model/BaseModel.h"
#include "framework/tools/AppEventsProvider.h"
#include "game/services/analytics/AnalyticsWrapper.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace maskfire {

// One translated event: the analytics name and its key/value pairs.
struct AnalyticsTranslation {
    std::string Name;
    AnalyticsArgs Args;
};

// Hears every game event on the bus: translates some into named analytics events for every
// wrapper's SendEvent, and hands every raw event to each wrapper's own mapping.
class AnalyticsModel : public BaseModel {
public:
    ~AnalyticsModel() override;

    // Does not start the base model: the model has no components.
    BaseModel& Start() override;

    void OnAction(const EnumValue& eventType, const EventParameters& parameters);
    void SendEvent(const std::string& eventName, const AnalyticsArgs& parameters);
    static std::string GetEventName(const EnumValue& eventType);

    // The translation of one event, none for events that have none.
    std::optional<AnalyticsTranslation> Translate(const EnumValue& eventType, const EventParameters& parameters) const;

    // Wrappers to use instead of the two services; before Start.
    void UseWrappers(std::vector<std::unique_ptr<AnalyticsWrapper>> wrappers);
    const std::vector<std::unique_ptr<AnalyticsWrapper>>& Wrappers() const { return _analyticsWrappers; }

private:
    std::vector<std::unique_ptr<AnalyticsWrapper>> _analyticsWrappers;
    bool _wrappersGiven = false;
    bool _subscribed = false;
    bool _isFirstSession = false; // never set
};

} // namespace maskfire
