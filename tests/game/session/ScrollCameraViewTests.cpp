/*
 * Checks that a horizontal drag turns the camera's parent. Pointer events are played frame by
 * frame into a full-screen InputScroll, whose OnValueChanged event carries the movement in pixels
 * to the started ScrollCameraView, which turns the parent transform by half a degree per pixel.
 * Some tests raise that event directly to skip the pointer. The subscription is made in StartMe,
 * so a drag area has to exist before that call; without one the view still becomes active but does
 * not move.
 */
#include "game/session/ScrollCameraView.h"
#include "game/ui/widgets/InputScroll.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace maskfire::test {
namespace {

class ScrollCameraViewTest : public UiFixture {
protected:
    // The menu's drag area over the whole screen, known to the window manager.
    InputScroll& DragArea() {
        GameObject& panel = Element("Scroll", nullptr, {1080.0f, 1920.0f});
        panel.AddScript<UiImage>().Color = glm::vec4(0.0f);
        auto& scroll = panel.AddScript<InputScroll>();
        Manager();
        return scroll;
    }
    ScrollCameraView& View() {
        // The camera hangs off the parent with an offset of 2 up and 6 back, so turning the parent
        // swings it around the parent's origin. The view sits on a third object, which can be
        // destroyed without taking the parent along.
        GameObject& parent = GetScene().CreateObject("CameraParent");
        GameObject& camera = GetScene().CreateObject("Camera", &parent.GetTransform());
        camera.GetTransform().SetLocalPosition({0.0f, 2.0f, -6.0f});
        GameObject& holder = GetScene().CreateObject("StorePlayer");
        return holder.AddScript<ScrollCameraView>(&parent.GetTransform(), &camera.GetTransform(),
                                                  &holder.GetTransform());
    }
    static float YawDegrees(const Transform& transform) {
        // Measures where local +Z points in the ground plane: straight ahead gives 0 and +X gives
        // 90. It reads the local rotation, so a rotation further up the hierarchy would not show.
        const glm::vec3 forward = transform.LocalRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
};

TEST_F(ScrollCameraViewTest, ADragAcrossTurnsTheCameraHalfADegreePerPixelAboutItsUpAxis) {
    InputScroll& scroll = DragArea();
    ScrollCameraView& view = View();
    Transform& parent = *view.CameraParent();
    // A tilted parent turns about its own up axis, not the world's.
    parent.SetLocalRotation(glm::angleAxis(glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    const glm::vec3 upBefore = parent.LocalRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_FALSE(view.IsActive());
    view.StartMe();
    EXPECT_TRUE(view.IsActive());

    Frame([](Input& input) { input.PressPointer({400.0f, 900.0f}); });
    Frame([](Input& input) { input.MovePointer({440.0f, 900.0f}); });
    Frame([](Input& input) { input.MovePointer({460.0f, 700.0f}); }); // vertical movement: no tilt
    Frame([](Input& input) { input.ReleasePointer({460.0f, 700.0f}); });

    const glm::vec3 upAfter = parent.LocalRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
    EXPECT_NEAR(glm::length(upAfter - upBefore), 0.0f, 1e-4f);
    const glm::quat turn =
        glm::inverse(glm::angleAxis(glm::radians(20.0f), glm::vec3(1.0f, 0.0f, 0.0f))) * parent.LocalRotation();
    // The moves add up to 40 + 20 = 60 pixels across, which at 0.5 degrees each makes 30. Taking
    // off the 20 degree tilt first leaves just the turn made by the drag.
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 30.0f, 1e-2f) << "60 pixels across";

    // Dragging back the other way turns it back.
    scroll.OnValueChanged(glm::vec2(-60.0f, 0.0f));
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0))) *
                                        parent.LocalRotation())),
                0.0f, 1e-2f);
}

TEST_F(ScrollCameraViewTest, StartingTwiceListensOnceAndAGoneViewStopsListening) {
    InputScroll& scroll = DragArea();
    ScrollCameraView& view = View();
    view.StartMe();
    view.StartMe();
    EXPECT_EQ(scroll.OnValueChanged.Count(), 1u);
    scroll.OnValueChanged(glm::vec2(10.0f, 0.0f));
    // With two subscriptions the same 10 pixels would have turned it 10 degrees instead of 5.
    EXPECT_NEAR(std::abs(YawDegrees(*view.CameraParent())), 5.0f, 1e-3f);

    // The scroll lives on its own object and outlives the view, so a subscription left behind
    // would call into a dead script. `view` must not be used after this.
    GetScene().Destroy(view.Owner());
    Tick();
    EXPECT_EQ(scroll.OnValueChanged.Count(), 0u);
    scroll.OnValueChanged(glm::vec2(10.0f, 0.0f)); // must not reach the destroyed view
}

TEST_F(ScrollCameraViewTest, WithoutADragAreaTheViewStartsAndStaysPut) {
    Manager();
    ScrollCameraView& view = View();
    view.StartMe();
    EXPECT_TRUE(view.IsActive());
    EXPECT_NEAR(YawDegrees(*view.CameraParent()), 0.0f, 1e-4f);
}

} // namespace
} // namespace maskfire::test
