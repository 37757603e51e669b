/*
 * Pins down the stepping, angle and rotation helpers by worked values, in degrees for angles. The
 * scalar cases come first, then vectors, wrapped angles and quaternions, which obey the same rule:
 * go the short way and never past the target. Degenerate input such as a zero vector, a NaN step
 * or opposite directions has a fixed result instead of spreading NaN.
 */
#include "platform/core/VectorMath.h"

#include "platform/scene/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace maskfire::test {
namespace {

float Yaw(glm::quat rotation) {
    return Transform::ToEuler(rotation).y;
}

TEST(VectorMathTest, MoveTowardsStepsWithoutOvershootAndRefusesBadSteps) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    // A negative step leaves the value where it is instead of moving it away from the target.
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, -3.0f), 0.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, 10.0f, nan), 0.0f);

    // The distance is 5 and the step 2.5, so the point goes half way: (1.5, 2).
    const glm::vec3 stepped = MoveTowards(glm::vec3(0.0f), glm::vec3(3.0f, 4.0f, 0.0f), 2.5f);
    EXPECT_NEAR(stepped.x, 1.5f, 1e-6f);
    EXPECT_NEAR(stepped.y, 2.0f, 1e-6f);
    EXPECT_EQ(MoveTowards(glm::vec2(1.0f), glm::vec2(1.0f, 2.0f), 5.0f), glm::vec2(1.0f, 2.0f));
    // The distance is zero here, so dividing by it to get a direction would give NaN.
    EXPECT_EQ(MoveTowards(glm::vec3(2.0f), glm::vec3(2.0f), 1.0f), glm::vec3(2.0f)); // already there
}

TEST(VectorMathTest, AnglesTakeTheShortWayAround) {
    struct Case {
        float From;
        float To;
        float Delta;
    };
    // Differences lie above -180 and up to 180, so a half turn comes out as +180 from either side.
    // For 720 to 90 the two full turns fall away and 90 remains.
    const Case cases[] = {{350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},
                          {0.0f, -180.0f, 180.0f}, {-30.0f, 0.0f, 30.0f},   {720.0f, 90.0f, 90.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.From, c.To), c.Delta, 1e-4f) << c.From << " -> " << c.To;
    }
    EXPECT_NEAR(MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
    // The gap is 20 and the step 50, so the result is the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(MoveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
    // LerpAngle does not wrap its result: 350 + 20 * 0.5 is 360, not 0.
    EXPECT_NEAR(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(LerpAngle(350.0f, 10.0f, 2.0f), 370.0f, 1e-4f); // t is clamped
}

TEST(VectorMathTest, RotateTowardsTurnsByAtMostTheStepAlongTheShortArc) {
    const glm::quat from = Transform::FromEuler({0.0f, 350.0f, 0.0f});
    const glm::quat to = Transform::FromEuler({0.0f, 10.0f, 0.0f});
    EXPECT_NEAR(Angle(from, to), 20.0f, 1e-3f);
    EXPECT_NEAR(Yaw(RotateTowards(from, to, 5.0f)), 355.0f, 1e-3f);
    // 15 degrees on from 350 crosses zero and reads as 5.
    EXPECT_NEAR(Yaw(RotateTowards(from, to, 15.0f)), 5.0f, 1e-3f);
    EXPECT_NEAR(Angle(RotateTowards(from, to, 90.0f), to), 0.0f, 1e-2f);
    EXPECT_EQ(RotateTowards(from, to, 0.0f), from);
    // q and -q are one rotation: no long way round through the sign.
    EXPECT_NEAR(Angle(from, -from), 0.0f, 1e-2f);
    EXPECT_NEAR(Yaw(RotateTowards(from, -to, 5.0f)), 355.0f, 1e-3f);
}

TEST(VectorMathTest, FromToRotationMapsOneDirectionOntoTheOther) {
    // Some inputs are not unit length, and two pairs are exact opposites, where the cross product
    // is zero and gives no axis to turn about.
    const glm::vec3 pairs[][2] = {
        {{0, 0, 1}, {1, 0, 0}},  {{0, 0, 2}, {0, 3, 0}},  {{1, 2, 3}, {-3, 1, 0.5f}},
        {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 0, 0}, {1, 0, 0}},
    };
    for (const auto& pair : pairs) {
        const glm::quat rotation = FromToRotation(pair[0], pair[1]);
        const glm::vec3 mapped = rotation * glm::normalize(pair[0]);
        EXPECT_NEAR(glm::dot(mapped, glm::normalize(pair[1])), 1.0f, 1e-5f);
        // The turn is no larger than the angle between the two directions, so the rotation adds no
        // twist of its own. The quaternion (1, 0, 0, 0) has w first and is the identity.
        EXPECT_NEAR(Angle(glm::quat(1, 0, 0, 0), rotation), Angle(pair[0], pair[1]), 0.05f);
    }
    EXPECT_EQ(FromToRotation(glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f)), glm::quat(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(Angle(glm::vec3(0.0f), glm::vec3(1.0f)), 0.0f);
}

} // namespace
} // namespace maskfire::test
