/*
 * Forwards game events from the bus to a list of analytics wrappers. Start subscribes OnAction and
 * initialises the wrappers; each event then takes two routes, first as a named translation through
 * SendEvent when Translate knows it, then in raw form through CustomEventProcess. Translate only
 * reads its input and the session flag, so it can be called without sending anything. The helpers
 * above it turn loosely typed parameters into text and tolerate missing ones.
 */
#include "game/services/analytics/AnalyticsModel.h"

#include "framework/tools/EnumTools.h"
#include "framework/tools/GameEvents.h"
#include "game/services/ads/AdTypes.h"
#include "game/services/analytics/DesignAnalyticsWrapper.h"
#include "game/services/analytics/EventAnalyticsWrapper.h"
#include "game/services/analytics/EventParameterText.h"

#include <algorithm>
#include <cctype>

namespace maskfire {
namespace {

// A missing parameter becomes an empty text, so a translation keeps its full set of keys even when
// the event carries fewer values.
std::string ArgText(const EventParameters& parameters, size_t index) {
    return index < parameters.size() ? EventParameterText(parameters[index]) : std::string();
}

std::string Lower(std::string text) {
    // The character is taken as unsigned because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The three video-ad translations differ only by name.
AnalyticsTranslation VideoAd(const char* name, const EventParameters& parameters) {
    std::string placement;
    if (!parameters.empty()) {
        // An AdType is written by its enumerator name, such as "LoseWindow". A first parameter of
        // another type falls back to its general text, and an event without parameters leaves the
        // placement empty.
        if (const auto* value = std::get_if<EnumValue>(&parameters[0]); value && value->Is<AdType>()) {
            placement = std::string(EnumTools::Name(value->As<AdType>()));
        } else {
            placement = ArgText(parameters, 0);
        }
    }
    return {name,
            {{"ad_type", std::string("rewarded")}, {"placement", placement}, {"result", true}, {"connection", true}}};
}

} // namespace

AnalyticsModel::~AnalyticsModel() {
    // The subscription refers to this object while the bus is static and lives on, so it has to be
    // removed here.
    if (_subscribed) {
        AppEventsProvider::Action.Unsubscribe<&AnalyticsModel::OnAction>(this);
    }
}

BaseModel& AnalyticsModel::Start() {
    // Without this flag a second Start would subscribe again, and each event would be sent twice.
    if (!_subscribed) {
        AppEventsProvider::Action.Subscribe<&AnalyticsModel::OnAction>(this);
        _subscribed = true;
    }
    if (!_wrappersGiven) {
        _analyticsWrappers.clear();
        _analyticsWrappers.push_back(std::make_unique<EventAnalyticsWrapper>());
        _analyticsWrappers.push_back(std::make_unique<DesignAnalyticsWrapper>());
    }
    for (const auto& wrapper : _analyticsWrappers) {
        wrapper->Init();
    }
    return *this;
}

void AnalyticsModel::UseWrappers(std::vector<std::unique_ptr<AnalyticsWrapper>> wrappers) {
    _analyticsWrappers = std::move(wrappers);
    _wrappersGiven = true;
}

std::string AnalyticsModel::GetEventName(const EnumValue& eventType) {
    return EventParameterText(eventType);
}

std::optional<AnalyticsTranslation> AnalyticsModel::Translate(const EnumValue& eventType,
                                                              const EventParameters& parameters) const {
    // Events of other enums get no translation, but OnAction still hands them to the wrappers raw.
    if (!eventType.Is<GameEvents>()) {
        return std::nullopt;
    }
    switch (eventType.As<GameEvents>()) {
        case GameEvents::PlayTime: {
            // std::get_if gives null when the first parameter is not an int32_t, so a PlayTime
            // with a text or no time is not translated.
            const int32_t* time = parameters.empty() ? nullptr : std::get_if<int32_t>(&parameters[0]);
            if (!time) {
                return std::nullopt;
            }
            return AnalyticsTranslation{"PlayTime", {{"firstSession", _isFirstSession}, {"time", *time}}};
        }
        case GameEvents::Timer:
            return AnalyticsTranslation{"Timer",
                                        {{"time", ArgText(parameters, 0)}, {"session", ArgText(parameters, 1)}}};
        case GameEvents::Timer24:
            // The trailing spaces of two keys are the names the dashboards know.
            return AnalyticsTranslation{"Timer24",
                                        {{"24h_count ", ArgText(parameters, 0)},
                                         {"24h_time", ArgText(parameters, 1)},
                                         {"24h_sessions ", ArgText(parameters, 2)}}};
        case GameEvents::VideoAdError: return VideoAd("video_ads_available", parameters);
        case GameEvents::VideoAdStarted: return VideoAd("video_ads_started", parameters);
        case GameEvents::VideoAdShowed: return VideoAd("video_ads_watch", parameters);
        case GameEvents::Rate_us: return AnalyticsTranslation{"RateGame", {{"Stars", Lower(ArgText(parameters, 0))}}};
        // Events such as LevelStart end here and reach the services only through
        // CustomEventProcess.
        default: return std::nullopt;
    }
}

void AnalyticsModel::OnAction(const EnumValue& eventType, const EventParameters& parameters) {
    if (const std::optional<AnalyticsTranslation> translation = Translate(eventType, parameters)) {
        SendEvent(translation->Name, translation->Args);
    }
    for (const auto& wrapper : _analyticsWrappers) {
        wrapper->CustomEventProcess(eventType, parameters);
    }
}

void AnalyticsModel::SendEvent(const std::string& eventName, const AnalyticsArgs& parameters) {
    for (const auto& wrapper : _analyticsWrappers) {
        wrapper->SendEvent(eventName, parameters);
    }
}

} // namespace maskfire
