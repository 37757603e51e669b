/*
 * Feeds map texts to MapData::Parse and checks the map that comes back or the issues that are
 * listed. A text has header lines, which give glyphs a meaning and set values, then "plan:" and
 * the rows of the map. Accepted texts must yield a map; broken ones yield none, and the issues say
 * where the fault is. Positions in texts and issues count from 1, while MapCell counts from 0 with
 * the column first.
 */
#include "game/session/MapData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire {
namespace {

const char* const SMALL = R"(# a small room
name: Test Room
enemy a: Inmate Gun
boss B: BossInmate Shotgun
drop w: Shotgun
drop m: Mask Immortal
box K: Katana 3
money: 25
patrol 3,4: 7,4 7,6
plan:
#########
#..XX...#
#.B...w.#
#.a..m..#
#.=.K.=.#
#.$+L...#
#.P.S...#
#########
)";

TEST(MapDataTest, ReadsTheHeaderAndThePlan) {
    std::vector<MapIssue> issues;
    const std::optional<MapData> map = MapData::Parse(SMALL, "small.map", issues);
    // The message reads issues[0] only when there is one, because a failed parse without issues
    // would otherwise index an empty vector.
    ASSERT_TRUE(map) << (issues.empty() ? "" : issues[0].ToString());
    EXPECT_TRUE(issues.empty());
    EXPECT_EQ(map->Name, "Test Room");
    EXPECT_EQ(map->Width, 9);
    EXPECT_EQ(map->Height, 8);
    EXPECT_EQ(map->PlanLine, 11);
    EXPECT_EQ(map->MoneyPerPack, 25);
    // The P stands in the seventh row and third column of the plan, which is column 2 and row 6
    // counted from 0.
    EXPECT_EQ(map->PlayerSpawn, MapCell(2, 6));
    EXPECT_EQ(map->StorePlayerSpawn, MapCell(4, 6));
    EXPECT_EQ(map->Tile({3, 1}), MapTile::Exit);
    EXPECT_EQ(map->Tile({2, 4}), MapTile::Cover);
    EXPECT_EQ(map->Tile({0, 0}), MapTile::Wall);
    EXPECT_EQ(map->Tile({2, 2}), MapTile::Floor); // a marker stands on floor

    // Enemies in plan order, the boss marked, the patrol starting at the enemy's own cell.
    ASSERT_EQ(map->Enemies.size(), 2u);
    EXPECT_EQ(map->Enemies[0].Type, EnemyType::BossInmate);
    EXPECT_TRUE(map->Enemies[0].Boss);
    EXPECT_EQ(map->Enemies[0].WeaponClass, ItemClass::Weapon);
    EXPECT_EQ(map->Enemies[0].WeaponType, ItemType::Shotgun);
    EXPECT_EQ(map->Enemies[1].Type, EnemyType::Inmate);
    EXPECT_FALSE(map->Enemies[1].Boss);
    // The header writes "3,4: 7,4 7,6" counted from 1. Less one each, that is the enemy's own cell
    // 2,3 followed by the points 6,3 and 6,5.
    EXPECT_EQ(map->Enemies[1].Patrol, (std::vector<MapCell>{{2, 3}, {6, 3}, {6, 5}}));

    // Two drops come from header glyphs, w and m. The other two, $ and +, need no header line, and
    // all four are listed in plan order, row by row from the top.
    ASSERT_EQ(map->Drops.size(), 4u);
    EXPECT_EQ(map->Drops[0].Class, ItemClass::Weapon);
    EXPECT_EQ(map->Drops[0].Type, ItemType::Shotgun);
    EXPECT_EQ(map->Drops[1].Class, ItemClass::Mask);
    EXPECT_EQ(map->Drops[1].Mask, MaskType::Immortal);
    EXPECT_EQ(map->Drops[2].Class, ItemClass::Value);
    EXPECT_EQ(map->Drops[3].Class, ItemClass::MedPack);

    ASSERT_EQ(map->LootBoxes.size(), 2u);
    EXPECT_TRUE(map->LootBoxes[0].Prepared);
    EXPECT_EQ(map->LootBoxes[0].LootClass, ItemClass::MeleeWeapon);
    EXPECT_EQ(map->LootBoxes[0].LootType, ItemType::Katana);
    EXPECT_EQ(map->LootBoxes[0].MoneyPacks, 3);
    // L is the box without a header line, so it has no prepared loot and takes the default number
    // of packs, while K names a Katana and 3 packs.
    EXPECT_FALSE(map->LootBoxes[1].Prepared);
    EXPECT_EQ(map->LootBoxes[1].MoneyPacks, MapLootBox::DEFAULT_MONEY_PACKS);

    // Up the plan is +z: the top row lies farthest.
    EXPECT_EQ(map->CellCenter({0, 7}), glm::vec3(0.5f, 0.0f, 0.5f));
    // A cell is one unit wide and its centre lies half a unit in. With a height of 8, row 0 gives
    // z = 8 - 0 - 0.5 = 7.5 and row 7 gives 0.5.
    EXPECT_EQ(map->CellCenter({8, 0}), glm::vec3(8.5f, 0.0f, 7.5f));
}

TEST(MapDataTest, AcceptsWindowsLineEndsAndRaggedRowsAsOutside) {
    const std::string text = "name: Ragged\r\nplan:\r\n#####\r\n#XP.#\r\n#S..#\r\n#####\r\n  \r\n";
    std::vector<MapIssue> issues;
    const std::optional<MapData> map = MapData::Parse(text, "ragged.map", issues);
    ASSERT_TRUE(map) << (issues.empty() ? "" : issues[0].ToString());
    // The last row holds nothing but spaces and is not counted, which leaves 4 rows. A width of 5
    // shows that the carriage return is not taken for a column.
    EXPECT_EQ(map->Height, 4);
    EXPECT_EQ(map->Width, 5);
}

// A broken file names its file, line and column, and never crashes the reader.
TEST(MapDataTest, BrokenFilesAreReportedWhereTheFaultIs) {
    struct Case {
        const char* Name;
        std::string Text;
        int Line;
        int Column;
        const char* Says;
    };
    // The same plan that the test above accepts, so the cases that put a header in front of it
    // have their fault in the header.
    const std::string room = "#####\n#XP.#\n#S..#\n#####\n";
    const std::vector<Case> cases = {
        {"no plan", "name: x\n#####\n", 0, 0, "no \"plan:\""},
        {"empty file", "", 0, 0, "no \"plan:\""},
        {"unknown glyph", "plan:\n#####\n#XP?#\n#S..#\n#####\n", 3, 4, "unknown glyph '?'"},
        {"tab in the plan", "plan:\n#####\n#XP\t#\n#S..#\n#####\n", 3, 4, "tab"},
        {"unknown keyword", "colour: red\nplan:\n" + room, 1, 1, "unknown header keyword \"colour\""},
        {"no colon", "enemy a Inmate Gun\nplan:\n" + room, 1, 1, "keyword: value"},
        {"unknown enemy type", "enemy a: Guard Gun\nplan:\n" + room, 1, 10, "unknown enemy type \"Guard\""},
        {"enemy without a weapon", "enemy a: Inmate\nplan:\n" + room, 1, 10, "<EnemyType> <weapon ItemType>"},
        {"enemy with no weapon type", "enemy a: Inmate SmallHealth\nplan:\n" + room, 1, 17, "no weapon type"},
        {"glyph of the legend", "enemy X: Inmate Gun\nplan:\n" + room, 1, 7, "is in the legend"},
        {"glyph defined twice", "enemy a: Inmate Gun\ndrop a: Uzi\nplan:\n" + room, 2, 6, "defined already on line 1"},
        {"two glyphs", "enemy ab: Inmate Gun\nplan:\n" + room, 1, 7, "one glyph"},
        {"unknown mask", "drop m: Mask Flying\nplan:\n" + room, 1, 14, "unknown mask type \"Flying\""},
        {"unknown item", "drop m: Banana\nplan:\n" + room, 1, 9, "unknown item type \"Banana\""},
        {"box with bad packs", "box K: Uzi lots\nplan:\n" + room, 1, 12, "money packs"},
        {"bad money", "money: -3\nplan:\n" + room, 1, 7, "money takes"},
        {"patrol without an enemy", "patrol 3,2: 4,2\nplan:\n" + room, 1, 8, "no enemy stands at 3,2"},
        {"patrol into a wall", "enemy a: Inmate Gun\npatrol 3,3: 5,3\nplan:\n#####\n#XP.#\n#Sa.#\n#####\n", 2, 13,
         "not on the floor"},
        {"patrol point no point", "enemy a: Inmate Gun\npatrol 3,3: north\nplan:\n#####\n#XP.#\n#Sa.#\n#####\n", 2, 13,
         "is no point"},
        {"no player spawn", "plan:\n#####\n#X..#\n#S..#\n#####\n", 2, 0, "exactly one player spawn"},
        {"two player spawns", "plan:\n#####\n#XPP#\n#S..#\n#####\n", 2, 0, "exactly one player spawn"},
        {"no store player", "plan:\n#####\n#XP.#\n#...#\n#####\n", 2, 0, "store player spawn"},
        {"no exit", "plan:\n#####\n#.P.#\n#S..#\n#####\n", 2, 0, "no exit"},
        {"exit not a rectangle", "plan:\n######\n#X.X.#\n#SP..#\n######\n", 3, 2, "filled rectangle"},
        {"door not in a line", "plan:\n######\n#XD..#\n#SPD.#\n######\n", 3, 3, "straight run"},
        {"floor at the edge", "plan:\n#####\n#XP..\n#S..#\n#####\n", 3, 5, "touches the outside"},
        {"floor beside nothing", "plan:\n######\n#XP. #\n#S...#\n######\n", 3, 4, "touches the outside"},
        {"too small", "plan:\n##\n##\n", 2, 0, "each side must be"},
        {"two bosses", "boss B: BossPimp Magnum\nplan:\n#####\n#XPB#\n#SB.#\n#####\n", 3, 0, "2 bosses"},
    };
    for (const Case& c : cases) {
        std::vector<MapIssue> issues;
        const std::optional<MapData> map = MapData::Parse(c.Text, "broken.map", issues);
        EXPECT_FALSE(map) << c.Name;
        // An assertion rather than an expectation, because front() on an empty vector is
        // undefined. It ends the whole test, so the cases after it are not run.
        ASSERT_FALSE(issues.empty()) << c.Name;
        // Only the first issue is compared; a case may cause others after it.
        const MapIssue& first = issues.front();
        EXPECT_EQ(first.File, "broken.map") << c.Name;
        EXPECT_EQ(first.Line, c.Line) << c.Name << ": " << first.ToString();
        EXPECT_EQ(first.Column, c.Column) << c.Name << ": " << first.ToString();
        EXPECT_NE(first.What.find(c.Says), std::string::npos) << c.Name << ": " << first.ToString();
    }
}

TEST(MapDataTest, EveryProblemOfAFileIsListed) {
    const std::string text = "enemy a: Guard Gun\ncolour: red\nplan:\n#####\n#XP?#\n#S.!#\n#####\n";
    std::vector<MapIssue> issues;
    EXPECT_FALSE(MapData::Parse(text, "many.map", issues));
    ASSERT_EQ(issues.size(), 4u);
    // Compares the full text to fix the form "file:line:column: message". Column 10 is where
    // "Guard" starts in "enemy a: Guard Gun".
    EXPECT_EQ(issues[0].ToString(),
              "many.map:1:10: unknown enemy type \"Guard\" (one of Inmate, Shirt, Tommy, "
              "BossInmate, BossPimp)");
    EXPECT_EQ(issues[1].Line, 2);
    EXPECT_EQ(issues[2].Line, 5);
    EXPECT_EQ(issues[3].Line, 6);
}

TEST(MapDataTest, AMissingFileIsReported) {
    std::vector<MapIssue> issues;
    EXPECT_FALSE(MapData::Load("/nonexistent/loc-99.map", issues));
    ASSERT_EQ(issues.size(), 1u);
    // Without a line to point at, the text is just the path and the message.
    EXPECT_EQ(issues[0].ToString(), "/nonexistent/loc-99.map: the map file can't be read");
}

} // namespace
} // namespace maskfire
