/*
 * Checks the balance report at two levels: the table that BuildBalanceTable computes from a small
 * balance made by hand, and the whole RunBalanceReport run on the shipped content, with its
 * printed text, its CSV file and its exit codes. The printed and the written table are read back
 * line by line and must agree on the number of levels.
 */
#include "game/content/BalanceReport.h"

#include "game/model/balance/BalanceAssets.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace maskfire {
namespace {

// Splits at any run of white space, so padding between cells disappears. A column name with a
// space, such as "Dmg Gun", counts as two words.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) {
        words.push_back(word);
    }
    return words;
}

TEST(BalanceReportTest, CellsFollowTheFormulas) {
    GameBalance balance;
    // Dmg and EnemyHp multiply per level, the others add. At level 3, two steps up, experience to
    // level up is 100 + 2 * 50 = 200, damage 10 * 2 * 2 = 40 and hit points 40 * 1.5 * 1.5 = 90.
    // Where the first number is 0, the base comes from the item or enemy.
    balance.Progressions = {
        {GameParamType::ExpToLevelUp, 100, 1, 50, 0, false, 0},    {GameParamType::Dmg, 0, 2, 0, 0, false, 0},
        {GameParamType::SoftPerPack, 5, 1, 0.9f, 0, false, 0},     {GameParamType::EnemyHp, 0, 1.5f, 0, 0, false, 0},
        {GameParamType::EnemyExperience, 0, 1, 2.5f, 0, false, 0},
    };
    ItemConfig gun;
    gun.Class = ItemClass::Weapon;
    gun.Type = ItemType::Gun;
    gun.Params = {{GameParamType::Dmg, 10}};
    ItemConfig medpack;
    medpack.Class = ItemClass::MedPack;
    medpack.Type = ItemType::SmallHealth;
    balance.Items = {gun, medpack};
    EnemyConfig inmate;
    inmate.Type = EnemyType::Inmate;
    inmate.Hp = 40;
    inmate.Experience = 10;
    balance.EnemiesConfig = {inmate};

    const BalanceTable table = BuildBalanceTable(balance, 3);
    EXPECT_TRUE(table.Problems.empty());
    EXPECT_EQ(table.Columns,
              (std::vector<std::string>{"Level", "ExpToLevelUp", "Dmg Gun", "SoftPerPack", "Hp Inmate", "Exp Inmate"}));
    ASSERT_EQ(table.Rows.size(), 3u);
    EXPECT_EQ(table.Rows[0], (std::vector<std::string>{"1", "100", "10", "5", "40", "10"}));
    // Money truncates 5 + 2 * 0.9 = 6.8 to 6; experience 10 + 2 * 2.5 = 15.
    EXPECT_EQ(table.Rows[2], (std::vector<std::string>{"3", "200", "40", "6", "90", "15"}));

    // Index 2 is the SoftPerPack entry, so the order of the list above matters here.
    balance.Progressions.erase(balance.Progressions.begin() + 2);
    const BalanceTable missing = BuildBalanceTable(balance, 1);
    EXPECT_EQ(missing.Problems, std::vector<std::string>{"missing progression SoftPerPack"});
}

TEST(BalanceReportTest, ShippedBalanceTableAndCsv) {
    test::TempDir dir;
    const auto csv = dir.Path() / "report.csv";
    std::ostringstream out;
    ASSERT_EQ(RunBalanceReport(test::SourceDir() / "content", 20, csv.string(), out), 0) << out.str();
    std::istringstream lines(out.str());
    std::string header;
    std::getline(lines, header);
    const auto columns = Words(header);
    ASSERT_GE(columns.size(), 10u);
    EXPECT_EQ(columns[0], "Level");
    std::string line;
    std::string last;
    int rows = 0;
    // rfind with position 0 tests for a prefix: the line that starts with "written" closes the
    // table and isn't a level.
    while (std::getline(lines, line) && line.rfind("written", 0) != 0) {
        last = line;
        ++rows;
    }
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(Words(last)[0], "20");

    // Later levels are harder: enemy hit points grow faster than any one weapon's damage.
    ImportReport report;
    std::string error;
    const auto balance = BalanceAssets::LoadGameBalance(test::SourceDir() / "content" / "balance", report, error);
    ASSERT_TRUE(balance);
    const Progression* hp = balance->FindProgression(GameParamType::EnemyHp);
    const Progression* dmg = balance->FindProgression(GameParamType::Dmg);
    // Both grow from a base of 100, and dividing by it leaves the pure growth factor at level 20.
    EXPECT_GT(hp->GetValue(20, 100.0, false) / 100.0, dmg->GetValue(20, 100.0, false) / 100.0);

    std::ifstream file(csv);
    std::string csvHeader;
    std::getline(file, csvHeader);
    EXPECT_EQ(csvHeader.rfind("Level,ExpToLevelUp,Dmg Gun", 0), 0u) << csvHeader;
    int csvRows = 0;
    while (std::getline(file, line)) {
        ++csvRows;
    }
    EXPECT_EQ(csvRows, 20);
}

TEST(BalanceReportTest, BadArguments) {
    std::ostringstream out;
    EXPECT_EQ(RunBalanceReport(test::SourceDir() / "content", 0, "", out), 2);
    // Content and level count are good here, so the CSV path that can't be opened is the sole
    // cause of the 2. The empty folder below gives 1 instead: the arguments are fine but the
    // content is not there.
    EXPECT_EQ(RunBalanceReport(test::SourceDir() / "content", 3, "/nonexistent/dir/report.csv", out), 2);
    test::TempDir dir;
    EXPECT_EQ(RunBalanceReport(dir.Path(), 3, "", out), 1);
}

} // namespace
} // namespace maskfire
