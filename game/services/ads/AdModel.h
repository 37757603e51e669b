#pragma once

#include "framework/model/BaseModel.h"
#include "framework/tools/Event.h"
#include "game/services/ads/AdTypes.h"
#include "game/services/ads/AdWrapper.h"

#include <memory>
#include <vector>

namespace maskfire {

class GameModel;

// The advertising facade the game talks to: decides whether a request can be served, starts
// the video through the ad wrapper, hands the requester one outcome and reports each step on
// the game-event bus.
class AdModel : public BaseModel {
public:
    // Unused by any decision; kept as the hold-back a later rule may read.
    static constexpr float AD_LEVEL_CONST = 30.0f;
    // The localized message when no ad can be served.
    static constexpr const char* ADS_ENDED = "ads_ended";

    // The requester of a rewarded video hears true when the reward is earned. Emptied after
    // every finished video and every request that could not be served, so a handler runs at
    // most once per request.
    Event<bool> AdEvent;

    BaseModel& Start() override;
    void Update(float deltaTime) override;

    void ShowAd(AdType type, AdVideoType videoType);
    void HideBanner();

    // Networks to use instead of the house network; before Start. An empty list serves every
    // request at once as watched (a build without ads).
    void UseWrappers(std::vector<std::unique_ptr<AdWrapper>> wrappers);

    AdType CurrentAdType() const { return _adType; }
    bool IsAdPressed() const { return _adPressed; }
    float AdLevelTimer() const { return _adLevelTimer; }

private:
    bool RewardVideoAvailable();
    bool InterstitialVideoAvailable();
    void ShowRewardedVideo();
    void ShowInterstitialVideo();
    void ShowBanner();
    void AdModelOnVideoShowed(AdWatchType type, AdVideoType videoType, int32_t code);
    void FinishRequest(bool rewarded);
    AdShowedCallback OnShowedCallback();

    std::vector<std::unique_ptr<AdWrapper>> _adsWrappers;
    bool _wrappersGiven = false;
    AdType _adType = AdType::None;
    bool _adPressed = false;
    GameModel* _game = nullptr;
    float _adLevelTimer = 0.0f;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace maskfire
