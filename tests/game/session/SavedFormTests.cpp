/*
 * Pins the text of a saved game character by character, for writing and for reading. One test
 * builds a game through its models and compares the result with a fixed text, and both send a text
 * through Rewritten, which reads it into a CitySnapshot and writes it out again. Order of members,
 * number format and escaping all count, so a change to any of them shows up as a failure here.
 */
#include "framework/model/Models.h"
#include "game/content/GameAssets.h"
#include "game/session/CitySnapshot.h"
#include "platform/core/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

// The saved text is a format players already hold: these are texts the game wrote, and a
// reader and writer must give them back byte for byte.
class SavedFormTest : public ::testing::Test {
protected:
    // Assets are registered before a test adds its models, and the model registry starts empty, so
    // nothing from an earlier test gets into the text.
    void SetUp() override {
        Resources::Reset();
        Resources::SetContentDirectory(test::SourceDir() / "content");
        RegisterGameAssets();
        Models::Clear();
    }
    void TearDown() override {
        Models::Clear();
        ResetGameAssets();
        Resources::Reset();
    }
    static std::string Rewritten(const std::string& text) {
        JsonStatus status;
        std::optional<CitySnapshot> snapshot = CitySnapshot::FromText(text, status);
        // An expectation, because the fatal assertions work only in functions that return void.
        // After a failed read the empty string returned below makes the caller's comparison fail
        // too.
        EXPECT_TRUE(snapshot.has_value()) << status.Error();
        // A text that can be read but causes warnings also counts as a failure.
        EXPECT_TRUE(status.Warnings().empty());
        if (!snapshot) {
            return {};
        }
        snapshot->Version = 0; // the record's own field; reading sets it from _versionStr
        return snapshot->ToText();
    }
};

// A live game: two records, a levelled player with a part-filled bar, money with fractions and
// extremes, a paused looped timer with a boosted multiplier, flags and play time.
constexpr const char* LIVE_GAME =
    R"({"Version":0,"_gameStr":"{\"_serializedFlags\":3,\"_params\":[{\"_sourceValue\":7,\"_value\":7,)"
    R"(\"_boostK\":1,\"_type\":14,\"_level\":1},{\"_sourceValue\":123.456,\"_value\":123.456,\"_boostK\":1,)"
    R"(\"_type\":13,\"_level\":1}],\"_progresses\":[{\"_target\":{\"_sourceValue\":2.5,\"_value\":2.5,)"
    R"(\"_boostK\":1},\"_current\":{\"_sourceValue\":0.75,\"_value\":0.75,\"_boostK\":1},\"_deltaK\":)"
    R"({\"_sourceValue\":1,\"_value\":1,\"_boostK\":1},\"_looped\":true,\"_state\":3,\"_type\":2}],)"
    R"(\"_datas\":[{\"_region\":3,\"_params\":[{\"_sourceValue\":999.5,\"_value\":999.5,\"_boostK\":1,)"
    R"(\"_type\":1,\"_level\":1},{\"_sourceValue\":1e-07,\"_value\":1e-07,\"_boostK\":1,\"_type\":20,)"
    R"(\"_level\":1},{\"_sourceValue\":-3.4028235e+38,\"_value\":-3.4028235e+38,\"_boostK\":1,\"_type\":21,)"
    R"(\"_level\":1},{\"_sourceValue\":1,\"_value\":1,\"_boostK\":1,\"_type\":19,\"_level\":2}],)"
    R"(\"_progresses\":[{\"_target\":{\"_sourceValue\":100,\"_value\":100,\"_boostK\":1},\"_current\":)"
    R"({\"_sourceValue\":40,\"_value\":40,\"_boostK\":1},\"_deltaK\":{\"_sourceValue\":1,\"_value\":1,)"
    R"(\"_boostK\":1},\"_looped\":false,\"_state\":1,\"_type\":19}]},{\"_region\":5,\"_params\":[)"
    R"({\"_sourceValue\":100,\"_value\":100,\"_boostK\":1,\"_type\":1,\"_level\":1},{\"_sourceValue\":0,)"
    R"(\"_value\":0,\"_boostK\":1,\"_type\":20,\"_level\":1},{\"_sourceValue\":1,\"_value\":1,\"_boostK\":1,)"
    R"(\"_type\":21,\"_level\":1},{\"_sourceValue\":1,\"_value\":1,\"_boostK\":1,\"_type\":19,\"_level\":1}],)"
    R"(\"_progresses\":[{\"_target\":{\"_sourceValue\":80,\"_value\":80,\"_boostK\":1},\"_current\":)"
    R"({\"_sourceValue\":0,\"_value\":0,\"_boostK\":1},\"_deltaK\":{\"_sourceValue\":1,\"_value\":1,)"
    R"(\"_boostK\":1},\"_looped\":false,\"_state\":1,\"_type\":19}]}],\"ChosenWeapons\":[],)"
    R"(\"_fakeLevelID\":0,\"_tutorialId\":0,\"_tutorialStep\":0,\"_last24SessionDay\":0,)"
    R"(\"_firstSessionStartStr\":\"01/01/0001 00:00:00\"}","_timeStr":"12/17/2024 22:05:09",)"
    R"("_itemsStr":"{\"_items\":[],\"_enemyWeapon\":[]}","_versionStr":"1"})";

TEST_F(SavedFormTest, ALiveGameIsWrittenInTheSavedForm) {
    GameModel& game = *Models::Add<GameModel>(false, true);
    ItemsModel& items = *Models::Add<ItemsModel>(false, true);
    // Parameters are written in the order they are first asked for here, so SessionN stands before
    // TotalPlayTime in the text; swapping these lines would break the comparison.
    game.GetParam(GameParamType::SessionN, false)->SetValue(7.0f);
    game.GetParam(GameParamType::TotalPlayTime, false)->SetValue(123.456f);
    auto timer = game.CreateProgress(GameParamType::Timer, 2.5f, true);
    timer->Change(0.75f, true);
    timer->Pause();
    game.Flags.Set(GameFlag::ShotTutorial);
    game.Flags.Set(GameFlag::InventoryTutorial);
    // The text has region 3 for this record, so the two steps start from region 1.
    game.CurrentData->IncRegion();
    game.CurrentData->IncRegion();
    game.CurrentData->GetParam(GameParamType::Soft, false)->SetValue(999.5f);
    // A very small number has to come out in the short exponent form 1e-07, and the lowest finite
    // float, set next, as -3.4028235e+38.
    game.CurrentData->GetParam(GameParamType::Hard, false)->SetValue(1e-7f);
    game.CurrentData->GetParam(GameParamType::MapId, false)->SetValue(-3.4028235e38f);
    // The first level takes 80, as the untouched second record shows. Of the 120, 80 raise the
    // level to 2 and the other 40 go into the next bar, whose target is 100.
    game.CurrentData->IncreaseExperience(120);
    // Adds the second record, with region 5 and starting values such as 100 soft money. It comes
    // last so that the changes above stay in the first record.
    game.SetGameData(5);

    CitySnapshot snapshot;
    // A fixed time keeps the text the same on each run; it is written month first, as 12/17/2024
    // 22:05:09.
    snapshot.Time = LocalDateTime{2024, 12, 17, 22, 5, 9};
    // Sharing with an empty pointer gives one that refers to the model without owning it, so the
    // snapshot does not delete a model that it did not create.
    snapshot.Game = std::shared_ptr<GameModel>(std::shared_ptr<GameModel>(), &game);
    snapshot.Items = std::shared_ptr<ItemsModel>(std::shared_ptr<ItemsModel>(), &items);
    // The first comparison covers the writer alone, the second the reader and writer together.
    EXPECT_EQ(snapshot.ToText(), LIVE_GAME);
    EXPECT_EQ(Rewritten(LIVE_GAME), LIVE_GAME);
}

TEST_F(SavedFormTest, ReadBackMembersAreWrittenAsTheyWereRead) {
    // Members the game never sets itself: a boost factor, a completed bar, run counters, a first
    // session date. (The items' saved form belongs to the items model and is tested there.)
    const std::string text =
        R"({"Version":0,"_gameStr":"{\"_serializedFlags\":1,\"_params\":[{\"_sourceValue\":10,\"_value\":20,)"
        R"(\"_boostK\":2,\"_type\":14,\"_level\":4}],\"_progresses\":[{\"_target\":{\"_sourceValue\":5,)"
        R"(\"_value\":5,\"_boostK\":1},\"_current\":{\"_sourceValue\":5,\"_value\":5,\"_boostK\":1},)"
        R"(\"_deltaK\":{\"_sourceValue\":0.5,\"_value\":1.5,\"_boostK\":3},\"_looped\":false,\"_state\":2,)"
        R"(\"_type\":2}],\"_datas\":[{\"_region\":12,\"_params\":[{\"_sourceValue\":16777216,)"
        R"(\"_value\":16777216,\"_boostK\":1,\"_type\":1,\"_level\":1}],\"_progresses\":[]}],)"
        R"(\"ChosenWeapons\":[],\"_fakeLevelID\":3,\"_tutorialId\":0,\"_tutorialStep\":0,)"
        R"(\"_last24SessionDay\":9,\"_firstSessionStartStr\":\"02/29/2024 07:08:09\"}",)"
        R"("_timeStr":"01/02/2025 03:04:05","_itemsStr":"{\"_items\":[],\"_enemyWeapon\":[]}","_versionStr":"1"})";
    // The stored values agree with their boosts: 10 times 2 is 20, and 0.5 times 3 is 1.5.
    // 16777216 is 2 to the power of 24, the point after which a float can no longer hold every
    // whole number, and it must still come back with all its digits. The session date is a leap
    // day, which the date reader has to accept.
    EXPECT_EQ(Rewritten(text), text);
}

} // namespace
} // namespace maskfire
