/*
 * Builds the showcase twice over: once with no renderer, to see that the panel's draw list is
 * refilled and not piled up, and once in a hidden offscreen window, to read real pixels back. The
 * second test projects known world points through the main camera and compares the colours found
 * there. It is skipped where the machine gives no window or GL context.
 */
#include "app/showcase/Showcase.h"
#include "platform/camera/Camera.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/window/Window.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace maskfire::test {
namespace {

class ShowcaseTest : public EngineFixture {
protected:
    Window _window; // outlives the engine, whose renderer draws into it
};

TEST_F(ShowcaseTest, RunsHeadlessWithoutDrawing) {
    BuildShowcase(GetEngine());
    Tick(120);
    EXPECT_EQ(GetEngine().GetSystem<RenderSystem>(), nullptr);
    EXPECT_FALSE(RenderRegistry::ScreenDrawList().Quads().empty()) << "the panel is laid out every frame";
    const size_t quads = RenderRegistry::ScreenDrawList().Quads().size();
    Tick(10);
    // Ten more frames must leave the same number of quads; a list that is not emptied each frame
    // would grow here.
    EXPECT_EQ(RenderRegistry::ScreenDrawList().Quads().size(), quads) << "no growth without a renderer";
}

TEST_F(ShowcaseTest, OffscreenFrameShowsTheSceneTheEffectsAndThePanel) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Window& window = _window;
    std::string error;
    WindowSettings settings;
    settings.Visible = false;
    if (!window.Open(settings, error)) {
        GTEST_SKIP() << "no offscreen window: " << error;
    }
    RenderSystem* renderer = AttachRenderSystem(GetEngine(), window, error);
    if (!renderer) {
        GTEST_SKIP() << "no offscreen GL context: " << error;
    }
    BuildShowcase(GetEngine());
    TempDir dir;
    const char* keep = std::getenv("MASKFIRE_SHOWCASE_PNG");
    const std::filesystem::path path = keep ? std::filesystem::path(keep) : dir.Path() / "showcase.png";
    // The request is served by the next drawn frame, so one more tick must follow it before the
    // result is asked for.
    Tick(39);
    renderer->RequestScreenshot(path);
    Tick();
    ASSERT_TRUE(renderer->LastScreenshotOk()) << renderer->LastScreenshotError();
    Image frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    ASSERT_EQ(frame.Width, 540);
    ASSERT_EQ(frame.Height, 960);

    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    // Turns a world point into the pixel that shows it; the points used below must project inside
    // the frame, as nothing here clamps them.
    const auto at = [&](glm::vec3 world) {
        const glm::vec3 p = camera->WorldToScreenPoint(world);
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    // The player's blue body where the camera puts it, an enemy's orange one, the grey floor.
    const glm::u8vec4 player = at({-1.2f, 1.5f, -3.5f});
    // The channels are compared with each other and not with fixed values, so shading may change
    // the brightness without failing the test.
    EXPECT_GT(player.b, player.r + 60);
    const glm::u8vec4 enemy = at({-3.2f, 1.5f, 4.6f});
    EXPECT_GT(enemy.r, enemy.b + 60);
    const glm::u8vec4 floor = at({0.0f, 0.0f, -7.0f});
    EXPECT_NEAR(floor.r, floor.b, 40);
    // The explosion glows brighter than the floor around it.
    const glm::u8vec4 blast = at({1.4f, 0.5f, -5.6f});
    EXPECT_GT(blast.r + blast.g, floor.r + floor.g + 80);
    // The top panel is dark and carries bright text.
    int bright = 0;
    // Pixel rows count from the bottom, so 900 to 949 of 960 lie near the top. The box holds 116
    // by 50, or 5800 pixels, of which more than 100 must be bright.
    for (int x = 84; x < 200; ++x) {
        for (int y = 900; y < 950; ++y) {
            bright += frame.At(x, y).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 100);
    EXPECT_LT(frame.At(300, 945).r, 60);
}

} // namespace
} // namespace maskfire::test
