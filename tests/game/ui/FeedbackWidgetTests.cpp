/*
 * Exercises the small feedback widgets of the game's interface: progress displays, floating
 * numbers, resource bubbles and drag scrolling. The progress tests build their widgets by hand on
 * bare elements, while the feedback tests also set up templates and a pool, so that whole
 * containers can be copied under the canvas. A test binds a model or calls Show, moves time on
 * with Tick or Step, then reads texts, fills, positions and pool counts. Several models live on
 * the test's own stack, so their widgets are unbound with Destroy before the test ends.
 */
#include "framework/localization/Localization.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "game/content/GameTemplates.h"
#include "game/model/numbers/GameParam.h"
#include "game/model/numbers/GameProgress.h"
#include "game/ui/widgets/CircleProgressUI.h"
#include "game/ui/widgets/InputScroll.h"
#include "game/ui/widgets/PopupValue.h"
#include "game/ui/widgets/PopupValueContainer.h"
#include "game/ui/widgets/ResourceBubbleUI.h"
#include "game/ui/widgets/ResourceBubblesContainer.h"
#include "game/ui/widgets/SliderProgressUI.h"
#include "game/ui/widgets/TextParamUI.h"
#include "game/ui/widgets/TextProgressUI.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/UiSlider.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace maskfire::test {
namespace {

// The interface fixture with the game's templates and a pool, as the game has them.
class FeedbackTest : public UiFixture {
protected:
    // Resources and the pool are static state shared by the whole process, so both are reset
    // before use. Templates are registered before the registry is initialised, and the pool comes
    // after them. The fixed seed makes whatever draws from Random repeat from run to run.
    void SetUp() override {
        UiFixture::SetUp();
        Resources::Reset();
        RegisterGameTemplates();
        TemplateRegistry::Init();
        Pool::Reset();
        Pool::Init(nullptr);
        Random::Seed(7);
    }
    // Undoes SetUp in reverse: the pool goes before the templates and resources, and the base
    // fixture goes last.
    void TearDown() override {
        Pool::Reset();
        TemplateRegistry::Reset();
        Resources::Reset();
        UiFixture::TearDown();
    }

    // The template is picked by its type alone, and the copy becomes a child of the fixture's
    // canvas.
    template <typename T>
    T& CopyUnderCanvas() {
        T* copy = TemplateRegistry::CopyTemplate<T>(&_canvas->GetTransform());
        EXPECT_NE(copy, nullptr);
        return *copy;
    }
    // Manually driven interface tweens step as the game's frame does.
    void Step(float seconds) {
        // The cast drops the fraction and the extra frame makes up for it, so at least the asked
        // time passes: 1.1 seconds at 0.25 a frame gives 4 + 1 = 5 frames. Even zero seconds steps
        // one frame.
        const int frames = static_cast<int>(seconds / FRAME) + 1;
        for (int i = 0; i < frames; ++i) {
            // Tweens move first, so the Tick of the same frame already works with their new
            // values.
            TweenService::Instance().ManualUpdate(FRAME, FRAME);
            Tick();
        }
    }
};

// A slider, a separate label and the widget that drives both, wired by hand. The widget sits on
// the slider's own object; nothing is bound yet, so each test chooses its own progress.
class ProgressWidgetTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        GameObject& sliderObject = Element("Slider");
        slider = &sliderObject.AddScript<UiSlider>();
        label = &Element("Label").AddScript<UiText>();
        widget = &sliderObject.AddScript<SliderProgressUI>();
        widget->Setup(slider, label);
    }
    // These point at scripts attached to the scene's elements; SetUp fills them again for each
    // test and the fixture does not delete them.
    UiSlider* slider = nullptr;
    UiText* label = nullptr;
    SliderProgressUI* widget = nullptr;
};

TEST_F(ProgressWidgetTest, SliderShowsTheFractionAndPercentAndFollowsTheProgress) {
    GameProgress progress(GameParamType::Timer, 0.0f, 4.0f, false);
    widget->SetProgress(&progress);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(label->Value(), "0%");
    EXPECT_EQ(widget->ParamType, GameParamType::Timer);

    // 1 of 4 is 0.25, or 25%. The test does not call Redraw, so the new value has to reach the
    // widget through the progress itself.
    progress.Change(1.0f, true);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    EXPECT_EQ(label->Value(), "25%");

    // A target of zero must read as an empty bar and 0%, not as the result of dividing 0 by 0.
    GameProgress empty(GameParamType::Timer, 0.0f, 0.0f, false);
    widget->SetProgress(&empty);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    EXPECT_EQ(label->Value(), "0%");
    // The first binding was released: its changes no longer reach the widget.
    progress.Change(1.0f, true);
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);

    // Destroy lets go of the progress on this stack. A Redraw after it has nothing bound, so the
    // label goes blank instead of showing 0%.
    widget->Destroy();
    widget->Redraw();
    EXPECT_EQ(label->Value(), "");
}

TEST_F(ProgressWidgetTest, NullBindingsAreLoggedAndChangeNothing) {
    GameProgress progress(GameParamType::Timer, 1.0f, 2.0f, false);
    widget->SetProgress(&progress);
    // Capturing starts after the valid binding, so the messages found below come from the refused
    // calls.
    LogCapture log;
    widget->SetProgress(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cannot set null progress"));
    // A null is turned down before the old binding is touched: the widget still holds the first
    // progress and its 1 of 2, shown as 50%.
    EXPECT_EQ(widget->GetProgress(), &progress);
    EXPECT_EQ(label->Value(), "50%");

    auto& text = Element("Param").AddScript<UiText>();
    auto& paramUI = text.Owner()->AddScript<TextParamUI>();
    paramUI.Setup(&text);
    // Written straight to the text, so that a redraw caused by the null param would overwrite it
    // and be noticed.
    text.SetValue("kept");
    paramUI.SetParam(nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Cannot set null game param"));
    EXPECT_EQ(text.Value(), "kept");
    widget->Destroy(); // before the progress on this stack goes
}

TEST_F(ProgressWidgetTest, TextProgressShowsBothValuesAndRedrawsOnTargetLevelAndLanguage) {
    auto& text = Element("Text").AddScript<UiText>();
    auto& widgetText = text.Owner()->AddScript<TextProgressUI>();
    widgetText.Setup(&text);
    // With no progress bound, the text falls back to zeros on both sides.
    widgetText.Redraw();
    EXPECT_EQ(text.Value(), "0 / 0");

    // Both values are shared with the progress, so the test can change them from outside and
    // choose which event, if any, goes out.
    auto current = std::make_shared<BigNumber>(3.0f);
    auto target = std::make_shared<GameParam>(GameParamType::PlayerLevel, 10.0f);
    GameProgress progress(current, target);
    widgetText.SetProgress(&progress);
    EXPECT_EQ(text.Value(), "3 / 10");

    current->Init(7.0f); // no update event: only a level change or a language change redraws
    // The level change leaves the target at 10, but its event makes the widget read the current
    // value again and pick up the silent 7.
    target->SetLevel(2);
    EXPECT_EQ(text.Value(), "7 / 10");
    current->Init(8.0f);
    Localization::LanguageChangedEvent()();
    EXPECT_EQ(text.Value(), "8 / 10");

    // The language event is static and outlives the widget, so Destroy has to drop that handler
    // too. The text stays at 8 although the value is now 9.
    widgetText.Destroy();
    current->Init(9.0f);
    Localization::LanguageChangedEvent()();
    EXPECT_EQ(text.Value(), "8 / 10");
}

TEST_F(ProgressWidgetTest, CircleFillsAndTextParamShowsTheWholeValue) {
    auto& fill = Element("Fill").AddScript<UiImage>();
    auto& circle = fill.Owner()->AddScript<CircleProgressUI>();
    circle.Setup(&fill);
    GameProgress progress(GameParamType::Timer, 3.0f, 4.0f, false);
    circle.SetProgress(&progress);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.75f);
    // The progress lives on this stack: the widget lets it go before it does.
    circle.Destroy();
    // 1 of 4 would draw 0.25, so an unchanged 0.75 shows that the circle no longer listens.
    progress.SetValue(1.0f, true);
    EXPECT_FLOAT_EQ(fill.FillAmount(), 0.75f);

    auto& text = Element("Param").AddScript<UiText>();
    auto& paramUI = text.Owner()->AddScript<TextParamUI>();
    paramUI.Setup(&text);
    GameParam soft(GameParamType::Soft, 12.0f);
    paramUI.SetParam(&soft);
    EXPECT_EQ(text.Value(), "12");
    EXPECT_EQ(paramUI.ParamType, GameParamType::Soft);
    // 12 + 30.5 is 42.5, exactly on the half; rounding halves up would give 43.
    soft.Change(30.5f); // whole value, half to even
    EXPECT_EQ(text.Value(), "42");
    paramUI.Destroy();
    // The value is now 43.5, which would be drawn as 44 if the widget were still bound.
    soft.Change(1.0f);
    EXPECT_EQ(text.Value(), "42");
}

TEST_F(FeedbackTest, PopupNumbersTakeTheirKindsLookAndGoBackToThePool) {
    auto& container = CopyUnderCanvas<PopupValueContainer>();
    container.Init();
    // Init fills the pool up front; this full count is the baseline for the checks at the end.
    ASSERT_EQ(Pool::GetPoolCount<PopupValue>(), static_cast<size_t>(PopupValueContainer::POOLED_POPUPS));

    PopupValue* popup = Pool::Pop<PopupValue>(container.transform(), true);
    ASSERT_NE(popup, nullptr);
    // Works on a copy of the popup's setup and hands it back. Without the random spread and with a
    // start scale of 1, the scales below are exact, and the short time lets the popup finish
    // within the test.
    PopupValue::Setup setup = popup->GetSetup();
    setup.RandomizeScale = 0.0f;
    setup.StartScale = glm::vec3(1.0f);
    setup.Time = 0.5f;
    popup->SetSetup(setup);

    popup->Show(PopupValueType::Damage, {0.0f, 0.0f}, 7.0);
    EXPECT_EQ(popup->Text()->Value(), "-7");
    EXPECT_EQ(popup->Text()->Color, glm::vec4(1.0f));
    EXPECT_FLOAT_EQ(popup->transform()->LocalScale().x, 1.0f);
    // The height is exact, but x is shifted at random, so only its bounds from -75 to 74 are
    // checked.
    const glm::vec2 placed = popup->GetRectTransform()->AnchoredPosition();
    EXPECT_FLOAT_EQ(placed.y, 200.0f);
    EXPECT_GE(placed.x, -75.0f);
    EXPECT_LE(placed.x, 74.0f);

    // Showing the same popup again replaces sign, colour and scale together. With a start scale of
    // 1, the 1.1 is the enlargement given to heals.
    popup->Show(PopupValueType::Heal, {0.0f, 0.0f}, 7.0);
    EXPECT_EQ(popup->Text()->Value(), "+7");
    EXPECT_EQ(popup->Text()->Color, setup.HealColor);
    EXPECT_FLOAT_EQ(popup->transform()->LocalScale().x, 1.1f);

    popup->Show(PopupValueType::BlockDamage, {0.0f, 0.0f}, 12.5);
    EXPECT_EQ(popup->Text()->Value(), "-12.5");
    const glm::vec4 grey = popup->Text()->Color;
    EXPECT_LT(grey.r, 1.0f);

    // A float hit widened to double reads as a designer wrote it.
    popup->Show(PopupValueType::Damage, {0.0f, 0.0f}, static_cast<double>(15.6f));
    EXPECT_EQ(popup->Text()->Value(), "-15.6");
    // The float 0.1 times three is about 0.3000000045 as a double; the digits past the float's
    // precision must not reach the text.
    popup->Show(PopupValueType::Heal, {0.0f, 0.0f}, static_cast<double>(0.1f) * 3.0);
    EXPECT_EQ(popup->Text()->Value(), "+0.3");
    // Puts a known text and the grey back, so the Soft popup below has something definite to leave
    // alone.
    popup->Show(PopupValueType::BlockDamage, {0.0f, 0.0f}, 12.5);

    // A Soft popup keeps what the element showed last.
    popup->Show(PopupValueType::Soft, {0.0f, 0.0f}, 99.0);
    EXPECT_EQ(popup->Text()->Value(), "-12.5");
    EXPECT_EQ(popup->Text()->Color, grey);

    // Many calls to Show but a single Pop: showing again reuses the popup and takes no more from
    // the pool.
    EXPECT_EQ(Pool::GetPoolCount<PopupValue>(), static_cast<size_t>(PopupValueContainer::POOLED_POPUPS - 1));
    // Forty frames outlast the half second set above, after which the popup hides and returns to
    // the pool by itself.
    Tick(40);
    EXPECT_EQ(Pool::GetPoolCount<PopupValue>(), static_cast<size_t>(PopupValueContainer::POOLED_POPUPS));
    EXPECT_FALSE(popup->Owner()->ActiveSelf());
}

TEST_F(FeedbackTest, QuickNumbersOfOneUnitStackUpwardThenAddUpWhileOthersStartAtTheBottom) {
    // The container is given world positions, so it needs a camera to place numbers on the canvas.
    GameObject& eye = GetScene().CreateObject("Camera");
    eye.AddScript<Camera>();
    eye.GetTransform().SetPosition({0.0f, 0.0f, -10.0f}); // looking at the units, down +z
    auto& container = CopyUnderCanvas<PopupValueContainer>();
    container.Init();
    // Only the addresses matter: they stand for two units. The equal values show that a stack is
    // keyed by the pointer and not by what it points to.
    const int first = 0;
    const int second = 0;
    const auto show = [&](const void* unit, PopupValueType type = PopupValueType::Damage) {
        PopupValue* popup = container.Show(type, glm::vec3(0.0f), 20.0, unit);
        EXPECT_NE(popup, nullptr);
        return popup;
    };
    // A null popup is reported by show without ending the test, so it counts as height 0 here
    // instead of being followed.
    const auto height = [](PopupValue* popup) {
        return popup ? popup->GetRectTransform()->AnchoredPosition().y : 0.0f;
    };
    constexpr float STEP = PopupValueContainer::STACK_STEP;
    // The steps below are written for exactly four rows; another row count stops the build here
    // instead of failing in a puzzling way.
    static_assert(PopupValueContainer::STACK_ROWS == 4);

    PopupValue* bottom = show(&first);
    const float base = height(bottom);
    // Six frames are shorter than a number's life, so the first one still holds the bottom row.
    Tick(6);
    EXPECT_FLOAT_EQ(height(show(&first)), base + STEP);
    EXPECT_FLOAT_EQ(height(show(&second)), base); // another unit on the same spot has its own stack
    EXPECT_FLOAT_EQ(height(show(&first)), base + 2.0f * STEP);
    PopupValue* top = show(&first);
    EXPECT_FLOAT_EQ(height(top), base + 3.0f * STEP);
    // The rows are full: the next damage adds to the newest number, where it stands.
    EXPECT_EQ(show(&first), top);
    EXPECT_EQ(top->Text()->Value(), "-40");
    EXPECT_FLOAT_EQ(height(top), base + 3.0f * STEP);
    // A heal is never added to damage: it takes the oldest row.
    PopupValue* heal = show(&first, PopupValueType::Heal);
    EXPECT_EQ(heal->Text()->Value(), "+20");
    EXPECT_FLOAT_EQ(height(heal), base);
    EXPECT_FLOAT_EQ(height(show(nullptr)), base); // numbers about no unit are not stacked

    // Once the unit's numbers are down, the next starts at the bottom again.
    Tick(static_cast<int>(bottom->GetSetup().Time / FRAME) + 2);
    EXPECT_FALSE(top->IsShowing());
    PopupValue* again = show(&first);
    EXPECT_FLOAT_EQ(height(again), base);
    // The text is back to a single hit of 20: neither the earlier sum of 40 nor the heal carries
    // over.
    EXPECT_EQ(again->Text()->Value(), "-20");
}

TEST_F(FeedbackTest, BubbleCountsFollowConversionAndMaximum) {
    auto& container = CopyUnderCanvas<ResourceBubblesContainer>();
    container.Init();
    GameObject& target = Element("Counter", nullptr, {80.0f, 80.0f}, {300.0f, 800.0f});
    container.SetTarget(BubbleTypes::Soft, target.GetScript<RectTransform>());

    container.Show(BubbleTypes::Soft, 1000.0, {540.0f, 960.0f});
    // An amount of 1000 becomes ten bubbles, not one for each unit. They leave one after another,
    // 0.02 seconds apart, so the tenth waits 0.18 seconds.
    ASSERT_EQ(container.Bubbles().size(), 10u);
    for (size_t i = 0; i < container.Bubbles().size(); ++i) {
        EXPECT_NEAR(container.Bubbles()[i]->FirstPhaseDelay(), 0.02f * static_cast<float>(i), 1e-6f);
    }
    EXPECT_EQ(Pool::GetPoolCount<ResourceBubbleUI>(),
              static_cast<size_t>(ResourceBubblesContainer::POOLED_BUBBLES - 10));

    // Two seconds cover the longest delay and the whole flight; each bubble then leaves the
    // container's list and goes back to the pool.
    Step(2.0f);
    EXPECT_TRUE(container.Bubbles().empty());
    EXPECT_EQ(Pool::GetPoolCount<ResourceBubbleUI>(), static_cast<size_t>(ResourceBubblesContainer::POOLED_BUBBLES));

    // A fraction still gives one bubble. Zero and negative amounts add none, and the count stays
    // at 1 because no time passes for the first to land.
    container.Show(BubbleTypes::Soft, 0.5, {540.0f, 960.0f});
    EXPECT_EQ(container.Bubbles().size(), 1u);
    container.Show(BubbleTypes::Soft, 0.0, {540.0f, 960.0f});
    container.Show(BubbleTypes::Soft, -5.0, {540.0f, 960.0f});
    EXPECT_EQ(container.Bubbles().size(), 1u);
}

TEST_F(FeedbackTest, BubbleFliesOutThenToItsTarget) {
    auto& container = CopyUnderCanvas<ResourceBubblesContainer>();
    container.Init();
    GameObject& target = Element("Counter", nullptr, {80.0f, 80.0f}, {300.0f, 800.0f});
    container.SetTarget(BubbleTypes::Soft, target.GetScript<RectTransform>());
    container.Show(BubbleTypes::Soft, 1.0, {540.0f, 960.0f});
    ASSERT_EQ(container.Bubbles().size(), 1u);
    ResourceBubbleUI* bubble = container.Bubbles()[0];
    EXPECT_FALSE(bubble->Owner()->ActiveSelf()); // hidden until its first step
    const glm::vec2 middle = bubble->MiddlePos();
    // The middle point is held to a radius, not to an exact place; the small margin allows for
    // float rounding.
    EXPECT_LE(glm::length(middle), static_cast<float>(container.GetTimings().Range) + 1e-3f);

    // A lone bubble has index 0 and so no delay: 0.22 seconds is enough to end its first phase,
    // and another 0.5 brings it to the target.
    Step(0.22f);
    EXPECT_TRUE(bubble->Owner()->ActiveSelf());
    EXPECT_EQ(bubble->CurrentPhase(), ResourceBubbleUI::Phase::Second);
    Step(0.5f);
    EXPECT_TRUE(container.Bubbles().empty());
    // The pointer can still be read after the bubble has left the list, because it went back to
    // the pool and was not deleted.
    EXPECT_EQ(bubble->GetRectTransform()->AnchoredPosition(), glm::vec2(300.0f, 800.0f));
}

TEST_F(FeedbackTest, ABubbleTypeWithoutSetupShowsNothing) {
    GameObject& layer = Element("Bubbles", nullptr, {1080.0f, 1920.0f});
    layer.AddScript<CanvasGroup>();
    // Added by hand and not copied from the template, so no bubble type has a setup.
    auto& container = layer.AddScript<ResourceBubblesContainer>();
    container.Init();
    // Hidden beforehand, so the last check can tell whether Show switched the layer on before
    // finding no setup.
    layer.SetActive(false);
    container.Show(BubbleTypes::Soft, 5.0, {540.0f, 960.0f});
    EXPECT_TRUE(container.Bubbles().empty());
    EXPECT_FALSE(layer.ActiveSelf());
}

TEST_F(FeedbackTest, InputScrollReportsTheDragMovement) {
    GameObject& panel = Element("Scroll", nullptr, {1080.0f, 1920.0f});
    // Fully transparent, yet the image still gives the pointer something to hit.
    panel.AddScript<UiImage>().Color = glm::vec4(0.0f);
    auto& scroll = panel.AddScript<InputScroll>();
    glm::vec2 total{0.0f};
    int calls = 0;
    scroll.OnValueChanged.Subscribe(this, [&](glm::vec2 delta) {
        total += delta;
        ++calls;
    });
    // Each pointer event gets its own frame. The moves add up to 560 - 500 = 60 across and 870 -
    // 900 = -30 down, and the release at the last point adds nothing. How many calls deliver the
    // sum is left open.
    Frame([](Input& input) { input.PressPointer({500.0f, 900.0f}); });
    Frame([](Input& input) { input.MovePointer({540.0f, 900.0f}); });
    Frame([](Input& input) { input.MovePointer({560.0f, 870.0f}); });
    Frame([](Input& input) { input.ReleasePointer({560.0f, 870.0f}); });
    EXPECT_GT(calls, 0);
    EXPECT_NEAR(total.x, 60.0f, 1e-3f);
    EXPECT_NEAR(total.y, -30.0f, 1e-3f);
}

} // namespace
} // namespace maskfire::test
