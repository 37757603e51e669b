/*
 * Maps raw game events to named events of an analytics client, each with at most one text
 * parameter. Init starts an asynchronous dependency check, and while it runs Send puts events into
 * the fixed-size _held buffer. OnDependenciesChecked settles the matter: when the client is
 * available it sets _app and replays the buffer in order, and otherwise it drops the events and
 * switches the wrapper off. Once _app is set, Send logs directly.
 */
#include "game/services/analytics/EventAnalyticsWrapper.h"

#include "framework/tools/GameEvents.h"
#include "game/services/analytics/EventParameterText.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace maskfire {
namespace {

// The one parameter's value: its name carries the information.
constexpr int64_t PARAMETER_VALUE = 1;

} // namespace

// Translated events are ignored, because CustomEventProcess does its own mapping from the raw
// ones.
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
    // Set before the check starts, since a callback that ran at once would settle the state and a
    // later assignment would undo it.
    _state = ClientState::Checking;
    // The check may finish after this wrapper is gone; the expired pointer then stops the callback
    // from using `this`.
    std::weak_ptr<bool> alive = _alive;
    events->CheckAndFixDependenciesAsync([this, alive, events](DependencyStatus status) {
        if (!alive.expired()) {
            OnDependenciesChecked(events, status);
        }
    });
}

void EventAnalyticsWrapper::OnDependenciesChecked(EventAnalytics* events, DependencyStatus status) {
    const size_t held = _heldCount;
    _heldCount = 0;
    if (status != DependencyStatus::Available) {
        _state = ClientState::Off;
        // The total joins the events in the buffer with those that no longer fitted, as both are
        // lost.
        if (held + _heldOverflow > 0) {
            Log::Warning("Event analytics unavailable: {} held events dropped", held + _heldOverflow);
        }
        _heldOverflow = 0;
        return;
    }
    _app = events;
    _state = ClientState::Ready;
    for (size_t i = 0; i < held; ++i) {
        const HeldEvent& event = _held[i];
        if (event.HasParameter) {
            // The parameter is rebuilt from its stored length, because the array holds just the
            // copied characters with no terminator.
            _app->LogEvent(event.Name, std::string_view(event.Parameter.data(), event.ParameterLength),
                           PARAMETER_VALUE);
        } else {
            _app->LogEvent(event.Name);
        }
    }
    if (_heldOverflow > 0) {
        Log::Warning("Event analytics: {} events raised before the client was ready dropped, more than {} held",
                     _heldOverflow, MAX_HELD);
        _heldOverflow = 0;
    }
}

void EventAnalyticsWrapper::Send(const char* name) {
    if (_app) {
        _app->LogEvent(name);
    } else if (_state == ClientState::Checking) {
        Hold({.Name = name});
    }
}

void EventAnalyticsWrapper::Send(const char* name, std::string_view parameter) {
    if (_app) {
        _app->LogEvent(name, parameter, PARAMETER_VALUE);
        return;
    }
    if (_state != ClientState::Checking) {
        return;
    }
    HeldEvent event{.Name = name, .HasParameter = true};
    // The text is copied because the caller's string, often a temporary, is gone by the time of
    // the replay. A text longer than the array is cut to its size, while events logged directly
    // keep their full text.
    const size_t length = std::min(parameter.size(), event.Parameter.size());
    std::copy_n(parameter.data(), length, event.Parameter.data());
    event.ParameterLength = static_cast<uint8_t>(length);
    Hold(event);
}

void EventAnalyticsWrapper::Hold(const HeldEvent& event) {
    // A full buffer keeps the earliest events and only counts the later ones for the warning.
    if (_heldCount < _held.size()) {
        _held[_heldCount++] = event;
    } else {
        ++_heldOverflow;
    }
}

std::string EventAnalyticsWrapper::LevelText(const EventParameters& parameters) {
    const std::string text = parameters.empty() ? std::string() : EventParameterText(parameters[0]);
    // Pads to four characters: "7" becomes "0007", "12345" stays whole and a missing level gives
    // "0000". The size test also keeps the unsigned subtraction from wrapping.
    return text.size() >= 4 ? text : std::string(4 - text.size(), '0') + text;
}

// Only the first parameter is sent: the placement for a started ad, or "Load" or "Display" for an
// ad error.
void EventAnalyticsWrapper::LogNamed(const char* name, const EventParameters& parameters) {
    if (parameters.empty()) {
        Log::Error("Analytics event {} lacks its argument", name);
        return;
    }
    Send(name, EventParameterText(parameters[0]));
}

void EventAnalyticsWrapper::CustomEventProcess(const EnumValue& eventType, const EventParameters& parameters) {
    // Once the client is known to be unavailable, events stop here before any text is built.
    if (_state == ClientState::Off || !eventType.Is<GameEvents>()) {
        return;
    }
    switch (eventType.As<GameEvents>()) {
        case GameEvents::RewardVideoAdShowed: LogNamed("rv_showed", parameters); break;
        case GameEvents::InterstitialVideoAdShowed: LogNamed("int_showed", parameters); break;
        case GameEvents::RewardVideoAdError: LogNamed("rv_error", parameters); break;
        case GameEvents::InterstitialVideoAdError: LogNamed("int_error", parameters); break;
        case GameEvents::InterstitialVideoAdStarted: LogNamed("int_started", parameters); break;
        case GameEvents::RewardVideoAdStarted: LogNamed("rv_started", parameters); break;
        case GameEvents::LevelStart: Send("level_start", LevelText(parameters)); break;
        case GameEvents::LevelComplete: Send("level_finish", LevelText(parameters)); break;
        case GameEvents::LevelFail: Send("level_fail", LevelText(parameters)); break;
        case GameEvents::FirstSession: Log::Debug("{}", 0); break;
        case GameEvents::GameStart: Send("game_start"); break;
        case GameEvents::InAppPurchased:
            // The purchase record's ID, the fourth of its five texts.
            if (parameters.size() >= 4) {
                Send("in_app_purchased", EventParameterText(parameters[3]));
            } else {
                Log::Error("Analytics event in_app_purchased lacks the purchase record");
            }
            break;
        case GameEvents::BannerStart: Send("banner_start"); break;
        case GameEvents::CloseReward: Send("rew_closed"); break;
        // These events are named one by one without a default, so a compiler that warns about
        // unhandled enumerators can point out a new event that has no mapping yet.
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
