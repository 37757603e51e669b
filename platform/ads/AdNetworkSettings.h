#pragma once

#include "platform/config/ConfigFile.h"
#include "platform/serialization/JsonSerializer.h"

#include <cstdint>

namespace maskfire {

// How the house-ad network behaves, from the "Ads" section of config.json and the
// environment (MASKFIRE_AD_FILL_RATE, MASKFIRE_AD_LOAD_LATENCY, MASKFIRE_AD_LOAD_FAILURE_RATE,
// MASKFIRE_AD_DISPLAY_FAILURE_RATE). Rates are probabilities 0..1, times unscaled seconds.
struct AdNetworkSettings {
    float FillRate = 1.0f;           // a load that reaches the network finds an ad
    float LoadLatency = 0.5f;        // seconds from a load request to its outcome
    float LoadFailureRate = 0.0f;    // loads failing with a network error
    float DisplayFailureRate = 0.0f; // shows failing to display
    float RewardedCountdown = 5.0f;  // seconds until the reward
    float InterstitialCountdown = 3.0f;
    float BannerRetryDelay = 10.0f; // a banner that failed to load tries again
    bool AutoClose = true;          // close at the end of the countdown (headless runs)
    uint32_t Seed = 1;              // for the fill and failure draws

    static void DescribeJson(JsonFieldTable<AdNetworkSettings>& fields) {
        fields.Field("FillRate", &AdNetworkSettings::FillRate)
            .Field("LoadLatency", &AdNetworkSettings::LoadLatency)
            .Field("LoadFailureRate", &AdNetworkSettings::LoadFailureRate)
            .Field("DisplayFailureRate", &AdNetworkSettings::DisplayFailureRate)
            .Field("RewardedCountdown", &AdNetworkSettings::RewardedCountdown)
            .Field("InterstitialCountdown", &AdNetworkSettings::InterstitialCountdown)
            .Field("BannerRetryDelay", &AdNetworkSettings::BannerRetryDelay)
            .Field("AutoClose", &AdNetworkSettings::AutoClose)
            .Field("Seed", &AdNetworkSettings::Seed);
    }

    // Headless runs close ads by themselves unless the file says otherwise. Bad values are
    // reported with the file and member and replaced by the defaults.
    static AdNetworkSettings FromConfig(const ConfigFile& config, bool headless);
};

} // namespace maskfire
