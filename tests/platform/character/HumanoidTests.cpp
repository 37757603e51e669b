/*
 * Tests a character built in code: its bone hierarchy, copies of it, its ragdoll and its
 * animation. Humanoid::Build makes the bones and Ragdoll::Build gives them bodies, which follow
 * the bones while kinematic and move them once the ragdoll is active. In the animation test a clip
 * event travels from the controller through the relay to a registered callback. The fixture
 * supplies the physics and animation systems and a ground box, and ticks drive it all.
 */
#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationEventRelay.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/character/Humanoid.h"
#include "platform/character/HumanoidAnimations.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/character/Ragdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace maskfire::test {
namespace {

// Given to Ragdoll::Build and used again as the raycast mask, so that the ray can meet only
// objects on this layer.
constexpr int HIT_LAYER = 8;

class HumanoidTest : public EngineFixture {
protected:
    void SetUp() override {
        _physics = &_engine->AddSystem(std::make_unique<PhysicsWorld>());
        _engine->AddSystem(std::make_unique<AnimationSystem>());
        GameObject& ground = GetScene().CreateObject("ground");
        // The box is 1 high, so a centre at -0.5 puts its top at height 0, where the characters
        // stand.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddScript<BoxCollider>(glm::vec3(40, 1, 40));
    }
    PhysicsWorld* _physics = nullptr;
};

TEST_F(HumanoidTest, BonesSocketsAndVisualsAreNamedObjects) {
    Humanoid& humanoid = Humanoid::Build(GetScene(), nullptr);
    for (int i = 0; i < HUMAN_BONE_COUNT; ++i) {
        const auto bone = static_cast<HumanBodyBone>(i);
        ASSERT_NE(humanoid.Bone(bone), nullptr);
        EXPECT_EQ(humanoid.Bone(bone)->Owner().Name(), HumanBoneName(bone));
        EXPECT_TRUE(humanoid.Bone(bone)->IsChildOf(*humanoid.GetTransform()));
    }
    EXPECT_TRUE(humanoid.Bone(HumanBodyBone::RightHand)->IsChildOf(*humanoid.Bone(HumanBodyBone::Chest)));
    // This puts the head bone at a height of 1.54, give or take 0.05.
    EXPECT_NEAR(humanoid.Bone(HumanBodyBone::Head)->Position().y + 0.26f, 1.8f, 0.05f);
    ASSERT_NE(humanoid.Socket(Humanoid::RIGHT_HAND_SOCKET), nullptr);
    EXPECT_TRUE(humanoid.Socket(Humanoid::RIGHT_HAND_SOCKET)->IsChildOf(*humanoid.Bone(HumanBodyBone::RightHand)));
    EXPECT_EQ(humanoid.Socket("Tail"), nullptr);
    std::vector<PrimitiveShape*> shapes;
    humanoid.Owner()->GetScriptsInChildren(shapes);
    // The total equals the bone count, so extra shapes on sockets or on the root would fail here.
    EXPECT_EQ(shapes.size(), static_cast<size_t>(HUMAN_BONE_COUNT));
}

TEST_F(HumanoidTest, CopiesPointAtTheirOwnBonesAndBodies) {
    Humanoid& humanoid = Humanoid::Build(GetScene(), nullptr);
    Ragdoll::Build(humanoid, HIT_LAYER);
    GameObject* copy = GetScene().Instantiate(*humanoid.Owner(), nullptr);
    ASSERT_NE(copy, nullptr);
    const Humanoid& copied = *copy->GetScript<Humanoid>();
    // Bone references must be redirected to the copy's own children. A pointer carried over
    // unchanged would still lead into the source character, and its transform is no child of the
    // copy.
    EXPECT_TRUE(copied.Bone(HumanBodyBone::Head)->IsChildOf(copy->GetTransform()));
    EXPECT_TRUE(copied.Socket(Humanoid::SPINE_SOCKET)->IsChildOf(copy->GetTransform()));
    const Ragdoll& ragdoll = *copy->GetScript<Ragdoll>();
    ASSERT_FALSE(ragdoll.Bodies().empty());
    EXPECT_TRUE(ragdoll.MainBody()->GetTransform()->IsChildOf(copy->GetTransform()));
}

TEST_F(HumanoidTest, KinematicLimbsFollowTheCharacterAndRagdollFalls) {
    Humanoid& humanoid = Humanoid::Build(GetScene(), nullptr);
    Ragdoll& ragdoll = Ragdoll::Build(humanoid, HIT_LAYER);
    Tick();
    RaycastHit hit;
    humanoid.GetTransform()->SetPosition({5, 0, 0});
    // The character is moved after its bodies were made, so it takes this tick to bring the
    // kinematic colliders along. The ray then runs along Z at the new X of 5.
    Tick();
    ASSERT_TRUE(_physics->Raycast({5, 1.2f, -5}, {0, 0, 1}, hit, 10.0f, LayerBit(HIT_LAYER)));
    EXPECT_TRUE(hit.Object->GetTransform().IsChildOf(*humanoid.GetTransform())) << "hit colliders moved along";
    // Half a second, long enough for a body under gravity to drop well beyond the tolerance.
    Tick(30);
    EXPECT_NEAR(humanoid.Bone(HumanBodyBone::Hips)->Position().y, 0.95f, 1e-4f) << "kinematic: no falling";

    Transform& hips = *humanoid.Bone(HumanBodyBone::Hips);
    Transform& chest = *humanoid.Bone(HumanBodyBone::Chest);
    // Measured before the ragdoll takes over, as the reference for whether the joints hold.
    const float spineLength = glm::distance(hips.Position(), chest.Position());
    ragdoll.SetRagdollActive(true);
    ragdoll.MainBody()->AddForce({0, 0, 30}, ForceMode::Impulse);
    // Three seconds give the body time to fall and also to come to rest, which the speed limit
    // below relies on.
    Tick(180);
    EXPECT_LT(hips.Position().y, 0.5f);
    EXPECT_GT(hips.Position().y, 0.0f) << "lies on the ground";
    EXPECT_GT(hips.Position().z, 0.05f) << "pushed";
    EXPECT_NEAR(glm::distance(hips.Position(), chest.Position()), spineLength, 0.1f) << "joints hold";
    for (const Rigidbody* body : ragdoll.Bodies()) {
        EXPECT_LT(glm::length(body->Velocity()), 0.5f) << body->Owner()->Name() << " settles";
    }
}

TEST_F(HumanoidTest, AttackClipMovesTheArmAndCallsItsEvent) {
    Humanoid& humanoid = Humanoid::Build(GetScene(), nullptr);
    auto& controller = humanoid.Owner()->AddScript<AnimationController>(HumanoidAnimationController());
    auto& relay = humanoid.Owner()->AddScript<AnimationEventRelay>();
    int blows = 0;
    // The callback refers to the local counter, which therefore has to outlive the ticks that may
    // call it.
    relay.RegisterAnimationEvent("MeleeAttack", [&blows](const AnimationEvent&) { ++blows; });
    // Gives the controller a frame in its starting state, so that the rest rotation is taken from
    // there and not straight after building.
    Tick();
    const glm::quat rest = humanoid.Bone(HumanBodyBone::RightUpperArm)->LocalRotation();
    controller.Play("Attack");
    Tick(18); // 0.3 s: the arm is raised
    // The dot product of two unit quaternions is the cosine of half the angle between them, so a
    // value under 0.9 means a turn of more than about 52 degrees.
    EXPECT_LT(glm::dot(rest, humanoid.Bone(HumanBodyBone::RightUpperArm)->LocalRotation()), 0.9f);
    EXPECT_EQ(blows, 0);
    Tick(30);
    // By now 48 ticks, or 0.8 s, have passed since Play. The event must have come exactly once,
    // after the 0.3 s mark.
    EXPECT_EQ(blows, 1);
    EXPECT_TRUE(controller.GetCurrentStateInfo(0).IsName("Base")) << "returns to its base state";
}

} // namespace
} // namespace maskfire::test
