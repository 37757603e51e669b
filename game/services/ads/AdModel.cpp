/*
 * Serves ad requests through the front entry of a wrapper list. ShowAd records the placement,
 * sends banners straight through and asks that wrapper whether a video is ready; a refusal answers
 * AdEvent at once, otherwise the wrapper receives a callback leading to AdModelOnVideoShowed,
 * which ends the request through FinishRequest and raises bus events. The callback carries no
 * placement, so _adType holds it between these steps. Start must fill the default list before the
 * first request, because an empty list counts as available and watched.
 */
#include "game/services/ads/AdModel.h"

#include "framework/localization/Localization.h"
#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "framework/ui/GameUI.h"
#include "game/services/ads/HouseAdWrapper.h"
#include "game/session/GameModel.h"
#include "game/ui/messages/MessageContainer.h"
#include "platform/device/Device.h"

#include <string>

namespace maskfire {

BaseModel& AdModel::Start() {
    _game = Models::Get<GameModel>();
    // A list given through UseWrappers is kept as it is. Otherwise the list is rebuilt, so a
    // second Start does not add a second house wrapper.
    if (!_wrappersGiven) {
        _adsWrappers.clear();
        _adsWrappers.push_back(std::make_unique<HouseAdWrapper>());
    }
    for (const auto& wrapper : _adsWrappers) {
        wrapper->Start();
    }
    return *this;
}

void AdModel::UseWrappers(std::vector<std::unique_ptr<AdWrapper>> wrappers) {
    _adsWrappers = std::move(wrappers);
    // Start looks at this flag and not at the list's size, which is how an empty list stays empty.
    _wrappersGiven = true;
}

void AdModel::Update(float deltaTime) {
    _adLevelTimer += deltaTime;
    BaseModel::Update(deltaTime);
}

void AdModel::ShowAd(AdType type, AdVideoType videoType) {
    _adType = type;
    if (videoType == AdVideoType::Banner) {
        ShowBanner();
        return;
    }
    if (videoType == AdVideoType::Interstitial && _adPressed) {
        return; // a video is on screen already
    }
    const bool available =
        videoType == AdVideoType::Interstitial ? InterstitialVideoAvailable() : RewardVideoAvailable();
    const EnumValue reachability = EnumValue::Of(Device::InternetReachability());
    if (!available) {
        AppEventsProvider::TriggerEvent(
            GameEvents::RewardVideoAvailable,
            {EnumValue::Of(videoType), EnumValue::Of(_adType), std::string("not_available"), reachability});
        if (MessageContainer* messages = GameUI::Get<MessageContainer>()) {
            messages->Show(Localization::Localized(ADS_ENDED));
        }
        // The requester hears "no reward" now rather than at the end of some later video,
        // where a second request's handler would have been paid twice.
        AdEvent(false);
        AdEvent.Clear();
        return;
    }
    // Raised before the show call because the outcome can arrive inside it: with no wrappers,
    // ShowRewardedVideo reports Watched at once and FinishRequest lowers the flag. Raising it
    // afterwards would leave it up and block later interstitials.
    _adPressed = true;
    if (videoType == AdVideoType::Interstitial) {
        ShowInterstitialVideo();
    } else {
        ShowRewardedVideo();
    }
    AppEventsProvider::TriggerEvent(GameEvents::RewardVideoAvailable, {EnumValue::Of(videoType), EnumValue::Of(_adType),
                                                                       std::string("success"), reachability});
}

void AdModel::HideBanner() {
    if (!_adsWrappers.empty()) {
        _adsWrappers.front()->HideBannerVideo();
    }
}

bool AdModel::RewardVideoAvailable() {
    return _adsWrappers.empty() || _adsWrappers.front()->RewardVideoAvailable();
}

bool AdModel::InterstitialVideoAvailable() {
    return _adsWrappers.empty() || _adsWrappers.front()->InterstitialVideoAvailable();
}

AdShowedCallback AdModel::OnShowedCallback() {
    // A wrapper may call back after the model is gone. The weak pointer expires with _alive, so a
    // late outcome is dropped before `this` is used.
    std::weak_ptr<bool> alive = _alive;
    return [this, alive](AdWatchType type, AdVideoType videoType, int32_t code) {
        if (!alive.expired()) {
            AdModelOnVideoShowed(type, videoType, code);
        }
    };
}

void AdModel::ShowRewardedVideo() {
    _adLevelTimer = 0.0f;
    if (_adsWrappers.empty()) {
        AdModelOnVideoShowed(AdWatchType::Watched, AdVideoType::Reward, 0);
        return;
    }
    _adsWrappers.front()->ShowRewardedVideo(OnShowedCallback());
    AppEventsProvider::TriggerEvent(GameEvents::RewardVideoAdStarted, {EnumValue::Of(_adType), 0});
}

void AdModel::ShowInterstitialVideo() {
    _adLevelTimer = 0.0f;
    // An interstitial gives the flag back before it plays, while a rewarded video holds it until
    // FinishRequest.
    _adPressed = false;
    if (_adsWrappers.empty()) {
        AdModelOnVideoShowed(AdWatchType::Watched, AdVideoType::Interstitial, 0);
        return;
    }
    _adsWrappers.front()->ShowInterstitialVideo(OnShowedCallback());
    AppEventsProvider::TriggerEvent(GameEvents::InterstitialVideoAdStarted, {EnumValue::Of(_adType), 0});
}

void AdModel::ShowBanner() {
    if (!_adsWrappers.empty()) {
        // Loading comes first because the house wrapper shows only a banner it has already
        // created.
        _adsWrappers.front()->LoadBannerVideo();
        _adsWrappers.front()->ShowBannerVideo();
    }
    AppEventsProvider::TriggerEvent(GameEvents::BannerStart);
}

void AdModel::FinishRequest(bool rewarded) {
    AdEvent(rewarded);
    AdEvent.Clear();
    // Any finished video ends the request: a cancelled or failed one must not block the
    // interstitials of the rest of the session.
    _adPressed = false;
}

void AdModel::AdModelOnVideoShowed(AdWatchType type, AdVideoType videoType, int32_t code) {
    const bool reward = videoType == AdVideoType::Reward;
    switch (type) {
        case AdWatchType::Watched:
        case AdWatchType::Clicked: {
            // Copied before FinishRequest runs the requester's handlers: one that calls ShowAd
            // overwrites _adType, and the event below must still name the finished placement.
            const AdType placement = _adType;
            FinishRequest(true);
            AppEventsProvider::TriggerEvent(
                reward ? GameEvents::RewardVideoAdShowed : GameEvents::InterstitialVideoAdShowed,
                {EnumValue::Of(placement)});
            _adType = AdType::None;
            break;
        }
        case AdWatchType::Canceled:
            FinishRequest(false);
            if (reward) {
                AppEventsProvider::TriggerEvent(GameEvents::CloseReward);
            }
            break;
        case AdWatchType::ErrorLoaded:
        case AdWatchType::ErrorDisplay:
            FinishRequest(false);
            // The word goes first and the code second, since the event analytics wrapper logs only
            // the first parameter of these events.
            AppEventsProvider::TriggerEvent(
                reward ? GameEvents::RewardVideoAdError : GameEvents::InterstitialVideoAdError,
                {std::string(type == AdWatchType::ErrorLoaded ? "Load" : "Display"), code});
            break;
    }
}

} // namespace maskfire
