/*
 * Checks the path from sheet text to typed records: CSVReader splits the text, EntityConverter
 * turns cells into numbers, flags and enumerations, and the importer places them through each
 * record's Fields table. The small records declared first cover a list sheet, a key and value
 * sheet, a nested record and a run of cells. Problems end up in an ImportReport with line and
 * column, while direct conversions log an error, which LogCapture catches.
 */
#include "framework/import/CSVReader.h"
#include "framework/import/ValuesImporter.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

enum class Mood : int32_t { None = 0, Calm = 1, Angry = 2 };
enum class Shade : int32_t { Red = 0, Blue = 1 };

} // namespace

// The unnamed namespace is closed around these because a specialization must stand in a namespace
// that encloses its template. Values and Names pair up by position, so both arrays must keep the
// same order.
template <>
struct EnumTraits<Mood> {
    static constexpr std::array Values{Mood::None, Mood::Calm, Mood::Angry};
    static constexpr std::array<std::string_view, 3> Names{"None", "Calm", "Angry"};
};
template <>
struct EnumTraits<Shade> {
    static constexpr std::array Values{Shade::Red, Shade::Blue};
    static constexpr std::array<std::string_view, 2> Names{"Red", "Blue"};
};

namespace {

struct Monster {
    std::string Name;
    int32_t Hp = 0;
    float Speed = 0.0f;
    // The default is not the zero value, so a None after import shows that the empty cell was
    // really converted.
    Mood State = Mood::Calm;
    std::vector<int32_t> Regions;
    std::string Note;

    // The table is built on the first call and shared afterwards. Its order matters: when the
    // header lacks a column, cells are matched to fields by position. Note is marked SkipValue yet
    // still counts as an expected column.
    static const FieldTable<Monster>& Fields() {
        static const FieldTable<Monster> table{
            Field("Name", &Monster::Name),       Field("Hp", &Monster::Hp),
            Field("Speed", &Monster::Speed),     Field("State", &Monster::State),
            Field("Regions", &Monster::Regions), Field("Note", &Monster::Note).SkipValue(),
        };
        return table;
    }
};

// Texts takes a run of up to two cells, so the second header name, "En", belongs to the run and is
// not an unknown column.
struct Word {
    std::string Token;
    std::vector<std::string> Texts;
    static const FieldTable<Word>& Fields() {
        static const FieldTable<Word> table{
            Field("Token", &Word::Token),
            Repetitive("Texts", &Word::Texts, 2, false),
        };
        return table;
    }
};

struct Inner {
    // Names the sheet that holds this record's constants; the outer record's constants come from a
    // sheet of their own.
    static constexpr std::string_view TABLE_SHEET_NAME = "InnerConstants";
    int32_t Level = 0;
    static const FieldTable<Inner>& Fields() {
        static const FieldTable<Inner> table{Field("Level", &Inner::Level)};
        return table;
    }
};

struct Asset {
    static constexpr std::string_view TABLE_SHEET_NAME = "Constants";
    int32_t Max = 0;
    float Shake = 0.0f;
    std::vector<Monster> Monsters;
    std::vector<float> Curve;
    Inner Nested;
    // Counts the calls of OnParsed, so a test can tell one call from none or several.
    int Parsed = 0;
    void OnParsed() { ++Parsed; }

    static const FieldTable<Asset>& Fields() {
        static const FieldTable<Asset> table{
            Field("Max", &Asset::Max),     Field("Shake", &Asset::Shake),   Field("Monsters", &Asset::Monsters),
            Field("Curve", &Asset::Curve), Field("Nested", &Asset::Nested),
        };
        return table;
    }
};

std::unique_ptr<Workbook> Book(std::vector<std::pair<std::string, std::string>> sheets) {
    auto book = std::make_unique<Workbook>("Book");
    for (auto& [name, text] : sheets) {
        auto table = CSVReader::ParseTable(name, text, '\t');
        // The table points back at its book by raw pointer. That holds after the return, because
        // moving the unique_ptr leaves the Workbook at the same address.
        table->Owner = book.get();
        book->Tables.push_back(std::move(table));
    }
    return book;
}

TEST(EntityConverterTest, FloatsAreLenient) {
    LogCapture log;
    // A comma works as the decimal point and spaces are dropped, the two-byte no-break space
    // included. "1.234,5" fails for having both marks, and "1e60" is beyond the range of a float.
    // The last literal is split so that "5" is not read as part of the hex escape.
    const struct {
        const char* Text;
        bool Ok;
        float Value;
    } cases[] = {{"1,5", true, 1.5f},
                 {"1 000", true, 1000.0f},
                 {"1.234,5", false, 0.0f},
                 {"-2.5e-3", true, -0.0025f},
                 {" +3 ", true, 3.0f},
                 {"1E+5", true, 1e5f},
                 {"inf", false, 0.0f},
                 {"abc", false, 0.0f},
                 {"1e60", false, 0.0f},
                 {"1\xC2\xA0"
                  "5",
                  true, 15.0f}};
    for (const auto& c : cases) {
        float value = -1.0f;
        EXPECT_EQ(EntityConverter::TryParseFloat(c.Text, value), c.Ok) << c.Text;
        if (c.Ok) {
            EXPECT_FLOAT_EQ(value, c.Value) << c.Text;
        }
    }
    // Starting from 7 shows that a failed Convert overwrites its target with the default instead
    // of leaving it alone.
    float out = 7.0f;
    EXPECT_FALSE(EntityConverter::Convert("1.234,5", out));
    EXPECT_EQ(out, 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cant convert 1.234,5 to float, returning default value (0)"));
}

TEST(EntityConverterTest, IntegersBooleansAndEnumerations) {
    LogCapture log;
    int32_t i = 0;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Cutting off the fraction would
    // give 3 for the second, and rounding up would give 3 for the first.
    EXPECT_TRUE(EntityConverter::Convert("2.5", i));
    EXPECT_EQ(i, 2);
    EXPECT_TRUE(EntityConverter::Convert("3.5", i));
    EXPECT_EQ(i, 4);
    // A number too big for the target type is refused, not wrapped: 9e12 for 32 bits here, and 256
    // for a byte that ends at 255 below.
    EXPECT_FALSE(EntityConverter::Convert("9e12", i));
    uint8_t b = 0;
    EXPECT_FALSE(EntityConverter::Convert("256", b));

    bool flag = false;
    EXPECT_TRUE(EntityConverter::Convert("TRUE", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(EntityConverter::Convert("yes", flag));

    Mood mood = Mood::Angry;
    // Empty text is a valid enumeration value and gives the one numbered zero, whether it is
    // called None or Red. Unknown text such as "fast" gives the same kind of default, but fails
    // and logs.
    EXPECT_TRUE(EntityConverter::Convert("", mood));
    EXPECT_EQ(mood, Mood::None);
    EXPECT_TRUE(EntityConverter::Convert("angry", mood));
    EXPECT_EQ(mood, Mood::Angry);
    Shade shade = Shade::Blue;
    EXPECT_TRUE(EntityConverter::Convert("", shade));
    EXPECT_EQ(shade, Shade::Red);
    EXPECT_FALSE(EntityConverter::Convert("fast", mood));
    EXPECT_EQ(mood, Mood::None);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cant convert fast to Mood, returning default value (None)"));
}

TEST(ValuesImporterTest, ListSheetsConstantsAndNestedRecords) {
    const auto book = Book({
        {"Monsters",
         "Name\tHp\tSpeed\tState\tRegions\tNote\n"
         "rat\t2.5\t1,5\tangry\t1; 2,3\n"
         "\tskipped\n"
         "#comment\n"
         "bat\t7\t2\t\t\n"},
        {"Constants", "key\tvalue\nMax\t15\nShake\t0,25\nMax\t16\nNobody\t1\n"},
        {"Curve", "key\tvalue\n1\t10\n2\t20\n"},
        {"InnerConstants", "key\tvalue\nLevel\t4\n"},
    });
    Asset asset;
    ImportReport report;
    LogCapture log;
    // The result counts the four sheets read, and OnParsed runs once for the whole book, not once
    // per sheet.
    EXPECT_EQ(ImportValues(asset, *book, report), 4);
    EXPECT_EQ(asset.Parsed, 1);
    // Max stands twice in the sheet, 15 and then 16; the later row wins.
    EXPECT_EQ(asset.Max, 16);
    EXPECT_EQ(asset.Shake, 0.25f);
    EXPECT_EQ(asset.Nested.Level, 4);
    // The keys are 1 and 2 and serve as indexes, so slot 0 is filled with zero.
    EXPECT_EQ(asset.Curve, (std::vector<float>{0.0f, 10.0f, 20.0f}));
    // Only rat and bat remain: the row with an empty first cell and the comment row make no
    // record.
    ASSERT_EQ(asset.Monsters.size(), 2u);
    EXPECT_EQ(asset.Monsters[0].Hp, 2);
    EXPECT_EQ(asset.Monsters[0].Speed, 1.5f);
    EXPECT_EQ(asset.Monsters[0].State, Mood::Angry);
    // Both ";" and "," part the items of a list, and the space after the semicolon is ignored.
    EXPECT_EQ(asset.Monsters[0].Regions, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(asset.Monsters[1].State, Mood::None);
    EXPECT_TRUE(asset.Monsters[1].Regions.empty());
    // The unknown constant is the only problem.
    ASSERT_EQ(report.Issues.size(), 1u);
    EXPECT_EQ(report.Issues[0].Line, 5);
    EXPECT_NE(report.Issues[0].What.find("Nobody"), std::string::npos);
}

TEST(ValuesImporterTest, OneSheetIsNotNotifiedAndFloatKeysFromZero) {
    const auto book = Book({{"Curve", "key\tvalue\n0\t1\n1\t2\n2\t3\n"}});
    Asset asset;
    ImportReport report;
    EXPECT_EQ(ImportValues(asset, *book, report), 1);
    // With a single sheet imported, the record is filled but OnParsed is not called.
    EXPECT_EQ(asset.Parsed, 0);
    EXPECT_EQ(asset.Curve, (std::vector<float>{1.0f, 2.0f, 3.0f}));
}

TEST(ValuesImporterTest, HeaderProblemsAreReportedWithTheirPlace) {
    LogCapture log;
    ImportReport report;
    // Missing "Note": read by position, header row skipped.
    const auto positional = Book({{"M", "Name\tHp\tSpeed\tState\tRegions\nrat\t3\t1\tCalm\t4\n"}});
    const auto byPosition = ImportEntityList<Monster>(*positional->GetTable("M"), report);
    ASSERT_EQ(byPosition.size(), 1u);
    EXPECT_EQ(byPosition[0].Hp, 3);
    ASSERT_EQ(report.Issues.size(), 1u);
    EXPECT_NE(report.Issues[0].What.find("missing column \"Note\""), std::string::npos);

    // An unknown column takes no cell, so every later field reads its neighbour's cell: the
    // unknown column and each unreadable cell after it are reported.
    report.Issues.clear();
    const auto unknown = Book({{"M", "Name\tHpp\tHp\tSpeed\tState\tRegions\tNote\nrat\tx\t3\t1\tCalm\t\t\n"}});
    const auto shifted = ImportEntityList<Monster>(*unknown->GetTable("M"), report);
    // Name takes "rat", Hp gets "x", Speed reads 3, State gets "1" and Regions gets "Calm". Hp,
    // State and Regions can't be read, which makes four issues with the unknown column.
    ASSERT_EQ(report.Issues.size(), 4u);
    EXPECT_EQ(report.Issues[0].What, "unknown column \"Hpp\"");
    EXPECT_EQ(report.Issues[0].Line, 1);
    EXPECT_EQ(report.Issues[0].Column, 2);
    EXPECT_EQ(report.Issues[1].Line, 2);
    // Column 2 is where the cell stands in the sheet, while the header named is that of the field
    // that tried to read it.
    EXPECT_EQ(report.Issues[1].Column, 2);
    EXPECT_EQ(report.Issues[1].Header, "Hp");
    EXPECT_EQ(shifted[0].Hp, 0);
}

TEST(ValuesImporterTest, RepetitiveFieldTakesItsRunOfCells) {
    ImportReport report;
    const auto book = Book({{"W", "Token\tTexts\tEn\nhello\tprivet\thello\nbye\tpoka\n"}});
    const auto words = ImportEntityList<Word>(*book->GetTable("W"), report);
    EXPECT_TRUE(report.Empty());
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].Texts, (std::vector<std::string>{"privet", "hello"}));
    // The second row has one text cell only, so the run ends early, with no empty item added and
    // no issue reported.
    EXPECT_EQ(words[1].Texts, std::vector<std::string>{"poka"});
}

TEST(ValuesImporterTest, ApplyPairsByFieldName) {
    Asset asset;
    // An empty name and one that matches no field don't keep Max from being set, and the second
    // call leaves Max as it was.
    ApplyValuesToObject(std::vector<ConstantsPair>{{"Max", "7"}, {"", "1"}, {"Nobody", "2"}}, asset);
    ApplyValuesToObject(std::vector<StringFloatPair>{{"Shake", 0.5f}}, asset);
    EXPECT_EQ(asset.Max, 7);
    EXPECT_EQ(asset.Shake, 0.5f);
}

TEST(ValuesImporterTest, ArrayHelpers) {
    // The array reaches up to the highest key: keys 1 and 2 give three slots, keys 0 and 1 give
    // two.
    EXPECT_EQ(ToFloatArray({{1, 5.0f}, {2, 6.0f}}), (std::vector<float>{0.0f, 5.0f, 6.0f}));
    EXPECT_EQ(ToFloatArray({{0, 5.0f}, {1, 6.0f}}), (std::vector<float>{5.0f, 6.0f}));
    // For a repeated key the first value stays, unlike a constant repeated in a sheet, where the
    // last one wins.
    EXPECT_EQ(ToDictionary({{"a", 1.0f}, {"a", 2.0f}}).at("a"), 1.0f);
}

} // namespace
} // namespace maskfire
