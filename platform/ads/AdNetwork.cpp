/*
 * Plays the part of an ad network within the process: loads, failures, rewards and clicks come
 * from timers, random draws and built-in house creatives. A unit goes from Idle through Loading to
 * Ready, and a full-screen one on to Showing and back to Idle. Load, Show and the pointer handling
 * only change state and queue callbacks. Step then advances the timers and delivers the queue, so
 * a caller is never called back from inside its own call. Initialize has to come first, and a step
 * has to pass before Load is accepted.
 */
#include "platform/ads/AdNetwork.h"

#include "platform/render/RenderRegistry.h"

#include "platform/config/AccountSettings.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/ui/Screen.h"

#include <utility>

namespace maskfire {
namespace {

// Float time summed frame by frame lands a hair short of whole seconds.
constexpr float TIME_EPSILON = 1e-4f;

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Banner: return "banner";
    }
    return "unknown";
}

} // namespace

// All draws use this one seeded generator, so the same seed and the same order of calls give the
// same outcomes.
AdNetwork::AdNetwork(AdNetworkSettings settings) : _settings(settings), _random(settings.Seed) {
    _pending.reserve(16);
    _delivering.reserve(16);
}

std::unique_ptr<AdNetwork> AdNetwork::FromConfig(const ConfigFile& config, bool headless) {
    return std::make_unique<AdNetwork>(AdNetworkSettings::FromConfig(config, headless));
}

std::unique_ptr<AdNetwork> AdNetwork::FromDataDir(const std::filesystem::path& dataDir, bool headless) {
    return std::make_unique<AdNetwork>(AdNetworkSettings::FromConfig(ConfigFile::Load(dataDir), headless));
}

// Gives null when no engine is running, so callers have to check.
AdNetwork* AdNetwork::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<AdNetwork>() : nullptr;
}

void AdNetwork::SetSdkKey(std::string key) {
    _sdkKey = std::move(key);
}

// Only starts the process: the next Step sets _initialized and delivers the callback. A repeated
// call is ignored together with its callback. A malformed key leaves both flags unset, so the
// callback is not called, but a later call with a well-formed key can still succeed.
void AdNetwork::Initialize(std::function<void()> onInitialized) {
    if (_initialized || _initializing) {
        return;
    }
    if (!AccountSettings::IsValidAdSdkKey(_sdkKey)) {
        Log::Error("Ad SDK key {} is malformed; ads stay off", MaskSecret(_sdkKey));
        return;
    }
    Log::Info("Ad network initialising with SDK key {}", MaskSecret(_sdkKey));
    _initializing = true;
    _onInitialized = std::move(onInitialized);
}

// The format has to match as well: a banner's id asked for as a rewarded ad counts as not found.
AdNetwork::Unit* AdNetwork::FindUnit(std::string_view adUnitId, AdFormat format) {
    const auto found = _units.find(adUnitId);
    return found != _units.end() && found->second.Format == format ? &found->second : nullptr;
}

const AdNetwork::Unit* AdNetwork::FindUnit(std::string_view adUnitId, AdFormat format) const {
    const auto found = _units.find(adUnitId);
    return found != _units.end() && found->second.Format == format ? &found->second : nullptr;
}

AdInfo AdNetwork::Info(const std::string& adUnitId, const Unit& unit) const {
    AdInfo info;
    info.AdUnitId = adUnitId;
    info.Format = unit.Format;
    info.CreativeId = HouseAdCreativeAt(unit.Creative).Id;
    return info;
}

// Nothing is called here; the entry waits until Step delivers the queue.
void AdNetwork::Queue(CallbackKind kind, AdInfo info, AdErrorCode code) {
    _pending.push_back({kind, std::move(info), code});
}

// Probabilities of 0 and 1 are settled without using up a random number. Moving a rate to or from
// these limits therefore shifts the outcome of later draws, even with the same seed.
bool AdNetwork::Draw(float probability) {
    if (probability <= 0.0f) {
        return false;
    }
    if (probability >= 1.0f) {
        return true;
    }
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random) < probability;
}

// Starts a load only for an Idle unit; for one that is loading, ready or showing the call does
// nothing and queues nothing. Errors arrive later as LoadFailed. The first accepted call for an id
// fixes its format, and a later call with another format is refused.
void AdNetwork::Load(std::string_view adUnitId, AdFormat format) {
    AdInfo info;
    info.AdUnitId = std::string(adUnitId);
    info.Format = format;
    if (!AccountSettings::IsValidAdUnitId(adUnitId)) {
        Log::Error("Ad unit id {} is malformed", MaskSecret(adUnitId));
        Queue(CallbackKind::LoadFailed, std::move(info), AdErrorCode::InvalidAdUnitId);
        return;
    }
    if (!_initialized) {
        Queue(CallbackKind::LoadFailed, std::move(info), AdErrorCode::NotInitialized);
        return;
    }
    auto [it, created] = _units.try_emplace(std::string(adUnitId));
    Unit& unit = it->second;
    if (created) {
        unit.Format = format;
    } else if (unit.Format != format) {
        Log::Error("Ad unit {} is a {} unit, not {}", MaskSecret(adUnitId), FormatName(unit.Format),
                   FormatName(format));
        Queue(CallbackKind::LoadFailed, std::move(info), AdErrorCode::InvalidAdUnitId);
        return;
    }
    if (unit.State == UnitState::Idle) {
        StartLoad(it->first, unit);
    }
}

void AdNetwork::StartLoad(const std::string& adUnitId, Unit& unit) {
    (void)adUnitId;
    unit.State = UnitState::Loading;
    unit.LoadTimer = _settings.LoadLatency;
    // A negative value means that no retry is waiting; Step counts the timer down only from 0 or
    // above.
    unit.RetryTimer = -1.0f;
}

// The first cause that applies is reported: no network, then a timeout, then no fill. FillRate is
// the chance of success, so its draw is negated: at 0.9 about one load in ten that gets this far
// ends in NoFill.
void AdNetwork::ResolveLoad(const std::string& adUnitId, Unit& unit) {
    AdErrorCode error = AdErrorCode::None;
    if (Device::InternetReachability() == NetworkReachability::NotReachable) {
        error = AdErrorCode::NoNetwork;
    } else if (Draw(_settings.LoadFailureRate)) {
        error = AdErrorCode::NetworkTimeout;
    } else if (!Draw(_settings.FillRate)) {
        error = AdErrorCode::NoFill;
    }
    if (error != AdErrorCode::None) {
        unit.State = UnitState::Idle;
        // The unit is Idle again and may be reloaded. A banner does so by itself after the delay,
        // while a full-screen unit waits for the next call to Load.
        if (unit.Format == AdFormat::Banner) {
            unit.RetryTimer = _settings.BannerRetryDelay;
        }
        Queue(CallbackKind::LoadFailed, Info(adUnitId, unit), error);
        return;
    }
    unit.State = UnitState::Ready;
    // Units share one counter, so creatives take turns across all of them: with three creatives,
    // successful loads get 0, 1, 2, 0. A failed load does not move the counter.
    unit.Creative = _nextCreative++ % HouseAdCreativeCount();
    Queue(CallbackKind::Loaded, Info(adUnitId, unit));
}

bool AdNetwork::IsReady(std::string_view adUnitId, AdFormat format) const {
    const Unit* unit = FindUnit(adUnitId, format);
    return _initialized && unit && unit->State == UnitState::Ready;
}

// Queues either Displayed or DisplayFailed. The info is filled before the checks, so that a
// failure for an unknown unit still carries the id and format that were asked for.
void AdNetwork::Show(std::string_view adUnitId, AdFormat format) {
    Unit* unit = FindUnit(adUnitId, format);
    AdInfo info;
    if (unit) {
        info = Info(std::string(adUnitId), *unit);
    } else {
        info.AdUnitId = std::string(adUnitId);
        info.Format = format;
    }
    // The random failure is drawn last, so it costs a random number only when the ad could really
    // be shown. The earlier failures leave the unit's state as it was.
    AdErrorCode error = AdErrorCode::None;
    if (!_initialized) {
        error = AdErrorCode::NotInitialized;
    } else if (IsShowingFullscreenAd()) {
        error = AdErrorCode::FullscreenAdAlreadyShowing;
    } else if (!unit || unit->State != UnitState::Ready) {
        error = AdErrorCode::AdNotReady;
    } else if (Draw(_settings.DisplayFailureRate)) {
        unit->State = UnitState::Idle; // the loaded ad is spent
        error = AdErrorCode::DisplayFailed;
    }
    if (error != AdErrorCode::None) {
        Queue(CallbackKind::DisplayFailed, std::move(info), error);
        return;
    }
    // The unit cannot be null here, because a missing one has ended in AdNotReady at the latest.
    unit->State = UnitState::Showing;
    // The overlay keeps the id, not a pointer, and finds its unit again by it for the reward, the
    // click and the closing.
    _overlayUnit = std::string(adUnitId);
    _overlay.Creative = &HouseAdCreativeAt(unit->Creative);
    _overlay.Format = format;
    _overlay.Countdown = format == AdFormat::Rewarded ? _settings.RewardedCountdown : _settings.InterstitialCountdown;
    _overlay.Elapsed = 0.0f;
    _overlay.RewardEarned = false;
    // A press begun before the ad came up must not count as a tap on it when it is released.
    _pressed = PointerTarget::None;
    Queue(CallbackKind::Displayed, std::move(info));
}

// Load comes first because it creates the unit. If it refuses the id or the network is not
// initialised, there may be no unit, and the position is then dropped.
void AdNetwork::CreateBanner(std::string_view adUnitId, BannerPosition position) {
    Load(adUnitId, AdFormat::Banner);
    if (Unit* unit = FindUnit(adUnitId, AdFormat::Banner)) {
        unit->Position = position;
    }
}

void AdNetwork::SetBannerBackgroundColor(std::string_view adUnitId, glm::vec4 color) {
    if (Unit* unit = FindUnit(adUnitId, AdFormat::Banner)) {
        unit->Background = color;
    }
}

// Only marks the banner as wanted. It is drawn once it is also Ready, so this may be called while
// the load is still running.
void AdNetwork::ShowBanner(std::string_view adUnitId) {
    Unit* unit = FindUnit(adUnitId, AdFormat::Banner);
    if (!unit) {
        Log::Error("Can`t show banner {}: it was not created", MaskSecret(adUnitId));
        return;
    }
    unit->Visible = true;
}

void AdNetwork::HideBanner(std::string_view adUnitId) {
    if (Unit* unit = FindUnit(adUnitId, AdFormat::Banner)) {
        unit->Visible = false;
    }
}

bool AdNetwork::IsBannerVisible(std::string_view adUnitId) const {
    const Unit* unit = FindUnit(adUnitId, AdFormat::Banner);
    return unit && unit->Visible && unit->State == UnitState::Ready;
}

void AdNetwork::Update(float deltaTime) {
    (void)deltaTime; // scaled time stops while the game is paused; ads must not
    Engine& engine = Engine::Current();
    Step(engine.GetClock().UnscaledDeltaTime(), &engine.GetInput());
}

void AdNetwork::LateUpdate(float deltaTime) {
    (void)deltaTime;
    Engine& engine = Engine::Current();
    // The renderer's frame list: the interface has appended its quads, so the ad lands on top.
    if (engine.Rendering()) {
        Draw(RenderRegistry::ScreenDrawList(), Screen::Size());
    }
}

// The pointer is handled first and the callbacks go out last, so a tap or a load that ends in this
// step is reported in the same step. A null input steps the network without a pointer.
void AdNetwork::Step(float unscaledDeltaTime, const Input* input) {
    if (input) {
        HandlePointer(*input);
    }
    if (_initializing) {
        _initializing = false;
        _initialized = true;
        Queue(CallbackKind::Initialized, {});
    }
    // Resolving or restarting a load never adds a unit, so the loop may go on. Callbacks, which
    // may call Load and add one, run only after it.
    for (auto& [id, unit] : _units) {
        if (unit.State == UnitState::Loading) {
            unit.LoadTimer -= unscaledDeltaTime;
            if (unit.LoadTimer <= TIME_EPSILON) {
                ResolveLoad(id, unit);
            }
        } else if (unit.State == UnitState::Idle && unit.RetryTimer >= 0.0f) {
            unit.RetryTimer -= unscaledDeltaTime;
            if (unit.RetryTimer <= TIME_EPSILON) {
                StartLoad(id, unit);
            }
        }
    }
    StepOverlay(unscaledDeltaTime);

    // Callbacks raised while delivering wait for the next step.
    _delivering.swap(_pending);
    // A callback may call Load or Show, which append to _pending; going through the swapped list
    // keeps this loop valid.
    for (const PendingCallback& callback : _delivering) {
        Deliver(callback);
    }
    _delivering.clear();
}

void AdNetwork::StepOverlay(float dt) {
    if (!IsShowingFullscreenAd()) {
        return;
    }
    _overlay.Elapsed += dt;
    const bool finished = _overlay.Elapsed + TIME_EPSILON >= _overlay.Countdown;
    // finished stays true in every later step, so RewardEarned makes sure the reward is queued
    // once. It is queued before the automatic closing, so RewardReceived arrives ahead of Hidden.
    if (finished && _overlay.Format == AdFormat::Rewarded && !_overlay.RewardEarned) {
        _overlay.RewardEarned = true;
        const auto found = _units.find(_overlayUnit);
        Queue(CallbackKind::RewardReceived, Info(found->first, found->second));
    }
    if (finished && _settings.AutoClose) {
        CloseOverlay();
    }
}

AdNetwork::PointerTarget AdNetwork::HitTest(glm::vec2 point) const {
    if (IsShowingFullscreenAd()) {
        const HouseAdOverlayLayout layout = HouseAdOverlayLayout::For(_screenSize);
        // Tested before the panel, so that the cross wins wherever the two overlap.
        if (layout.CloseButton.Contains(point)) {
            return PointerTarget::Close;
        }
        // The overlay covers the screen: nothing beneath it gets the pointer.
        return layout.Panel.Contains(point) ? PointerTarget::Tap : PointerTarget::None;
    }
    // The same conditions as in Draw: a banner that is not painted must not catch the pointer.
    for (const auto& [id, unit] : _units) {
        if (unit.Format == AdFormat::Banner && unit.Visible && unit.State == UnitState::Ready &&
            HouseAdBannerLayout::For(_screenSize, unit.Position).Strip.Contains(point)) {
            return PointerTarget::Banner;
        }
    }
    return PointerTarget::None;
}

// A full-screen ad claims the whole screen, not just its panel, so the point does not matter.
// Banners do not count here.
bool AdNetwork::Covers(glm::vec2 screen) const {
    (void)screen;
    return IsShowingFullscreenAd();
}

void AdNetwork::HandlePointer(const Input& input) {
    // The press is looked at before the release, so a quick tap with both in one frame still
    // works.
    if (input.PointerDown()) {
        _pressed = HitTest(input.PointerPosition());
    }
    if (!input.PointerUp()) {
        return;
    }
    const PointerTarget released = HitTest(input.PointerPosition());
    // Clears the stored press, so that a later release cannot be matched with an old one.
    const PointerTarget pressed = std::exchange(_pressed, PointerTarget::None);
    if (released != pressed) {
        return; // a press that slid off is no tap
    }
    switch (released) {
        case PointerTarget::Close: CloseOverlay(); break;
        // A tap opens the creative's page but leaves the ad up, with its countdown still running.
        case PointerTarget::Tap: {
            const auto found = _units.find(_overlayUnit);
            Queue(CallbackKind::Clicked, Info(found->first, found->second));
            Device::OpenUrl(_overlay.Creative->Url);
            break;
        }
        case PointerTarget::Banner:
            // HitTest tells that a banner was hit but not which one, so the search is repeated
            // here. The break inside takes the first match, so one tap opens one page even where
            // strips overlap.
            for (const auto& [id, unit] : _units) {
                if (unit.Format == AdFormat::Banner && unit.Visible && unit.State == UnitState::Ready &&
                    HouseAdBannerLayout::For(_screenSize, unit.Position).Strip.Contains(input.PointerPosition())) {
                    Queue(CallbackKind::Clicked, Info(id, unit));
                    Device::OpenUrl(HouseAdCreativeAt(unit.Creative).Url);
                    break;
                }
            }
            break;
        case PointerTarget::None: break;
    }
}

// Serves both the cross and the automatic closing. A rewarded ad closed before its countdown ends
// gets Hidden but no RewardReceived.
void AdNetwork::CloseOverlay() {
    const auto found = _units.find(_overlayUnit);
    if (found != _units.end()) {
        // The shown ad is used up, so the unit has to be loaded again before the next Show.
        found->second.State = UnitState::Idle;
        Queue(CallbackKind::Hidden, Info(found->first, found->second));
    }
    // Reset last, because the lookup above still needs _overlayUnit.
    _overlay = HouseAdOverlayState();
    _overlayUnit.clear();
}

void AdNetwork::Deliver(const PendingCallback& callback) {
    const AdInfo& info = callback.Info;
    // This one belongs to no ad, so it has to be dealt with before the format in the info is
    // looked at.
    if (callback.Kind == CallbackKind::Initialized) {
        if (_onInitialized) {
            _onInitialized();
        }
        return;
    }
    // Banners report only loads, failed loads and clicks; other kinds are dropped.
    if (info.Format == AdFormat::Banner) {
        switch (callback.Kind) {
            case CallbackKind::Loaded:
                if (_bannerCallbacks.OnLoaded) {
                    _bannerCallbacks.OnLoaded(info);
                }
                break;
            case CallbackKind::LoadFailed:
                if (_bannerCallbacks.OnLoadFailed) {
                    _bannerCallbacks.OnLoadFailed(info.AdUnitId, callback.Code);
                }
                break;
            case CallbackKind::Clicked:
                if (_bannerCallbacks.OnClicked) {
                    _bannerCallbacks.OnClicked(info);
                }
                break;
            default: break;
        }
        return;
    }
    const FullscreenAdCallbacks& callbacks =
        info.Format == AdFormat::Rewarded ? _rewardedCallbacks : _interstitialCallbacks;
    // Handlers are optional; without one the event is simply lost.
    const auto call = [](const auto& function, const auto&... args) {
        if (function) {
            function(args...);
        }
    };
    switch (callback.Kind) {
        case CallbackKind::Loaded: call(callbacks.OnLoaded, info); break;
        case CallbackKind::LoadFailed: call(callbacks.OnLoadFailed, info.AdUnitId, callback.Code); break;
        case CallbackKind::Displayed: call(callbacks.OnDisplayed, info); break;
        case CallbackKind::DisplayFailed: call(callbacks.OnDisplayFailed, info, callback.Code); break;
        case CallbackKind::Clicked: call(callbacks.OnClicked, info); break;
        case CallbackKind::Hidden: call(callbacks.OnHidden, info); break;
        case CallbackKind::RewardReceived: call(callbacks.OnRewardReceived, info, AdReward{}); break;
        // Already dealt with at the top; listed so that the switch names each kind.
        case CallbackKind::Initialized: break;
    }
}

void AdNetwork::Draw(DrawList2D& list) const {
    for (const auto& [id, unit] : _units) {
        if (unit.Format == AdFormat::Banner && unit.Visible && unit.State == UnitState::Ready) {
            DrawHouseAdBanner(list, _screenSize, unit.Position, unit.Background, HouseAdCreativeAt(unit.Creative),
                              _textDrawer);
        }
    }
    // Drawn after the banners, so that the full-screen ad covers them.
    if (IsShowingFullscreenAd()) {
        DrawHouseAdOverlay(list, _screenSize, _overlay, _textDrawer);
    }
}

} // namespace maskfire
