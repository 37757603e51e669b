/*
 * Builds the ad settings in layers, each written over the one before: the built-in defaults, the
 * "Ads" section of the configuration, then four environment variables. The range checks come last
 * so that they cover values from either source. A value that cannot be used is logged and replaced
 * or skipped, so the caller gets a complete set of settings either way.
 */
#include "platform/ads/AdNetworkSettings.h"

#include "platform/core/Log.h"

#include <charconv>
#include <cmath>

namespace maskfire {
namespace {

// Both bounds are allowed values. The finite test is needed because NaN compares false with either
// bound and would otherwise pass as in range.
void CheckRange(float& value, float low, float high, float fallback, const std::string& where) {
    if (!std::isfinite(value) || value < low || value > high) {
        Log::Error("{}: {} is outside {}..{}; using {}", where, FloatText(value), FloatText(low), FloatText(high),
                   FloatText(fallback));
        value = fallback;
    }
}

// Leaves `value` as it was when the variable is unset or does not parse. The whole text has to be
// a number: "0.5s" stops at the "s" and is rejected, and so is an empty string. Ranges are left to
// the caller.
void FromEnvironment(const ConfigFile& config, const char* variable, float& value) {
    const auto text = config.Environment(variable);
    if (!text) {
        return;
    }
    float parsed = 0.0f;
    const auto result = std::from_chars(text->data(), text->data() + text->size(), parsed);
    // from_chars reads "nan" and "inf"; neither is a rate or a time, and the range check
    // below would blame the configuration file for them.
    if (result.ec != std::errc() || result.ptr != text->data() + text->size() || !std::isfinite(parsed)) {
        Log::Error("environment {}: expected a number, got \"{}\"; ignored", variable, *text);
        return;
    }
    value = parsed;
}

} // namespace

AdNetworkSettings AdNetworkSettings::FromConfig(const ConfigFile& config, bool headless) {
    const AdNetworkSettings defaults;
    AdNetworkSettings settings;
    // Set before the section is read, so that an AutoClose in the file still wins over the one
    // derived from `headless`.
    settings.AutoClose = headless;
    if (const Json* section = config.Section("Ads")) {
        // Read into a copy, so a section that fails part way cannot leave `settings` half filled.
        // One bad member therefore drops the whole section, while AutoClose keeps the value set
        // above.
        AdNetworkSettings read = settings;
        const JsonStatus status = FromJson(*section, read);
        if (status.Ok()) {
            settings = read;
        } else {
            Log::Error("{}: Ads.{}; using the default ad settings", config.SourceName(), status.Error());
        }
    }
    FromEnvironment(config, "MASKFIRE_AD_FILL_RATE", settings.FillRate);
    FromEnvironment(config, "MASKFIRE_AD_LOAD_LATENCY", settings.LoadLatency);
    FromEnvironment(config, "MASKFIRE_AD_LOAD_FAILURE_RATE", settings.LoadFailureRate);
    FromEnvironment(config, "MASKFIRE_AD_DISPLAY_FAILURE_RATE", settings.DisplayFailureRate);

    const std::string where = config.SourceName() + ": Ads.";
    // The fallback is the built-in default and not the layer below: with 0.8 in the file and 2 in
    // the environment, FillRate ends up as 1.0.
    CheckRange(settings.FillRate, 0.0f, 1.0f, defaults.FillRate, where + "FillRate");
    CheckRange(settings.LoadFailureRate, 0.0f, 1.0f, defaults.LoadFailureRate, where + "LoadFailureRate");
    CheckRange(settings.DisplayFailureRate, 0.0f, 1.0f, defaults.DisplayFailureRate, where + "DisplayFailureRate");
    CheckRange(settings.LoadLatency, 0.0f, 600.0f, defaults.LoadLatency, where + "LoadLatency");
    CheckRange(settings.RewardedCountdown, 0.0f, 600.0f, defaults.RewardedCountdown, where + "RewardedCountdown");
    CheckRange(settings.InterstitialCountdown, 0.0f, 600.0f, defaults.InterstitialCountdown,
               where + "InterstitialCountdown");
    CheckRange(settings.BannerRetryDelay, 0.0f, 3600.0f, defaults.BannerRetryDelay, where + "BannerRetryDelay");
    return settings;
}

} // namespace maskfire
