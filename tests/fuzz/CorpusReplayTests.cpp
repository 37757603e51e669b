/*
 * Replays the stored fuzzing inputs through their targets and tests how a text bundle is split
 * into sheets. Each fuzz target is one test parameter, matched by name to its folder under
 * fuzz/corpus, and each regular file there is passed to the target's entry. A second test checks
 * the opposite direction, from folders to targets. The sheet tests run a table of small bundles
 * and compare names, row counts and owners.
 */
#include "fuzz/FuzzTargets.h"
#include "fuzz/SheetBundle.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace maskfire {
namespace {

std::filesystem::path CorpusDir(std::string_view target) {
    return test::SourceDir() / "fuzz" / "corpus" / std::string(target);
}

// Binary mode keeps line ends and other bytes exactly as stored. A file that cannot be opened
// reads as an empty string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

class CorpusReplay : public testing::TestWithParam<FuzzTarget> {
protected:
    // Runs once before the first replay, not before each target.
    static void SetUpTestSuite() { PrepareFuzzing(); }
};

// Every input the fuzzer kept, the crashes it found among them, goes through the same entry
// again: under the sanitizer build a fault fails the test with its report.
TEST_P(CorpusReplay, EveryKeptInputReadsWithoutFault) {
    const FuzzTarget target = GetParam();
    const std::filesystem::path folder = CorpusDir(target.Name);
    // This must stop the test, because iterating over a missing directory throws.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder << ": a target without its corpus";
    size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string bytes = ReadBytes(entry.path());
        // Adds the file's path to a failure message, so the input at fault can be found.
        SCOPED_TRACE(entry.path().string());
        EXPECT_EQ(target.Entry(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
        ++replayed;
    }
    // Without this count an empty folder would pass with nothing tested.
    EXPECT_GT(replayed, 0u) << folder << " holds no inputs";
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, testing::ValuesIn(FuzzTargets().begin(), FuzzTargets().end()),
                         [](const testing::TestParamInfo<FuzzTarget>& info) { return std::string(info.param.Name); });

TEST(FuzzTargets, EveryCorpusFolderBelongsToATarget) {
    // Entries of any kind are checked, so a stray file beside the folders fails as well.
    for (const auto& entry : std::filesystem::directory_iterator(test::SourceDir() / "fuzz" / "corpus")) {
        EXPECT_NE(FindFuzzTarget(entry.path().filename().string()), nullptr)
            << entry.path() << " would never be replayed";
    }
}

// Sheets and Rows run in parallel: Rows[i] is the row count of Sheets[i], so both need the same
// length.
struct BundleCase {
    const char* Name;
    const char* Bundle;
    std::vector<std::string> Sheets; // in workbook order
    std::vector<int> Rows;           // of each sheet
};

class SheetBundleTest : public testing::TestWithParam<BundleCase> {};

TEST_P(SheetBundleTest, SplitsIntoSortedSheets) {
    const BundleCase& c = GetParam();
    const std::unique_ptr<Workbook> book = ReadSheetBundle("book", c.Bundle);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(book->Tables.size(), c.Sheets.size());
    for (size_t i = 0; i < c.Sheets.size(); ++i) {
        EXPECT_EQ(book->Tables[i]->Name, c.Sheets[i]);
        EXPECT_EQ(book->Tables[i]->RowsCount(), c.Rows[i]) << c.Sheets[i];
        EXPECT_EQ(book->Tables[i]->Owner, book.get());
    }
}

// Header lines count as rows, so Items with its header and one entry has 2. Constants comes first
// although it is written second, and its mark may end in a carriage return. A mark counts only at
// the start of a line: "x @@ B" is the single row of sheet A.
INSTANTIATE_TEST_SUITE_P(Cases, SheetBundleTest,
                         testing::Values(BundleCase{"Empty", "", {}, {}},
                                         BundleCase{"TextBeforeFirstMarkIsDropped", "a\tb\n1\t2\n", {}, {}},
                                         BundleCase{"SortedByName",
                                                    "@@ Items\nType\tValue\nGun\t1\n@@ Constants\r\nkey\tvalue\n",
                                                    {"Constants", "Items"},
                                                    {1, 2}},
                                         BundleCase{"MarkWithoutLineEnd", "@@ Masks", {"Masks"}, {0}},
                                         BundleCase{"MarkMidLineIsText", "@@ A\nx @@ B\n", {"A"}, {1}}),
                         [](const testing::TestParamInfo<BundleCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace maskfire
