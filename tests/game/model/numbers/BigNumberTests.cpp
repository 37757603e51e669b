/*
 * Pins down a number type and the typed, levelled parameter that shares its value handling. The
 * BigNumber tests separate the quiet path (Init) from the calls that raise events (SetValue,
 * Change), and show what blocking, the boost factor and rounding do to the value. The GameParam
 * tests cover level events and the JSON form, which must bring floats back exactly.
 */
#include "game/model/numbers/BigNumber.h"
#include "game/model/numbers/GameParam.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

// Init(0) leaves the start value open, so the 5 fixes it and the 7 changes the value alone.
// SetValue fixes it even at 0, so the later 4 cannot.
TEST(BigNumberTest, StartValueIsFixedByFirstPositiveInitOrAnySetValue) {
    BigNumber a;
    a.Init(0.0f);
    a.Init(5.0f);
    a.Init(7.0f);
    EXPECT_EQ(a.StartValue(), 5.0f);
    EXPECT_EQ(a.Value(), 7.0f);

    BigNumber b;
    b.SetValue(0.0f);
    b.SetValue(4.0f);
    EXPECT_EQ(b.StartValue(), 0.0f);
    EXPECT_EQ(b.Value(), 4.0f);
}

TEST(BigNumberTest, InitRaisesNothingSetValueAndChangeRaise) {
    BigNumber number;
    int updates = 0;
    number.UpdatedEvent.Subscribe(&updates, [&updates] { ++updates; });
    number.Init(3.0f);
    EXPECT_EQ(updates, 0);
    number.SetValue(4.0f);
    number.Change(1.5f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(number.Value(), 5.5f);
    EXPECT_EQ(number.SourceValue(), 5.5f);
    EXPECT_EQ(number.Delta(), 1.5f);
}

TEST(BigNumberTest, BlockChangesFreezesSetValueAndChangeButNotInit) {
    BigNumber number(10.0f);
    int updates = 0;
    number.UpdatedEvent.Subscribe(&updates, [&updates] { ++updates; });
    number.SetBlockChanges(true);
    number.SetValue(3.0f);
    number.Change(2.0f);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(number.Value(), 10.0f);
    // A blocked Change leaves no trace: the delta stays 0 as well, not 2.
    EXPECT_EQ(number.Delta(), 0.0f);
    number.Init(8.0f);
    EXPECT_EQ(number.Value(), 8.0f);
    EXPECT_EQ(updates, 0);
}

TEST(BigNumberTest, ChangeAddsDeltaWithoutBoostFactor) {
    // A saved number with boost factor 2: source 10, value 20.
    BigNumber number;
    ASSERT_TRUE(FromJsonText(R"({"_sourceValue":10,"_value":20,"_boostK":2})", number));
    // Change adds 3 to source and value alike, giving 13 and 23 rather than 13 * 2 = 26. The value
    // is then no longer source times factor until SetValue works it out afresh: 5 * 2 = 10.
    number.Change(3.0f);
    EXPECT_EQ(number.SourceValue(), 13.0f);
    EXPECT_EQ(number.Value(), 23.0f);
    EXPECT_EQ(number.GetValue(4.0f), 8.0f);
    EXPECT_EQ(number.BoostK(), 2);
    number.SetValue(5.0f);
    EXPECT_EQ(number.Value(), 10.0f);
}

TEST(BigNumberTest, CopyFromIgnoresDifferencesBelowOneMillionth) {
    BigNumber target(1.0f);
    int updates = 0;
    target.UpdatedEvent.Subscribe(&updates, [&updates] { ++updates; });
    // As a float this differs from 1 by about 4.8e-7, small enough for CopyFrom to skip both the
    // value and the event.
    const BigNumber close(1.0000005f);
    target.CopyFrom(close);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(target.Value(), 1.0f);
    const BigNumber far(2.0f);
    target.CopyFrom(far);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(target.Value(), 2.0f);
}

// A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 1e12 does not fit in 32 bits
// and is held at INT32_MAX.
TEST(BigNumberTest, IntValueRoundsHalfToEven) {
    const struct {
        float Value;
        int32_t Int;
    } cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-0.5f, 0}, {0.49f, 0}, {1.51f, 2}, {1e12f, INT32_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(BigNumber(c.Value).IntValue(), c.Int) << c.Value;
    }
}

// SetLevel raises LevelChanged even when the level stays at 1, but CopyFrom raises it just for a
// different level: copying 2 onto 2 is silent, 7 onto 2 is not.
TEST(GameParamTest, LevelEventsFollowTheirRules) {
    GameParam param(GameParamType::PlayerLevel, 1.0f);
    EXPECT_EQ(param.Level(), 1);
    int changes = 0;
    param.LevelChanged.Subscribe(&changes, [&changes] { ++changes; });
    param.SetLevel(1);
    EXPECT_EQ(changes, 1);
    param.IncLevel();
    EXPECT_EQ(param.Level(), 2);
    EXPECT_EQ(changes, 2);

    GameParam same(GameParamType::PlayerLevel, 1.0f);
    same.SetLevel(2);
    param.CopyFrom(same);
    EXPECT_EQ(changes, 2);
    same.SetLevel(7);
    param.CopyFrom(same);
    EXPECT_EQ(param.Level(), 7);
    EXPECT_EQ(changes, 3);
}

TEST(GameParamTest, TextAndTruth) {
    GameParam param(GameParamType::Dmg, 2.5f);
    EXPECT_EQ(param.ToString(), "(Dmg: 2.5)");
    EXPECT_TRUE(param.IsTrue());
    EXPECT_TRUE(GameParam(GameParamType::Soft).IsFalse());
    EXPECT_EQ(GameParam(GameParamType::Soft).Value(), 0.0f);
}

TEST(GameParamTest, SavedFormRoundTripsMemberForMember) {
    GameParam param(GameParamType::Soft, 0.1f);
    param.SetLevel(3);
    param.Change(2.0f);
    const std::string text = ToJsonText(param);
    EXPECT_EQ(text, R"({"_sourceValue":2.1,"_value":2.1,"_boostK":1,"_type":1,"_level":3})");

    GameParam back;
    const JsonStatus status = FromJsonText(text, back);
    ASSERT_TRUE(status) << status.Error();
    EXPECT_TRUE(status.Warnings().empty());
    EXPECT_EQ(back.Value(), param.Value());
    EXPECT_EQ(back.SourceValue(), param.SourceValue());
    EXPECT_EQ(back.Type(), GameParamType::Soft);
    EXPECT_EQ(back.Level(), 3);
    EXPECT_EQ(ToJsonText(back), text);
    // Read-back numbers have no start value.
    EXPECT_EQ(back.StartValue(), 0.0f);
}

TEST(GameParamTest, FloatsRoundTripThroughTheirShortestText) {
    // 16777217 is 2^24 + 1, which a float cannot hold, so that literal is already 16777216 before
    // it is written.
    for (const float value : {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1e-7f, -2.75f, 123456792.0f}) {
        GameParam param(GameParamType::Dmg, value);
        const std::string text = ToJsonText(param);
        GameParam back;
        ASSERT_TRUE(FromJsonText(text, back));
        EXPECT_EQ(back.Value(), value) << text;
    }
    // Negative zero is written as plain 0, so its sign is lost in a save.
    for (const auto& [value, text] : {std::pair{0.3f, "0.3"}, std::pair{5.0f, "5"}, std::pair{-0.0f, "0"}}) {
        float written = value;
        EXPECT_EQ(ToJsonText(written), text);
    }
}

TEST(GameParamTest, WrongMemberKindIsAnErrorNamingTheMember) {
    GameParam param;
    const JsonStatus status = FromJsonText(R"({"_sourceValue":"ten","_level":2})", param);
    EXPECT_FALSE(status.Ok());
    EXPECT_EQ(status.Error(), "_sourceValue: expected a number, found string");
}

} // namespace
} // namespace maskfire
