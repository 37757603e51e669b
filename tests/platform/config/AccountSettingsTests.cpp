/*
 * Tests how account settings are put together and what about them reaches the log. Built-in
 * defaults come first, the config file's Account object replaces them, and environment variables
 * override the file; a malformed value is reported and the default stays. Tests write a file into
 * a temporary directory or pass the text directly, and hand in a fake environment so that the real
 * one cannot interfere. Each LogCapture is created before the call it observes.
 */
#include "platform/config/AccountSettings.h"
#include "platform/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace maskfire {
namespace {

// The returned lookup owns its map, so it can outlive this call. A name that is not in the map
// gives no value at all, which differs from a variable set to an empty string.
ConfigFile::EnvironmentLookup FakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto found = values.find(name);
        if (found == values.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

// Has the 86 characters that the format check asks for and lacks the LOCAL prefix of the defaults,
// so it stands for a key that was really issued.
const std::string ISSUED_SDK_KEY(86, 'k');
const std::string ISSUED_ATTRIBUTION_KEY = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

// Looks at the text without regard to the level, so a secret is found even outside the error
// lines.
bool AnyLineContains(const LogCapture& log, const std::string& text) {
    for (const LogLine& line : log.Lines()) {
        if (line.Text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(AccountSettings, DefaultsAreWellFormedAndMarkedLocal) {
    const AccountSettings defaults = AccountSettings::Defaults();
    EXPECT_TRUE(AccountSettings::IsValidAdSdkKey(defaults.AdSdkKey));
    EXPECT_TRUE(AccountSettings::IsValidAdUnitId(defaults.RewardedAdUnitId));
    EXPECT_TRUE(AccountSettings::IsValidAdUnitId(defaults.InterstitialAdUnitId));
    EXPECT_TRUE(AccountSettings::IsValidAdUnitId(defaults.BannerAdUnitId));
    EXPECT_TRUE(AccountSettings::IsValidAttributionApiKey(defaults.AttributionApiKey));
    // The prefix marks a default as local while the key still passes the same format check as an
    // issued one.
    EXPECT_TRUE(defaults.AdSdkKey.starts_with("LOCAL"));
    EXPECT_TRUE(defaults.AttributionApiKey.starts_with("LOCAL"));
    EXPECT_TRUE(defaults.IsLocal());

    test::TempDir dir; // no config.json: defaults, nothing reported
    LogCapture log;
    const AccountSettings loaded = AccountSettings::FromConfig(ConfigFile::Load(dir.Path(), FakeEnvironment({})));
    EXPECT_TRUE(loaded.IsLocal());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST(AccountSettings, FileValuesApplyAndEnvironmentOverridesThem) {
    test::TempDir dir;
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before Load reads it.
    std::ofstream(dir.Path() / ConfigFile::FILE_NAME) << R"({"Account": {
        "AdSdkKey": ")" << ISSUED_SDK_KEY << R"(",
        "RewardedAdUnitId": "0123456789abcdef",
        "AttributionApiKey": "FILEKEY0000000000000000000000000"
    }})";
    // The attribution key is set in both places, so the environment must win. The banner ID comes
    // from the environment alone, and the interstitial ID from neither, which leaves its default.
    const AccountSettings settings = AccountSettings::FromConfig(
        ConfigFile::Load(dir.Path(), FakeEnvironment({{"MASKFIRE_ATTRIBUTION_API_KEY", ISSUED_ATTRIBUTION_KEY},
                                                      {"MASKFIRE_BANNER_AD_UNIT_ID", "fedcba9876543210"}})));
    EXPECT_EQ(settings.AdSdkKey, ISSUED_SDK_KEY);
    EXPECT_EQ(settings.RewardedAdUnitId, "0123456789abcdef");
    EXPECT_EQ(settings.InterstitialAdUnitId, AccountSettings::Defaults().InterstitialAdUnitId);
    EXPECT_EQ(settings.BannerAdUnitId, "fedcba9876543210");
    EXPECT_EQ(settings.AttributionApiKey, ISSUED_ATTRIBUTION_KEY);
    EXPECT_FALSE(settings.IsLocal());
}

TEST(AccountSettings, LoadingFromTheDataDirectoryMakesTheValuesCurrent) {
    test::TempDir dir;
    std::ofstream(dir.Path() / ConfigFile::FILE_NAME) << R"({"Account": {"BannerAdUnitId": "00000000000000ff"}})";
    LogCapture log;
    AccountSettings::LoadFromDataDir(dir.Path());
    EXPECT_EQ(AccountSettings::Current().BannerAdUnitId, "00000000000000ff");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Account settings"));
    // The current settings are shared by the whole process. Putting the defaults back keeps this
    // banner ID out of tests that run later.
    AccountSettings::SetCurrent(AccountSettings::Defaults());
    EXPECT_TRUE(AccountSettings::Current().IsLocal());
}

TEST(AccountSettings, MalformedValuesAreReportedMaskedAndTheDefaultKept) {
    const std::string wrongCaseKey = "abcdefghijklmnopqrstuvwxyz012345"; // lower case
    // Holds three bad values: hexadecimal digits in upper case, a number in place of a string, and
    // a key in lower case. The environment adds a key that is too short, which makes the four
    // errors expected below; one bad value must not end the checking of the rest.
    const std::string config = R"({"Account": {"RewardedAdUnitId": "0123456789ABCDEF", "BannerAdUnitId": 42,
        "AttributionApiKey": ")" +
                               wrongCaseKey + R"("}})";
    LogCapture log;
    const AccountSettings settings = AccountSettings::FromConfig(ConfigFile::FromText(
        config, "data/config.json", FakeEnvironment({{"MASKFIRE_AD_SDK_KEY", "too-short-secret-value"}})));
    EXPECT_TRUE(settings.IsLocal());
    EXPECT_EQ(log.Count(LogLevel::Error), 4u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "data/config.json: Account.RewardedAdUnitId: expected 16 lowercase"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "data/config.json: Account.BannerAdUnitId: expected a string"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "environment MASKFIRE_AD_SDK_KEY: expected 86"));
    // Neither a rejected value nor the default that takes its place may be quoted, since a
    // mistyped key can still be close to a real one.
    EXPECT_FALSE(AnyLineContains(log, wrongCaseKey));
    EXPECT_FALSE(AnyLineContains(log, "too-short-secret-value"));
    EXPECT_FALSE(AnyLineContains(log, AccountSettings::Defaults().AdSdkKey));
}

TEST(AccountSettings, DamagedFileIsReportedWithItsLineAndDefaultsApply) {
    test::TempDir dir;
    std::ofstream(dir.Path() / ConfigFile::FILE_NAME) << "{\n  \"Account\": {\n    \"AdSdkKey\": oops\n  }\n}\n";
    LogCapture log;
    const AccountSettings settings = AccountSettings::FromConfig(ConfigFile::Load(dir.Path(), FakeEnvironment({})));
    EXPECT_TRUE(settings.IsLocal());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "config.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 3"));

    LogCapture second;
    // This text is valid JSON, but the section is an array, so the error names the section instead
    // of a line.
    AccountSettings::FromConfig(ConfigFile::FromText(R"({"Account": []})", "c.json", FakeEnvironment({})));
    EXPECT_TRUE(second.Contains(LogLevel::Error, "c.json: Account: expected an object"));
}

TEST(AccountSettings, SummaryNeverShowsAValueInFull) {
    AccountSettings settings = AccountSettings::Defaults();
    settings.AdSdkKey = ISSUED_SDK_KEY;
    settings.AttributionApiKey = ISSUED_ATTRIBUTION_KEY;
    LogCapture log;
    settings.LogSummary();
    // Must hold before the first line is indexed below, hence an assertion that ends the test.
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string line = log.Lines()[0].Text;
    EXPECT_EQ(line.find(ISSUED_SDK_KEY), std::string::npos);
    EXPECT_EQ(line.find(ISSUED_ATTRIBUTION_KEY), std::string::npos);
    EXPECT_EQ(line.find(settings.RewardedAdUnitId), std::string::npos);
    // The mask keeps four leading and two trailing characters and adds the length, enough to tell
    // keys apart.
    EXPECT_NE(line.find("kkkk...kk (86 characters)"), std::string::npos);
    // Four and two characters would cover all of a five-letter value, so a short one shows nothing
    // but its length.
    EXPECT_EQ(MaskSecret("short"), "*** (5 characters)");
}

} // namespace
} // namespace maskfire
