#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/session/GameCamera.h"
#include "game/session/GameModel.h"
#include "game/session/ScrollCameraView.h"
#include "game/ui/hud/HUD.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>

namespace maskfire::test {
namespace {

// The running game's camera between the menu, where it turns around the store player with a
// drag, and the level, where the follow camera over the player takes over.
class MenuCameraTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        game = Get<GameModel>();
        camera = GameCamera::Instance();
        hud = GameUI::Get<HUD>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(GameCamera::RenderCamera(), nullptr);
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(game->StorePlayer(), nullptr);
        ASSERT_NE(game->StorePlayer()->View(), nullptr);
        scroll = game->StorePlayer()->View()->Owner()->GetScriptInChildren<ScrollCameraView>(true);
        ASSERT_NE(scroll, nullptr);
        ASSERT_NE(scroll->CameraParent(), nullptr);
    }

    Transform& Picture() const { return *GameCamera::RenderCamera()->GetTransform(); }
    glm::vec3 StorePlayerAt() const { return game->StorePlayer()->View()->transform()->Position(); }
    glm::vec3 PlayerAt() const { return game->Player()->View()->transform()->Position(); }
    float PivotYaw() const {
        const glm::vec3 forward = scroll->CameraParent()->Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
    // Whether the picture looks at `point` (within a degree).
    bool LooksAt(glm::vec3 point) const {
        const glm::vec3 forward = Picture().Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        return glm::dot(forward, glm::normalize(point - Picture().Position())) > std::cos(glm::radians(1.0f));
    }
    static float Flat(glm::vec3 v) { return std::hypot(v.x, v.z); }
    void PressPlay() {
        Tap(*hud->GetParts().PlayButton);
        Tick();
    }

    GameModel* game = nullptr;
    GameCamera* camera = nullptr;
    HUD* hud = nullptr;
    ScrollCameraView* scroll = nullptr;
};

TEST_F(MenuCameraTest, TheMenuCameraTurnsAroundTheStorePlayerWithADragAndTheFollowCameraTakesOverInPlay) {
    // The tutorial level skipped its menu: the follow camera shows the player.
    EXPECT_FALSE(camera->IsMenuShown());
    EXPECT_TRUE(camera->GetVirtualCamera()->Enabled());
    EXPECT_FALSE(scroll->MenuRig()->Enabled());

    // The next level's menu: the menu rig frames the store player from in front.
    game->NextLevel();
    Tick(30);
    ASSERT_TRUE(hud->IsOpened());
    ASSERT_TRUE(camera->IsMenuShown());
    EXPECT_FALSE(camera->GetVirtualCamera()->Enabled());
    const glm::vec3 store = StorePlayerAt();
    const glm::vec3 look = scroll->MenuRig()->LookAtTarget()->GetTransform().Position();
    EXPECT_NEAR(glm::distance(Picture().Position(), store + ScrollCameraView::MENU_OFFSET), 0.0f, 1e-3f);
    EXPECT_TRUE(LooksAt(look));
    EXPECT_FLOAT_EQ(GameCamera::RenderCamera()->FieldOfView, ScrollCameraView::MENU_FOV);

    // A drag across the menu's free middle turns the camera around the store player: same
    // height and distance, another side, still looking at it.
    const float yaw = PivotYaw();
    const glm::vec3 before = Picture().Position();
    Drag({170.0f, 480.0f}, {290.0f, 480.0f}, 12);
    Tick();
    // Half a degree per pixel once the pointer has moved far enough to be a drag.
    EXPECT_GT(PivotYaw() - yaw, 100.0f * ScrollCameraView::DEGREES_PER_PIXEL);
    EXPECT_LE(PivotYaw() - yaw, 120.0f * ScrollCameraView::DEGREES_PER_PIXEL + 1e-3f);
    EXPECT_GT(glm::distance(Picture().Position(), before), 1.0f);
    EXPECT_NEAR(Picture().Position().y, before.y, 1e-3f);
    EXPECT_NEAR(Flat(Picture().Position() - store), Flat(ScrollCameraView::MENU_OFFSET), 1e-3f);
    EXPECT_TRUE(LooksAt(look));
    EXPECT_TRUE(hud->IsOpened()) << "a drag is not a tap";

    // Play: the follow camera is over the player at once, and a drag steers instead of turning.
    PressPlay();
    ASSERT_FALSE(hud->IsOpened());
    EXPECT_FALSE(camera->IsMenuShown());
    EXPECT_FALSE(scroll->MenuRig()->Enabled());
    EXPECT_TRUE(camera->GetVirtualCamera()->Enabled());
    EXPECT_LT(glm::distance(Picture().Position(), PlayerAt() + GameCamera::FOLLOW_OFFSET), 0.5f);
    const float turned = PivotYaw();
    Drag({270.0f, 300.0f}, {370.0f, 300.0f}, 10);
    EXPECT_FLOAT_EQ(PivotYaw(), turned);
}

TEST_F(MenuCameraTest, TheMenuCameraComesBackAfterARestartAndKeepsItsTurn) {
    game->NextLevel();
    Tick(30);
    Drag({170.0f, 480.0f}, {230.0f, 480.0f}, 6);
    Tick();
    const float yaw = PivotYaw();
    PressPlay();
    ASSERT_FALSE(camera->IsMenuShown());

    game->RestartLevel();
    Tick(30);
    EXPECT_TRUE(hud->IsOpened());
    EXPECT_TRUE(camera->IsMenuShown());
    EXPECT_FLOAT_EQ(PivotYaw(), yaw);
    const glm::vec3 offset = scroll->CameraParent()->Rotation() * ScrollCameraView::MENU_OFFSET;
    EXPECT_NEAR(glm::distance(Picture().Position(), StorePlayerAt() + offset), 0.0f, 1e-3f);
}

} // namespace
} // namespace maskfire::test
