/*
 * Checks how picture keys turn into textures, from the lookup helpers through the loaded table
 * down to the sprite registry. Textures are compared by address, so a test can tell a key's own
 * picture from the shared placeholder. The loaded table is kept between calls, so the fixture
 * drops it and registers the loader anew for each test.
 */
#include "game/model/balance/BalanceAssets.h"
#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemType.h"
#include "game/session/GameResources.h"
#include "game/session/GameResourcesTools.h"
#include "platform/core/Resources.h"
#include "platform/render/DrawList2D.h"
#include "platform/sprites/SpriteRegistry.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace maskfire {
namespace {

class GameResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::Reset();
        GameResources::Reset();
        GameResources::RegisterLoader();
    }
    void TearDown() override {
        GameResources::Reset();
        Resources::Reset();
    }
};

TEST_F(GameResourcesTest, KnownKeysGiveTheirPicturesUnknownOnesThePlaceholderAndOneLogLine) {
    const SpriteRegistry& sprites = SpriteRegistry::Instance();
    const Texture2D* star = GameResourcesTools::GetSprite("star");
    EXPECT_EQ(star, sprites.Find("star"));
    EXPECT_NE(star, GameResources::Instance()->Placeholder());
    EXPECT_EQ(GameResourcesTools::GetSprite(ItemType::Shotgun), sprites.Find("Shotgun"));

    LogCapture log;
    EXPECT_EQ(GameResourcesTools::GetSprite("no_such_picture"), &sprites.Placeholder());
    EXPECT_EQ(GameResourcesTools::GetSprite("no_such_picture"), &sprites.Placeholder());
    EXPECT_EQ(GameResourcesTools::GetSprite("Star"), &sprites.Placeholder()) << "keys match exactly";
    // Three failed lookups but two unknown keys: the repeated one is logged once, and \"Star\"
    // counts as a key apart from \"star\".
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "one line per unknown key";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_picture"));

    log.Clear();
    // A lookup by enumeration value uses the value's name as the key, and the name is seen in the
    // debug log.
    EXPECT_EQ(GameResourcesTools::GetSprite(MaskType::Immortal), &sprites.Placeholder());
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Immortal")) << "an enumeration's name is logged first";
}

TEST_F(GameResourcesTest, EveryKeyTheShippedGameAsksForHasItsOwnPicture) {
    ImportReport report;
    std::string error;
    const auto balance = BalanceAssets::LoadGameBalance(test::SourceDir() / "content" / "balance", report, error);
    ASSERT_TRUE(balance) << error;
    const std::vector<std::string> keys = GameResourcesTools::RequiredKeys(*balance);
    // A sample of keys the list has to contain. Without it the loop below would also pass on a
    // list that came back empty or cut short.
    for (const char* key : {"mask_speed", "stage_yard", "map_1", "map_15", "Soft", "Hard", "Experience", "On", "Off",
                            "star", "star_grey", "finger", "IconSoft", "Gun"}) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    }
    LogCapture log;
    // The capture is already running, so warnings from loading the table count in the check for
    // zero below.
    const GameResources* resources = GameResources::Instance();
    ASSERT_NE(resources, nullptr);
    for (const std::string& key : keys) {
        EXPECT_TRUE(resources->Has(key)) << key;
        // Having a record is not enough, since the record could still lead to the placeholder.
        EXPECT_NE(GameResourcesTools::GetSprite(key), resources->Placeholder()) << key;
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_NE(GameResourcesTools::GetSprite("map_3"), GameResourcesTools::GetSprite("map_4"));
}

TEST_F(GameResourcesTest, TheFirstRecordOfAKeyWins) {
    Texture2D first;
    Texture2D second;
    Texture2D placeholder;
    // Built by hand, with a repeated key and a null picture, which lets the test decide the order
    // of the records.
    const GameResources resources({{"map_1", &first}, {"map_1", &second}, {"empty", nullptr}}, &placeholder);
    EXPECT_EQ(resources.GetSprite("map_1"), &first);
    EXPECT_EQ(resources.GetSprite("empty"), &placeholder) << "a record without a picture is no picture";
    EXPECT_EQ(resources.GetSprite(""), &placeholder);
}

TEST_F(GameResourcesTest, WithoutItsLoaderTheToolsStillAnswer) {
    // The first reset takes away the loader registered in SetUp and the second the table; with
    // either left in place the lookup could still succeed.
    Resources::Reset();
    GameResources::Reset();
    LogCapture log;
    // The placeholder now comes straight from the sprite registry, and the failed load is logged
    // as one error.
    EXPECT_EQ(GameResourcesTools::GetSprite("star"), &SpriteRegistry::Instance().Placeholder());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

} // namespace
} // namespace maskfire
