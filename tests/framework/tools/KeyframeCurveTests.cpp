/*
 * Checks that KeyframeCurve orders its keys by time, interpolates linearly and holds the end
 * values outside them.
 */
#include "framework/tools/KeyframeCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace maskfire {
namespace {

TEST(KeyframeCurveTest, StraightBetweenKeysAndFlatBeyondThem) {
    // Given out of order; a step at 0.5 (two keys at the same time).
    const KeyframeCurve curve({{1.0f, 1.0f}, {0.5f, 0.4f}, {0.0f, 0.0f}, {0.5f, 0.8f}});
    struct Case {
        float Time;
        float Value;
    };
    // Time 0.25 is halfway from 0.0 to 0.4, giving 0.2. At 0.5 the later key of the step wins, so
    // 0.75 is halfway from 0.8 to 1.0, giving 0.9. NaN yields 0.0, the first key's value.
    for (const Case c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.2f}, Case{0.5f, 0.8f}, Case{0.75f, 0.9f},
                         Case{1.0f, 1.0f}, Case{3.0f, 1.0f}, Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.Time), c.Value) << c.Time;
    }
    EXPECT_FLOAT_EQ(curve.Keys()[1].y, 0.4f) << "keys at the same time keep their order";
    EXPECT_FLOAT_EQ(KeyframeCurve().Evaluate(0.5f), 0.0f);
    EXPECT_FLOAT_EQ(KeyframeCurve({{0.3f, 0.6f}}).Evaluate(0.9f), 0.6f);
}

} // namespace
} // namespace maskfire
