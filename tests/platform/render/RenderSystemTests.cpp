/*
 * Draws small scenes into a hidden window and reads the pixels back. A test places objects, lets
 * Frame() tick the engine and copy the image, then looks up the pixel where the camera projects a
 * world point, so projection and drawing are checked against each other. Other tests read the
 * renderer's draw counts, fill the shared 2D list or decode a written screenshot. Changes to the
 * scene show up only in the next Frame(), so requests and swaps come before it.
 */
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "tests/platform/render/OffscreenFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace maskfire::test {
namespace {

const glm::vec4 RED{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 WHITE{1.0f};

class RenderSystemTest : public OffscreenFixture {
protected:
    // Glowing material shows its colour unshaded, which lets tests compare pixels exactly. The
    // position is set after parenting and is a world position.
    MeshRenderer& AddBox(glm::vec3 position, glm::vec4 color, Transform* parent = nullptr) {
        GameObject& object = GetScene().CreateObject("Box", parent);
        object.GetTransform().SetPosition(position);
        return object.AddScript<MeshRenderer>(Primitives::Box(), Material::Glowing(color));
    }
    // Drops the depth and keeps the pixel position, with y counted from the bottom as in the
    // images read back.
    glm::vec2 ScreenOf(glm::vec3 world) const { return glm::vec2(_camera->WorldToScreenPoint(world)); }
};

TEST_F(RenderSystemTest, ObjectAppearsWhereTheCameraProjectsIt) {
    AddBox({2.0f, 0.0f, 3.0f}, RED);
    AddBox({-2.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    const Image frame = Frame();
    ASSERT_EQ(frame.Width, WIDTH);
    // The camera looks down from y = 10 and sees the box's top face, half a unit above its centre,
    // hence y = 0.5 in the projected point.
    const glm::vec2 red = ScreenOf({2.0f, 0.5f, 3.0f});
    const glm::vec2 blue = ScreenOf({-2.0f, 0.5f, -3.0f});
    // Top-down: +X is to the right, +Z is up the screen.
    EXPECT_GT(red.x, WIDTH / 2.0f);
    EXPECT_GT(red.y, HEIGHT / 2.0f);
    EXPECT_EQ(PixelAt(frame, red), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(frame, blue), glm::u8vec4(0, 0, 255, 255));
    // Nothing stands at the origin, so the camera's black clear colour must show there.
    EXPECT_EQ(PixelAt(frame, ScreenOf({0.0f, 0.0f, 0.0f})), glm::u8vec4(0, 0, 0, 255));
}

TEST_F(RenderSystemTest, InactiveObjectsAndTheirChildrenAreNotDrawn) {
    GameObject& parent = GetScene().CreateObject("Parent");
    MeshRenderer& child = AddBox({0.0f, 0.0f, 0.0f}, RED, &parent.GetTransform());
    MeshRenderer& own = AddBox({2.0f, 0.0f, 0.0f}, WHITE);
    const glm::vec2 childPixel = ScreenOf({0.0f, 0.5f, 0.0f});
    const glm::vec2 ownPixel = ScreenOf({2.0f, 0.5f, 0.0f});

    // Two ways to be inactive: the child through its parent, the other box by its own flag.
    parent.SetActive(false);
    own.Owner()->SetActive(false);
    Image frame = Frame();
    EXPECT_EQ(PixelAt(frame, childPixel), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(PixelAt(frame, ownPixel), glm::u8vec4(0, 0, 0, 255));

    parent.SetActive(true);
    own.SetEnabled(false); // a disabled renderer on an active object is not drawn either
    own.Owner()->SetActive(true);
    frame = Frame();
    EXPECT_EQ(PixelAt(frame, childPixel), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(frame, ownPixel), glm::u8vec4(0, 0, 0, 255));
    (void)child;
}

TEST_F(RenderSystemTest, SwappedMaterialArrayShowsAndRestores) {
    MeshRenderer& box = AddBox({0.0f, 0.0f, 0.0f}, RED);
    const glm::vec2 pixel = ScreenOf({0.0f, 0.5f, 0.0f});
    const Material blink = Material::Glowing(WHITE);
    // The span covers just the one local material, matching the box's single slot.
    box.SwapMaterials(std::span(&blink, 1));
    EXPECT_TRUE(box.MaterialsSwapped());
    // The swap has to last through a whole tick and draw, not just be recorded in the renderer's
    // flag.
    EXPECT_EQ(PixelAt(Frame(), pixel), glm::u8vec4(255, 255, 255, 255));
    box.RestoreMaterials();
    EXPECT_FALSE(box.MaterialsSwapped());
    EXPECT_EQ(PixelAt(Frame(), pixel), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(RenderSystemTest, MergedGeometryDrawsEachSlotWithItsMaterial) {
    // Two material slots. The last argument of Add picks the slot, so the left box lands in
    // sub-mesh 0 and the right one in sub-mesh 1 of a single mesh.
    MeshMerger merger(2);
    merger.Add(Primitives::MakeBox(glm::vec3(1.0f)), glm::translate(glm::mat4(1.0f), {-2.0f, 0.0f, 0.0f}), 0);
    merger.Add(Primitives::MakeBox(glm::vec3(1.0f)), glm::translate(glm::mat4(1.0f), {2.0f, 0.0f, 0.0f}), 1);
    auto mesh = std::make_shared<Mesh>(merger.Build());
    ASSERT_EQ(mesh->SubMeshCount(), 2u);
    GameObject& level = GetScene().CreateObject("Level");
    MeshRenderer& renderer = level.AddScript<MeshRenderer>();
    renderer.SetMesh(mesh);
    const Material materials[] = {Material::Glowing(RED), Material::Glowing({0.0f, 1.0f, 0.0f, 1.0f})};
    renderer.SetSharedMaterials(materials);
    const Image frame = Frame();
    EXPECT_EQ(PixelAt(frame, ScreenOf({-2.0f, 0.5f, 0.0f})), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(frame, ScreenOf({2.0f, 0.5f, 0.0f})), glm::u8vec4(0, 255, 0, 255));
    // One draw call for each sub-mesh, although both belong to one renderer.
    EXPECT_EQ(_renderer->Stats().DrawCalls, 2);
}

TEST_F(RenderSystemTest, ObjectsOutsideTheViewAreCulled) {
    AddBox({0.0f, 0.0f, 0.0f}, RED);
    // The camera sits at y = 10 looking down, so a box at y = 20 is behind it.
    AddBox({0.0f, 20.0f, 0.0f}, RED); // above the camera
    AddBox({60.0f, 0.0f, 0.0f}, RED); // far to the side
    Frame();
    EXPECT_EQ(_renderer->Stats().MeshesDrawn, 1);
    EXPECT_EQ(_renderer->Stats().MeshesCulled, 2);
}

TEST_F(RenderSystemTest, LitSurfaceKeepsItsHueAndTransparentOneBlends) {
    GameObject& object = GetScene().CreateObject("Ball");
    object.AddScript<MeshRenderer>(Primitives::Sphere(), Material::Lit({0.1f, 0.8f, 0.2f, 1.0f}));
    MeshRenderer& glass = AddBox({2.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.5f});
    EXPECT_TRUE(glass.GetMaterial().Transparent);
    const Image frame = Frame();
    const glm::u8vec4 ball = PixelAt(frame, ScreenOf({0.0f, 0.5f, 0.0f}));
    // Lighting changes the brightness, so the test compares channels with a wide margin instead of
    // expecting an exact colour.
    EXPECT_GT(ball.g, ball.r + 60);
    EXPECT_GT(ball.g, ball.b + 60);
    const glm::u8vec4 half = PixelAt(frame, ScreenOf({2.0f, 0.5f, 0.0f}));
    // White at alpha 0.5 over the black background gives 0.5 * 255 = 127.5; the tolerance covers
    // rounding.
    EXPECT_NEAR(half.r, 128, 2);
}

TEST_F(RenderSystemTest, BlobShadowDarkensTheGroundUnderACharacter) {
    GameObject& floor = GetScene().CreateObject("Floor");
    floor.GetTransform().SetLocalScale({20.0f, 1.0f, 20.0f});
    floor.AddScript<MeshRenderer>(Primitives::Plane(), Material::Glowing(WHITE));
    GameObject& unit = GetScene().CreateObject("Unit");
    // The unit has no mesh of its own, so anything darker than white on the floor below it comes
    // from the shadow.
    unit.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    unit.AddScript<BlobShadow>(1.0f, 0.5f);
    const Image frame = Frame();
    // Projected at y = 0, the floor's height, because the shadow is looked for on the ground and
    // not at the unit.
    const glm::u8vec4 under = PixelAt(frame, ScreenOf({3.0f, 0.0f, 0.0f}));
    const glm::u8vec4 away = PixelAt(frame, ScreenOf({-3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(away, glm::u8vec4(255, 255, 255, 255));
    EXPECT_LT(under.r, 160);
}

TEST_F(RenderSystemTest, InterfaceQuadsDrawOnTopInsideTheirClip) {
    AddBox({0.0f, 0.0f, 0.0f}, RED);
    DrawList2D& list = RenderRegistry::ScreenDrawList();
    list.AddRect({{10.0f, 10.0f}, {60.0f, 60.0f}}, {0.0f, 1.0f, 0.0f, 1.0f});
    Quad2D clipped;
    // The quad spans x 80 to 110 but its clip ends at 95, so x = 85 is drawn and x = 105 is cut.
    // It covers the middle of the 180 by 320 frame, where the red box is, so it also has to win
    // over the scene.
    const Rect2D rect{{80.0f, 150.0f}, {110.0f, 170.0f}};
    clipped.Corners[0] = rect.Min;
    clipped.Corners[1] = {rect.Max.x, rect.Min.y};
    clipped.Corners[2] = rect.Max;
    clipped.Corners[3] = {rect.Min.x, rect.Max.y};
    clipped.Color = {0.0f, 0.0f, 1.0f, 1.0f};
    clipped.Clipped = true;
    clipped.Clip = {{80.0f, 150.0f}, {95.0f, 170.0f}};
    list.Add(clipped);
    const Image frame = Frame();
    EXPECT_EQ(frame.At(30, 30), glm::u8vec4(0, 255, 0, 255));
    EXPECT_EQ(frame.At(85, 160), glm::u8vec4(0, 0, 255, 255));
    EXPECT_NE(frame.At(105, 160), glm::u8vec4(0, 0, 255, 255)); // cut by the clip
    EXPECT_TRUE(list.Quads().empty()) << "the renderer clears the frame's list";
}

TEST_F(RenderSystemTest, ScreenshotIsWrittenAfterTheFrameIsDrawn) {
    AddBox({0.0f, 0.0f, 3.0f}, RED);
    TempDir dir;
    const auto path = dir.Path() / "shot.png";
    // Only a request: the file is written while the next frame is drawn, and the outcome is read
    // from LastScreenshotOk() after that.
    _renderer->RequestScreenshot(path);
    Frame();
    ASSERT_TRUE(_renderer->LastScreenshotOk()) << _renderer->LastScreenshotError();
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes the decoder return RGBA whatever the file stores, which the stride of 4
    // bytes below relies on.
    stbi_uc* png = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(width, WIDTH);
    EXPECT_EQ(height, HEIGHT);
    // PNG rows run from the top: the red box up the screen is near the file's first rows.
    const glm::vec2 box = ScreenOf({0.0f, 0.5f, 3.0f});
    // Screen y runs up and file rows run down, so y is flipped: with a height of 320, y = 200
    // becomes row 119.
    const auto row = static_cast<size_t>(HEIGHT - 1 - static_cast<int>(box.y));
    const stbi_uc* pixel = png + (row * WIDTH + static_cast<size_t>(box.x)) * 4;
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);
    stbi_image_free(png);

    // The folders in this path do not exist, so the write must fail, and the error has to name the
    // path.
    _renderer->RequestScreenshot(dir.Path() / "missing" / "dir" / "shot.png");
    Frame();
    EXPECT_FALSE(_renderer->LastScreenshotOk());
    EXPECT_NE(_renderer->LastScreenshotError().find("missing"), std::string::npos);
}

TEST_F(RenderSystemTest, OffscreenRunsDrawWithoutMultisamplingUnlessAsked) {
    std::string error;
    // The fixture sets Samples to 0 on its own renderer, so the default can only be seen on a
    // newly created one.
    std::unique_ptr<RenderSystem> fresh = RenderSystem::Create(_window, error);
    ASSERT_NE(fresh, nullptr) << error;
    EXPECT_EQ(fresh->Samples, 0);
    fresh.reset();
    // Creating the second renderer on the same window can leave another GL context current; the
    // fixture's own has to be current again before the frames below.
    _renderer->Context().MakeCurrent();
    // Asked for, it is used: the slanted edges of a flat box get blended shades.
    GameObject& box = *AddBox({0.0f, 0.0f, 0.0f}, WHITE).Owner();
    box.GetTransform().SetLocalScale({3.0f, 1.0f, 3.0f});
    box.GetTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    // Counts the different RGB values in an image, packed into 24 bits with alpha left out.
    // Blended edge pixels add values between the box's white and the black background.
    const auto shades = [](const Image& image) {
        std::set<uint32_t> seen;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const glm::u8vec4 pixel = image.At(x, y);
                seen.insert(static_cast<uint32_t>(pixel.r) << 16 | static_cast<uint32_t>(pixel.g) << 8 | pixel.b);
            }
        }
        return seen.size();
    };
    const size_t plain = shades(Frame());
    _renderer->Samples = 4;
    EXPECT_GT(shades(Frame()), plain);
}

} // namespace
} // namespace maskfire::test
