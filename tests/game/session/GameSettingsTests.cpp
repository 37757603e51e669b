/*
 * Checks that the player's sound and vibration settings load with defaults, are written on every
 * change and survive a restart. The settings are one shared instance kept apart from the engine,
 * so tests open a store first and reset the instance to force a fresh read.
 */
#include "game/session/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

class GameSettingsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        OpenStore();
        GameSettings::Reset();
    }
    void TearDown() override {
        GameSettings::Reset();
        EngineFixture::TearDown();
    }
    void OpenStore() { GetEngine().AddSystem(std::make_unique<StorageSystem>(_dir.Path())); }
    KeyValueStore& Store() { return *StorageSystem::CurrentStore(); }
    test::TempDir _dir;
};

TEST_F(GameSettingsTest, MissingKeyGivesDefaultsAndNothingIsWritten) {
    const GameSettings& settings = GameSettings::Instance();
    EXPECT_FALSE(settings.IsMuteMusic());
    EXPECT_FALSE(settings.IsMuteSound());
    EXPECT_FALSE(settings.IsVibrationOff());
    // Reading the defaults must not create the key.
    EXPECT_FALSE(Store().HasKey(GameSettings::KEY));
}

TEST_F(GameSettingsTest, EveryWriteSavesAndRaisesEvenWithoutChange) {
    GameSettings& settings = GameSettings::Instance();
    int raised = 0;
    settings.SoundChangedEvent.Subscribe(this, [&raised] { ++raised; });
    settings.SetMuteMusic(true);
    settings.SetMuteSound(false); // unchanged
    // The second call sets the value it already had and is still counted.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Store().GetString(GameSettings::KEY), R"({"_muteMusic":true,"_muteSound":false,"_vibration":false})");

    // Survives a new run: the store was flushed.
    _engine.reset();
    // Without this the instance in memory would answer, and the file would not be tested.
    GameSettings::Reset();
    _engine = std::make_unique<Engine>();
    OpenStore();
    EXPECT_TRUE(GameSettings::Instance().IsMuteMusic());
}

TEST_F(GameSettingsTest, DamagedTextFallsBackToDefaults) {
    // Damaged twice over: a string where a bool belongs, and no closing brace.
    Store().SetString(GameSettings::KEY, R"({"_muteMusic":"yes")");
    LogCapture log;
    // Reads again explicitly, after the text has been planted.
    GameSettings::Load();
    EXPECT_FALSE(GameSettings::Instance().IsMuteMusic());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

} // namespace
} // namespace maskfire
