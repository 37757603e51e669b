/*
 * Tests the manager that finds the panels in the tree, hides and initializes them, looks them up
 * by type, updates them and destroys them. Manager() does the finding and hiding, and
 * GameUI::Init() then initializes each window found. A panel built between those steps or later is
 * picked up only on request. Lookups by type are cached, so several tests ask twice, or ask again
 * after a panel is gone. The last part covers panels that are absent from the tree and get copied
 * from a registered template.
 */
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

class GameUITest : public UiFixture {};

// Each override counts and then forwards to BaseWindow, so the window behaves normally while it is
// being watched.
struct CountingWindow : BaseWindow {
    int Inits = 0;
    int Updates = 0;
    int Localizations = 0;
    std::function<void()> OnUpdate;
    void Init() override {
        ++Inits;
        BaseWindow::Init();
    }
    void UpdateMe(float deltaTime) override {
        ++Updates;
        // Runs before the base update, so a test can close the window in the middle of its own
        // update.
        if (OnUpdate) {
            OnUpdate();
        }
        BaseWindow::UpdateMe(deltaTime);
    }
    void UpdateLocalization() override {
        ++Localizations;
        BaseWindow::UpdateLocalization();
    }
};
// A distinct subtype: a lookup for CountingWindow may return it, while a lookup for OtherWindow
// must not return a plain CountingWindow.
struct OtherWindow : CountingWindow {};

TEST_F(GameUITest, FindsHidesAndInitializesWindowsOnce) {
    auto& first = Window<CountingWindow>("First", false);
    auto& early = Window<OtherWindow>("Early", false);
    Manager();
    // Hidden by Manager() already, before any initialization.
    EXPECT_FALSE(first.Owner()->ActiveSelf());
    EXPECT_EQ(GameUI::Root(), &_canvas->GetTransform());
    EXPECT_EQ(GameUI::AllWindows().size(), 3u); // with the overlay

    early.Open(); // opened before the manager initializes: it initializes itself
    EXPECT_EQ(early.Inits, 1);
    GameUI::Init();
    // The second call must change nothing: both windows still count one Init, including Early,
    // which had initialized itself on opening.
    GameUI::Init();
    EXPECT_EQ(first.Inits, 1);
    EXPECT_EQ(early.Inits, 1);
    EXPECT_TRUE(GameUI::IsInitialized());
    EXPECT_TRUE(first.IsClosed());
}

TEST_F(GameUITest, PanelsBuiltAfterTheManagerAreTakenInOnRequest) {
    auto& first = Window<CountingWindow>("First", false);
    Manager();
    auto& later = Window<OtherWindow>("Later", false);
    // The manager has done its search by now, so the new window is unknown. This failed lookup
    // must not stick either, as the same call succeeds after FindNewPanels.
    EXPECT_EQ(GameUI::Get<OtherWindow>(), nullptr);
    GameUI::FindNewPanels();
    // Called twice to show that known panels are not added again: the count stays at 3, for First,
    // the overlay and Later.
    GameUI::FindNewPanels();
    EXPECT_FALSE(later.Owner()->ActiveSelf());
    EXPECT_EQ(GameUI::Get<OtherWindow>(), &later);
    EXPECT_EQ(GameUI::AllWindows().size(), 3u);
    EXPECT_EQ(GameUI::AllWindows().front(), &first);
    GameUI::Init();
    EXPECT_EQ(later.Inits, 1);
}

TEST_F(GameUITest, GetReturnsTheFirstPanelOfATypeAndKeepsIt) {
    auto& first = Window<CountingWindow>("First", false);
    Window<CountingWindow>("Second", false);
    auto& other = Window<OtherWindow>("Other", false);
    Manager();
    EXPECT_EQ(GameUI::Get<CountingWindow>(), &first);
    EXPECT_EQ(GameUI::Get<CountingWindow>(), &first);
    EXPECT_EQ(GameUI::Get<OtherWindow>(), &other);
    EXPECT_EQ(GameUI::GetAll<CountingWindow>().size(), 3u); // subtypes count
    EXPECT_EQ(GameUI::Get<HUDOverlayContainer>(), _overlay);

    struct Missing : BaseWindow {};
    // Neither the tree nor a template offers this type. The second call checks that a failed
    // lookup gives null again.
    EXPECT_EQ(GameUI::Get<Missing>(), nullptr);
    EXPECT_EQ(GameUI::Get<Missing>(), nullptr);
    EXPECT_EQ(GameUI::GetAll<Missing>().size(), 0u);
}

TEST_F(GameUITest, UpdatesOpenedUpdatablePanelsInOpeningOrder) {
    auto& a = Window<CountingWindow>("A", false);
    auto& b = Window<OtherWindow>("B", false);
    auto& c = Window<CountingWindow>("C", false);
    // The list needs one common element type, hence the cast of the OtherWindow pointer to its
    // base.
    for (CountingWindow* w : {static_cast<CountingWindow*>(&a), static_cast<CountingWindow*>(&b), &c}) {
        w->SetUpdatable(true);
    }
    Manager();
    GameUI::Init();
    c.Open();
    a.Open();
    // The order is that of opening, C before A, not the order in which the windows were built.
    EXPECT_EQ(GameUI::UpdatableGuis(), (std::vector<BaseUI*>{&c, &a}));
    a.Open(); // no second registration
    EXPECT_EQ(GameUI::UpdatableGuis().size(), 2u);
    b.Open();

    // A panel that closes itself in its update makes the next one wait a frame.
    a.OnUpdate = [&] { a.Close(); };
    // The list is [C, A, B]. A drops out during its own update and B moves up into its place, so
    // this pass updates C and A but misses B, which gets its first update in the next pass.
    GameUI::UpdateAll(FRAME);
    EXPECT_EQ(c.Updates, 1);
    EXPECT_EQ(a.Updates, 1);
    EXPECT_EQ(b.Updates, 0);
    GameUI::UpdateAll(FRAME);
    EXPECT_EQ(b.Updates, 1);
    EXPECT_EQ(a.Updates, 1);
}

TEST_F(GameUITest, LocalizationRefreshReachesEveryPanel) {
    auto& a = Window<CountingWindow>("A", false);
    auto& b = Window<OtherWindow>("B", false);
    Manager();
    GameUI::Init();
    // Measured as a difference, because setting up may already have refreshed the texts.
    const int before = a.Localizations;
    GameUI::UpdateLocalization();
    EXPECT_EQ(a.Localizations, before + 1);
    EXPECT_EQ(b.Localizations, before + 1);
}

TEST_F(GameUITest, DestroyClosesAndForgetsThePanel) {
    auto& a = Window<CountingWindow>("A", false);
    a.SetUpdatable(true);
    Manager();
    GameUI::Init();
    a.Open();
    GameUI::Destroy<CountingWindow>();
    // The lists are cleared inside Destroy, while the object itself is looked for only after a
    // tick. Code running in the same frame can no longer reach the panel through the manager.
    EXPECT_TRUE(GameUI::UpdatableGuis().empty());
    EXPECT_EQ(GameUI::GetAll<CountingWindow>().size(), 0u);
    EXPECT_TRUE(BaseWindow::AllOpened().empty());
    Tick(1);
    EXPECT_EQ(GetScene().Find("A"), nullptr);
    GameUI::Destroy<CountingWindow>(); // nothing left: no effect
}

TEST_F(GameUITest, DestroyedPanelLeavesTheEntriesOfItsBaseTypesToo) {
    auto& a = Window<CountingWindow>("A", false);
    auto& b = Window<OtherWindow>("B", false);
    Manager();
    GameUI::Init();
    // Each lookup caches A under the type asked for.
    ASSERT_EQ(GameUI::Get<BaseWindow>(), &a);
    ASSERT_EQ(GameUI::Get<BaseUI>(), &a);
    ASSERT_EQ(GameUI::Get<CountingWindow>(), &a);
    // Removes A only: B matches the type as well but survives. Every cached entry pointing to A
    // must go, not just the one for CountingWindow, or the lookups for BaseWindow and BaseUI would
    // return a destroyed object.
    GameUI::Destroy<CountingWindow>();
    Tick(1); // A's object is gone now
    EXPECT_EQ(GameUI::Get<BaseWindow>(), &b);
    EXPECT_EQ(GameUI::Get<BaseUI>(), &b);
    EXPECT_EQ(GameUI::Get<CountingWindow>(), &b);
    EXPECT_EQ(GameUI::Get<OtherWindow>(), &b);
}

TEST_F(GameUITest, CloseAllWindowsClosesOnlyOpenedOnes) {
    auto& a = Window<CountingWindow>("A", false);
    auto& b = Window<OtherWindow>("B", false);
    GameUI& manager = Manager();
    GameUI::Init();
    a.Open();
    // B was never opened, so the call has to cope with closed windows among the known ones.
    manager.CloseAllWindows();
    EXPECT_TRUE(a.IsClosed());
    EXPECT_TRUE(b.IsClosed());
    EXPECT_TRUE(BaseWindow::GetOpenedWindows().empty());
}

} // namespace
} // namespace maskfire::test

namespace maskfire::test {
namespace {

// A window made from a template when the tree has none.
struct TemplateWindow : BaseWindow {
    // Has to be written out, since declaring the copy constructor below suppresses the implicit
    // default one.
    TemplateWindow() = default;
    TemplateWindow(const TemplateWindow&) = default;
    // Passes the concrete type, so that the copy is a TemplateWindow and not just its base.
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
};

class GameUITemplateTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The source carries the rectangle and canvas group next to the window, and is switched
        // off so that the template itself is not shown.
        GameObject& source = GetScene().CreateObject("TemplateSource");
        source.AddScript<RectTransform>();
        source.AddScript<CanvasGroup>();
        _template = &source.AddScript<TemplateWindow>();
        source.SetActive(false);
        Resources::Add<TemplateRegistry>(
            "TemplateRegistry", std::make_shared<TemplateRegistry>(std::vector<Ref<BaseBehaviour>>{_template}));
        // Comes after the resource has been added, so that the next use of the registry starts
        // from this one.
        TemplateRegistry::Reset();
    }
    // The registry refers to a script in the scene, so it is dropped before the base fixture takes
    // the scene down.
    void TearDown() override {
        TemplateRegistry::Reset();
        Resources::Reset();
        UiFixture::TearDown();
    }
    // Owned by the source object; kept to check that Get returns a copy and not the template.
    TemplateWindow* _template = nullptr;
};

TEST_F(GameUITemplateTest, GetMakesAnInitializedCopyUnderTheRootOnce) {
    Manager();
    GameUI::Init();
    TemplateWindow* made = GameUI::Get<TemplateWindow>();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, _template);
    EXPECT_EQ(made->transform()->Parent(), GameUI::Root());
    EXPECT_TRUE(made->IsClosed()); // initialized
    // The second call must return the same copy and not make another.
    EXPECT_EQ(GameUI::Get<TemplateWindow>(), made);
    EXPECT_EQ(GameUI::GetAll<TemplateWindow>(), std::vector<TemplateWindow*>{made});
    // Made by Get: a panel of the manager, but not one of the windows it initializes.
    EXPECT_EQ(std::count(GameUI::AllWindows().begin(), GameUI::AllWindows().end(), made), 0);
}

TEST_F(GameUITemplateTest, GetBeforeInitAndLoad) {
    Manager();
    // Makes the copy but leaves it uninitialized. Unlike one made by Get, it joins the manager's
    // windows, so the Init below takes care of it.
    TemplateWindow* early = GameUI::GetBeforeInit<TemplateWindow>();
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->IsNotInitialized());
    EXPECT_EQ(GameUI::GetBeforeInit<TemplateWindow>(), early); // found among the windows now
    GameUI::Init();
    EXPECT_TRUE(early->IsClosed());

    LogCapture capture;
    GameObject& holder = Element("Holder");
    // Load puts the copy under the given parent and initializes it at once.
    TemplateWindow* first = GameUI::Load<TemplateWindow>(&holder.GetTransform());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->Parent(), &holder.GetTransform());
    EXPECT_TRUE(first->IsClosed());
    // A second Load still returns a new panel, but reports that the type is taken. Only the
    // returned pointer leads to this panel, since Get goes on answering with the first.
    TemplateWindow* second = GameUI::Load<TemplateWindow>(&holder.GetTransform());
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "already holds a panel of type TemplateWindow"));
    EXPECT_EQ(GameUI::Get<TemplateWindow>(), first); // the cache keeps the earlier one
}

} // namespace
} // namespace maskfire::test
