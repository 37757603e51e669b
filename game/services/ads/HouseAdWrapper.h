#pragma once

#include "game/services/ads/AdWrapper.h"

#include <memory>
#include <string>

namespace maskfire {

class AdNetwork;

// The wrapper over our house-ad network: the only code that talks to it. The unit ids and the
// SDK key come from the account settings. Without a network in the engine nothing is ever
// available and every call does nothing.
class HouseAdWrapper : public AdWrapper {
public:
    HouseAdWrapper();
    ~HouseAdWrapper() override;

    void Init() override;
    void Start() override;
    void ShowRewardedVideo(AdShowedCallback action) override;
    void ShowInterstitialVideo(AdShowedCallback action) override;
    void LoadBannerVideo() override;
    void HideBannerVideo() override;
    void ShowBannerVideo() override;
    bool RewardVideoAvailable() override;
    bool InterstitialVideoAvailable() override;

private:
    void Report(AdWatchType outcome, int32_t code);
    void ClearCallbacks();

    AdNetwork* _network = nullptr;
    std::string _rewardedAdUnitId;
    std::string _interstitialAdUnitId;
    std::string _bannerAdUnitId;
    // The pending request; one at a time, cleared by its first outcome.
    AdShowedCallback _rewardedEvent;
    AdVideoType _videoType = AdVideoType::Reward;
    bool _bannerCreated = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace maskfire
