#pragma once

#include "platform/config/ConfigFile.h"

#include <string>
#include <string_view>

namespace maskfire {

// Values that belong to the application's accounts with the ad network and the attribution
// service. Read from the "Account" section of config.json, then from the environment:
//
//   member                 environment variable                 form
//   AdSdkKey               MASKFIRE_AD_SDK_KEY                  86 of [A-Za-z0-9_-]
//   RewardedAdUnitId       MASKFIRE_REWARDED_AD_UNIT_ID         16 of [0-9a-f]
//   InterstitialAdUnitId   MASKFIRE_INTERSTITIAL_AD_UNIT_ID     16 of [0-9a-f]
//   BannerAdUnitId         MASKFIRE_BANNER_AD_UNIT_ID           16 of [0-9a-f]
//   AttributionApiKey      MASKFIRE_ATTRIBUTION_API_KEY         32 of [A-Z0-9]
//   StoreUrl               MASKFIRE_STORE_URL                   an http(s) address
//
// The defaults are well-formed but plainly local ("LOCAL-house-ads-only…", "10ca1…",
// "LOCAL000…"): they serve our own house ads and event store and are issued by nobody.
// A malformed value is reported (masked) and the previous one kept. Never log these in full:
// use MaskSecret.
struct AccountSettings {
    std::string AdSdkKey;
    std::string RewardedAdUnitId;
    std::string InterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string AttributionApiKey;
    // The store page a five-star rating opens.
    std::string StoreUrl;

    static constexpr size_t AD_SDK_KEY_LENGTH = 86;
    static constexpr size_t AD_UNIT_ID_LENGTH = 16;
    static constexpr size_t ATTRIBUTION_API_KEY_LENGTH = 32;

    static AccountSettings Defaults();
    static AccountSettings FromConfig(const ConfigFile& config);
    // Reads the file and environment, logs the masked summary and makes the result Current().
    static const AccountSettings& LoadFromDataDir(const std::filesystem::path& dataDir);
    // The same from a configuration already read (a run reads config.json once).
    static const AccountSettings& Load(const ConfigFile& config);
    // The run's values: the last loaded, else the local defaults.
    static const AccountSettings& Current();
    static void SetCurrent(AccountSettings settings);

    static bool IsValidAdSdkKey(std::string_view value);
    static bool IsValidAdUnitId(std::string_view value);
    static bool IsValidAttributionApiKey(std::string_view value);
    static bool IsValidStoreUrl(std::string_view value);

    // True when every value is still the local default.
    bool IsLocal() const;
    // One info line with every value masked.
    void LogSummary() const;
};

// "abcd…yz (86 characters)": enough to tell two keys apart, not enough to use one.
std::string MaskSecret(std::string_view value);

} // namespace maskfire
