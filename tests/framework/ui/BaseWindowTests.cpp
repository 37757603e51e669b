/*
 * Checks the life of a window: opening, closing, its place in the stack of opened windows, and the
 * order in which its events arrive. The usual sequence is to build the windows, call Manager(),
 * then GameUI::Init(), and only then Open; one test leaves Init out on purpose. Windows built with
 * false finish inside the call, while those built with true run a scale animation on their inner
 * frame and need ticks to get there. Order matters as much as content, so most tests compare the
 * whole list of recorded lines.
 */
#include "framework/ui/CloseWindowButton.h"
#include "framework/ui/WindowBack.h"
#include "platform/core/Log.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// Records the hooks and events of one window.
struct WindowLog {
    std::vector<std::string> Lines;
    // Subscribes with this as the key and captures it in the lambdas, so the log must not be moved
    // or destroyed while the window can still raise events. The name is copied into each lambda.
    void Watch(BaseWindow& window, const std::string& name) {
        window.Opened.Subscribe(this, [this, name] { Lines.push_back(name + " opened"); });
        window.Closed.Subscribe(this, [this, name] { Lines.push_back(name + " closed"); });
        // The argument is the other window, the one that opened on top, while name is the window
        // being covered.
        window.AboveWindowOpened.Subscribe(
            this, [this, name](BaseWindow* w) { Lines.push_back(name + " covered by " + w->Owner()->Name()); });
        window.AboveWindowClosed.Subscribe(
            this, [this, name](BaseWindow* w) { Lines.push_back(name + " uncovered by " + w->Owner()->Name()); });
    }
    // These events are static and report every window, so the line takes its name from the object
    // that owns the window.
    void WatchGlobal() {
        BaseWindow::WindowOpenedEvent.Subscribe(
            this, [this](BaseUI* w) { Lines.push_back("global opened " + w->Owner()->Name()); });
        BaseWindow::WindowClosedEvent.Subscribe(
            this, [this](BaseUI* w) { Lines.push_back("global closed " + w->Owner()->Name()); });
    }
};

class BaseWindowTest : public UiFixture {};

TEST_F(BaseWindowTest, WindowWithoutAnimationsOpensAndClosesInsideTheCalls) {
    BaseWindow& plain = Window("Plain", false);
    Manager();
    GameUI::Init();
    WindowLog log;
    log.Watch(plain, "plain");
    log.WatchGlobal();

    plain.Open();
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"plain opened", "global opened Plain"}));
    EXPECT_TRUE(plain.Owner()->ActiveSelf());
    EXPECT_EQ(plain.ViewState(), BaseUIBehaviour::State::Opened);
    EXPECT_TRUE(plain.IsTop());

    log.Lines.clear();
    plain.Close();
    // The instance event comes before the global one for a window without animations.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"plain closed", "global closed Plain"}));
    EXPECT_FALSE(plain.Owner()->ActiveSelf());
    // With nothing left in the stack the top window is null, so callers have to check for it.
    EXPECT_EQ(BaseWindow::TopWindow(), nullptr);
}

TEST_F(BaseWindowTest, InnerFrameGetsTheDefaultScaleAnimationAndFinishesWhilePaused) {
    BaseWindow& window = Window("Animated", true);
    // The first value becomes the show duration of the animation that the window is given, as
    // checked below.
    Manager(0.3f, 0.1f);
    GameUI::Init();
    ASSERT_EQ(window.CustomAnims().size(), 1u);
    auto* anim = dynamic_cast<ScaleGuiAnim*>(window.CustomAnims()[0]);
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->DurationShow, 0.3f);
    EXPECT_FLOAT_EQ(anim->ShowStartScale(), 0.5f);
    Transform* inner = window.transform()->Find(BaseWindow::INNER_WINDOW);
    ASSERT_NE(inner, nullptr);
    // The animation drives the inner frame, not the window's own rectangle, so anything placed
    // outside that frame does not scale.
    EXPECT_EQ(anim->GetRectTransform(), inner->Owner().GetScript<RectTransform>());

    WindowLog log;
    log.WatchGlobal();
    // With the time scale at 0 the animation can finish only if it runs on unscaled time, as a
    // pause menu needs.
    GetEngine().GetClock().SetTimeScale(0.0f);
    window.Open();
    // Two states run side by side: State() says Opened as soon as Open is called, while
    // ViewState() stays at PlayingAnim until the animation ends. The global event waits for that
    // end too.
    EXPECT_EQ(window.State(), GUIState::Opened);
    EXPECT_EQ(window.ViewState(), BaseUIBehaviour::State::PlayingAnim);
    EXPECT_FLOAT_EQ(inner->LocalScale().x, 0.5f);
    EXPECT_FALSE(window.InputGroup->BlocksRaycasts); // no input while animating
    EXPECT_TRUE(log.Lines.empty());

    Tick(9); // 0.15 s of real time
    EXPECT_EQ(window.ViewState(), BaseUIBehaviour::State::PlayingAnim);
    EXPECT_GT(inner->LocalScale().x, 0.5f);
    EXPECT_LT(inner->LocalScale().x, 1.0f);
    // 9 + 12 = 21 ticks make 0.35 s, just past the 0.3 s show time.
    Tick(12);
    EXPECT_EQ(window.ViewState(), BaseUIBehaviour::State::Opened);
    EXPECT_FLOAT_EQ(inner->LocalScale().x, 1.0f);
    EXPECT_TRUE(window.InputGroup->BlocksRaycasts);
    EXPECT_EQ(log.Lines, std::vector<std::string>{"global opened Animated"});

    window.Close();
    EXPECT_TRUE(window.Owner()->ActiveSelf()); // still shrinking
    // Eight ticks are about 0.13 s, enough for the short hide animation. The object stays active
    // until then, so that the shrinking can be seen.
    Tick(8);
    EXPECT_FALSE(window.Owner()->ActiveSelf());
    EXPECT_EQ(window.ViewState(), BaseUIBehaviour::State::Closed);
    // Hiding ends at scale 0.7, neither at the 0.5 that showing starts from nor back at 1.
    EXPECT_NEAR(inner->LocalScale().x, 0.7f, 1e-5f);
}

TEST_F(BaseWindowTest, CloseDuringOpenCancelsTheOpeningAndOpenDuringCloseKeepsItShown) {
    BaseWindow& window = Window("W", true);
    Manager();
    GameUI::Init();
    WindowLog log;
    log.Watch(window, "w");
    log.WatchGlobal();

    window.Open();
    // Three ticks are 0.05 s, so Close arrives while the window is still growing.
    Tick(3);
    window.Close();
    Tick(30);
    // No "opened" line at all: the cancelled opening never reports. With an animation the global
    // event comes before the window's own, the reverse of a window without one.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"global closed W", "w closed"}));
    EXPECT_FALSE(window.Owner()->ActiveSelf());
    EXPECT_EQ(window.ViewState(), BaseUIBehaviour::State::Closed);

    log.Lines.clear();
    window.Open();
    Tick(30);
    window.Close();
    Tick(2);
    // The interrupted close must not finish later on: the window ends up opened and "w closed" is
    // never recorded.
    window.Open(); // while closing
    Tick(30);
    EXPECT_TRUE(window.Owner()->ActiveSelf());
    EXPECT_EQ(window.ViewState(), BaseUIBehaviour::State::Opened);
    EXPECT_EQ(log.Lines.back(), "global opened W");
    EXPECT_EQ(std::count(log.Lines.begin(), log.Lines.end(), "w closed"), 0);
}

TEST_F(BaseWindowTest, StackBlocksTheWindowBelowAndClosingInTheMiddleNotifiesNobody) {
    BaseWindow& a = Window("A", false);
    BaseWindow& b = Window("B", false);
    Manager();
    GameUI::Init();
    WindowLog log;
    log.Watch(a, "a");
    log.Watch(b, "b");

    a.Open();
    b.Open();
    EXPECT_TRUE(b.IsTop());
    EXPECT_FALSE(a.InputGroup->BlocksRaycasts);
    EXPECT_TRUE(b.InputGroup->BlocksRaycasts);
    // The window below hears that it is covered before the new one reports itself opened.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"a opened", "a covered by B", "b opened"}));

    log.Lines.clear();
    b.Close();
    EXPECT_TRUE(a.IsTop());
    EXPECT_TRUE(a.InputGroup->BlocksRaycasts);
    // On the way back the closing window reports first, and then the one below is told that it is
    // uncovered.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"b closed", "a uncovered by B"}));

    b.Open();
    log.Lines.clear();
    // B is on top and stays there, so nothing gets uncovered and only A's own event is raised.
    a.Close(); // from the middle
    EXPECT_TRUE(b.IsTop());
    EXPECT_EQ(BaseWindow::GetOpenedWindows(), std::vector<BaseWindow*>{&b});
    EXPECT_EQ(log.Lines, std::vector<std::string>{"a closed"});

    // Re-opening an opened window keeps its place.
    a.Open();
    // The stack is [B, A] after A has opened again. Opening B, which is already open, does not
    // lift it to the top.
    b.Open();
    EXPECT_EQ(BaseWindow::GetOpenedWindows(), (std::vector<BaseWindow*>{&b, &a}));
    EXPECT_TRUE(a.IsTop());
}

TEST_F(BaseWindowTest, WindowOutsideTheStackIsNeverTopAndForwardsNothing) {
    BaseWindow& base = Window("Base", false);
    BaseWindow& side = Window("Side", false);
    // Outside the stack the window opens without covering Base, which is why the log holds no
    // "covered by Side" line and Base stays on top.
    side.SetAddToOpenedStack(false);
    side.SetUpdatable(true);
    BaseButton& hot = Button("Hot", side.Owner());
    int hits = 0;
    hot.SetCallback([&] { ++hits; }).SetHotKey(KeyCode::H);
    Manager();
    GameUI::Init();
    WindowLog log;
    log.Watch(base, "base");
    base.Open();
    side.Open();
    EXPECT_TRUE(base.IsTop());
    EXPECT_FALSE(side.IsTop());
    EXPECT_EQ(log.Lines, std::vector<std::string>{"base opened"});
    Frame([](Input& input) { input.PressKey(KeyCode::H); });
    // Side is opened, updatable and owns the hot key's button, so not being the top window is what
    // keeps the hit count at 0.
    GameUI::UpdateAll(FRAME);
    EXPECT_EQ(hits, 0);
}

TEST_F(BaseWindowTest, HotKeyRunsOnlyForTheTopUpdatableWindow) {
    BaseWindow& below = Window("Below", false);
    below.SetUpdatable(true);
    BaseButton& hot = Button("Hot", below.Owner());
    int hits = 0;
    hot.SetCallback([&] { ++hits; }).SetHotKey(KeyCode::H);
    BaseWindow& above = Window("Above", false);
    Manager();
    GameUI::Init();
    below.Open();
    // The key is fed once. The UpdateAll calls after it run with no other Frame in between, so
    // what changes from one check to the next is the stack or the button, not the input.
    Frame([](Input& input) { input.PressKey(KeyCode::H); });
    GameUI::UpdateAll(FRAME);
    EXPECT_EQ(hits, 1);
    above.Open();
    GameUI::UpdateAll(FRAME);
    EXPECT_EQ(hits, 1);
    above.Close();
    // Below is on top again after Above closes, so now the disabled button is what stops the hot
    // key.
    hot.SetInteractable(false);
    GameUI::UpdateAll(FRAME);
    EXPECT_EQ(hits, 1);
}

TEST_F(BaseWindowTest, ForcedWindowAnimationsSnapWithTheCallbackFirst) {
    BaseWindow& window = Window("W", true);
    Manager();
    GameUI::Init();
    // With this static flag set, Open and Close finish inside the call even for a window that has
    // an animation.
    BaseWindow::ForceWindowAnims = true;
    bool activeInCallback = true;
    window.Open();
    EXPECT_EQ(window.ViewState(), BaseUIBehaviour::State::Opened);
    EXPECT_TRUE(window.Owner()->ActiveSelf());
    window.Close();
    EXPECT_FALSE(window.Owner()->ActiveSelf());
    // The callback runs before the object is switched on. activeInCallback starts as true, so a
    // false can come only from the callback having run at that moment.
    window.ForceAnim(GuiAnimType::Open, [&] { activeInCallback = window.Owner()->ActiveSelf(); });
    EXPECT_FALSE(activeInCallback);
    Transform* inner = window.transform()->Find(BaseWindow::INNER_WINDOW);
    window.ForceAnim(GuiAnimType::Close);
    EXPECT_FLOAT_EQ(inner->LocalScale().x, 1.0f); // forced shut: the scale is left at rest
}

TEST_F(BaseWindowTest, CloseWindowBeforeAndCloseAll) {
    BaseWindow& a = Window("A", false);
    BaseWindow& b = Window("B", false);
    BaseWindow& c = Window("C", false);
    Manager();
    GameUI::Init();
    struct Case {
        BaseWindow* Except;
        BaseWindow* Closed;
    };
    // The topmost window other than Except gets closed. With the stack [A, B, C], excepting C
    // skips the top and closes B; excepting A closes C, since the top is already a different
    // window.
    for (const Case& test : {Case{&c, &b}, Case{&a, &c}}) {
        a.Open();
        b.Open();
        c.Open();
        BaseWindow::CloseWindowBefore(test.Except);
        EXPECT_TRUE(test.Closed->IsClosed()) << test.Closed->Owner()->Name();
        // Checks the other two as well, so that a call closing more than one window would fail.
        for (BaseWindow* other : {&a, &b, &c}) {
            if (other != test.Closed) {
                EXPECT_TRUE(other->IsOpened()) << other->Owner()->Name();
            }
        }
        BaseWindow::CloseAll();
        EXPECT_TRUE(BaseWindow::AllOpened().empty());
        EXPECT_TRUE(BaseWindow::GetOpenedWindows().empty());
    }
}

TEST_F(BaseWindowTest, BackPanelActsAsTheCloseButtonOnlyWhileItIsShown) {
    BaseWindow& window = Window("W", false);
    // The panel fills the whole canvas, and the close button is built after it.
    GameObject& back = Element("Back", window.Owner(), {1080.0f, 1920.0f});
    back.AddScript<UiImage>();
    auto& windowBack = back.AddScript<WindowBack>();
    auto& close = Button<CloseWindowButton>("Close", window.Owner(), {100.0f, 100.0f}, {300.0f, 500.0f});
    Manager();
    GameUI::Init();
    int clicked = 0;
    windowBack.Clicked.Subscribe(this, [&] { ++clicked; });

    window.Open();
    EXPECT_TRUE(back.ActiveSelf());
    close.Owner()->SetActive(false);
    // While the close button is hidden, a tap still raises Clicked but leaves the window open.
    windowBack.OnClick();
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(window.IsOpened());

    close.Owner()->SetActive(true);
    Tick(1);
    // The tap is at x 240, whereas the button's centre is at x 840 and 500 units away in height,
    // so only the panel can receive it.
    Click({540.0f - 300.0f, 960.0f}); // a tap on the back panel, away from the close button
    EXPECT_EQ(clicked, 2);
    EXPECT_TRUE(window.IsClosed());
    // ActiveSelf is the panel's own flag: it is switched off itself, not just hidden along with
    // its parent.
    EXPECT_FALSE(back.ActiveSelf());
}

TEST_F(BaseWindowTest, InitTwiceAndOpeningBeforeInitAreReported) {
    BaseWindow& window = Window("W", false);
    Manager();
    LogCapture capture;
    // Opening without Init warns but still works, because Open initializes the window itself. That
    // is why the explicit Init below is reported as the second one.
    window.Open();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Trying to open not initialized W (BaseWindow)"));
    EXPECT_TRUE(window.IsOpened());
    window.Init();
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "Calling Init() for already initialized ui (BaseWindow)"));
    window.Open();
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Gui BaseWindow is already opened"));
    // The repeated Open is only reported; the window is not entered in the stack twice.
    EXPECT_EQ(BaseWindow::GetOpenedWindows().size(), 1u);
}

TEST_F(BaseWindowTest, OverlayIsVisibleFromStartWhileClosed) {
    Manager();
    GameUI::Init();
    ASSERT_NE(_overlay, nullptr);
    // The overlay's object is active although its state is Closed, so an active object does not by
    // itself mean an opened panel.
    EXPECT_TRUE(_overlay->Owner()->ActiveSelf());
    EXPECT_TRUE(_overlay->IsClosed());
}

} // namespace
} // namespace maskfire::test
