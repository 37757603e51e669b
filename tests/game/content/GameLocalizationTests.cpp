/*
 * Checks that enumeration values turn into the tokens the tables use, and that the shipped
 * localization tables hold a text for the tokens the game asks for. The second test loads the
 * container from the source tree, installs it as the shared instance and walks the tokens under
 * Russian, English and German in turn. Lookups go through that instance and the applied language,
 * so both are put back at the end.
 */
#include "game/content/GameLocalization.h"
#include "game/content/GameLocalizationsContainer.h"
#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemType.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

TEST(GameLocalizationTest, TokensOfEnumerations) {
    EXPECT_EQ(GameLocalization::GetToken(GameParamType::Dmg), "param_Dmg");
    EXPECT_EQ(GameLocalization::GetToken(ItemType::Shotgun), "Shotgun");
}

TEST(GameLocalizationTest, ShippedTablesCoverTheGamesTexts) {
    ImportReport report;
    std::string error;
    const auto container =
        GameLocalizationsContainer::Load(test::SourceDir() / "content" / "localization", report, error);
    ASSERT_TRUE(container) << error;
    // A loaded container is not enough: each issue the import noted fails the test with its own
    // text.
    for (const ImportIssue& issue : report.Issues) {
        ADD_FAILURE() << issue.ToString();
    }
    LocalizationsContainer::SetInstance(container);
    for (const Language language : {Language::Ru, Language::En, Language::De}) {
        Localization::ApplyLanguage(language);
        // Tokens match in any case.
        for (const std::string_view token : {"Take on", "Not enough cash.", "tutorial_0", "level_up"}) {
            EXPECT_TRUE(Localization::HasToken(token)) << token;
            EXPECT_FALSE(Localization::Localized(token).empty()) << token;
        }
        for (const std::string_view token : GameLocalization::SCREEN_TOKENS) {
            // This token has a blank text, as the check further down expects, so the non-empty
            // test would fail on it.
            if (token == "empty") {
                continue;
            }
            EXPECT_TRUE(Localization::HasToken(token)) << token;
            EXPECT_FALSE(Localization::Localized(token).empty()) << token;
        }
        for (const ItemType type : EnumTraits<ItemType>::Values) {
            if (type != ItemType::Soft && type != ItemType::Hard) {
                EXPECT_TRUE(Localization::HasToken(GameLocalization::GetToken(type))) << EnumTools::Name(type);
            }
        }
        for (const MaskType type : EnumTraits<MaskType>::Values) {
            if (type != MaskType::None) {
                EXPECT_TRUE(Localization::HasToken(GameLocalization::GetToken(type))) << EnumTools::Name(type);
            }
        }
        EXPECT_EQ(Localization::Localized("empty"), "");
    }
    // German was the last language the loop applied, so it is still current here.
    EXPECT_EQ(Localization::Localized("ads_ended"), "Gerade keine Videos. Versuche es später.");
    Localization::ApplyLanguage(Language::En);
    EXPECT_EQ(Localization::Localized("area", 2, 3), "AREA 2-3");
    EXPECT_EQ(GameLocalization::Localized(GameParamType::Dmg), "Damage");
    LocalizationsContainer::SetInstance(nullptr);
    Localization::Reset();
}

} // namespace
} // namespace maskfire
