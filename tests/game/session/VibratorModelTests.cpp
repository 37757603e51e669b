/*
 * Checks that a vibration request reaches the device only for a positive duration and while the
 * setting allows it. The call's result is compared step by step, and the device's log at the end
 * proves what really got through.
 */
#include "game/session/GameSettings.h"
#include "game/session/VibratorModel.h"
#include "platform/device/Device.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

class VibratorModelTest : public test::EngineFixture {
protected:
    void SetUp() override {
        GetEngine().AddSystem(std::make_unique<StorageSystem>(_dir.Path()));
        // Settings and device are reached through static calls and outlive a test, so both are
        // reset before and after each one.
        GameSettings::Reset();
        Device::Reset();
    }
    void TearDown() override {
        Device::Reset();
        GameSettings::Reset();
        EngineFixture::TearDown();
    }
    test::TempDir _dir;
};

TEST_F(VibratorModelTest, VibratesOnlyWhileVibrationIsOn) {
    EXPECT_TRUE(VibratorModel::Vibrate(40));
    EXPECT_FALSE(VibratorModel::Vibrate(0));
    EXPECT_FALSE(VibratorModel::Vibrate(-5));
    GameSettings::Instance().SetVibration(true); // switched off
    EXPECT_FALSE(VibratorModel::Vibrate(60));
    GameSettings::Instance().SetVibration(false);
    EXPECT_TRUE(VibratorModel::Vibrate(80));
    // The refused calls with 0, -5 and 60 leave no entry.
    EXPECT_EQ(Device::VibrationLog(), (std::vector<int64_t>{40, 80}));
}

} // namespace
} // namespace maskfire
