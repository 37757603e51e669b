/*
 * Checks that TwoBoneReach bends a two-bone arm so that its tip lands on a target, using rotation
 * alone. The fixture builds shoulder, elbow and hand as a chain of parents and children and hands
 * them to the component; a test then moves the target or changes hint or weight, ticks, and reads
 * world positions. Several tests rely on the component solving from the animated pose each frame
 * and not from its own last result. The last test builds a humanoid and gives each of its arms a
 * reach of its own.
 */
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/TwoBoneReach.h"
#include "platform/character/Humanoid.h"
#include "platform/scene/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// The angle in degrees between two rotations. A quaternion and its negative are the same rotation,
// hence the absolute value; the minimum keeps a dot product rounded above 1 from turning the arc
// cosine into NaN. For rotations 90 degrees apart the dot is 0.707, and twice 45 gives 90.
float Angle(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

// A right arm: shoulder at (0, 1, 0), upper arm and forearm 0.3 m along +X, the elbow a little
// bent; a target and a hint object.
class TwoBoneReachTest : public EngineFixture {
protected:
    void SetUp() override {
        _engine->AddSystem(std::make_unique<AnimationSystem>());
        GameObject& shoulder = GetScene().CreateObject("UpperArm");
        shoulder.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
        GameObject& elbow = GetScene().CreateObject("LowerArm", &shoulder.GetTransform());
        elbow.GetTransform().SetLocalPosition({0.3f, 0.0f, 0.0f});
        // The bend gives the solver a plane to fold in. The straight-arm test takes it away again.
        elbow.GetTransform().SetLocalEulerAngles({0.0f, -15.0f, 0.0f});
        GameObject& hand = GetScene().CreateObject("Hand", &elbow.GetTransform());
        hand.GetTransform().SetLocalPosition({0.3f, 0.0f, 0.0f});
        _root = &shoulder.GetTransform();
        _mid = &elbow.GetTransform();
        _tip = &hand.GetTransform();
        _target = &GetScene().CreateObject("Target").GetTransform();
        _reach = &shoulder.AddScript<TwoBoneReach>();
        _reach->SetBones(*_root, *_mid, *_tip);
        _reach->SetTarget(_target);
    }

    // The bones may only turn. A solver that moved or stretched them could still reach the target
    // but would fail here.
    void ExpectLengthsKept(const std::string& label) const {
        EXPECT_NEAR(glm::distance(_root->Position(), _mid->Position()), 0.3f, 1e-4f) << label;
        EXPECT_NEAR(glm::distance(_mid->Position(), _tip->Position()), 0.3f, 1e-4f) << label;
    }

    Transform* _root = nullptr;
    Transform* _mid = nullptr;
    Transform* _tip = nullptr;
    Transform* _target = nullptr;
    TwoBoneReach* _reach = nullptr;
};

TEST_F(TwoBoneReachTest, TheHandReachesTheTargetAndTakesItsTurn) {
    const glm::vec3 shoulder{0.0f, 1.0f, 0.0f};
    // All points lie within the arm's 0.6 m. The last is 0.59 m away, which makes the arm almost
    // straight.
    const glm::vec3 reachable[] = {
        {0.2f, 1.2f, 0.3f}, {0.4f, 0.8f, 0.1f}, {-0.3f, 1.0f, 0.3f}, {0.0f, 1.5f, 0.0f}, {0.59f, 1.0f, 0.0f}};
    for (const glm::vec3 point : reachable) {
        const std::string label =
            std::to_string(point.x) + "," + std::to_string(point.y) + "," + std::to_string(point.z);
        _target->SetPosition(point);
        _target->SetEulerAngles({10.0f, 70.0f, -20.0f});
        // One tick per point, with no reset between them, so the arm must get there at once from
        // whatever the previous point left.
        Tick();
        EXPECT_LT(glm::distance(_tip->Position(), point), 1e-3f) << label;
        EXPECT_LT(Angle(_tip->Rotation(), _target->Rotation()), 0.05f) << label;
        ExpectLengthsKept(label);
        EXPECT_EQ(_root->Position(), shoulder) << "the shoulder stays where it is";
    }

    // Out of reach the arm points straight at the target; too near it folds as far as it goes.
    _target->SetPosition({0.0f, 1.0f, 3.0f});
    Tick();
    // 0.6 is both bones end to end. The next check keeps the hand on the line from shoulder to
    // target.
    EXPECT_NEAR(_tip->Position().z, 0.6f, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(_tip->Position().x, _tip->Position().y - 1.0f)), 0.0f, 1e-3f);
    ExpectLengthsKept("out of reach");
    // One millimetre from the shoulder. Both bones are equally long, so the folded arm can bring
    // the hand back almost to where it starts.
    _target->SetPosition({0.0f, 1.0f, 0.001f});
    Tick();
    EXPECT_LT(glm::distance(_tip->Position(), shoulder), 0.01f);
    ExpectLengthsKept("folded");
}

TEST_F(TwoBoneReachTest, AStraightArmBendsAndTheElbowGoesTowardsTheHint) {
    _mid->SetLocalEulerAngles({0.0f, 0.0f, 0.0f}); // no bend to start from
    GameObject& hint = GetScene().CreateObject("Elbow hint");
    hint.GetTransform().SetPosition({0.2f, 0.0f, 0.0f}); // below the shoulder
    // With the bones in one line and no hint, the arm itself does not say which way to bend, yet
    // it must still shorten from 0.6 to 0.4.
    _target->SetPosition({0.4f, 1.0f, 0.0f});
    Tick();
    EXPECT_LT(glm::distance(_tip->Position(), _target->Position()), 1e-3f);
    ExpectLengthsKept("without a hint");

    _reach->SetHint(&hint.GetTransform());
    Tick();
    EXPECT_LT(glm::distance(_tip->Position(), _target->Position()), 1e-3f);
    // The elbow sits over the middle of the 0.4 reach, at a height of sqrt(0.3^2 - 0.2^2), about
    // 0.224, so a full drop passes the 0.2 mark.
    EXPECT_LT(_mid->Position().y, 1.0f - 0.2f) << "the elbow drops towards the hint";
    // Shoulder, target and hint share the plane z = 0, so the elbow must stay in it.
    EXPECT_NEAR(_mid->Position().z, 0.0f, 1e-3f);
    hint.GetTransform().SetPosition({0.2f, 2.0f, 0.0f});
    Tick();
    EXPECT_GT(_mid->Position().y, 1.0f + 0.2f) << "and rises with it";
    ExpectLengthsKept("with a hint");
}

TEST_F(TwoBoneReachTest, WeightBlendsTheReachWithoutCreepingAndZeroLeavesThePose) {
    // The pose is saved before the first tick, while the reach has not touched it yet.
    const glm::quat rootPose = _root->LocalRotation();
    const glm::quat midPose = _mid->LocalRotation();
    const glm::vec3 start = _tip->Position();
    _target->SetPosition({0.1f, 1.3f, 0.3f});
    _reach->SetWeight(0.0f);
    Tick();
    EXPECT_EQ(_tip->Position(), start);

    _reach->SetWeight(0.5f);
    Tick();
    const glm::vec3 half = _tip->Position();
    EXPECT_GT(glm::distance(half, start), 0.05f);
    EXPECT_GT(glm::distance(half, _target->Position()), 0.05f);
    // If each frame blended from the last result, the hand would close half of the remaining gap
    // again and again and end up at the target.
    Tick(10);
    EXPECT_LT(glm::distance(_tip->Position(), half), 1e-4f) << "a pose nobody re-animates does not creep";

    _reach->SetWeight(0.0f);
    Tick();
    EXPECT_LT(Angle(_root->LocalRotation(), rootPose), 1e-3f);
    EXPECT_LT(Angle(_mid->LocalRotation(), midPose), 1e-3f);
    // A negative weight is stored as 0.
    _reach->SetWeight(-3.0f);
    EXPECT_EQ(_reach->Weight(), 0.0f);
}

TEST_F(TwoBoneReachTest, AGoneTargetLeavesTheArmAsAnimated) {
    const glm::vec3 animated = _tip->Position();
    _target->SetPosition({0.1f, 1.3f, 0.3f});
    Tick();
    ASSERT_GT(glm::distance(_tip->Position(), animated), 0.1f);
    // _target dangles once the object is gone, so it is not used below; the component is asked for
    // its target instead.
    GetScene().Destroy(&_target->Owner());
    Tick(2); // destroyed at the end of the first frame
    EXPECT_EQ(_reach->Target(), nullptr);
    EXPECT_LT(glm::distance(_tip->Position(), animated), 1e-4f) << "back to the animated pose";
    Tick(3);
    EXPECT_LT(glm::distance(_tip->Position(), animated), 1e-4f);
}

TEST_F(TwoBoneReachTest, ACopiedArmReachesWithItsOwnBones) {
    _target->SetPosition({0.1f, 1.3f, 0.3f});
    // The target lies outside the copied arm, so the copy reaches for the same object as the
    // template.
    GameObject* copy = GetScene().Instantiate(_root->Owner(), nullptr);
    ASSERT_NE(copy, nullptr);
    copy->GetTransform().SetPosition({0.0f, 1.0f, 0.2f});
    const glm::vec3 original = _tip->Position();
    // Set after copying, so the copy keeps its full weight. With the template at rest, any
    // movement of its hand would come from the copy.
    _reach->SetWeight(0.0f);
    Tick();
    Transform* copiedHand = copy->GetTransform().Find("LowerArm")->Find("Hand");
    ASSERT_NE(copiedHand, nullptr);
    EXPECT_LT(glm::distance(copiedHand->Position(), _target->Position()), 1e-3f);
    EXPECT_EQ(_tip->Position(), original) << "the template's arm is not moved by the copy";
}

class TwoBoneReachHumanoidTest : public EngineFixture {
protected:
    void SetUp() override { _engine->AddSystem(std::make_unique<AnimationSystem>()); }
};

TEST_F(TwoBoneReachHumanoidTest, HandsOfAHumanoidReachGripsInFrontOfTheChest) {
    Humanoid& body = Humanoid::Build(GetScene(), nullptr);
    const struct {
        HumanBodyBone Upper, Lower, Hand;
    } arms[] = {
        {HumanBodyBone::RightUpperArm, HumanBodyBone::RightLowerArm, HumanBodyBone::RightHand},
        {HumanBodyBone::LeftUpperArm, HumanBodyBone::LeftLowerArm, HumanBodyBone::LeftHand},
    };
    std::vector<Transform*> grips;
    for (const auto& arm : arms) {
        const glm::vec3 shoulder = body.Bone(arm.Upper)->Position();
        // Measured from the built body, so the grip's distance follows the humanoid's proportions.
        const float length = glm::distance(shoulder, body.Bone(arm.Lower)->Position()) +
                             glm::distance(body.Bone(arm.Lower)->Position(), body.Bone(arm.Hand)->Position());
        // A grip in front of the body, towards its middle, within reach.
        Transform& grip = GetScene().CreateObject("Grip").GetTransform();
        // Subtracting half of the shoulder's own x moves the grip towards the middle for either
        // sign, so one formula serves both arms.
        grip.SetPosition(shoulder + glm::vec3(-shoulder.x * 0.5f, -0.1f, 0.6f * length));
        // Both reaches live on the same object, and neither may disturb the other's bones.
        auto& reach = body.Owner()->AddScript<TwoBoneReach>();
        reach.SetBones(*body.Bone(arm.Upper), *body.Bone(arm.Lower), *body.Bone(arm.Hand));
        reach.SetTarget(&grip);
        // The grips have no meaningful turn, so only the position of the hands is asked for.
        reach.MatchRotation = false;
        grips.push_back(&grip);
    }
    Tick();
    for (size_t i = 0; i < grips.size(); ++i) {
        EXPECT_LT(glm::distance(body.Bone(arms[i].Hand)->Position(), grips[i]->Position()), 2e-3f) << i;
    }
}

} // namespace
} // namespace maskfire::test
