/*
 * Plays the game through two levels and checks which ad requests reach the event bus. SetUp starts
 * the game and then subscribes a listener, under the fixture's address, that turns each
 * RewardVideoAvailable event into one line in _requests; TearDown removes it while the fixture's
 * members still exist. The test wins the tutorial level, which must leave the list empty, then
 * starts and wins the next level, which must add a single interstitial line.
 */
#include "framework/tools/AppEventsProvider.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/model/balance/GameBalance.h"
#include "game/services/ads/AdModel.h"
#include "game/services/analytics/EventParameterText.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/HUD.h"
#include "game/ui/windows/WinWindow.h"
#include "platform/scene/GameObject.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace maskfire {
namespace {

// The ad requests of the running game, offline as every game test is.
class AdFlowTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        AppEventsProvider::Action.Subscribe(this, [this](const EnumValue& type, const EventParameters& parameters) {
            if (type == EnumValue::Of(GameEvents::RewardVideoAvailable)) {
                std::string line;
                for (const EventParameter& parameter : parameters) {
                    // A space follows each parameter, the last one too, so the expected line in
                    // the test ends with a space.
                    line += EventParameterText(parameter) + " ";
                }
                _requests.push_back(line);
            }
        });
    }
    void TearDown() override {
        AppEventsProvider::Action.Unsubscribe(this);
        GameFixture::TearDown();
    }
    // Wins the level and presses the result screen's button once it shows.
    void WinAndContinue() {
        GameModel* game = Get<GameModel>();
        game->CompleteLevel(true);
        WinWindow* result = GameUI::Get<WinWindow>();
        ASSERT_TRUE(result->IsOpened());
        BaseButton* next = result->GetParts().NextButton;
        // Waits at most 900 frames, so a button that stays inactive ends the loop instead of
        // hanging the run.
        for (int frame = 0; frame < 900 && !next->Owner()->ActiveInHierarchy(); ++frame) {
            Tick();
        }
        Tick(30);
        next->SimulateClick();
    }

    std::vector<std::string> _requests;
};

TEST_F(AdFlowTest, TheBannerComesWithTheGameAndInterstitialsAfterEveryLevelButTheTutorial) {
    GameModel* game = Get<GameModel>();
    // The listener was subscribed after StartGame, so the banner is checked through the model and
    // not through _requests.
    EXPECT_EQ(Get<AdModel>()->CurrentAdType(), AdType::Banner);
    ASSERT_EQ(game->GetCurrentRegion(), game->Balance->TutorialLevelID);

    WinAndContinue();
    EXPECT_TRUE(_requests.empty());
    ASSERT_EQ(game->GetCurrentRegion(), game->Balance->TutorialLevelID + 1);

    Tick(30);
    GameUI::Get<HUD>()->GetParts().PlayButton->SimulateClick();
    Tick(30);
    WinAndContinue();
    // Offline: nothing to show, and that is reported.
    EXPECT_EQ(_requests, std::vector<std::string>({"Interstitial Interstitial not_available NotReachable "}));
}

} // namespace
} // namespace maskfire
