#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire::test {
namespace {

class GameUITest : public UiFixture {};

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
struct OtherWindow : CountingWindow {};

TEST_F(GameUITest, FindsHidesAndInitializesWindowsOnce) {
    auto& first = Window<CountingWindow>("First", false);
    auto& early = Window<OtherWindow>("Early", false);
    Manager();
    EXPECT_FALSE(first.Owner()->ActiveSelf());
    EXPECT_EQ(GameUI::Root(), &_canvas->GetTransform());
    EXPECT_EQ(GameUI::AllWindows().size(), 3u); // with the overlay

    early.Open(); // opened before the manager initializes: it initializes itself
    EXPECT_EQ(early.Inits, 1);
    GameUI::Init();
    GameUI::Init();
    EXPECT_EQ(first.Inits, 1);
    EXPECT_EQ(early.Inits, 1);
    EXPECT_TRUE(GameUI::IsInitialized());
    EXPECT_TRUE(first.IsClosed());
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
    EXPECT_EQ(GameUI::Get<Missing>(), nullptr);
    EXPECT_EQ(GameUI::Get<Missing>(), nullptr);
    EXPECT_EQ(GameUI::GetAll<Missing>().size(), 0u);
}

TEST_F(GameUITest, UpdatesOpenedUpdatablePanelsInOpeningOrder) {
    auto& a = Window<CountingWindow>("A", false);
    auto& b = Window<OtherWindow>("B", false);
    auto& c = Window<CountingWindow>("C", false);
    for (CountingWindow* w : {static_cast<CountingWindow*>(&a), static_cast<CountingWindow*>(&b), &c}) {
        w->SetUpdatable(true);
    }
    Manager();
    GameUI::Init();
    c.Open();
    a.Open();
    EXPECT_EQ(GameUI::UpdatableGuis(), (std::vector<BaseUI*>{&c, &a}));
    a.Open(); // no second registration
    EXPECT_EQ(GameUI::UpdatableGuis().size(), 2u);
    b.Open();

    // A panel that closes itself in its update makes the next one wait a frame.
    a.OnUpdate = [&] { a.Close(); };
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
    EXPECT_TRUE(GameUI::UpdatableGuis().empty());
    EXPECT_EQ(GameUI::GetAll<CountingWindow>().size(), 0u);
    EXPECT_TRUE(BaseWindow::AllOpened().empty());
    Tick(1);
    EXPECT_EQ(GetScene().Find("A"), nullptr);
    GameUI::Destroy<CountingWindow>(); // nothing left: no effect
}

TEST_F(GameUITest, CloseAllWindowsClosesOnlyOpenedOnes) {
    auto& a = Window<CountingWindow>("A", false);
    auto& b = Window<OtherWindow>("B", false);
    GameUI& manager = Manager();
    GameUI::Init();
    a.Open();
    manager.CloseAllWindows();
    EXPECT_TRUE(a.IsClosed());
    EXPECT_TRUE(b.IsClosed());
    EXPECT_TRUE(BaseWindow::GetOpenedWindows().empty());
}

} // namespace
} // namespace maskfire::test
