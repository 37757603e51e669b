/*
 * Drives one ad network on behalf of the ad model. Start finds the network and begins its
 * initialisation, whose completion calls Init to install the fullscreen handlers and load the
 * first ads. A show call parks the caller's callback in _rewardedEvent, and the rewarded handlers
 * pass it an outcome through Report. Closing an ad loads the next one. The handlers capture
 * `this`, so the destructor takes them out of the network again.
 */
#include "game/services/ads/HouseAdWrapper.h"

#include "platform/ads/AdNetwork.h"
#include "platform/config/AccountSettings.h"
#include "platform/core/Log.h"

#include <glm/vec4.hpp>

namespace maskfire {

HouseAdWrapper::HouseAdWrapper() {
    const AccountSettings& account = AccountSettings::Current();
    _rewardedAdUnitId = account.RewardedAdUnitId;
    _interstitialAdUnitId = account.InterstitialAdUnitId;
    _bannerAdUnitId = account.BannerAdUnitId;
}

HouseAdWrapper::~HouseAdWrapper() {
    ClearCallbacks();
}

void HouseAdWrapper::Start() {
    _network = AdNetwork::Current();
    if (!_network) {
        Log::Warning("No ad network: ads stay off");
        return;
    }
    _network->SetSdkKey(AccountSettings::Current().AdSdkKey);
    // The initialisation may arrive after this wrapper is gone.
    std::weak_ptr<bool> alive = _alive;
    // The first loads sit in Init, behind this callback, so that they wait for the network's
    // initialisation.
    _network->Initialize([this, alive] {
        if (!alive.expired()) {
            Init();
        }
    });
}

void HouseAdWrapper::Init() {
    if (!_network) {
        return;
    }
    FullscreenAdCallbacks& rewarded = _network->RewardedCallbacks();
    // Resetting the whole set also removes handlers left by an earlier wrapper, including those
    // not assigned below.
    rewarded = {};
    rewarded.OnRewardReceived = [this](const AdInfo&, const AdReward&) { Report(AdWatchType::Watched, 0); };
    rewarded.OnClicked = [this](const AdInfo&) { Report(AdWatchType::Clicked, 0); };
    // Closing follows a rewarded video too, but Report has then already given the callback away,
    // so Canceled reaches the caller only when neither a reward nor a click came first.
    rewarded.OnHidden = [this](const AdInfo&) {
        Report(AdWatchType::Canceled, 0);
        _network->LoadRewardedAd(_rewardedAdUnitId);
    };
    rewarded.OnDisplayFailed = [this](const AdInfo&, AdErrorCode code) {
        Report(AdWatchType::ErrorDisplay, static_cast<int32_t>(code));
        _network->LoadRewardedAd(_rewardedAdUnitId);
    };

    FullscreenAdCallbacks& interstitial = _network->InterstitialCallbacks();
    interstitial = {};
    interstitial.OnLoadFailed = [this](const std::string&, AdErrorCode) {
        _network->LoadInterstitial(_interstitialAdUnitId);
    };
    interstitial.OnDisplayFailed = [this](const AdInfo&, AdErrorCode) {
        _network->LoadInterstitial(_interstitialAdUnitId);
    };
    interstitial.OnHidden = [this](const AdInfo&) { _network->LoadInterstitial(_interstitialAdUnitId); };

    _network->LoadRewardedAd(_rewardedAdUnitId);
    _network->LoadInterstitial(_interstitialAdUnitId);
}

void HouseAdWrapper::ShowRewardedVideo(AdShowedCallback action) {
    // Stored before the show call, so an outcome reported from inside that call still finds its
    // callback.
    _rewardedEvent = std::move(action);
    _videoType = AdVideoType::Reward;
    if (_network) {
        _network->ShowRewardedAd(_rewardedAdUnitId);
    }
}

void HouseAdWrapper::ShowInterstitialVideo(AdShowedCallback action) {
    _rewardedEvent = std::move(action);
    _videoType = AdVideoType::Interstitial;
    if (_network) {
        _network->ShowInterstitial(_interstitialAdUnitId);
    }
}

void HouseAdWrapper::LoadBannerVideo() {
    // The banner is created once. Later calls from the model's ShowBanner find the flag set and
    // reuse it.
    if (!_network || _bannerCreated) {
        return;
    }
    _network->CreateBanner(_bannerAdUnitId, BannerPosition::BottomCenter);
    _network->SetBannerBackgroundColor(_bannerAdUnitId, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    _bannerCreated = true;
}

void HouseAdWrapper::HideBannerVideo() {
    if (_network && _bannerCreated) {
        _network->HideBanner(_bannerAdUnitId);
    }
}

void HouseAdWrapper::ShowBannerVideo() {
    if (_network && _bannerCreated) {
        _network->ShowBanner(_bannerAdUnitId);
    }
}

bool HouseAdWrapper::RewardVideoAvailable() {
    if (!_network) {
        return false;
    }
    if (_network->IsRewardedAdReady(_rewardedAdUnitId)) {
        return true;
    }
    // A rewarded load that failed is asked again when a player wants one (no-op while loading).
    if (_network->IsInitialized()) {
        _network->LoadRewardedAd(_rewardedAdUnitId);
    }
    return false;
}

bool HouseAdWrapper::InterstitialVideoAvailable() {
    // No load is requested here, unlike in the rewarded check: the interstitial handlers already
    // reload after a close or a failure.
    return _network && _network->IsInterstitialReady(_interstitialAdUnitId);
}

void HouseAdWrapper::Report(AdWatchType outcome, int32_t code) {
    // Only the first of reward, click and close counts for a video.
    AdShowedCallback callback = std::move(_rewardedEvent);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
    // happens before the call, so a callback that starts another video can store a new request
    // without losing it.
    _rewardedEvent = nullptr;
    if (callback) {
        callback(outcome, _videoType, code);
    }
}

// The stored pointer is used only while it is still the engine's current network, as a replaced
// one may no longer exist.
void HouseAdWrapper::ClearCallbacks() {
    // The network may outlive the wrapper (a model replaced in a test): leave it no handler into us.
    if (_network && AdNetwork::Current() == _network) {
        _network->RewardedCallbacks() = {};
        _network->InterstitialCallbacks() = {};
    }
}

} // namespace maskfire
