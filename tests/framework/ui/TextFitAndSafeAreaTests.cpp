/*
 * Tests the components that adapt the interface to its content and its screen: a box fitted to its
 * text, a panel anchored to the safe area, the table of simulated devices, and a frame rate
 * readout. Text sizes come from a fake measurer, so the expected boxes can be worked out by hand.
 * The safe area tests set the screen size and area first, then tick the engine so that the
 * component applies them. Several tests look both before and after a tick, since part of the work
 * is put off until the frame runs.
 */
#include "framework/ui/Fps.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/SafeAreaData.h"
#include "framework/ui/TextAutoSize.h"
#include "platform/core/Log.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

class TextAutoSizeTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Known sizes: 123.2 x 41 unwrapped; wrapped to a width, the height grows.
        UiText::SetMeasurerForTests([this](std::string_view, const TextStyle&, float maxWidth) {
            // The limit is recorded so that tests can see which wrap width was asked for. It
            // starts at -1, so a recorded 0 proves that the measurer ran without a limit.
            lastMaxWidth = maxWidth;
            if (maxWidth > 0.0f && maxWidth < natural.x) {
                // Wrapping takes the full width and as many lines as needed: 500 x 41 limited to
                // 200 makes ceil(2.5) = 3 lines, so 200 x 123.
                return glm::vec2(maxWidth, natural.y * std::ceil(natural.x / maxWidth));
            }
            return natural;
        });
        background = &Element("Background", nullptr, {10.0f, 10.0f});
        label = &Element("Label", background, {0.0f, 0.0f});
        label->GetScript<RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}); // stretched, no margins
        text = &label->AddScript<UiText>();
        fit = &background->AddScript<TextAutoSize>();
    }
    // The label is stretched and the background is not, so the background's size delta is its
    // actual size.
    glm::vec2 Size() const { return background->GetScript<RectTransform>()->SizeDelta(); }

    glm::vec2 natural{123.2f, 41.0f};
    float lastMaxWidth = -1.0f;
    GameObject* background = nullptr;
    GameObject* label = nullptr;
    UiText* text = nullptr;
    TextAutoSize* fit = nullptr;
};

TEST_F(TextAutoSizeTest, FitsTheTextRoundedUpToEvenWithTheOffset) {
    fit->Setup(text, background->GetScript<RectTransform>(), {20.0f, 10.0f});
    fit->SetText("Hello");
    EXPECT_EQ(text->Value(), "Hello");
    // 123.2 + 20 = 143.2 goes up to the even 144, and 41 + 10 = 51 goes up to 52.
    EXPECT_FLOAT_EQ(Size().x, 144.0f);
    EXPECT_FLOAT_EQ(Size().y, 52.0f);
    EXPECT_FLOAT_EQ(lastMaxWidth, 0.0f);
}

TEST_F(TextAutoSizeTest, LimitsTable) {
    struct Case {
        glm::vec2 Min;
        glm::vec2 Max;
        glm::vec2 Text;
        glm::vec2 Expected;
    };
    for (const Case& test : {
             // A zero in a minimum or maximum means no limit on that axis. In the second row the
             // wrapped text is 200 x 123: the offset would make it 220 wide, which the maximum
             // cuts to 200, while the height of 133 goes up to 134. In the last row 40 + 10 = 50
             // is cut to 30.
             Case{{0, 0}, {200, 0}, {123.2f, 41}, {144, 52}}, // under the maximum
             Case{{0, 0}, {200, 0}, {500, 41}, {200, 134}},   // wrapped to 200, height free
             Case{{0, 0}, {0, 0}, {10, 10}, {30, 20}},        // a zero minimum enlarges nothing
             Case{{100, 80}, {0, 0}, {10, 10}, {100, 80}},    // minimums
             Case{{0, 0}, {0, 30}, {10, 40}, {30, 30}},       // a height-only maximum
         }) {
        natural = test.Text;
        fit->Setup(text, background->GetScript<RectTransform>(), {20.0f, 10.0f}, test.Min, test.Max);
        fit->UpdateSize();
        EXPECT_FLOAT_EQ(Size().x, test.Expected.x) << test.Text.x << "x" << test.Text.y;
        EXPECT_FLOAT_EQ(Size().y, test.Expected.y) << test.Text.x << "x" << test.Text.y;
        if (test.Max.x > 0.0f) {
            // The text is measured against the maximum itself; the offset is not taken off it
            // first.
            EXPECT_FLOAT_EQ(lastMaxWidth, test.Max.x);
        }
    }
}

TEST_F(TextAutoSizeTest, LabelInsideTheTargetAddsItsSideOffsets) {
    auto& labelRect = *label->GetScript<RectTransform>();
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The label keeps 12 free on the left and 8 on the right, so the target must be 20 wider than
    // the rounded text even though the offset is zero.
    labelRect.SetOffsetMin({12.0f, 0.0f});
    labelRect.SetOffsetMax({-8.0f, 0.0f});
    fit->Setup(text, background->GetScript<RectTransform>(), {0.0f, 0.0f});
    fit->UpdateSize();
    EXPECT_FLOAT_EQ(Size().x, 124.0f + 20.0f);
}

TEST_F(TextAutoSizeTest, RefitsOnceAfterTheUpdatePhaseWhenEnabled) {
    fit->Setup(text, background->GetScript<RectTransform>(), {20.0f, 10.0f});
    // Switching the component off and on only marks a refit as due. The box keeps the width of 10
    // from SetUp until the next tick does the work.
    fit->SetEnabled(false);
    fit->SetEnabled(true);
    EXPECT_TRUE(fit->RefitDue());
    EXPECT_FLOAT_EQ(Size().x, 10.0f);
    Tick(1);
    EXPECT_FALSE(fit->RefitDue());
    EXPECT_FLOAT_EQ(Size().x, 144.0f);
}

// The label of one button set to draw over a later sibling button that covers it.
TEST_F(TextAutoSizeTest, RenderQueueSetsTheLabelsDrawOrderWhenTheObjectStarts) {
    struct Case {
        int Queue;
        float X;
        std::string Top;
    };
    // The pairs stand 600 apart and are 200 wide, so they cannot affect each other. Queue 0 leaves
    // the cover on top, and queue 5 lifts the label over it.
    const std::vector<Case> cases{{0, -300.0f, "Cover0"}, {5, 300.0f, "Label5"}};
    std::vector<UiText*> labels;
    for (const Case& c : cases) {
        const std::string id = std::to_string(c.Queue);
        GameObject& button = Element("Button" + id, nullptr, {200.0f, 100.0f}, {c.X, 0.0f});
        button.AddScript<UiImage>();
        auto& buttonText = Element("Label" + id, &button, {200.0f, 100.0f}).AddScript<UiText>();
        buttonText.RaycastTarget = true; // so the hit test shows what is drawn on top
        auto& buttonFit = button.AddScript<TextAutoSize>();
        buttonFit.Setup(&buttonText, button.GetScript<RectTransform>(), {0.0f, 0.0f});
        buttonFit.SetRenderQueue(c.Queue);
        // Created after the button under the same parent and at the same place, so it draws over
        // the button by default.
        Element("Cover" + id, nullptr, {200.0f, 100.0f}, {c.X, 0.0f}).AddScript<UiImage>();
        labels.push_back(&buttonText);
    }
    // Setting the queue has no effect by itself: until the first tick both covers are still on
    // top.
    for (const Case& c : cases) {
        EXPECT_EQ(_ui->Raycast({540.0f + c.X, 960.0f})->Name(), "Cover" + std::to_string(c.Queue)) << "before start";
    }
    Tick(1);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(labels[i]->DrawOrder, cases[i].Queue);
        EXPECT_EQ(_ui->Raycast({540.0f + cases[i].X, 960.0f})->Name(), cases[i].Top) << cases[i].Queue;
    }
}

class SafeAreaTest : public UiFixture {};

TEST_F(SafeAreaTest, PanelFollowsTheChosenEdgesOfTheSafeArea) {
    Screen::SetSize(1080, 2244);
    Screen::SetSafeArea({{0.0f, 94.0f}, {1080.0f, 94.0f + 2072.0f}});
    GameObject& panel = Element("Panel");
    auto& area = panel.AddScript<SafeArea>();
    area.SetAxes(false, true);
    // The last two flags are the vertical edges. The area runs from 94 to 94 + 2072 = 2166 of 2244
    // pixels, and these fractions become the anchors, while x keeps the full 0 to 1.
    area.SetEdges(false, false, true, true);
    Tick(1);
    const auto& rect = *panel.GetScript<RectTransform>();
    EXPECT_FLOAT_EQ(rect.AnchorMin().x, 0.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 94.0f / 2244.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 2166.0f / 2244.0f);

    // A change of the device's safe area is picked up on the next frame.
    Screen::SetSafeArea({{0.0f, 0.0f}, {1080.0f, 2000.0f}});
    Tick(1);
    EXPECT_FLOAT_EQ(rect.AnchorMin().y, 0.0f);
    EXPECT_FLOAT_EQ(rect.AnchorMax().y, 2000.0f / 2244.0f);
}

TEST_F(SafeAreaTest, DefaultsSpanTheWholeScreenAndSidesFollowWhenAsked) {
    Screen::SetSize(2000, 1000);
    Screen::SetSafeArea({{100.0f, 50.0f}, {1900.0f, 1000.0f}});
    GameObject& full = Element("Full");
    full.AddScript<SafeArea>();
    GameObject& sides = Element("Sides");
    // The anchors are the area's edges divided by the screen size: 100 / 2000 and 1900 / 2000
    // across, 50 / 1000 at the bottom.
    sides.AddScript<SafeArea>().SetEdges(true, true, true, false);
    Tick(1);
    EXPECT_EQ(full.GetScript<RectTransform>()->AnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(full.GetScript<RectTransform>()->AnchorMax(), glm::vec2(1.0f));
    EXPECT_FLOAT_EQ(sides.GetScript<RectTransform>()->AnchorMin().x, 0.05f);
    EXPECT_FLOAT_EQ(sides.GetScript<RectTransform>()->AnchorMin().y, 0.05f);
    EXPECT_FLOAT_EQ(sides.GetScript<RectTransform>()->AnchorMax().x, 0.95f);
    EXPECT_FLOAT_EQ(sides.GetScript<RectTransform>()->AnchorMax().y, 1.0f);
}

TEST_F(SafeAreaTest, BottomOffsetLiftsOnlyTheBottomEdge) {
    GameObject& panel = Element("Panel");
    auto& rect = *panel.GetScript<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsetMin({15.0f, 5.0f});
    rect.SetOffsetMax({-20.0f, -30.0f});
    auto& area = panel.AddScript<SafeArea>();
    area.SetBottomOffset(40.0f);
    area.UpdateOffset();
    // The lower left offset is replaced as a whole, so the left margin of 15 becomes 0 while the
    // bottom goes from 5 to 40. The upper right offset stays as it was.
    EXPECT_EQ(rect.OffsetMin(), glm::vec2(0.0f, 40.0f));
    EXPECT_EQ(rect.OffsetMax(), glm::vec2(-20.0f, -30.0f));
}

TEST_F(SafeAreaTest, MissingRectangleIsReported) {
    LogCapture capture;
    // Made through the scene because Element would add a RectTransform. The capture has to exist
    // first, since the error is logged while the script is being added.
    GetScene().CreateObject("Bare").AddScript<SafeArea>();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot apply safe area - no RectTransform found on Bare"));
    Tick(1); // and nothing breaks
}

TEST_F(SafeAreaTest, SimulatedDeviceTables) {
    Screen::SetSize(1125, 2436);
    // The table holds fractions that are multiplied by the current screen size, so SetSize must
    // come before Get. Here the area starts about 102 pixels up and is about 2202 high.
    const Rect2D x = SafeAreaData::Get(DeviceType::iPhoneX);
    EXPECT_NEAR(x.Min.y, 0.04187192f * 2436.0f, 1e-3f);
    EXPECT_NEAR(x.Size().y, 0.9039409f * 2436.0f, 1e-2f);
    EXPECT_NEAR(x.Size().x, 1125.0f, 1e-3f);

    Screen::SetSize(2436, 1125); // landscape uses the second entry
    const Rect2D wide = SafeAreaData::Get(DeviceType::Pixel3XL_LSR);
    EXPECT_NEAR(wide.Min.x, 0.05777027f * 2436.0f, 1e-2f);

    // None: the device's own area, except on a 2244 pixel high screen.
    Screen::SetSize(1080, 1920);
    Screen::SetSafeArea({{1.0f, 2.0f}, {3.0f, 4.0f}});
    EXPECT_EQ(SafeAreaData::Get(DeviceType::None).Min, glm::vec2(1.0f, 2.0f));
    Screen::SetSize(1080, 2244);
    EXPECT_NEAR(SafeAreaData::Get(DeviceType::None).Min.y, 0.04187192f * 2244.0f, 1e-3f);

    // A value outside the table throws instead of falling back to the device's own area.
    EXPECT_THROW(SafeAreaData::Get(static_cast<DeviceType>(7)), std::out_of_range);
}

TEST_F(SafeAreaTest, FpsReadoutAveragesHalfSecondWindows) {
    GameObject& object = Element("Fps");
    auto& label = object.AddScript<UiText>();
    object.AddScript<Fps>().SetText(&label);
    // Thirty frames of 1/60 s make up the half second; the extra one carries the sum past it even
    // if rounding leaves it slightly short.
    Tick(31, 1.0f / 60.0f);
    EXPECT_EQ(label.Value(), "60.00 FPS");
    GetEngine().GetClock().SetTimeScale(0.0f);
    Tick(60); // paused frames add nothing and divide by nothing
    EXPECT_EQ(label.Value(), "60.00 FPS");
}

} // namespace
} // namespace maskfire::test
