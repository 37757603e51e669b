/*
 * Starts design analytics and connects the attribution client, then reports level starts to that
 * client. Init must run first, since it sets _instance.
 */
#include "game/services/analytics/DesignAnalyticsWrapper.h"

#include "framework/tools/GameEvents.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/config/AccountSettings.h"
#include "platform/core/Log.h"

namespace maskfire {

// Translated events are ignored; this wrapper acts only on raw ones.
void DesignAnalyticsWrapper::SendEvent(const std::string& eventType, const AnalyticsArgs& args) {
    (void)eventType;
    (void)args;
}

void DesignAnalyticsWrapper::Init() {
    AnalyticsServices* services = AnalyticsServices::Current();
    if (!services) {
        Log::Warning("No analytics services: design analytics and attribution stay off");
        return;
    }
    services->Design().Initialize(BUILD);
    // The services object hands out a reference and keeps the client, so this pointer is not
    // owned.
    _instance = &services->GetAttributionClient(AccountSettings::Current().AttributionApiKey);
    _instance->Connect();
}

void DesignAnalyticsWrapper::CustomEventProcess(const EnumValue& eventType, const EventParameters& parameters) {
    (void)parameters;
    // _instance stays null without analytics services, and events are then skipped.
    if (_instance && eventType == EnumValue::Of(GameEvents::LevelStart)) {
        _instance->SendEvent("level_start");
    }
}

} // namespace maskfire
