#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace maskfire {

enum class AdFormat : int32_t { Rewarded = 0, Interstitial = 1, Banner = 2 };

// Error codes handed to load-failed and display-failed callbacks.
enum class AdErrorCode : int32_t {
    None = 0,
    NoFill = 204,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    InvalidAdUnitId = -2,
    NotInitialized = -5,
    DisplayFailed = -23,
    AdNotReady = -24,
    FullscreenAdAlreadyShowing = -25,
};

// The ad a callback is about.
struct AdInfo {
    std::string AdUnitId;
    AdFormat Format = AdFormat::Rewarded;
    std::string NetworkName = "house";
    std::string CreativeId;
};

struct AdReward {
    std::string Label = "reward";
    int32_t Amount = 1;
};

// Callbacks of the rewarded and interstitial units; all arrive on the main thread inside the
// network's frame step. Interstitials never receive OnRewardReceived.
struct FullscreenAdCallbacks {
    std::function<void(const AdInfo&)> OnLoaded;
    std::function<void(const std::string& adUnitId, AdErrorCode)> OnLoadFailed;
    std::function<void(const AdInfo&)> OnDisplayed;
    std::function<void(const AdInfo&, AdErrorCode)> OnDisplayFailed;
    std::function<void(const AdInfo&)> OnClicked;
    std::function<void(const AdInfo&)> OnHidden;
    std::function<void(const AdInfo&, const AdReward&)> OnRewardReceived;
};

struct BannerCallbacks {
    std::function<void(const AdInfo&)> OnLoaded;
    std::function<void(const std::string& adUnitId, AdErrorCode)> OnLoadFailed;
    std::function<void(const AdInfo&)> OnClicked;
};

enum class BannerPosition : int32_t { BottomCenter = 0, TopCenter = 1 };

} // namespace maskfire
