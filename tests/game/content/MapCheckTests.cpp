/*
 * Checks map validation at three depths: CheckMap and CheckMaps on the plans, ContentIsPlayable as
 * the start-up gate, and RunCheckContent as the full content check. Small maps written as text go
 * through Check, which parses them and hands them on with a balance, so an expected line and
 * column count from 1 over the whole text, declarations included. The tests that need damaged
 * files work on a temporary copy of the content directory.
 */
#include "game/content/ContentCheck.h"
#include "game/content/MapCheck.h"
#include "game/model/balance/BalanceAssets.h"
#include "game/session/MapData.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace maskfire {
namespace {

std::shared_ptr<GameBalance> ShippedBalance() {
    ImportReport report;
    std::string error;
    return BalanceAssets::LoadGameBalance(test::SourceDir() / "content" / "balance", report, error);
}

// A text that does not parse records a failure here and gives an empty list, so a caller that
// expects no issues still fails through the recorded one.
std::vector<ImportIssue> Check(const std::string& text, const GameBalance& balance) {
    std::vector<MapIssue> issues;
    const std::optional<MapData> map = MapData::Parse(text, "test.map", issues);
    EXPECT_TRUE(map) << (issues.empty() ? "" : issues[0].ToString());
    return map ? CheckMap(*map, "test.map", balance) : std::vector<ImportIssue>{};
}

TEST(MapCheckTest, ShippedMapsAreCompleteAndReachable) {
    const auto balance = ShippedBalance();
    ASSERT_TRUE(balance);
    const std::vector<ImportIssue> issues = CheckMaps(test::SourceDir() / "content", *balance);
    // An issue fails the test under its own text, so one run lists them all.
    for (const ImportIssue& issue : issues) {
        ADD_FAILURE() << issue.ToString();
    }
}

// Whatever the player must reach is tested on the baked mesh, from the spawn.
TEST(MapCheckTest, WhatCannotBeReachedIsReportedWhereItStands) {
    const auto balance = ShippedBalance();
    ASSERT_TRUE(balance);
    struct Case {
        const char* Name;
        std::string Plan;
        int Line;
        int Column;
        const char* Says;
    };
    const std::string header = "enemy a: Inmate Gun\nbox K: Uzi\ndrop w: Shotgun\nplan:\n";
    const std::vector<Case> cases = {
        {"walled-in enemy", "##########\n#XX......#\n#....####\n#....#a.#\n#....####\n#.P.S....#\n##########\n", 8, 7,
         "the enemy 'a'"},
        {"exit behind a wall", "##########\n#XX.#....#\n#####....#\n#........#\n#........#\n#.P.S....#\n##########\n",
         6, 2, "the exit"},
        {"exit behind low cover", "##########\n#XX.=....#\n#====....#\n#........#\n#.P.S....#\n##########\n", 6, 2,
         "the exit"},
        {"loot box in a closet", "##########\n#XX.#K#..#\n#...###..#\n#........#\n#.P.S....#\n##########\n", 6, 6,
         "the loot box 'K'"},
        {"item beyond a gap", "##########\n#XX...#w.#\n#.....#..#\n#.....####\n#.P.S....#\n##########\n", 6, 8,
         "the item 'w'"},
        {"door behind cover", "##########\n#####D####\n#XX.=.=..#\n#...===..#\n#........#\n#.P.S....#\n##########\n", 6,
         6, "the door"},
    };
    for (const Case& c : cases) {
        const std::vector<ImportIssue> issues = Check(header + c.Plan, *balance);
        // Exactly one issue is due: the exit, for example, covers two X cells but is reported
        // once, at the first.
        ASSERT_EQ(issues.size(), 1u) << c.Name << (issues.empty() ? "" : ": " + issues[0].ToString());
        EXPECT_EQ(issues[0].Line, c.Line) << c.Name << ": " << issues[0].ToString();
        EXPECT_EQ(issues[0].Column, c.Column) << c.Name << ": " << issues[0].ToString();
        EXPECT_NE(issues[0].What.find(c.Says), std::string::npos) << c.Name << ": " << issues[0].ToString();
        EXPECT_NE(issues[0].What.find("can't be reached"), std::string::npos) << c.Name;
    }
    // Openings of two cells and doors kicked from the room stay open.
    EXPECT_TRUE(
        Check(header + "##########\n#####D####\n#XX.....K#\n####..####\n#..a.....#\n#.P.S..w.#\n##########\n", *balance)
            .empty());
}

TEST(MapCheckTest, PlacedThingsNeedTheirConfiguration) {
    auto balance = ShippedBalance();
    ASSERT_TRUE(balance);
    // The entries are taken out of the loaded balance, so the plan is sound in itself and only the
    // lookups fail.
    std::erase_if(balance->EnemiesConfig, [](const EnemyConfig& c) { return c.Type == EnemyType::Shirt; });
    std::erase_if(balance->EnemyItems, [](const ItemConfig& c) { return c.Type == ItemType::Katana; });
    std::erase_if(balance->Masks, [](const MaskConfig& c) { return c.Type == MaskType::Immortal; });
    const std::vector<ImportIssue> issues = Check(
        "enemy a: Shirt Uzi\nenemy k: Tommy Katana\ndrop m: Mask Immortal\n"
        "plan:\n#######\n#XX.a.#\n#.k.m.#\n#.P.S.#\n#######\n",
        *balance);
    ASSERT_EQ(issues.size(), 3u);
    EXPECT_EQ(issues[0].ToString(), "test.map:6:5: enemy type Shirt has no configuration in EnemiesConfig");
    EXPECT_EQ(issues[1].ToString(), "test.map:7:3: enemy weapon MeleeWeapon Katana has no configuration in EnemyItems");
    EXPECT_EQ(issues[2].ToString(), "test.map:7:5: mask Immortal has no configuration in Masks");
}

// The game refuses to start on a map problem as on a table's.
TEST(MapCheckTest, GapsAndBrokenFilesStopTheGame) {
    test::TempDir dir;
    const auto content = dir.Path() / "content";
    std::filesystem::copy(test::SourceDir() / "content", content, std::filesystem::copy_options::recursive);
    std::filesystem::remove(content / "maps" / "loc-7.map");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the check reads it. Two lines precede the rows, which puts the '?' at 4:4.
    std::ofstream(content / "maps" / "loc-9.map") << "name: broken\nplan:\n#####\n#XP?#\n#S..#\n#####\n";
    std::ostringstream out;
    // Both problems are expected in one report, so the check must go on after the missing map.
    EXPECT_FALSE(ContentIsPlayable(content, out));
    const std::string report = out.str();
    EXPECT_NE(report.find("maps/loc-7.map: map 7 is missing: every number from 1 to MaxLevelID 15 needs a map"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("maps/loc-9.map:4:4: unknown glyph '?'"), std::string::npos) << report;
}

// The start-up gate reads the plans without baking them; reachability is the content check's.
TEST(MapCheckTest, StartUpReadsPlansAndTheContentCheckAlsoWalksThem) {
    test::TempDir dir;
    const auto content = dir.Path() / "content";
    std::filesystem::copy(test::SourceDir() / "content", content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "maps" / "loc-9.map")
        << "name: closet\nenemy a: Inmate Gun\nplan:\n"
           "##########\n#XX......#\n#....####\n#....#a.#\n#....####\n#.P.S....#\n##########\n";
    std::ostringstream startup;
    // The enemy is walled in but the plan reads well, so the gate lets it through; the same
    // directory then makes the content check return 1.
    EXPECT_TRUE(ContentIsPlayable(content, startup)) << startup.str();
    std::ostringstream check;
    EXPECT_EQ(RunCheckContent(content, check), 1);
    EXPECT_NE(check.str().find("maps/loc-9.map:7:7: the enemy 'a' can't be reached from the player's spawn"),
              std::string::npos)
        << check.str();
}

} // namespace
} // namespace maskfire
