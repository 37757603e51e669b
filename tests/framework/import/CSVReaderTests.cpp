/*
 * Pins down how tab-separated text becomes a table of rows and cells: where lines and cells split,
 * which comment rows and columns are dropped, and which indexes remain. The last test reads a
 * whole folder into a book, where cells can name their place. Most tests feed text straight to
 * ParseTable and compare rows through RowTexts.
 */
#include "framework/import/CSVReader.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace maskfire {
namespace {

std::vector<std::string> RowTexts(const DataRow& row) {
    std::vector<std::string> texts;
    for (const DataCell& cell : row.Cells()) {
        texts.push_back(cell.RawData());
    }
    return texts;
}

TEST(CSVReaderTest, SplitsAtEverySeparatorKeepingEmptyPiecesAndQuotes) {
    // Six rows come out: the header, a/b, the quoted one, an empty one, "last" and "lone". A \r\n
    // pair is one break and a lone \r is one too, while quotes do not protect the tab between
    // them.
    const auto table = CSVReader::ParseTable("t", "h1\th2\th3\na\t\tb\n\"x\t y\"\r\n\r\nlast\rlone", '\t');
    ASSERT_EQ(table->RowsCount(), 6);
    EXPECT_EQ(RowTexts(*table->GetRow(1)), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(RowTexts(*table->GetRow(2)), (std::vector<std::string>{"\"x", " y\""}));
    EXPECT_EQ(RowTexts(*table->GetRow(3)), (std::vector<std::string>{""}));
    EXPECT_EQ(RowTexts(*table->GetRow(5)), (std::vector<std::string>{"lone"}));
    // Rows and cells outside the table come back as null, also for a negative index.
    EXPECT_EQ(table->GetRow(6), nullptr);
    EXPECT_EQ(table->GetRow(-1), nullptr);
    EXPECT_EQ(table->GetRow(1)->GetCell(3), nullptr);
}

TEST(CSVReaderTest, AByteOrderMarkIsNoPartOfTheFirstHeaderCell) {
    const auto table = CSVReader::ParseTable("t", "\xEF\xBB\xBFToken\tEn\nplay\tPLAY\n", '\t');
    EXPECT_EQ(RowTexts(*table->GetRow(0)), (std::vector<std::string>{"Token", "En"}));
    // Only a leading mark: one inside the text is data.
    const auto inner = CSVReader::ParseTable("t",
                                             "a\n\xEF\xBB\xBF"
                                             "b\n",
                                             '\t');
    EXPECT_EQ(inner->GetRow(1)->GetCell(0)->RawData(),
              "\xEF\xBB\xBF"
              "b");
}

TEST(CSVReaderTest, CommentRowsGoButHeaderAndInnerCommentCellsStay) {
    const auto table = CSVReader::ParseTable("t", "#h\tb\n#note\tx\nv\tw\t#c\n", '\t');
    // Header "#h" is a comment column: removed; header row itself stays.
    ASSERT_EQ(table->RowsCount(), 2);
    EXPECT_EQ(RowTexts(*table->GetRow(0)), std::vector<std::string>{"b"});
    // "#c" stays: it neither starts its row nor stands under a header that starts with "#".
    EXPECT_EQ(RowTexts(*table->GetRow(1)), (std::vector<std::string>{"w", "#c"}));
    // Indexes keep their original positions.
    EXPECT_EQ(table->GetRow(1)->Index, 2);
    EXPECT_EQ(table->GetRow(1)->Cells()[0].Index, 1);
}

TEST(CSVReaderTest, CommentColumnsAndHeaderOnlyTables) {
    const auto columns = CSVReader::ParseTable("t", "#a\tb\t#c\n1\t2\t3\n4\n", '\t');
    EXPECT_EQ(RowTexts(*columns->GetRow(0)), std::vector<std::string>{"b"});
    EXPECT_EQ(RowTexts(*columns->GetRow(1)), std::vector<std::string>{"2"});
    EXPECT_EQ(RowTexts(*columns->GetRow(2)), std::vector<std::string>{}); // "4" was under "#a"

    // With its only column removed, the table still keeps its rows, each with no cells.
    const auto single = CSVReader::ParseTable("t", "#x\n1\n2\n", '\t');
    EXPECT_EQ(single->GetRow(0)->CellsCount(), 0);
    EXPECT_EQ(single->GetRow(1)->CellsCount(), 0);

    // A table of one row is left as it is; its "#" headers are not taken for comment columns.
    const auto headerOnly = CSVReader::ParseTable("t", "#a\t#b\n", '\t');
    EXPECT_EQ(RowTexts(*headerOnly->GetRow(0)), (std::vector<std::string>{"#a", "#b"}));
}

TEST(CSVReaderTest, FolderBecomesTablesInNameOrderAndTextsNameTheirPlace) {
    test::TempDir dir;
    const auto folder = dir.Path() / "Balance";
    std::filesystem::create_directories(folder);
    // "b" is written before "a", so the order checked below can't come from the order of creation.
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the folder is read.
    std::ofstream(folder / "b.tsv") << "k\n1\n";
    std::ofstream(folder / "a.tsv") << "k\n2\n";
    std::ofstream(folder / "notes.txt") << "ignored";
    std::string error;
    const auto book = CSVReader::ReadFolder(folder, "tsv", error);
    ASSERT_TRUE(book) << error;
    ASSERT_EQ(book->Tables.size(), 2u);
    EXPECT_EQ(book->Tables[0]->Name, "a");
    // The place reads folder, table, row, and for a cell also its column, with both numbers
    // counted from zero.
    EXPECT_EQ(book->GetTable("b")->GetRow(1)->ToString(), "(Balance:b:1)");
    EXPECT_EQ(book->GetTable("b")->GetRow(1)->GetCell(0)->ToString(), "(Balance:b:1:0)");
    EXPECT_EQ(book->GetTable("c"), nullptr);

    // A missing folder gives no book and puts the reason in `error`.
    EXPECT_FALSE(CSVReader::ReadFolder(dir.Path() / "missing", "tsv", error));
    EXPECT_NE(error.find("not found"), std::string::npos);
}

} // namespace
} // namespace maskfire
