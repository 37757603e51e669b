#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemType.h"
#include "game/session/GameResources.h"
#include "game/session/GameResourcesTools.h"
#include "platform/core/Resources.h"
#include "platform/render/DrawList2D.h"
#include "platform/sprites/SpriteRegistry.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u) << "one line per unknown key";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no_such_picture"));

    log.Clear();
    EXPECT_EQ(GameResourcesTools::GetSprite(MaskType::Immortal), &sprites.Placeholder());
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "Immortal")) << "an enumeration's name is logged first";
}

TEST_F(GameResourcesTest, TheFirstRecordOfAKeyWins) {
    Texture2D first;
    Texture2D second;
    Texture2D placeholder;
    const GameResources resources({{"map_1", &first}, {"map_1", &second}, {"empty", nullptr}}, &placeholder);
    EXPECT_EQ(resources.GetSprite("map_1"), &first);
    EXPECT_EQ(resources.GetSprite("empty"), &placeholder) << "a record without a picture is no picture";
    EXPECT_EQ(resources.GetSprite(""), &placeholder);
}

TEST_F(GameResourcesTest, WithoutItsLoaderTheToolsStillAnswer) {
    Resources::Reset();
    GameResources::Reset();
    LogCapture log;
    EXPECT_EQ(GameResourcesTools::GetSprite("star"), &SpriteRegistry::Instance().Placeholder());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

} // namespace
} // namespace maskfire
