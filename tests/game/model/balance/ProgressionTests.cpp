/*
 * Pins down the progression formula, Base x K1^(n-1) + K2 x (K1^(n-1) - 1) / (K1 - 1) at level n,
 * with its cap, its rounding and the precision it is worked in. MathModel then evaluates
 * progressions by parameter type from the balance asset, and StageConfig looks up a region's
 * place. Most values are compared exactly, because the float arithmetic itself is under test.
 */
#include "game/model/balance/MathModel.h"
#include "game/model/balance/Progression.h"
#include "game/model/balance/StageConfig.h"

#include "framework/model/Models.h"
#include "framework/tools/SingletonAsset.h"
#include "platform/core/Resources.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

Progression Make(float base, float k1, float k2, int cap = 0, bool round = false, int digits = 0) {
    Progression p;
    p.Type = GameParamType::ExpToLevelUp;
    p.Base = base;
    p.K1 = k1;
    p.K2 = k2;
    p.LevelCap = cap;
    p.Round = round;
    p.Digits = digits;
    return p;
}

TEST(ProgressionTest, WorkedExamples) {
    // 10 x 2^3 = 80; then 10 + 5 x 3 = 25; then 10 x 4 + 1 x (4 - 1) / (2 - 1) = 43.
    EXPECT_EQ(Make(10, 2, 0).GetValue(4, false), 80.0);
    EXPECT_EQ(Make(10, 1, 5).GetValue(4, false), 25.0);
    EXPECT_EQ(Make(10, 2, 1).GetValue(3, false), 43.0);
    // Level 1 is the base whatever the factors.
    EXPECT_EQ(Make(7.5f, 3.3f, 9).GetValue(1, false), 7.5);
    // Nearly 1 is linear: 10 + 5 * 3.
    EXPECT_EQ(Make(10, 1.0000005f, 5).GetValue(4, false), 25.0);
}

TEST(ProgressionTest, LevelCap) {
    // Past the cap the level counts as 10, so 15 gives 10 x 2^9 = 5120; a cap of 0 or below leaves
    // the full 2^14 = 16384.
    EXPECT_EQ(Make(10, 2, 0, 10).GetValue(15, false), Make(10, 2, 0).GetValue(10, false));
    EXPECT_EQ(Make(10, 2, 0, 0).GetValue(15, false), 10.0 * 16384.0);
    EXPECT_EQ(Make(10, 2, 0, -3).GetValue(15, false), 10.0 * 16384.0);
}

TEST(ProgressionTest, RoundingModes) {
    // Two digits, halves away from zero, from the widened float: 1.005f is 1.00499999..., so 1.0.
    EXPECT_EQ(Make(1.005f, 1, 0, 0, true, 2).GetValue(1, false), 1.0);
    EXPECT_DOUBLE_EQ(Make(1.125f, 1, 0, 0, true, 2).GetValue(1, false), 1.13);
    EXPECT_DOUBLE_EQ(Make(-1.125f, 1, 0, 0, true, 2).GetValue(1, false), -1.13);
    // With no digits, halves go to the even neighbour: 2.5 down to 2, 3.5 up to 4. The last
    // argument set to true skips the rounding.
    EXPECT_EQ(Make(2.5f, 1, 0, 0, true, 0).GetValue(1, false), 2.0);
    EXPECT_EQ(Make(3.5f, 1, 0, 0, true, 0).GetValue(1, false), 4.0);
    EXPECT_EQ(Make(2.5f, 1, 0, 0, true, 0).GetValue(1, true), 2.5);
    EXPECT_EQ(Make(2.5f, 1, 0, 0, false, 0).GetValue(1, false), 2.5);
}

TEST(ProgressionTest, GivenBaseUsesMixedPrecision) {
    // 1.1f cubed narrows to 1.33100009f; 60 times that in double, plus the K2 term worked in
    // float: 2 x 0.33100009f x (1 / 0.100000024f) = 6.62000036f. Double throughout gives 86.48.
    EXPECT_EQ(Make(999, 1.1f, 2).GetValue(4, 60.0, false), 86.480005741119385);
    // The base passed in replaces the stored 0: 60.5 + 5 x 2 = 70.5.
    EXPECT_EQ(Make(0, 1, 5).GetValue(3, 60.5, false), 70.5);
    // The float-only form: 100 x 1.25^9 + (1.25^9 - 1) x 20 x 4 in float (1261.1045074 in double).
    EXPECT_EQ(Make(100, 1.25f, 20).GetValue(10, false), 1261.1044921875);
}

TEST(MathModelTest, MantissaAndRounding) {
    EXPECT_EQ(MathModel::GetMantissaAndExp(999.0), (std::pair<double, int32_t>{999.0, 0}));
    EXPECT_EQ(MathModel::GetMantissaAndExp(1000.0), (std::pair<double, int32_t>{1.0, 1}));
    const auto [m, k] = MathModel::GetMantissaAndExp(999999.0);
    EXPECT_DOUBLE_EQ(m, 999.999);
    EXPECT_EQ(k, 1);
    // The exponent counts thousands: the mantissa 1.234567 is cut to 1 and scaled back, and 45.678
    // becomes 45 thousand.
    EXPECT_EQ(MathModel::GetRoundedValue(1234567.0), 1000000.0);
    EXPECT_EQ(MathModel::GetRoundedValue(45678.0), 45000.0);
    EXPECT_EQ(MathModel::GetRoundedValue(999.9), 999.0);
    EXPECT_EQ(Make(45678, 1, 0).GetRoundedValue(1), 45000.0);
}

TEST(MathModelTest, EvaluatesByTypeAndRoundsAgain) {
    Resources::Reset();
    // The singleton is cleared so that the balance added below is the one found.
    SingletonAsset<GameBalance>::Reset();
    auto balance = std::make_shared<GameBalance>();
    balance->Progressions.push_back(Make(1.25f, 2, 0, 0, true, 1)); // ExpToLevelUp
    Resources::Add<GameBalance>("GameBalance", balance);
    MathModel model;
    model.Init();
    GameParam param(GameParamType::ExpToLevelUp, 0.0f);
    param.SetLevel(2);
    // 2.5 with one digit, then rounded again to an integer, ties to even.
    EXPECT_EQ(MathModel::GetValue(param, true), 2.0);
    EXPECT_EQ(MathModel::GetValue(GameParamType::ExpToLevelUp, 3), 5.0);
    LogCapture log;
    // A type without a progression logs an error and counts as 0.
    EXPECT_EQ(MathModel::GetValue(GameParamType::EnemyHp, 3), 0.0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t find Progression with Type EnemyHp"));
    SingletonAsset<GameBalance>::Reset();
    Resources::Reset();
}

TEST(StageConfigTest, FirstOccurrenceAndMissingRegion) {
    StageConfig stage;
    stage.Regions = {4, 5, 4, 6};
    EXPECT_TRUE(stage.HasRegion(6));
    // The pair is the region's place, counted from 1, and the number of regions. A repeated region
    // gives its first place, so 4 is 1 of 4.
    EXPECT_EQ(stage.GetStage(4), (std::pair<int32_t, int32_t>{1, 4}));
    EXPECT_EQ(stage.GetStage(6), (std::pair<int32_t, int32_t>{4, 4}));
    EXPECT_EQ(stage.GetStage(9), (std::pair<int32_t, int32_t>{-1, -1}));
}

} // namespace
} // namespace maskfire
