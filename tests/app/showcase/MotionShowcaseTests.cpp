/*
 * Runs the motion showcase in a live engine for 480 frames and checks the extremes reached on the
 * way, not the final pose. One walker must come close to its goal without passing through the
 * wall, the ragdoll's hips must drop, and the attack must call back with the place of its burst.
 * The callback appends to a local vector, so that vector has to outlive the ticks.
 */
#include "app/showcase/MotionShowcase.h"
#include "platform/character/Humanoid.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

namespace maskfire::test {
namespace {

class MotionShowcaseTest : public EngineFixture {};

TEST_F(MotionShowcaseTest, AgentsReachTheFarSideRagdollFallsAttackCallsBack) {
    std::vector<glm::vec3> bursts;
    BuildMotionShowcase(GetEngine(), nullptr, [&bursts](glm::vec3 at) { bursts.push_back(at); });
    ASSERT_NE(GetEngine().GetSystem<PhysicsWorld>(), nullptr);
    ASSERT_TRUE(GetEngine().GetSystem<NavigationWorld>()->Mesh().IsBaked());

    ASSERT_NE(GetScene().Find("MotionShowcase"), nullptr);
    const Transform* stage = &GetScene().Find("MotionShowcase")->GetTransform();
    ASSERT_NE(stage->Find("Walker1"), nullptr);
    const GameObject* walker = &stage->Find("Walker1")->Owner();
    const Humanoid* faller = stage->Find("Faller")->Owner().GetScript<Humanoid>();
    ASSERT_NE(faller, nullptr);

    float nearestToGoal = 100.0f;
    float lowestHips = 10.0f;
    bool crossedWall = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Tick();
        const glm::vec3 p = walker->GetTransform().Position();
        nearestToGoal = std::min(nearestToGoal, glm::distance(p, glm::vec3(0, 0, 6)));
        // The flag latches: a single frame with x inside -4 to 4 and z inside -0.25 to 0.25 fails
        // the test, even if the walker later reaches its goal.
        crossedWall = crossedWall || (std::abs(p.x) < 4.0f && std::abs(p.z) < 0.25f);
        lowestHips = std::min(lowestHips, faller->Bone(HumanBodyBone::Hips)->Position().y);
    }
    EXPECT_LT(nearestToGoal, 0.6f);
    EXPECT_FALSE(crossedWall);
    EXPECT_LT(lowestHips, 0.5f);
    // This stops the test on too few bursts, so front() below never reads an empty vector.
    ASSERT_GE(bursts.size(), 4u);
    EXPECT_LT(glm::distance(bursts.front(), glm::vec3(-6, 1, 3)), 1.5f) << "at the attacker's hand";
}

} // namespace
} // namespace maskfire::test
