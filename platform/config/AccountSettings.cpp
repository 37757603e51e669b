/*
 * Builds the account values in layers: local defaults, then the "Account" section, then the
 * environment, each layer replacing a field only with a value that passes that field's check. One
 * table ties each field to its names and its check, and loading and the test for local defaults
 * both walk it, so a new setting needs a row there. The result lives in a single process-wide
 * instance that Load replaces and Current hands out. Values reach the log only through MaskSecret.
 */
#include "platform/config/AccountSettings.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace maskfire {
namespace {

// The length must match exactly, and it is compared first, so a value of the wrong length is
// refused without looking at its characters.
bool AllOf(std::string_view value, size_t length, bool (*allowed)(char)) {
    return value.size() == length && std::all_of(value.begin(), value.end(), allowed);
}

bool IsKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}
bool IsUpperOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Cuts a prefix longer than `length` as well as filling up a shorter one. "LOCAL" at length 32
// becomes LOCAL and 27 zeros, which still has the form the attribution key check asks for.
std::string Padded(std::string_view prefix, size_t length, char fill) {
    std::string value(prefix);
    value.resize(length, fill);
    return value;
}

// Field is a pointer to member, so one loop can read and write any of the settings; Form is the
// wording used in the error message.
struct Entry {
    const char* Member;
    const char* Variable;
    const char* Form;
    std::string AccountSettings::*Field;
    bool (*Valid)(std::string_view);
};

const Entry ENTRIES[] = {
    {"AdSdkKey", "MASKFIRE_AD_SDK_KEY", "86 letters, digits, '-' or '_'", &AccountSettings::AdSdkKey,
     &AccountSettings::IsValidAdSdkKey},
    {"RewardedAdUnitId", "MASKFIRE_REWARDED_AD_UNIT_ID", "16 lowercase hexadecimal digits",
     &AccountSettings::RewardedAdUnitId, &AccountSettings::IsValidAdUnitId},
    {"InterstitialAdUnitId", "MASKFIRE_INTERSTITIAL_AD_UNIT_ID", "16 lowercase hexadecimal digits",
     &AccountSettings::InterstitialAdUnitId, &AccountSettings::IsValidAdUnitId},
    {"BannerAdUnitId", "MASKFIRE_BANNER_AD_UNIT_ID", "16 lowercase hexadecimal digits",
     &AccountSettings::BannerAdUnitId, &AccountSettings::IsValidAdUnitId},
    {"AttributionApiKey", "MASKFIRE_ATTRIBUTION_API_KEY", "32 upper-case letters or digits",
     &AccountSettings::AttributionApiKey, &AccountSettings::IsValidAttributionApiKey},
    {"StoreUrl", "MASKFIRE_STORE_URL", "an http or https address", &AccountSettings::StoreUrl,
     &AccountSettings::IsValidStoreUrl},
};

// A refused value leaves the field as the earlier layer set it. An environment variable that is
// set but empty is refused too, since no check accepts an empty string.
void Apply(AccountSettings& settings, const Entry& entry, const std::string& value, const std::string& where) {
    if (!entry.Valid(value)) {
        Log::Error("{}: expected {}, got {}; keeping {}", where, entry.Form, MaskSecret(value),
                   MaskSecret(settings.*entry.Field));
        return;
    }
    settings.*entry.Field = value;
}

} // namespace

AccountSettings AccountSettings::Defaults() {
    AccountSettings settings;
    settings.AdSdkKey = Padded("LOCAL-house-ads-only_not-issued-by-any-ad-network_", AD_SDK_KEY_LENGTH, '0');
    settings.RewardedAdUnitId = "10ca100000000001";
    settings.InterstitialAdUnitId = "10ca100000000002";
    settings.BannerAdUnitId = "10ca100000000003";
    settings.AttributionApiKey = Padded("LOCAL", ATTRIBUTION_API_KEY_LENGTH, '0');
    settings.StoreUrl = "https://store.maskfire.invalid/app/maskfire";
    return settings;
}

AccountSettings AccountSettings::FromConfig(const ConfigFile& config) {
    AccountSettings settings = Defaults();
    const Json* section = config.Section("Account");
    // The environment comes second so that it wins over the file. With a good value in the file
    // and a malformed one in the environment, the file's value stays.
    for (const Entry& entry : ENTRIES) {
        if (section) {
            const auto found = section->find(entry.Member);
            if (found != section->end()) {
                const std::string where = config.SourceName() + ": Account." + entry.Member;
                // Other JSON types are reported, not converted, and the environment is still
                // consulted for that entry.
                if (found->is_string()) {
                    Apply(settings, entry, found->get<std::string>(), where);
                } else {
                    Log::Error("{}: expected a string, found {}", where, found->type_name());
                }
            }
        }
        if (const auto value = config.Environment(entry.Variable)) {
            Apply(settings, entry, *value, std::string("environment ") + entry.Variable);
        }
    }
    return settings;
}

namespace {

// Created on first use, so Current() returns the local defaults even before anything is loaded.
AccountSettings& CurrentSettings() {
    static AccountSettings current = AccountSettings::Defaults();
    return current;
}

} // namespace

const AccountSettings& AccountSettings::LoadFromDataDir(const std::filesystem::path& dataDir) {
    return Load(ConfigFile::Load(dataDir));
}

const AccountSettings& AccountSettings::Load(const ConfigFile& config) {
    // Stored before the summary is logged, so the line describes the new values.
    SetCurrent(FromConfig(config));
    Current().LogSummary();
    return Current();
}

const AccountSettings& AccountSettings::Current() {
    return CurrentSettings();
}

void AccountSettings::SetCurrent(AccountSettings settings) {
    // Assigns into the same object: references from Current() stay valid but show the new values.
    CurrentSettings() = std::move(settings);
}

bool AccountSettings::IsValidAdSdkKey(std::string_view value) {
    return AllOf(value, AD_SDK_KEY_LENGTH, IsKeyChar);
}

bool AccountSettings::IsValidAdUnitId(std::string_view value) {
    return AllOf(value, AD_UNIT_ID_LENGTH, IsLowerHex);
}

bool AccountSettings::IsValidAttributionApiKey(std::string_view value) {
    return AllOf(value, ATTRIBUTION_API_KEY_LENGTH, IsUpperOrDigit);
}

// Compares contents, not where they came from, so a configured value equal to its default still
// counts as local. The store address has to match too.
bool AccountSettings::IsLocal() const {
    const AccountSettings defaults = Defaults();
    return std::all_of(std::begin(ENTRIES), std::end(ENTRIES),
                       [&](const Entry& entry) { return this->*entry.Field == defaults.*entry.Field; });
}

void AccountSettings::LogSummary() const {
    Log::Info("Account settings{}: ad SDK key {}, ad units {} / {} / {}, attribution key {}",
              IsLocal() ? " (local defaults)" : "", MaskSecret(AdSdkKey), MaskSecret(RewardedAdUnitId),
              MaskSecret(InterstitialAdUnitId), MaskSecret(BannerAdUnitId), MaskSecret(AttributionApiKey));
}

// A value of 12 characters shows 6 of them, "abcdefghijkl" giving "abcd...kl (12 characters)",
// while one of 11 shows only its length.
std::string MaskSecret(std::string_view value) {
    // Short values would be mostly revealed by any excerpt.
    if (value.size() < 12) {
        return "*** (" + std::to_string(value.size()) + " characters)";
    }
    std::string masked;
    for (const char c : value.substr(0, 4)) {
        // Refused input is masked here as well, so control characters and non-ASCII bytes become
        // '?' and can't disturb the log line.
        masked += (c >= ' ' && c < 0x7f) ? c : '?';
    }
    masked += "...";
    for (const char c : value.substr(value.size() - 2)) {
        masked += (c >= ' ' && c < 0x7f) ? c : '?';
    }
    return masked + " (" + std::to_string(value.size()) + " characters)";
}

} // namespace maskfire

namespace maskfire {

bool AccountSettings::IsValidStoreUrl(std::string_view value) {
    const bool scheme = value.starts_with("https://") || value.starts_with("http://");
    // One argument for the opener: no spaces, quotes or control characters.
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        // The cast makes bytes from 0x80 up compare as large numbers even where char is signed, so
        // non-ASCII characters pass while spaces and control characters don't.
        return static_cast<unsigned char>(c) > ' ' && c != '"' && c != '\'' && c != '\\' && c != 0x7f;
    });
    return scheme && plain && value.size() <= 2048;
}

} // namespace maskfire
