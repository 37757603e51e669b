/*
 * Checks how a number of seconds is split into days, hours, minutes and seconds, and how those
 * parts become short localized text. The fixture installs a small token table and selects English,
 * and clears the static localization state afterwards so that no other test sees it.
 */
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationsContainer.h"
#include "framework/tools/TimeAndValuesDrawer.h"

#include <gtest/gtest.h>

#include <memory>

namespace maskfire {
namespace {

class TimeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto container = std::make_shared<LocalizationsContainer>();
        // Each token has one text per language; the tests read the second for En and the third for
        // De.
        container->Localization = {
            {"dd", {"д", "d", "T"}}, {"hh", {"ч", "h", "Std"}}, {"mm", {"м", "m", "Min"}}, {"ss", {"с", "s", "Sek"}}};
        // The table is filled and processed before it is installed, and the language is chosen
        // last, when there is a container in place.
        container->OnParsed();
        LocalizationsContainer::SetInstance(container);
        Localization::ApplyLanguage(Language::En);
        TimeAndValuesDrawer::Reset();
    }
    void TearDown() override {
        LocalizationsContainer::SetInstance(nullptr);
        Localization::Reset();
        TimeAndValuesDrawer::Reset();
    }
};

TEST_F(TimeTextTest, DurationParts) {
    // 3661.2 rounds up to 3662 seconds, which is 1 h, 1 min and 2 s.
    const TimeInfo time = TimeAndValuesDrawer::GetTimeInfo(3661.2f);
    EXPECT_EQ(time.Days(), 0);
    EXPECT_EQ(time.Hours(), 1);
    EXPECT_EQ(time.Minutes, 1);
    EXPECT_EQ(time.Seconds, 2); // rounded up
    const TimeInfo negative = TimeAndValuesDrawer::GetTimeInfo(-3661.0f);
    // Each nonzero part carries the sign, so the parts still add up to the negative total.
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Seconds, -1);
}

TEST_F(TimeTextTest, DurationTexts) {
    struct Case {
        float Seconds;
        int MaxValues;
        bool PrintZeros;
        const char* Text;
    };
    // A MaxValues of 0 means no limit; otherwise the smaller units are dropped without rounding.
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. PrintZeros fills in units only below the
    // largest nonzero one, so 3600 shows no days, and a duration of zero still gives 0s.
    const Case cases[] = {
        {3661, 2, false, "1h 1m"},        {90061, 3, false, "1d 1h 1m"},   {0, 0, false, "0s"},
        {3600, 0, true, "1h 0m 0s"},      {3600, 0, false, "1h"},          {90061, 1, false, "1d"},
        {90061, 0, false, "1d 1h 1m 1s"}, {86400, 0, true, "1d 0h 0m 0s"}, {59, 2, false, "59s"},
        {-61, 0, false, "-1m -1s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TimeAndValuesDrawer::GetTimeStr(c.Seconds, c.MaxValues, c.PrintZeros), c.Text)
            << c.Seconds << " " << c.MaxValues << " " << c.PrintZeros;
    }
}

TEST_F(TimeTextTest, TokensFollowTheLanguage) {
    EXPECT_EQ(TimeAndValuesDrawer::GetTimeStr(3661.0f, 0, false), "1h 1m 1s");
    // The drawer has already produced English text and is not reset here, so it must pick up the
    // new language by itself.
    Localization::ApplyLanguage(Language::De);
    EXPECT_EQ(TimeAndValuesDrawer::GetTimeStr(3661.0f, 0, false), "1Std 1Min 1Sek");
}

} // namespace
} // namespace maskfire
