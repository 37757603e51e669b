#pragma once

#include "game/services/ads/AdTypes.h"

namespace maskfire {

// One ad network as the ad model sees it.
class AdWrapper {
public:
    AdWrapper() = default;
    virtual ~AdWrapper() = default;
    AdWrapper(const AdWrapper&) = delete;
    AdWrapper& operator=(const AdWrapper&) = delete;

    // After the network has finished its own set-up.
    virtual void Init() = 0;
    virtual void Start() = 0;
    // `action` hears the outcome once.
    virtual void ShowRewardedVideo(AdShowedCallback action) = 0;
    virtual void ShowInterstitialVideo(AdShowedCallback action) = 0;
    virtual void LoadBannerVideo() = 0;
    virtual void HideBannerVideo() = 0;
    virtual void ShowBannerVideo() = 0;
    virtual bool RewardVideoAvailable() = 0;
    virtual bool InterstitialVideoAvailable() = 0;
};

} // namespace maskfire
