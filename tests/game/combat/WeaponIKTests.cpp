#include "game/combat/PhysicsLayers.h"
#include "game/combat/view/WeaponIK.h"
#include "platform/animation/Rig.h"
#include "tests/game/combat/CombatFixture.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace maskfire::test {
namespace {

float AngleBetween(glm::vec3 a, glm::vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

// Stands in for the animation: poses the bone afresh every frame before the aiming.
class Reposer : public Script {
public:
    explicit Reposer(Transform& bone) : _bone(&bone) { ReceiveEngineUpdates(); }
    void Update(float deltaTime) override {
        (void)deltaTime;
        _bone->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }

private:
    Transform* _bone;
};

// A unit's top object with its aim point at the origin looking along +z and a rig on one bone.
class WeaponIKTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        GameObject& unit = GetScene().CreateObject("Unit");
        GameObject& spine = GetScene().CreateObject("Spine", &unit.GetTransform());
        GameObject& aim = GetScene().CreateObject("Aim", &spine.GetTransform());
        GameObject& target = GetScene().CreateObject("Target", &unit.GetTransform());
        // The shooter's own hand, right at the muzzle: never counts as the line of fire.
        GameObject& hand = GetScene().CreateObject("Hand", &spine.GetTransform());
        hand.SetLayer(PhysicsLayers::UNIT_HIT);
        hand.AddScript<BoxCollider>(glm::vec3(0.3f));
        spine.AddScript<Reposer>(spine.GetTransform());
        _rig = &unit.AddScript<Rig>();
        _rig->AddConstraint(spine.GetTransform(), 1.0f);
        _rig->SetAimTransform(&aim.GetTransform());
        _ik = &unit.AddScript<WeaponIK>();
        _ik->Setup(&target.GetTransform(), &aim.GetTransform(), _rig, {&spine.GetTransform()});
    }

    Rig* _rig = nullptr;
    WeaponIK* _ik = nullptr;
};

struct AimCase {
    float AngleDegrees;
    float Distance;
    float ExpectedAngle;  // of the aim point off straight ahead
    float ExpectedLength; // of the aim point from the aim transform
};

class WeaponIKAimTest : public WeaponIKTest, public ::testing::WithParamInterface<AimCase> {};

// Targets behind the unit or too close are pulled toward straight ahead: 120 degrees with a
// limit of 90 blends by 0.6, so the aim point lies at 48 degrees.
TEST_P(WeaponIKAimTest, TargetPositionIsPulledTowardStraightAhead) {
    const AimCase c = GetParam();
    const float radians = glm::radians(c.AngleDegrees);
    _ik->SetTargetPosition(glm::vec3(std::sin(radians), 0.0f, std::cos(radians)) * c.Distance);
    const glm::vec3 aimed = _ik->GetTargetPosition();
    EXPECT_NEAR(AngleBetween(aimed, {0.0f, 0.0f, 1.0f}), c.ExpectedAngle, 0.05f);
    EXPECT_NEAR(glm::length(aimed), c.ExpectedLength, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Targets, WeaponIKAimTest,
                         ::testing::Values(AimCase{30.0f, 5.0f, 30.0f, 5.0f},    // inside the limit
                                           AimCase{90.0f, 5.0f, 90.0f, 5.0f},    // at the limit
                                           AimCase{120.0f, 4.0f, 48.0f, 2.2f},   // blend 0.6
                                           AimCase{150.0f, 4.0f, 0.0f, 1.0f},    // blend 1.2, clamped
                                           AimCase{40.0f, 0.2f, 28.0f, 0.44f})); // too close: blend 0.3

TEST_F(WeaponIKTest, RigAimsOnlyWhileThereIsATarget) {
    _ik->SetTargetPosition({5.0f, 0.0f, 5.0f});
    Tick();
    EXPECT_NEAR(AngleBetween(_rig->Target(), {0.0f, 0.0f, 1.0f}), 0.0f, 0.01f) << "no target: straight ahead";
    _ik->HasTarget = true;
    Tick();
    // The rig was given the target and has turned the aim toward it.
    EXPECT_NEAR(glm::length(_rig->Target() - glm::vec3(5.0f, 0.0f, 5.0f)), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleBetween(_ik->AimTransform()->Forward(), {1.0f, 0.0f, 1.0f}), 0.0f, 0.5f);
    _ik->SetWeight(0.5f);
    Tick();
    EXPECT_NEAR(AngleBetween(_rig->Target(), {0.0f, 0.0f, 1.0f}), 22.5f, 0.05f) << "half the turn";
}

struct FireCase {
    const char* Name;
    int BlockerLayer; // -1: nothing between
    int TargetLayer;  // -1: no target collider
    bool Clear;
};

class WeaponIKFireTest : public WeaponIKTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(WeaponIKFireTest, LineOfFireIsClearOnlyToAUnit) {
    const FireCase c = GetParam();
    if (c.BlockerLayer >= 0) {
        Box("Blocker", {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 0.2f}, c.BlockerLayer);
    }
    if (c.TargetLayer >= 0) {
        Box("TargetBody", {0.0f, 0.0f, 10.0f}, {1.0f, 2.0f, 1.0f}, c.TargetLayer);
    }
    _ik->SetTargetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_EQ(_ik->CanShot(), c.Clear);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, WeaponIKFireTest,
    ::testing::Values(FireCase{"UnitInSight", -1, PhysicsLayers::UNIT_HIT, true},
                      FireCase{"PlayerBodyInSight", -1, PhysicsLayers::PLAYER_BODY, true},
                      FireCase{"WallBetween", PhysicsLayers::OBSTACLE, PhysicsLayers::UNIT_HIT, false},
                      FireCase{"LayerSevenIsSeenThrough", PhysicsLayers::IGNORE_FIRE, PhysicsLayers::UNIT_HIT, true},
                      FireCase{"AnotherUnitBetween", PhysicsLayers::UNIT_HIT, PhysicsLayers::UNIT_HIT, true},
                      FireCase{"NothingHit", -1, -1, false}, FireCase{"OnlyAWall", -1, PhysicsLayers::OBSTACLE, false}),
    [](const ::testing::TestParamInfo<FireCase>& info) { return std::string(info.param.Name); });

TEST_F(WeaponIKTest, NothingWithinTwoHundredUnitsIsNoLineOfFire) {
    Box("FarUnit", {0.0f, 0.0f, 250.0f}, {1.0f, 2.0f, 1.0f}, PhysicsLayers::UNIT_HIT);
    _ik->SetTargetPosition({0.0f, 0.0f, 250.0f});
    EXPECT_FALSE(_ik->CanShot());
}

} // namespace
} // namespace maskfire::test
