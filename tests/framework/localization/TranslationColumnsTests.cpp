/*
 * Checks the step that brings a parsed localization sheet into the fixed column order Token,
 * Translations, En, De. The sheet is rearranged in place, the languages without a column are
 * returned, and each problem goes both to the import report and to the log as a warning. Tests
 * compare raw cell texts row by row, header included.
 */
#include "framework/import/CSVReader.h"
#include "framework/import/ImportReport.h"
#include "framework/localization/TranslationColumns.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

std::vector<std::string> RowTexts(const DataRow& row) {
    std::vector<std::string> texts;
    for (const DataCell& cell : row.Cells()) {
        texts.push_back(cell.RawData());
    }
    return texts;
}

TEST(TranslationColumnsTest, ColumnsAreMatchedByNameAndMissingOnesReportedOnce) {
    struct Case {
        const char* Name;
        const char* Text;
        std::vector<std::string> Row; // the first data row, arranged
        // Expected in the order Ru, En, De, which is also the order of the report's issues.
        std::vector<Language> Missing;
    };
    const Case cases[] = {
        {"in order",
         "Token\tTranslations\tEn\tDe\nplay\tigrat\tPLAY\tSPIELEN\n",
         {"play", "igrat", "PLAY", "SPIELEN"},
         {}},
        {"moved, by language name",
         "Token\tde\tRU\ten\nplay\tSPIELEN\tigrat\tPLAY\n",
         {"play", "igrat", "PLAY", "SPIELEN"},
         {}},
        {"En missing",
         "Token\tTranslations\tDe\nplay\tigrat\tSPIELEN\n",
         {"play", "igrat", "", "SPIELEN"},
         {Language::En}},
        {"only a token", "Token\nplay\n", {"play", "", "", ""}, {Language::Ru, Language::En, Language::De}},
        {"a short row", "Token\tTranslations\tEn\tDe\nplay\tigrat\n", {"play", "igrat", "", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto sheet = CSVReader::ParseTable("Screens", c.Text, '\t');
        ImportReport report;
        LogCapture log;
        EXPECT_EQ(ArrangeTranslationColumns(*sheet, report), c.Missing);
        // The header is rewritten too: a column found as "RU" is headed "Translations" afterwards,
        // and a missing column gets its header with empty cells below it.
        EXPECT_EQ(RowTexts(*sheet->GetRow(0)), (std::vector<std::string>{"Token", "Translations", "En", "De"}));
        EXPECT_EQ(RowTexts(*sheet->GetRow(1)), c.Row);
        // This has to stop the test on a mismatch, since the loop below indexes the issues by the
        // expected count. A short row is padded without any issue; only a missing column counts.
        ASSERT_EQ(report.Issues.size(), c.Missing.size());
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Missing.size());
        for (size_t i = 0; i < c.Missing.size(); ++i) {
            EXPECT_TRUE(report.Issues[i].Warning);
            EXPECT_EQ(report.Issues[i].Header, EnumTools::Name(c.Missing[i]));
        }
    }
}

TEST(TranslationColumnsTest, UnknownAndRepeatedColumnsAreDroppedWithAWarning) {
    auto sheet =
        CSVReader::ParseTable("Screens", "Token\tEn\tFr\ten\tTranslations\tDe\nplay\tPLAY\tJOUER\tX\tigrat\tS\n", '\t');
    ImportReport report;
    LogCapture log;
    EXPECT_TRUE(ArrangeTranslationColumns(*sheet, report).empty());
    // The first of two columns for one language wins, so En holds "PLAY" and not the "X" from the
    // later "en" column.
    EXPECT_EQ(RowTexts(*sheet->GetRow(1)), (std::vector<std::string>{"play", "igrat", "PLAY", "S"}));
    ASSERT_EQ(report.Issues.size(), 2u);
    // Issue columns count from 1 as in the file: "Fr" is the third column and the repeated "en"
    // the fourth. A cell's own index counts from 0, so the text from the fifth column still
    // carries 4 after it moved to position 1.
    EXPECT_EQ(report.Issues[0].Column, 3);
    EXPECT_NE(report.Issues[0].What.find("unknown column \"Fr\""), std::string::npos);
    EXPECT_EQ(report.Issues[1].Column, 4);
    EXPECT_NE(report.Issues[1].What.find("a second En column"), std::string::npos);
    // The cells keep the file's columns for messages.
    EXPECT_EQ(sheet->GetRow(1)->GetCell(1)->Index, 4);

    // Not a localization sheet: left as it is.
    auto other = CSVReader::ParseTable("Masks", "Id\tType\n1\tBoostSpeed\n", '\t');
    // An empty result here does not mean that every language was found, only that the sheet was
    // passed over.
    EXPECT_TRUE(ArrangeTranslationColumns(*other, report).empty());
    EXPECT_EQ(RowTexts(*other->GetRow(0)), (std::vector<std::string>{"Id", "Type"}));
}

} // namespace
} // namespace maskfire
