#include "framework/tools/Random.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitModel.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameData.h"
#include "game/session/GameModel.h"
#include "game/session/InputModel.h"
#include "game/ui/masks/ChooseMaskWindow.h"
#include "game/ui/masks/MaskItem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UiText.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace maskfire::test {
namespace {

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
        ASSERT_GE(game->Balance->Masks.size(), ChooseMaskWindow::MASK_COUNT);
    }
    float Soft() const { return game->CurrentData->GetParam(GameParamType::Soft, true)->Value(); }
    void SetSoft(float value) { game->CurrentData->GetParam(GameParamType::Soft, true)->Change(value - Soft()); }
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
    EXPECT_FALSE(item.Buy());
    EXPECT_FLOAT_EQ(Soft(), static_cast<float>(price - 1));
    EXPECT_TRUE(window->IsOpened());
    EXPECT_EQ(game->Player()->CurrentMaskType(), MaskType::None);

    SetSoft(static_cast<float>(price + 5));
    window->RedrawAllMask();
    EXPECT_TRUE(item.GetParts().Button->Interactable());
    EXPECT_TRUE(item.Buy());
    EXPECT_FLOAT_EQ(Soft(), 5.0f);
    EXPECT_EQ(game->Player()->CurrentMaskType(), item.Mask().Type);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(Get<InputModel>()->State(), InputState::Play);
}

TEST_F(MaskWindowTest, RewardedVideoPaysOncePerOpening) {
    const float reward = static_cast<float>(game->Balance->MaskWindowSoftValue);
    ASSERT_GT(reward, 0.0f);
    SetSoft(0.0f);
    window->Open();
    EXPECT_TRUE(AddSoftShown());

    window->OnPressedAddSoft();
    EXPECT_FALSE(AddSoftShown());
    window->OnAdResult(true);
    EXPECT_FLOAT_EQ(Soft(), reward);
    EXPECT_EQ(window->GetParts().Soft->Value(), std::to_string(static_cast<int>(reward)));
    // A second result or press in the same opening earns nothing.
    window->OnAdResult(true);
    window->OnPressedAddSoft();
    window->OnAdResult(true);
    EXPECT_FLOAT_EQ(Soft(), reward);
    EXPECT_FALSE(AddSoftShown());

    window->Close();
    Tick(20);
    window->Open();
    EXPECT_TRUE(AddSoftShown());
    window->OnPressedAddSoft();
    window->OnAdResult(false);
    EXPECT_FLOAT_EQ(Soft(), reward);
}

TEST_F(MaskWindowTest, TheFirstRegionPlaysWithoutTheMaskWindow) {
    ASSERT_LT(game->GetCurrentRegion(), game->Balance->ShowMaskLevel);
    EXPECT_FALSE(window->IsOpened());
}

} // namespace
} // namespace maskfire::test
