/*
 * Registers the game's loaders on the source tree's content directory, then checks that
 * localization and both balance singletons load through them. The resources and the assets are
 * process-wide, so the test resets them before and after itself.
 */
#include "game/content/GameAssets.h"

#include "framework/localization/Localization.h"
#include "framework/tools/SingletonAsset.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/balance/GameBalance.h"
#include "platform/core/Resources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

TEST(GameAssetsTest, StartLanguageReadsTheShippedTables) {
    Resources::Reset();
    ResetGameAssets();
    Resources::SetContentDirectory(test::SourceDir() / "content");
    RegisterGameAssets();
    InitLocalization("de");
    EXPECT_EQ(Localization::CurrentLanguage(), Language::De);
    EXPECT_EQ(Localization::Localized("setting"), "EINSTELLUNGEN");
    InitLocalization("ru");
    EXPECT_EQ(Localization::Localized("Take on"), "Взять");
    EXPECT_NE(SingletonAsset<GameBalance>::Instance(), nullptr);
    EXPECT_NE(SingletonAsset<BattleSettings>::Instance(), nullptr);
    ResetGameAssets();
    Resources::Reset();
    // After the reset no table is left, and a token comes back as its own text.
    EXPECT_EQ(Localization::Localized("setting"), "setting");
}

} // namespace
} // namespace maskfire
