/*
 * Checks the mask choice window inside a started game: its random offers, buying, the rewarded
 * video that adds soft currency, and the delay before taps count. The fixture starts the game and
 * holds the model and the window, which the tests open, act on and close. For the video, a fake
 * network is handed to the ad model; a click on the window's button ends up as a stored callback,
 * and the test decides when to finish it and with which outcome.
 */
#include "framework/tools/Random.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitModel.h"
#include "game/model/balance/GameBalance.h"
#include "game/services/ads/AdModel.h"
#include "game/services/ads/AdWrapper.h"
#include "game/session/GameData.h"
#include "game/session/GameModel.h"
#include "game/session/InputModel.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/masks/MaskItem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// An ad network whose videos end when the test says so.
class FakeAds : public AdWrapper {
public:
    // Kept outside FakeAds because the ad model takes ownership of the wrapper; the test reads and
    // finishes requests through this object, which must outlive every call made to the wrapper.
    struct State {
        int Requests = 0;
        AdShowedCallback Pending;
        void Finish(AdWatchType how) {
            ASSERT_TRUE(Pending);
            // Pending is emptied before the callback runs, so a callback that asks for another
            // video can store a new one without it being wiped afterwards.
            AdShowedCallback callback = std::move(Pending);
            Pending = nullptr;
            callback(how, AdVideoType::Reward, 0);
        }
    };
    explicit FakeAds(State& state) : _state(state) {}
    void Init() override {}
    void Start() override {}
    void ShowRewardedVideo(AdShowedCallback action) override {
        ++_state.Requests;
        _state.Pending = std::move(action);
    }
    void ShowInterstitialVideo(AdShowedCallback action) override {
        action(AdWatchType::Canceled, AdVideoType::Interstitial, 0);
    }
    void LoadBannerVideo() override {}
    void HideBannerVideo() override {}
    void ShowBannerVideo() override {}
    bool RewardVideoAvailable() override { return true; }
    bool InterstitialVideoAvailable() override { return true; }

private:
    State& _state;
};

class MaskWindowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        game = Get<GameModel>();
        window = GameUI::Get<ChooseMaskWindow>();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->Balance, nullptr);
        ASSERT_NE(window, nullptr);
        // Different offers in one opening need at least MASK_COUNT configured masks; with fewer,
        // the tests stop here.
        ASSERT_GE(game->Balance->Masks.size(), ChooseMaskWindow::MASK_COUNT);
    }
    float Soft() const { return game->CurrentData->GetParam(GameParamType::Soft, true)->Value(); }
    // Change takes a difference, not a target: going from 30 to 5 passes 5 - 30 = -25.
    void SetSoft(float value) { game->CurrentData->GetParam(GameParamType::Soft, true)->Change(value - Soft()); }
    void UseAds(FakeAds::State& state) {
        std::vector<std::unique_ptr<AdWrapper>> wrappers;
        wrappers.push_back(std::make_unique<FakeAds>(state));
        Get<AdModel>()->UseWrappers(std::move(wrappers));
    }
    bool AddSoftShown() const { return window->GetParts().AddSoftButton->Owner()->ActiveInHierarchy(); }

    GameModel* game = nullptr;
    ChooseMaskWindow* window = nullptr;
};

TEST_F(MaskWindowTest, OffersThreeDifferentMasksOfTheBalance) {
    std::set<int32_t> known;
    for (const MaskConfig& mask : game->Balance->Masks) {
        known.insert(mask.Id);
    }
    std::set<int32_t> everOffered;
    // Each seed fixes one draw, so a failure can be repeated from the seed it prints. A mask
    // offered twice would collapse in the set and leave it smaller than MASK_COUNT.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        window->Open();
        std::set<int32_t> offered;
        for (const MaskItem* item : window->GetParts().Masks) {
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(known.contains(item->Mask().Id));
            offered.insert(item->Mask().Id);
        }
        EXPECT_EQ(offered.size(), ChooseMaskWindow::MASK_COUNT) << "seed " << seed;
        everOffered.insert(offered.begin(), offered.end());
        window->Close();
        Tick(20);
    }
    // The draw really is random: across the seeds every mask comes up.
    EXPECT_EQ(everOffered, known);
}

TEST_F(MaskWindowTest, ShowsBonusPriceAndDuration) {
    window->Open();
    const MaskItem& item = *window->GetParts().Masks[0];
    EXPECT_EQ(item.GetParts().Price->Value(), std::to_string(item.Mask().Price));
    // The cast drops any fraction: a duration of 12.5 would be expected as "12 sec".
    EXPECT_EQ(item.GetParts().Duration->Value(), std::to_string(static_cast<int>(item.Mask().Duration)) + " sec");
    EXPECT_FALSE(item.GetParts().BonusText->Value().empty());
    // Every offer's factor is filled in ("Run speed x1.5", never "x##").
    for (const auto& offer : window->GetParts().Masks) {
        EXPECT_EQ(offer->GetParts().BonusText->Value().find("##"), std::string::npos)
            << offer->GetParts().BonusText->Value();
    }
}

TEST_F(MaskWindowTest, BuyingNeedsThePriceThenSpendsEquipsAndLetsThePlayerGo) {
    window->Open();
    Tick(20);
    MaskItem& item = *window->GetParts().Masks[0];
    const int32_t price = item.Mask().Price;

    SetSoft(static_cast<float>(price - 1));
    window->RedrawAllMask();
    EXPECT_FALSE(item.GetParts().Button->Interactable());
    EXPECT_EQ(item.GetParts().Button->Image()->Color, item.GetParts().GreyedColor) << "greyed out";
    // Buy is called directly, past the disabled button, so it must refuse by itself and leave the
    // balance, the window and the player's mask as they were.
    EXPECT_FALSE(item.Buy());
    EXPECT_FLOAT_EQ(Soft(), static_cast<float>(price - 1));
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(game->Player()->CurrentMaskType(), MaskType::None);

    SetSoft(static_cast<float>(price + 5));
    window->RedrawAllMask();
    EXPECT_TRUE(item.GetParts().Button->Interactable());
    EXPECT_EQ(item.GetParts().Button->Image()->Color, item.GetParts().ButtonColor);
    // The purchase takes exactly the price, so price + 5 leaves 5. The same call equips the mask,
    // closes the window and sets the input to Play, with no frame in between.
    EXPECT_TRUE(item.Buy());
    EXPECT_FLOAT_EQ(Soft(), 5.0f);
    EXPECT_EQ(game->Player()->CurrentMaskType(), item.Mask().Type);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(Get<InputModel>()->State(), InputState::Play);
}

TEST_F(MaskWindowTest, RewardedVideoPaysOncePerOpening) {
    FakeAds::State ads;
    UseAds(ads);
    const float reward = static_cast<float>(game->Balance->MaskWindowSoftValue);
    // With a zero reward, paid and unpaid would look the same in the checks below.
    ASSERT_GT(reward, 0.0f);
    SetSoft(0.0f);
    window->Open();
    EXPECT_TRUE(AddSoftShown());
    window->RedrawAllMask();

    window->GetParts().AddSoftButton->SimulateClick();
    EXPECT_FALSE(AddSoftShown());
    ASSERT_EQ(ads.Requests, 1);
    EXPECT_EQ(Get<AdModel>()->CurrentAdType(), AdType::AddSoftMaskWindow);
    // Nothing is paid before the video has ended.
    EXPECT_FLOAT_EQ(Soft(), 0.0f);
    // Finishing runs the stored callback within this call, so the payment and the redrawn texts
    // and buttons are checked without a Tick.
    ads.Finish(AdWatchType::Watched);
    EXPECT_FLOAT_EQ(Soft(), reward);
    EXPECT_EQ(window->GetParts().Soft->Value(), std::to_string(static_cast<int>(reward)));
    // Masks the reward pays for turn usable.
    for (const MaskItem* item : window->GetParts().Masks) {
        EXPECT_EQ(item->GetParts().Button->Interactable(), static_cast<float>(item->Mask().Price) <= reward);
    }
    // A second press or a stray result in the same opening earns nothing.
    window->OnPressedAddSoft();
    // No video is awaited by now, so even a successful result must not pay again.
    window->OnAdResult(true);
    EXPECT_EQ(ads.Requests, 1);
    EXPECT_FLOAT_EQ(Soft(), reward);
    EXPECT_FALSE(AddSoftShown());

    // The next opening offers the video again; a cancelled one pays nothing.
    window->Close();
    Tick(20);
    window->Open();
    EXPECT_TRUE(AddSoftShown());
    window->GetParts().AddSoftButton->SimulateClick();
    ASSERT_EQ(ads.Requests, 2);
    // The balance still holds the first opening's reward, so unchanged means equal to `reward`,
    // not zero.
    ads.Finish(AdWatchType::Canceled);
    EXPECT_FLOAT_EQ(Soft(), reward);
    EXPECT_FALSE(AddSoftShown());
}

TEST_F(MaskWindowTest, NoVideoToShowPaysNothing) {
    // The game tests run offline: the house network has nothing to show.
    SetSoft(0.0f);
    window->Open();
    // UseAds is not called here, so the click goes through the wrappers the game set up itself.
    // The refusal arrives within the click: the window no longer awaits an ad when it returns.
    window->GetParts().AddSoftButton->SimulateClick();
    EXPECT_FALSE(AddSoftShown());
    EXPECT_FALSE(window->AwaitsAd());
    EXPECT_FLOAT_EQ(Soft(), 0.0f);
}

TEST_F(MaskWindowTest, ClosingBeforeTheVideoEndsForgetsTheReward) {
    FakeAds::State ads;
    UseAds(ads);
    SetSoft(0.0f);
    window->Open();
    window->GetParts().AddSoftButton->SimulateClick();
    window->Close();
    // The callback is still pending after the close and still runs; the window has to ignore the
    // late result.
    ads.Finish(AdWatchType::Watched);
    EXPECT_FLOAT_EQ(Soft(), 0.0f);
}

TEST_F(MaskWindowTest, TheOffersTakeTapsOnlyAfterAShortDelayEachOpening) {
    for (int opening = 0; opening < 2; ++opening) {
        window->Open();
        const CanvasGroup* group = window->GetParts().InputGroup;
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->BlocksRaycasts) << "opening " << opening;
        Tick(10); // 0.17 s
        EXPECT_FALSE(group->BlocksRaycasts) << "opening " << opening;
        // Fourteen frames in all, about 0.23 s, so the delay must end between 0.17 s and 0.23 s.
        Tick(4);
        EXPECT_TRUE(group->BlocksRaycasts) << "opening " << opening;
        window->Close();
        Tick(20);
    }
}

TEST_F(MaskWindowTest, TheFirstRegionPlaysWithoutTheMaskWindow) {
    ASSERT_LT(game->GetCurrentRegion(), game->Balance->ShowMaskLevel);
    EXPECT_FALSE(window->IsOpened());
}

} // namespace
} // namespace maskfire::test
