/*
 * Places an image on a world-space canvas and checks that its screen geometry agrees with the main
 * camera. For one world position three answers are compared: the camera's own, the shared
 * projection's and the one from the bar's rectangle; the draw list then shows whether a quad came
 * out. Screen, the camera's screen size and the draw list are reached through static calls, so the
 * fixture sets or resets them around the engine's life. The last test needs no engine and asks
 * when an image's sprite counts as readable.
 */
#include "platform/camera/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/MainCameraProjection.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace maskfire::test {
namespace {

// A top-down main camera and a world-space canvas without a camera of its own, as the game's
// health bars use.
class WorldBarProjectionTest : public EngineFixture {
protected:
    void SetUp() override {
        Screen::Reset();
        // Fixes the pixel size the projection maps to, so the middle of the view is (270, 480).
        Camera::SetScreenSize({540.0f, 960.0f});
        _ui = &GetEngine().AddSystem(std::make_unique<UiSystem>());
        GameObject& eye = GetScene().CreateObject("Main Camera");
        _camera = &eye.AddScript<Camera>();
        eye.GetTransform().SetPosition({0.0f, 10.0f, -5.0f});
        eye.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        GameObject& canvasObject = GetScene().CreateObject("WorldSpaceCanvas");
        canvasObject.AddScript<RectTransform>();
        canvasObject.AddScript<Canvas>().RenderMode = CanvasRenderMode::WorldSpace;
        _bar = &GetScene().CreateObject("Bar", &canvasObject.GetTransform());
        _bar->AddScript<RectTransform>().SetSizeDelta({100.0f, 20.0f});
        _bar->AddScript<UiImage>();
    }
    void TearDown() override {
        // The engine goes first, and from here _ui, _camera and _bar dangle. The draw list and
        // Screen are static and would carry over into the next test.
        EngineFixture::TearDown();
        UiSystem::GetDrawList().Clear();
        Screen::Reset();
    }
    glm::vec2 BarCenter() const {
        // Takes the middle of the local rectangle and not its origin, so the result does not
        // depend on where the pivot lies.
        const RectGeometry geometry = _bar->GetScript<RectTransform>()->Geometry();
        const Rect2D local = geometry.LocalRect();
        return geometry.ToScreenPoint((local.Min + local.Max) * 0.5f);
    }

    UiSystem* _ui = nullptr;
    Camera* _camera = nullptr;
    GameObject* _bar = nullptr;
};

TEST_F(WorldBarProjectionTest, ABarSitsWhereTheMainCameraSeesItsObject) {
    for (const glm::vec3 world : {glm::vec3(0.0f), glm::vec3(2.0f, 0.0f, 3.0f), glm::vec3(-3.0f, 1.5f, -1.0f)}) {
        _bar->GetTransform().SetPosition(world);
        const glm::vec3 expected = _camera->WorldToScreenPoint(world);
        glm::vec2 projected;
        ASSERT_TRUE(MainCameraProjection::Instance().WorldToScreen(world, projected));
        EXPECT_NEAR(projected.x, expected.x, 1e-3f);
        EXPECT_NEAR(projected.y, expected.y, 1e-3f);
        const glm::vec2 center = BarCenter();
        EXPECT_NEAR(center.x, expected.x, 1e-2f) << world.x;
        EXPECT_NEAR(center.y, expected.y, 1e-2f) << world.x;
    }
    _bar->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // The camera looks straight at the origin, so it lands mid-screen: 540 / 2 = 270 and 960 / 2 =
    // 480.
    EXPECT_NEAR(BarCenter().x, 270.0f, 1e-2f);
    EXPECT_NEAR(BarCenter().y, 480.0f, 1e-2f);
    _ui->BuildDrawList();
    EXPECT_EQ(UiSystem::GetDrawList().Quads().size(), 1u);
}

TEST_F(WorldBarProjectionTest, BehindTheCameraOrWithoutOneTheBarIsNotShown) {
    // From the eye at (0, 10, -5) this point is offset by (0, 10, -15), while the view runs along
    // (0, -10, 5). The dot product is -100 - 75 = -175, hence behind.
    _bar->GetTransform().SetPosition({0.0f, 20.0f, -20.0f}); // behind the camera
    glm::vec2 projected;
    EXPECT_FALSE(MainCameraProjection::Instance().WorldToScreen(_bar->GetTransform().Position(), projected));
    EXPECT_FALSE(_bar->GetScript<RectTransform>()->Geometry().Visible);
    _ui->BuildDrawList();
    EXPECT_TRUE(UiSystem::GetDrawList().Quads().empty());

    _bar->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    // The origin was visible with the camera on, so only the disabled camera can make the
    // projection fail now.
    _camera->SetEnabled(false);
    EXPECT_FALSE(MainCameraProjection::Instance().WorldToScreen({0.0f, 0.0f, 0.0f}, projected));
    EXPECT_FALSE(_bar->GetScript<RectTransform>()->Geometry().Visible);
}

TEST(UiImageReadableTest, OnlyASpriteWithPixelsInMemoryIsReadable) {
    UiImage image;
    EXPECT_FALSE(image.IsReadable()) << "a plain colour has no pixels";
    // A sprite is set here but holds no pixels, so a check for a non-null sprite alone would not
    // pass.
    Texture2D empty;
    image.Sprite = &empty;
    EXPECT_FALSE(image.IsReadable());
    Texture2D drawn;
    drawn.Pixels = Image(4, 4);
    image.Sprite = &drawn;
    EXPECT_TRUE(image.IsReadable());
}

} // namespace
} // namespace maskfire::test
