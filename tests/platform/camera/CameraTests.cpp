/*
 * Tests the camera's projection and the rig that steers it. The fixture makes a camera, a target
 * and a VirtualCamera that follows the target at an offset; its setup never hands the camera to
 * the rig. Tests move the target, call SnapToTarget or Tick, and read the outcome from the
 * camera's transform or by projecting a world point, with 270, 480 as the middle of the screen.
 * SnapToTarget places the camera at once, while Tick applies damping, so most tests snap first to
 * gain a known start.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace maskfire::test {
namespace {

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        // The screen size is static state of Camera, so it is set anew for each test. The pixel
        // values expected below depend on it.
        Camera::SetScreenSize({540.0f, 960.0f});
        GameObject& cameraObject = GetScene().CreateObject("Camera");
        _camera = &cameraObject.AddScript<Camera>();
        _target = &GetScene().CreateObject("Player");
        GameObject& rig = GetScene().CreateObject("Rig");
        _rig = &rig.AddScript<VirtualCamera>();
        _rig->SetFollow(_target);
        _rig->FollowOffset = {0.0f, 10.0f, -5.0f};
    }
    Camera* _camera = nullptr;
    GameObject* _target = nullptr;
    VirtualCamera* _rig = nullptr;
};

TEST_F(CameraTest, WorldToScreenAndScreenToRayAreInverse) {
    _camera->GetTransform()->SetPosition({0.0f, 10.0f, -5.0f});
    _camera->GetTransform()->LookAt({0.0f, 0.0f, 0.0f});
    const glm::vec3 center = _camera->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(center.x, 270.0f, 1e-3f);
    EXPECT_NEAR(center.y, 480.0f, 1e-3f);
    // The third component is depth in world units: from 0, 10, -5 to the origin it is the root of
    // 100 + 25.
    EXPECT_NEAR(center.z, std::sqrt(125.0f), 1e-3f);
    const glm::vec3 ahead = _camera->WorldToScreenPoint({2.0f, 0.0f, 3.0f});
    EXPECT_GT(ahead.x, 270.0f) << "+X is right";
    EXPECT_GT(ahead.y, 480.0f) << "+Z is up the screen";
    const Ray ray = _camera->ScreenPointToRay(glm::vec2(ahead));
    // The pixel alone has lost its depth. Cutting the ray at height 0, where the original point
    // lay, recovers it, so the round trip must end at 2, 0, 3.
    const glm::vec3 ground = ray.At(ray.DistanceToHeight(0.0f));
    EXPECT_NEAR(glm::distance(ground, glm::vec3(2.0f, 0.0f, 3.0f)), 0.0f, 1e-3f);
    EXPECT_LT(_camera->WorldToScreenPoint({0.0f, 20.0f, -20.0f}).z, 0.0f) << "behind the camera";
}

TEST_F(CameraTest, RigFollowsAtTheOffsetAndLooksAtTheTarget) {
    _target->GetTransform().SetPosition({3.0f, 0.0f, 4.0f});
    _rig->SnapToTarget();
    // The target at 3, 0, 4 plus the offset 0, 10, -5.
    EXPECT_EQ(_camera->GetTransform()->Position(), glm::vec3(3.0f, 10.0f, -1.0f));
    const glm::vec3 screen = _camera->WorldToScreenPoint({3.0f, 0.0f, 4.0f});
    EXPECT_NEAR(screen.x, 270.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 480.0f, 1e-2f);
    _rig->FieldOfView = 35.0f;
    // The field of view is set on the rig and reaches the camera with the next tick, without
    // blending.
    Tick();
    EXPECT_EQ(_camera->FieldOfView, 35.0f);
}

TEST_F(CameraTest, AnOffsetInParentSpaceOrbitsAsTheParentTurns) {
    GameObject& pivot = GetScene().CreateObject("Camera parent");
    _rig->Owner()->GetTransform().SetParent(&pivot.GetTransform(), false);
    _target->GetTransform().SetPosition({1.0f, 0.0f, 1.0f});
    // With no damping a single tick per turn brings the camera to its final place, so positions
    // can be compared directly.
    _rig->Damping = glm::vec3(0.0f);
    _rig->SnapToTarget();
    EXPECT_EQ(_camera->GetTransform()->Position(), glm::vec3(1.0f, 10.0f, -4.0f)) << "world space by default";

    _rig->OffsetSpace = CameraOffsetSpace::Parent;
    // The expected position is the offset turned about Y and added to the target at 1, 0, 1. At 90
    // degrees the offset 0, 10, -5 becomes -5, 10, 0, which gives -4, 10, 1.
    const struct {
        float Yaw;
        glm::vec3 Position;
    } turns[] = {{0.0f, {1.0f, 10.0f, -4.0f}},
                 {90.0f, {-4.0f, 10.0f, 1.0f}},
                 {180.0f, {1.0f, 10.0f, 6.0f}},
                 {-90.0f, {6.0f, 10.0f, 1.0f}}};
    for (const auto& turn : turns) {
        pivot.GetTransform().SetEulerAngles({0.0f, turn.Yaw, 0.0f});
        Tick();
        EXPECT_LT(glm::distance(_camera->GetTransform()->Position(), turn.Position), 1e-4f) << turn.Yaw;
        const glm::vec3 screen = _camera->WorldToScreenPoint({1.0f, 0.0f, 1.0f});
        EXPECT_NEAR(screen.x, 270.0f, 1e-2f) << turn.Yaw << " the target stays in the middle";
        EXPECT_NEAR(screen.y, 480.0f, 1e-2f) << turn.Yaw;
    }

    // Straight down, the view turns with the parent too.
    _rig->FollowOffset = {0.0f, 10.0f, 0.0f};
    pivot.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    Tick();
    // When looking straight down, the line to the target does not settle which way is up on the
    // screen. A point ahead of the target along the parent's forward reveals it.
    const glm::vec3 ahead = _camera->WorldToScreenPoint(glm::vec3(1.0f, 0.0f, 1.0f) + pivot.GetTransform().Forward());
    EXPECT_NEAR(ahead.x, 270.0f, 1e-2f);
    EXPECT_GT(ahead.y, 480.0f) << "the parent's forward is up the screen";
}

TEST_F(CameraTest, DampingLagsThenCatchesUp) {
    _rig->SnapToTarget();
    _target->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Tick();
    const float lagging = _camera->GetTransform()->Position().x;
    EXPECT_GT(lagging, 0.0f);
    // One tick must cover some of the 10 units but less than half; the 120 ticks that follow, two
    // seconds, must close the gap to within 0.001.
    EXPECT_LT(lagging, 5.0f);
    Tick(120);
    EXPECT_NEAR(_camera->GetTransform()->Position().x, 10.0f, 1e-3f);
    _rig->Damping = glm::vec3(0.0f);
    _target->GetTransform().SetPosition({-4.0f, 0.0f, 0.0f});
    Tick();
    EXPECT_FLOAT_EQ(_camera->GetTransform()->Position().x, -4.0f) << "no damping is rigid";
}

TEST_F(CameraTest, LookAtTargetTurnsTheView) {
    GameObject& boss = GetScene().CreateObject("Boss");
    boss.GetTransform().SetPosition({6.0f, 0.0f, 2.0f});
    _rig->SetLookAt(&boss);
    _rig->SnapToTarget();
    // The look-at target takes over from the followed one as the aim, so the boss and not the
    // player must land in the middle.
    const glm::vec3 screen = _camera->WorldToScreenPoint({6.0f, 0.0f, 2.0f});
    EXPECT_NEAR(screen.x, 270.0f, 1e-2f);
    EXPECT_NEAR(screen.y, 480.0f, 1e-2f);
    GetScene().Destroy(&boss);
    Tick();
    // The rig must not hold on to a destroyed object; after the tick its target reads as null.
    EXPECT_EQ(_rig->LookAtTarget(), nullptr);
}

TEST_F(CameraTest, NoiseShakesOnlyWhileItsGainIsOn) {
    _rig->SnapToTarget();
    const glm::vec3 rest = _camera->GetTransform()->Position();
    _rig->Noise.AmplitudeGain = 2.0f;
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        Tick();
        // Keeps the largest shift of 20 ticks, because the noise may pass close to zero in a
        // single frame.
        largest = std::max(largest, glm::distance(_camera->GetTransform()->Position(), rest));
    }
    EXPECT_GT(largest, 0.05f);
    _rig->Noise.AmplitudeGain = 0.0f;
    Tick();
    // Exact equality is meant: the shake must not build up in the followed position, so nothing of
    // it remains once the gain is zero.
    EXPECT_EQ(_camera->GetTransform()->Position(), rest);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOne) {
    EXPECT_EQ(Camera::Main(), _camera);
    GameObject& other = GetScene().CreateObject("Other");
    Camera& second = other.AddScript<Camera>();
    // An inactive owner takes its camera out of the choice at once, without a tick. The first
    // camera stays inactive, so destroying the second leaves no main camera.
    _camera->Owner()->SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    GetScene().Destroy(&other);
    Tick();
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
} // namespace maskfire::test
