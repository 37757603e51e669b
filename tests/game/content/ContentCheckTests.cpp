/*
 * Checks the content checker by damaging content on purpose. The shipped content must pass first;
 * after that each test works on its own copy in a temporary folder, changes a few cells, rows or
 * files in it, runs the checker and looks for the exact message with file, line, column and name.
 * The damage is done by text replacement, so the tests depend on the wording and tabs of the
 * shipped sheets and must be changed along with them.
 */
#include "game/content/ContentCheck.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace maskfire {
namespace {

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before the checker reads it.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

// Changes the first match only, so the searched text has to be long enough to pick out the right
// row. If it isn't found, the test is marked as failed and the file stays as it was; the assertion
// leaves this helper, not the calling test.
void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    WriteText(file, text);
}

// A copy of the shipped content to damage.
class ContentCheckTest : public ::testing::Test {
protected:
    // Copies just the parts listed, keeping the folder layout because the messages name files
    // relative to the content folder.
    void SetUp() override {
        _content = _dir.Path() / "content";
        std::filesystem::create_directories(_content);
        for (const char* part : {"balance", "localization", "maps"}) {
            std::filesystem::copy(test::SourceDir() / "content" / part, _content / part,
                                  std::filesystem::copy_options::recursive);
        }
        std::filesystem::copy(test::SourceDir() / "content" / "BattleSettings.json", _content / "BattleSettings.json");
    }

    // Hands back the whole output so that a test can search it for several messages after a single
    // run.
    std::string Check(int expectedExit) {
        std::ostringstream out;
        EXPECT_EQ(RunCheckContent(_content, out), expectedExit) << out.str();
        return out.str();
    }

    test::TempDir _dir;
    std::filesystem::path _content;
};

TEST(ShippedContentTest, IsClean) {
    std::ostringstream out;
    EXPECT_EQ(RunCheckContent(test::SourceDir() / "content", out), 0) << out.str();
    EXPECT_TRUE(ContentIsPlayable(test::SourceDir() / "content", out));
}

TEST_F(ContentCheckTest, DamagedNumberNamesFileLineAndColumn) {
    // The tabs put the hit points in the fourth cell, which is the second 4 in the expected "4:4";
    // the first is the line in the file.
    Replace(_content / "balance" / "EnemiesConfig.tsv", "Shirt\tfalse\tenemy_shirt\t85",
            "Shirt\tfalse\tenemy_shirt\t8x5");
    const std::string out = Check(1);
    EXPECT_NE(out.find("balance/EnemiesConfig.tsv:4:4 [Hp]: Cant convert 8x5 to int"), std::string::npos) << out;
}

TEST_F(ContentCheckTest, UnknownColumnIsReported) {
    // One renamed header gives two messages: the missing column has no position of its own and is
    // named by line alone, while the unknown one is found at column 2.
    Replace(_content / "balance" / "Masks.tsv", "Id\tType\tText", "Id\tKind\tText");
    const std::string out = Check(1);
    EXPECT_NE(out.find("balance/Masks.tsv:1 [Type]: missing column \"Type\""), std::string::npos) << out;
    EXPECT_NE(out.find("balance/Masks.tsv:1:2 [Kind]: unknown column \"Kind\""), std::string::npos) << out;

    // Starts from the sheet as damaged above, so it searches for Kind. It restores Type and adds a
    // fourth header that the checker doesn't know.
    Replace(_content / "balance" / "Masks.tsv", "Id\tKind\tText", "Id\tType\tText\tColour");
    const std::string again = Check(1);
    EXPECT_NE(again.find("balance/Masks.tsv:1:4 [Colour]: unknown column \"Colour\""), std::string::npos) << again;
}

TEST_F(ContentCheckTest, RemovedEnemyAndProgressionAreReported) {
    const auto enemies = _content / "balance" / "EnemiesConfig.tsv";
    std::string text = ReadText(enemies);
    // Cuts from the name through the line break, so the row leaves no blank line behind.
    text = std::regex_replace(text, std::regex("BossPimp[^\n]*\n"), "");
    WriteText(enemies, text);
    const auto progressions = _content / "balance" / "Progressions.tsv";
    WriteText(progressions, std::regex_replace(ReadText(progressions), std::regex("SoftPerPack[^\n]*\n"), ""));
    const std::string out = Check(1);
    EXPECT_NE(out.find("balance/EnemiesConfig.tsv [Type]: no config for EnemyType BossPimp"), std::string::npos) << out;
    EXPECT_NE(out.find("balance/Progressions.tsv [Type]: missing progression SoftPerPack"), std::string::npos) << out;
    std::ostringstream startup;
    // The startup check must refuse the same copy and say why, not just return false.
    EXPECT_FALSE(ContentIsPlayable(_content, startup));
    EXPECT_NE(startup.str().find("no config for EnemyType BossPimp"), std::string::npos);
}

TEST_F(ContentCheckTest, OtherAssetsAreChecked) {
    // The misspelt entry is reported twice, once as an unknown type and once because Uzi is now
    // left without an entry.
    Replace(_content / "BattleSettings.json", "\"Type\": \"Uzi\"", "\"Type\": \"Uzzi\"");
    // The tab before the German text stays, so the cell is empty but the row keeps its number of
    // cells.
    Replace(_content / "localization" / "Localization.tsv", "\tWATCH VIDEO\tVIDEO ANSEHEN", "\tWATCH VIDEO\t");
    // Three files are damaged before one run, which shows that the checker goes on after the first
    // problem it finds.
    std::filesystem::remove(_content / "balance" / "DropConfigs.tsv");
    const std::string out = Check(1);
    EXPECT_NE(out.find("BattleSettings.json: BattleSettings.Weapons[2].Type: unknown ItemType \"Uzzi\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("BattleSettings.json: no Weapons entry for Uzi"), std::string::npos) << out;
    EXPECT_NE(out.find("\"watch_video\" has no De translation"), std::string::npos) << out;
    EXPECT_NE(out.find("balance/DropConfigs.tsv: sheet missing"), std::string::npos) << out;
}

TEST_F(ContentCheckTest, EveryNamedSpriteAndMeshMustBeDrawn) {
    Replace(_content / "balance" / "Masks.tsv", "mask_damage\t", "mask_dmg\t");
    Replace(_content / "balance" / "StageConfigs.tsv", "2\tstage_blocks", "2\tstage_block");
    Replace(_content / "BattleSettings.json", "\"weapon_katana\"", "\"weapon_sword\"");
    const std::string out = Check(1);
    EXPECT_NE(out.find("balance/Masks.tsv:6 [Image]: no sprite \"mask_dmg\""), std::string::npos) << out;
    EXPECT_NE(out.find("balance/StageConfigs.tsv:4 [Image]: no sprite \"stage_block\""), std::string::npos) << out;
    EXPECT_NE(out.find("BattleSettings.json [Mesh]: Weapons entry Katana: no mesh \"weapon_sword\""), std::string::npos)
        << out;
    // No message may mention a map picture: the three damaged names are unrelated to maps, so such
    // a message would point to a picture really missing.
    EXPECT_EQ(out.find("map_"), std::string::npos) << "every map of the shipped range has its picture";
}

TEST_F(ContentCheckTest, ShortRowIsReported) {
    // Drops the last three cells with their tabs, leaving 5 of 8.
    Replace(_content / "balance" / "Masks.tsv", "mask_immortal\t8\tfalse\t1", "mask_immortal");
    const std::string out = Check(1);
    EXPECT_NE(out.find("balance/Masks.tsv:8: the row has 5 of the header's 8 cells"), std::string::npos) << out;
}

TEST_F(ContentCheckTest, MissingFolderIsAProblemNotACrash) {
    // The content folder itself remains and only the balance folder is gone. The run has to end
    // normally with exit code 1 and a message.
    std::filesystem::remove_all(_content / "balance");
    const std::string out = Check(1);
    EXPECT_NE(out.find("not found"), std::string::npos) << out;
}

} // namespace
} // namespace maskfire
