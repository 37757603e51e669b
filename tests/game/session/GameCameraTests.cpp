/*
 * Runs the game camera in a test scene with its own balance and tween system, and checks the
 * picture that comes out of it. Following, field of view and shake are set on the game camera, and
 * a tick carries them to the rendering camera, so tests tick before they read that one. Times are
 * given in frames of 1/60 s. The balance, the tweens and the resources are shared between tests
 * and are reset around each one.
 */
#include "framework/tools/SingletonAsset.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameCamera.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenService.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

class GameCameraTest : public test::EngineFixture {
protected:
    void SetUp() override {
        Resources::Reset();
        TweenService::Instance().Reset();
        auto balance = std::make_shared<GameBalance>();
        balance->MinFOV = 30.0f;
        balance->ChangeFOVDuration = 0.4f;
        Resources::Add<GameBalance>("GameBalance", balance);
        // Comes after the new balance is registered, so the next lookup finds this one and not an
        // instance kept from an earlier test.
        SingletonAsset<GameBalance>::Reset();
        GetEngine().AddSystem(std::make_unique<TweenSystem>());
        _camera = &GameCamera::CreateIn(GetScene(), nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        TweenService::Instance().Reset();
        SingletonAsset<GameBalance>::Reset();
        Resources::Reset();
    }
    GameCamera* _camera = nullptr;
};

TEST_F(GameCameraTest, WakesWithItsRenderCameraAndFollowsAUnitFromAbove) {
    EXPECT_EQ(GameCamera::Instance(), _camera);
    ASSERT_NE(GameCamera::RenderCamera(), nullptr);
    EXPECT_EQ(Camera::Main(), GameCamera::RenderCamera());

    GameObject& unit = GetScene().CreateObject("Player");
    unit.GetTransform().SetPosition({4.0f, 0.0f, 9.0f});
    _camera->Follow(&unit);
    // Places the view at once; without it the camera would still be on its way to the unit when
    // the single tick below is checked.
    _camera->SnapToTarget();
    Tick();
    const Transform& view = *GameCamera::RenderCamera()->GetTransform();
    EXPECT_NEAR(view.Position().x, 4.0f, 1e-3f);
    EXPECT_GT(view.Position().y, 10.0f);
    EXPECT_LT(view.Position().z, 9.0f) << "behind the unit";
    const glm::vec3 forward = view.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // A forward.y below -0.9 means the view points more than about 64 degrees below the horizon.
    EXPECT_LT(forward.y, -0.9f) << "pitched steeply down";
    // The unit is in the middle of the picture.
    const glm::vec3 screen = GameCamera::RenderCamera()->WorldToScreenPoint(unit.GetTransform().Position());
    const glm::vec2 size = Camera::ScreenSize();
    EXPECT_NEAR(screen.x, size.x / 2.0f, 1.0f);
    EXPECT_NEAR(screen.y, size.y / 2.0f, 1.0f);

    // It keeps following as the unit walks.
    unit.GetTransform().SetPosition({4.0f, 0.0f, 15.0f});
    // One second is enough for the view to catch up with the 6 units walked, to within 0.05 of the
    // fixed offset.
    Tick(60);
    EXPECT_NEAR(view.Position().z - 15.0f, GameCamera::FOLLOW_OFFSET.z, 0.05f);
    // Following alone sets no look-at target; that takes a separate call.
    EXPECT_EQ(_camera->GetVirtualCamera()->LookAtTarget(), nullptr);
    _camera->LookAt(&unit);
    EXPECT_EQ(_camera->GetVirtualCamera()->LookAtTarget(), &unit);
}

TEST_F(GameCameraTest, FieldOfViewReachesTheRangeInChangeFOVDuration) {
    _camera->GetVirtualCamera()->FieldOfView = 50.0f;
    // A range becomes ten times as many degrees: 9 gives 90. The change from 50 takes the 0.4 s
    // set in the balance, which is 24 frames.
    _camera->ChangeFOV(9.0f);
    Tick(12); // 0.2 s
    const float halfway = _camera->FieldOfView();
    // Only the bounds are checked halfway, so the easing curve may change without breaking this
    // test.
    EXPECT_GT(halfway, 50.0f);
    EXPECT_LT(halfway, 90.0f);
    Tick(12);
    EXPECT_NEAR(_camera->FieldOfView(), 90.0f, 1e-3f);
    Tick();
    EXPECT_EQ(GameCamera::RenderCamera()->FieldOfView, 90.0f) << "the rig writes it to the rendering camera";
}

TEST_F(GameCameraTest, FieldOfViewEdgeCases) {
    // A melee range asks for less than MinFOV: it goes to MinFOV.
    _camera->GetVirtualCamera()->FieldOfView = 50.0f;
    // 2 * 10 = 20 degrees is below the 30 set in SetUp. The 30 frames are 0.5 s, longer than the
    // tween.
    _camera->ChangeFOV(2.0f);
    Tick(30);
    EXPECT_NEAR(_camera->FieldOfView(), 30.0f, 1e-3f);

    // Already there: nothing runs, nothing changes.
    _camera->GetVirtualCamera()->FieldOfView = 50.0f;
    const size_t running = TweenService::Instance().ActiveCount();
    // 5 * 10 is the 50 the view already has, so no tween is added to the count.
    _camera->ChangeFOV(5.0f);
    EXPECT_EQ(TweenService::Instance().ActiveCount(), running);

    // A new range mid-way replaces the running tween, from where the view stands.
    _camera->ChangeFOV(8.0f);
    Tick(12);
    const float between = _camera->FieldOfView();
    // The view is on its way from 50 to 80 when the goal becomes 60. One frame later it may have
    // moved by less than 3 degrees, which rules out a start from the old 50 or a leap to the goal.
    _camera->ChangeFOV(6.0f);
    Tick(1);
    EXPECT_LT(std::abs(_camera->FieldOfView() - between), 3.0f) << "no jump";
    // With the frame above this makes 25 frames, just over the 0.4 s the new tween needs.
    Tick(24);
    EXPECT_NEAR(_camera->FieldOfView(), 60.0f, 1e-3f);
}

TEST_F(GameCameraTest, ShakeDecaysToRestAndANewShotRestartsIt) {
    _camera->ShakeCamera(0.6f, 0.2f);
    EXPECT_FLOAT_EQ(_camera->ShakeGain(), 0.6f);
    Tick(6); // 0.1 s
    const float decaying = _camera->ShakeGain();
    EXPECT_GT(decaying, 0.0f);
    EXPECT_LT(decaying, 0.6f);

    _camera->ShakeCamera(0.6f, 0.2f); // a second shot 0.1 s after the first
    EXPECT_FLOAT_EQ(_camera->ShakeGain(), 0.6f);
    // Counted from the second shot, 11 frames are 0.183 s and the 13 reached below are 0.217 s, on
    // either side of its 0.2 s.
    Tick(11); // 0.283 s after the first
    EXPECT_GT(_camera->ShakeGain(), 0.0f) << "the second shake runs its whole time";
    Tick(2); // 0.317 s
    EXPECT_EQ(_camera->ShakeGain(), 0.0f);
    EXPECT_FALSE(_camera->IsShaking());

    // At rest the rendering camera sits exactly on the rig.
    GameObject& unit = GetScene().CreateObject("Player");
    _camera->Follow(&unit);
    _camera->SnapToTarget();
    Tick();
    const glm::vec3 still = GameCamera::RenderCamera()->GetTransform()->Position();
    // The unit was never moved from the origin, so the view's position is the follow offset
    // itself.
    EXPECT_NEAR(glm::length(still - GameCamera::FOLLOW_OFFSET), 0.0f, 1e-4f);
    _camera->ShakeCamera(1.0f, 0.5f);
    // 0.05 s into a shake of 0.5 s, so it is still well under way.
    Tick(3);
    const glm::vec3 shaken = GameCamera::RenderCamera()->GetTransform()->Position();
    EXPECT_GT(glm::length(shaken - GameCamera::FOLLOW_OFFSET), 1e-3f) << "a shake moves the view";
}

} // namespace
} // namespace maskfire
