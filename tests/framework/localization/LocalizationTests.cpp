/*
 * Covers token lookup, placeholder filling and the choice of the start language. The fixture
 * parses a small tab-separated sheet, imports it into a container and installs that container as
 * the shared instance, which the static lookup calls then read. Lookups that name no language use
 * the one set by the last language switch, so the tests that want English or German text switch
 * first. The start-language test works from strings alone and needs no fixture.
 */
#include "framework/import/CSVReader.h"
#include "framework/localization/Localization.h"
#include "framework/localization/LocalizationsContainer.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

enum class Fruit : int32_t { Apple = 0, Pear = 1 };

} // namespace

// The specialization belongs to the namespace of its primary template, so the unnamed namespace is
// closed around it and opened again below. Values and names pair up by index, and the name doubles
// as the token: Fruit::Apple is looked up as "Apple" and gives "apple" in English.
template <>
struct EnumTraits<Fruit> {
    static constexpr std::array Values{Fruit::Apple, Fruit::Pear};
    static constexpr std::array<std::string_view, 2> Names{"Apple", "Pear"};
};

namespace {

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ru, En, De columns; one duplicate token in another case, a row without English.
        auto book = std::make_unique<Workbook>("Loc");
        auto table = CSVReader::ParseTable("Localization",
                                           "Token\tTranslations\tEn\tDe\n"
                                           "Ads_Ended\tнет\tno ads\tkeine\n"
                                           "count\t## из ##\t## of ##\t## von ##\n"
                                           "ads_ended\tx\ty\tz\n"
                                           "ru_only\tтолько\n"
                                           "empty\n"
                                           "Apple\tяблоко\tapple\tApfel\n"
                                           "Apple_desc\tкрасное\tred ##\trot\n",
                                           '\t');
        // The owner has to be set here, because the next line moves the table into the book and
        // leaves this pointer null.
        table->Owner = book.get();
        book->Tables.push_back(std::move(table));
        _container = std::make_shared<LocalizationsContainer>();
        ImportReport report;
        LogCapture log;
        EXPECT_EQ(ImportValues(*_container, *book, report), 1);
        _container->OnParsed(); // a container with one sheet is not notified by the import
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"ads_ended\" token already exists in localization"));
        EXPECT_TRUE(report.Empty());
        LocalizationsContainer::SetInstance(_container);
    }
    // The instance and the current language are static and outlive the fixture, so without this
    // the next test would start with this sheet.
    void TearDown() override {
        LocalizationsContainer::SetInstance(nullptr);
        Localization::Reset();
    }

    std::shared_ptr<LocalizationsContainer> _container;
};

// Tokens end up in lower case. Row 3 has Russian text only, so its En and De entries take the
// token, while row 4 has no text at all and gets three empty strings instead of its token.
TEST_F(LocalizationTest, NormalisationFillsEveryLanguage) {
    const LocalizationData& first = _container->Localization[0];
    EXPECT_EQ(first.Token, "ads_ended");
    EXPECT_EQ(_container->Localization[3].Translations, (std::vector<std::string>{"только", "ru_only", "ru_only"}));
    EXPECT_EQ(_container->Localization[4].Translations, (std::vector<std::string>{"", "", ""}));
    // The duplicate stays in the list, untouched.
    EXPECT_EQ(_container->Localization[2].Translations[1], "y");
}

TEST_F(LocalizationTest, LookupIgnoresCaseAndFallsBackToTheToken) {
    EXPECT_EQ(Localization::CurrentLanguage(), Language::Ru);
    int changes = 0;
    // The counter's address is the subscriber key. The lambda refers to a local, so it has to be
    // unsubscribed with the same key before the test returns.
    Localization::LanguageChangedEvent().Subscribe(&changes, [&changes] { ++changes; });
    LogCapture log;
    Localization::ApplyLanguage(Language::En);
    Localization::LanguageChangedEvent().Unsubscribe(&changes);
    EXPECT_EQ(changes, 1);
    // This capture began after SetUp, so the duplicate is reported again by the language switch
    // itself.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"ads_ended\" token already exists in localization"));
    EXPECT_EQ(Localization::Localized("Ads_Ended"), "no ads");
    EXPECT_EQ(Localization::Localized("ads_ended"), "no ads");
    EXPECT_EQ(Localization::Localized("Foo_Bar", 3), "Foo_Bar");
    EXPECT_EQ(Localization::Localized("ru_only"), "ru_only");
    EXPECT_EQ(Localization::Localized("empty"), "");
    EXPECT_EQ(Localization::Localized(Fruit::Apple), "apple");
    // The description token is the given token plus "_desc", matched without regard to case; 5
    // then fills the placeholder in "red ##".
    EXPECT_EQ(Localization::LocalizedDescription("apple", 5), "red 5");
    EXPECT_EQ(Localization::ToDescriptionToken(Fruit::Pear), "Pear_desc");
    Localization::ApplyLanguage(Language::De);
    EXPECT_EQ(Localization::Localized("ADS_ENDED"), "keine");
    EXPECT_EQ(Localization::Localized("empty"), "");
}

TEST_F(LocalizationTest, PlaceholdersFillInOrder) {
    Localization::ApplyLanguage(Language::En);
    // Each argument replaces the leftmost placeholder still left: 3 turns "## of ##" into "3 of
    // ##", then 5 completes it. Placeholders without an argument stay, and surplus arguments are
    // dropped.
    EXPECT_EQ(Localization::Localized("count", 3, 5), "3 of 5");
    EXPECT_EQ(Localization::Localized("count", 3), "3 of ##");
    EXPECT_EQ(Localization::Localized("count", 1, 2, 3), "1 of 2");
    EXPECT_EQ(Localization::Localized("count", 2.5f, "x"), "2.5 of x");
    EXPECT_EQ(LocalizationsContainer::Get("count", Language::Ru), "## из ##");
    // Unlike the lookups above, the container compares the token exactly, so "Count" misses the
    // stored "count" and comes back unchanged.
    EXPECT_EQ(LocalizationsContainer::Get("Count", Language::Ru), "Count");
}

TEST(LocalizationStartTest, OptionThenLocaleThenEnglish) {
    LogCapture log;
    // A non-empty option decides alone: "fr" gives English even under a Russian locale. An
    // unsupported language warns, whereas a null or "C" locale falls back to English silently.
    const struct {
        const char* Option;
        const char* Locale;
        Language Expected;
        bool Warns;
    } cases[] = {
        {"de", "ru_RU.UTF-8", Language::De, false}, {"", "ru_RU.UTF-8", Language::Ru, false},
        {"", nullptr, Language::En, false},         {"", "C.UTF-8", Language::En, false},
        {"fr", "ru_RU", Language::En, true},        {"", "fr_FR.UTF-8", Language::En, true},
        {"English", "", Language::En, false},
    };
    for (const auto& c : cases) {
        // One capture serves all cases, so warnings left from an earlier case would spoil the
        // count.
        log.Clear();
        EXPECT_EQ(Localization::ResolveStartLanguage(c.Option, c.Locale), c.Expected) << c.Option << "/" << c.Locale;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warns ? 1u : 0u) << c.Option << "/" << c.Locale;
    }
}

} // namespace
} // namespace maskfire
