#include "game/services/analytics/EventAnalyticsWrapper.h"

#include "framework/tools/GameEvents.h"
#include "game/services/analytics/EventParameterText.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace maskfire {
namespace {

// The one parameter's value: its name carries the information.
constexpr int64_t PARAMETER_VALUE = 1;

} // namespace

void EventAnalyticsWrapper::SendEvent(const std::string& eventType, const AnalyticsArgs& args) {
    (void)eventType;
    (void)args;
}

void EventAnalyticsWrapper::Init() {
    AnalyticsServices* services = AnalyticsServices::Current();
    if (!services) {
        Log::Warning("No analytics services: event analytics stay off");
        return;
    }
    EventAnalytics* events = &services->Events();
    std::weak_ptr<bool> alive = _alive;
    events->CheckAndFixDependenciesAsync([this, alive, events](DependencyStatus) {
        if (!alive.expired()) {
            _app = events;
        }
    });
}

std::string EventAnalyticsWrapper::LevelText(const EventParameters& parameters) {
    const std::string text = parameters.empty() ? std::string() : EventParameterText(parameters[0]);
    return text.size() >= 4 ? text : std::string(4 - text.size(), '0') + text;
}

void EventAnalyticsWrapper::LogNamed(const char* name, const EventParameters& parameters) {
    if (parameters.empty()) {
        Log::Error("Analytics event {} lacks its argument", name);
        return;
    }
    _app->LogEvent(name, EventParameterText(parameters[0]), PARAMETER_VALUE);
}

void EventAnalyticsWrapper::CustomEventProcess(const EnumValue& eventType, const EventParameters& parameters) {
    if (!_app || !eventType.Is<GameEvents>()) {
        return;
    }
    switch (eventType.As<GameEvents>()) {
        case GameEvents::RewardVideoAdShowed: LogNamed("rv_showed", parameters); break;
        case GameEvents::InterstitialVideoAdShowed: LogNamed("int_showed", parameters); break;
        case GameEvents::RewardVideoAdError: LogNamed("rv_error", parameters); break;
        case GameEvents::InterstitialVideoAdError: LogNamed("int_error", parameters); break;
        case GameEvents::InterstitialVideoAdStarted: LogNamed("int_started", parameters); break;
        case GameEvents::RewardVideoAdStarted: LogNamed("rv_started", parameters); break;
        case GameEvents::LevelStart: _app->LogEvent("level_start", LevelText(parameters), PARAMETER_VALUE); break;
        case GameEvents::LevelComplete: _app->LogEvent("level_finish", LevelText(parameters), PARAMETER_VALUE); break;
        case GameEvents::LevelFail: _app->LogEvent("level_fail", LevelText(parameters), PARAMETER_VALUE); break;
        case GameEvents::FirstSession: Log::Debug("{}", 0); break;
        case GameEvents::GameStart: _app->LogEvent("game_start"); break;
        case GameEvents::InAppPurchased:
            // The purchase record's ID, the fourth of its five texts.
            if (parameters.size() >= 4) {
                _app->LogEvent("in_app_purchased", EventParameterText(parameters[3]), PARAMETER_VALUE);
            } else {
                Log::Error("Analytics event in_app_purchased lacks the purchase record");
            }
            break;
        case GameEvents::BannerStart: _app->LogEvent("banner_start"); break;
        case GameEvents::CloseReward: _app->LogEvent("rew_closed"); break;
        case GameEvents::None:
        case GameEvents::PlayTime:
        case GameEvents::Timer:
        case GameEvents::Timer24:
        case GameEvents::VideoAdError:
        case GameEvents::VideoAdStarted:
        case GameEvents::VideoAdShowed:
        case GameEvents::Rate_us:
        case GameEvents::RewardVideoAvailable: break;
    }
}

} // namespace maskfire
