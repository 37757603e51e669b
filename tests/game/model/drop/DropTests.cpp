/*
 * Runs drops and loot boxes inside a started game and follows them from spawn to payout. A money
 * pack jumps out, lies for a delay, flies to the player and is executed, which credits its
 * content, takes it off the container's list and returns its view to the pool; a touch by the
 * living player or a direct Execute cuts this short. The fixtures build on each other: DropTest
 * starts the game and clears the enemies, PlayerDropTest adds the player's body, LootBoxTest a box
 * copied from its template. Tests wait by ticking frames, never by the clock.
 */
#include "framework/tools/Pool.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/GameUI.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/drop/DropContainer.h"
#include "game/model/drop/DropModel.h"
#include "game/model/drop/DropView.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/model/drop/LootBox.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/session/MainGame.h"
#include "game/ui/hud/MainGameWindow.h"
#include "game/ui/widgets/SliderProgressUI.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiText.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <memory>
#include <vector>

namespace maskfire::test {
namespace {

// Drops and loot boxes in the running game on the shipped balance and templates.
class DropTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // A fatal failure in this set-up keeps the body of a plain DropTest from running, so its
        // tests use the pointers unchecked.
        ASSERT_TRUE(StartGame());
        game = Get<GameModel>();
        drops = Get<DropContainer>();
        ASSERT_NE(game, nullptr);
        // The first level's enemies would fight meanwhile, and their deaths drop money too.
        game->EnemyContainer()->ClearAll();
        ASSERT_NE(drops, nullptr);
        ASSERT_NE(game->IncomeLoot(), nullptr);
        balance = game->Balance;
        ASSERT_NE(balance, nullptr);
        // The game's own player stands far aside: these tests walk a stand-in body into drops.
        if (UnitModel* player = game->Player()) {
            player->SetPosition({1000.0f, 0.0f, 1000.0f});
        }
    }
    IncomeLoot& Income() { return *game->IncomeLoot(); }
    // Soft currency is paid into the current data at pickup, while the income only keeps the
    // level's total, so tests look at both.
    float Soft() { return game->CurrentData->GetParam(GameParamType::Soft, true)->Value(); }
    // Something on the player's body layer walking into a trigger.
    Collider& PlayerBody() {
        GameObject& body = GetScene().CreateObject("Body");
        body.SetLayer(PhysicsLayers::PLAYER_BODY);
        return body.AddScript<SphereCollider>();
    }
    Collider& OtherBody() {
        GameObject& body = GetScene().CreateObject("Crate");
        body.SetLayer(PhysicsLayers::OBSTACLE);
        return body.AddScript<SphereCollider>();
    }
    // Rounded up plus one spare frame, so the span has passed when it returns: if FRAME were 0.25,
    // half a second would take 3 ticks.
    void Seconds(float seconds) { Tick(static_cast<int>(std::ceil(seconds / FRAME)) + 1); }
    // Compares addresses without reading through the pointer, so it can be asked about a drop that
    // has already been taken off the list.
    bool Listed(const DropModel* drop) const {
        for (const auto& model : drops->All) {
            if (model.get() == drop) {
                return true;
            }
        }
        return false;
    }

    GameModel* game = nullptr;
    DropContainer* drops = nullptr;
    const GameBalance* balance = nullptr;
};

TEST_F(DropTest, MoneyPackJumpsOutLandsNearbyAndThenStartsItsFlight) {
    DropModel* pack = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    ASSERT_NE(pack, nullptr);
    ASSERT_NE(pack->DropConfig(), nullptr);
    const DropConfig& config = *pack->DropConfig();
    EXPECT_EQ(pack->View()->transform()->Parent(), MainGame::DropContainer);
    const glm::vec3 start{2.0f, 0.5f, -3.0f};
    pack->Jump(start);
    EXPECT_EQ(pack->State(), DropState::Jump);
    // Half the jump plus at most two frames: still in the air. The second half then runs past the
    // end, since each call rounds up.
    Seconds(config.JumpTime * 0.5f);
    EXPECT_EQ(pack->State(), DropState::Jump);
    EXPECT_GT(pack->View()->transform()->Position().y, start.y); // up in its arc

    Seconds(config.JumpTime * 0.5f);
    EXPECT_EQ(pack->State(), DropState::Lie);
    const glm::vec3 landed = pack->View()->transform()->Position();
    EXPECT_NEAR(landed.y, start.y, 1e-3f);
    // The range holds for each axis on its own, so a pack may land up to DropRange times the root
    // of 2 away, at a corner.
    EXPECT_LE(std::abs(landed.x - start.x), config.DropRange + 1e-4f);
    EXPECT_LE(std::abs(landed.z - start.z), config.DropRange + 1e-4f);
    // Landing does not start the flight; the pack first lies for CollectDelay.
    EXPECT_FALSE(pack->IsCollecting());
    Seconds(balance->CollectDelay);
    EXPECT_TRUE(pack->IsCollecting());
}

TEST_F(DropTest, MoneyPackTakenInTheAirCreditsAtOnceAndNeverLands) {
    const float before = Soft();
    DropModel* pack = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    ASSERT_NE(pack, nullptr);
    pack->SetCount(12);
    pack->Jump({0.0f, 0.0f, 0.0f});
    // Counted after the spawn, so the view coming back adds exactly one.
    const size_t idle = Pool::GetPoolCount<DropView>();
    pack->Execute();

    EXPECT_FLOAT_EQ(Soft(), before + 12.0f);
    EXPECT_EQ(Income().Soft(), 12);
    EXPECT_FALSE(Listed(pack));
    EXPECT_EQ(Pool::GetPoolCount<DropView>(), idle + 1);                                       // its view went back
    Seconds(pack->DropConfig() ? pack->DropConfig()->JumpTime + balance->CollectDelay : 2.0f); // nothing fires late
    EXPECT_FLOAT_EQ(Soft(), before + 12.0f);
}

TEST_F(DropTest, WhatEachDropGives) {
    // A hard-currency drop is removed and gives nothing.
    const float hard = game->CurrentData->GetParam(GameParamType::Hard, true)->Value();
    DropModel* hardDrop = drops->SpawnDrop(ItemClass::Value, ItemType::Hard);
    ASSERT_NE(hardDrop, nullptr);
    hardDrop->Execute();
    EXPECT_FALSE(Listed(hardDrop));
    EXPECT_FLOAT_EQ(game->CurrentData->GetParam(GameParamType::Hard, true)->Value(), hard);
    EXPECT_EQ(Income().Hard(), 0);

    // A weapon goes into the income unfilled and names itself on the info line.
    int got = 0;
    // The handler captures a local by reference, so it has to be unsubscribed before this test
    // returns; the fixture's address is the key for that.
    Income().OnGetItem.Subscribe(this, [&got] { ++got; });
    DropModel* weapon = drops->SpawnDrop(ItemClass::Weapon, ItemType::Shotgun);
    ASSERT_NE(weapon, nullptr);
    weapon->Execute();
    Income().OnGetItem.Unsubscribe(this);
    EXPECT_EQ(got, 1);
    ASSERT_EQ(Income().Weapons().size(), 1u);
    EXPECT_EQ(Income().Weapons()[0]->Type(), ItemType::Shotgun);
    EXPECT_EQ(Income().Weapons()[0]->Class(), ItemClass::Weapon);
    EXPECT_FALSE(Listed(weapon));
    const MainGameWindow* window = GameUI::Get<MainGameWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetParts().MaskInfo->Value(), "Shotgun");
}

TEST_F(DropTest, CompletingTheLevelStopsEveryDropWhereItIsAndClearingItDestroysThem) {
    DropModel* lying = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    DropModel* flying = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    DropModel* jumping = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    ASSERT_NE(lying, nullptr);
    ASSERT_NE(flying, nullptr);
    ASSERT_NE(jumping, nullptr);
    // Set by hand to skip the jump: one pack lies waiting, one is already flying to the player and
    // one is jumping, so the stop is tested on three stages at once.
    lying->SetState(DropState::Lie);
    flying->SetState(DropState::Lie);
    flying->Collect();
    jumping->Jump({0.0f, 0.0f, 0.0f});
    const glm::vec3 flyingAt = flying->View()->transform()->Position();
    const float soft = Soft();
    drops->KillTweenAll();
    // Long enough for the jump to land and the delay to run out, had either still been going.
    Seconds(jumping->DropConfig()->JumpTime + balance->CollectDelay);
    // What a drop would give after the result screen has counted the level's income would be
    // missing from it: nothing moves or pays any more.
    EXPECT_FALSE(lying->IsCollecting());
    EXPECT_FALSE(flying->IsCollecting());
    EXPECT_EQ(flying->View()->transform()->Position(), flyingAt);
    EXPECT_EQ(jumping->State(), DropState::Jump);
    EXPECT_FALSE(jumping->IsCollecting());
    EXPECT_FLOAT_EQ(Soft(), soft);
    EXPECT_EQ(Income().Soft(), 0);

    // Counted after the stop, so the three views that return belong to DestroyAll alone.
    const size_t idle = Pool::GetPoolCount<DropView>();
    drops->DestroyAll();
    EXPECT_TRUE(drops->All.empty());
    EXPECT_EQ(Pool::GetPoolCount<DropView>(), idle + 3);
}

TEST_F(DropTest, MissingConfigurationsAreLoggedAndAMasklessMaskDropStays) {
    // A mask drop placed on the map whose mask has no configuration.
    GameObject& placed = GetScene().CreateObject("PlacedMask");
    auto& view = placed.AddScript<DropView>();
    view.Setup(ItemClass::Mask, ItemType::Soft, MaskType::None);
    // Built by hand instead of spawned, as for a drop placed on the map: the view is set ahead of
    // Start, which looks for the drop's configuration.
    DropModel model;
    model.Init();
    model.SetView(&view);
    LogCapture log;
    model.Start();
    // Either outcome will do: the tables may or may not hold a drop entry for this mask, but a
    // missing one must be logged.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t find DropConfig with type Mask") || model.DropConfig() != nullptr);
    model.Execute();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t find MaskConfig for None"));
    // Without a mask there is nothing to give, so the drop stays: its object is still active and
    // its view still bound to the model.
    EXPECT_TRUE(placed.ActiveSelf());
    EXPECT_EQ(view.Model(), &model);
}

TEST_F(DropTest, IncomeCreditsExperienceHardAndWeaponsOnceAndClearsForTheNextLevel) {
    GameData& data = *game->CurrentData;
    const float hard = data.GetParam(GameParamType::Hard, true)->Value();
    const size_t items = Get<ItemsModel>()->Items().size();
    // Push takes an amount or an item. An item under Soft and an amount under None change nothing
    // that is checked below, so the totals stay 5, 2 and 0 with one weapon.
    Income().Push(LootType::Experience, 5);
    Income().Push(LootType::Hard, 2);
    Income().Push(LootType::Weapon, std::make_shared<ItemData>(ItemClass::Weapon, ItemType::Uzi));
    Income().Push(LootType::Soft, std::make_shared<ItemData>(ItemClass::Weapon, ItemType::Uzi)); // not a weapon push
    Income().Push(LootType::None, 100);
    EXPECT_EQ(Income().Experience(), 5);
    EXPECT_EQ(Income().Hard(), 2);
    EXPECT_EQ(Income().Soft(), 0);
    ASSERT_EQ(Income().Weapons().size(), 1u);

    Income().ConfirmAll();
    Income().ConfirmAll(); // the result screen leads here once; a repeat pays nothing
    // Two confirmations, one payment: 2 is added, not 4.
    EXPECT_FLOAT_EQ(data.GetParam(GameParamType::Hard, true)->Value(), hard + 2.0f);
    ASSERT_EQ(Get<ItemsModel>()->Items().size(), items + 1);
    EXPECT_EQ(Get<ItemsModel>()->Items().back()->Type(), ItemType::Uzi);
    EXPECT_EQ(Income().Hard(), 2); // confirming keeps the totals for the result screen

    Income().ClearAll();
    EXPECT_EQ(Income().Experience(), 0);
    EXPECT_EQ(Income().Hard(), 0);
    EXPECT_TRUE(Income().Weapons().empty());
    Income().Push(LootType::Hard, 1);
    Income().ConfirmAll(); // a new level pays again
    // 2 from the first level and 1 from the second make 3; ClearAll in between is what lets
    // ConfirmAll pay again.
    EXPECT_FLOAT_EQ(data.GetParam(GameParamType::Hard, true)->Value(), hard + 3.0f);
}

// The living player in the first level, with its body on the layer drops react to.
class PlayerDropTest : public DropTest {
protected:
    void SetUp() override {
        DropTest::SetUp();
        player = game->Player();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->View(), nullptr);
        ASSERT_NE(player->View()->BulletPoint(), nullptr);
        std::vector<Collider*> colliders;
        // Searched by the base type with derived matching, so a collider of any concrete shape
        // counts. If several lie on the body layer, the last one is kept.
        player->View()->Owner()->GetScriptsInChildren(colliders, true, TypeMatch::Derived);
        for (Collider* collider : colliders) {
            if (collider->Owner()->Layer() == PhysicsLayers::PLAYER_BODY) {
                body = collider;
            }
        }
        ASSERT_NE(body, nullptr);
    }
    glm::vec3 Aim() const { return player->View()->BulletPoint()->Position(); }
    // Whatever floor the level has, the player stays where it stands while the drop flies.
    void HoldPlayerStill() {
        std::vector<Rigidbody*> bodies;
        player->View()->Owner()->GetScriptsInChildren(bodies, true);
        for (Rigidbody* rigidbody : bodies) {
            rigidbody->SetKinematic(true);
            rigidbody->SetVelocity({0.0f, 0.0f, 0.0f});
        }
    }

    UnitModel* player = nullptr;
    Collider* body = nullptr;
};

TEST_F(PlayerDropTest, LyingPackFliesToThePlayerAndIsTakenOnArrival) {
    HoldPlayerStill();
    const float before = Soft();
    DropModel* pack = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    ASSERT_NE(pack, nullptr);
    pack->SetCount(9);
    const glm::vec3 start = player->View()->transform()->Position() + glm::vec3(3.0f, 0.0f, 0.0f);
    pack->Jump(start);
    Seconds(pack->DropConfig()->JumpTime + balance->CollectDelay);
    ASSERT_TRUE(pack->IsCollecting());
    // Taken at the start of the flight; the wait below is this distance over the speed, so 4 units
    // at speed 8 would take 0.5 s, with 0.2 s to spare.
    const float far = glm::distance(pack->View()->transform()->Position(), Aim());
    Tick(5);
    EXPECT_LT(glm::distance(pack->View()->transform()->Position(), Aim()), far);
    EXPECT_FLOAT_EQ(Soft(), before);

    ASSERT_GT(balance->CollectSpeed, 0.0f);
    Seconds(far / balance->CollectSpeed + 0.2f);
    EXPECT_FALSE(Listed(pack));
    EXPECT_FLOAT_EQ(Soft(), before + 9.0f);
    EXPECT_EQ(Income().Soft(), 9);
}

TEST_F(PlayerDropTest, TouchTakesADropOnlyForTheLivingPlayer) {
    DropModel* first = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    ASSERT_NE(first, nullptr);
    first->SetCount(5);
    first->View()->OnTriggerEnter(PlayerBody()); // on the layer, but no unit
    first->View()->OnTriggerEnter(OtherBody());
    EXPECT_TRUE(Listed(first));
    first->View()->OnTriggerEnter(*body);
    EXPECT_FALSE(Listed(first));
    EXPECT_EQ(Income().Soft(), 5);

    DropModel* second = drops->SpawnDrop(ItemClass::Value, ItemType::Soft);
    ASSERT_NE(second, nullptr);
    second->SetCount(5);
    // One point more than the health left, enough to kill. The same collider that took the first
    // drop must now leave the second.
    player->Hit(player->Hp() + 1.0);
    ASSERT_TRUE(player->IsDead());
    second->View()->OnTriggerEnter(*body);
    EXPECT_TRUE(Listed(second));
    EXPECT_EQ(Income().Soft(), 5);
}

TEST_F(PlayerDropTest, MedpackHealsAndMaskDropPutsTheMaskOn) {
    // Halved first, because healing at full health would not show.
    player->Hit(player->MaxHp() * 0.5);
    const double hurt = player->Hp();
    DropModel* medpack = drops->SpawnDrop(ItemClass::MedPack, ItemType::SmallHealth);
    ASSERT_NE(medpack, nullptr);
    medpack->Execute();
    EXPECT_GT(player->Hp(), hurt);
    EXPECT_FALSE(Listed(medpack));

    DropModel* mask = drops->SpawnDrop(ItemClass::Mask, ItemType::Soft);
    ASSERT_NE(mask, nullptr);
    // Which mask it is comes from the view, not from the item type passed to the spawn. It is read
    // before Execute, which takes the drop off the list.
    const MaskType type = mask->View()->MaskType();
    ASSERT_NE(type, MaskType::None);
    mask->Execute();
    EXPECT_EQ(player->CurrentMaskType(), type);
    EXPECT_FALSE(Listed(mask));
}

// A loot box copied from the map's template and started as the map starts it.
class LootBoxTest : public DropTest {
protected:
    // The loot values read in order as number of packs, base value of a pack, whether the item is
    // prepared, and that item's class and type. So {3, 10, false, ...} gives three packs and a
    // weapon the box picks, {0, 10, true, MeleeWeapon, Baton} just the baton.
    LootBox& Box(const LootBox::Loot& loot) {
        LootBox* box = TemplateRegistry::CopyTemplate<LootBox>(nullptr, "Box");
        EXPECT_NE(box, nullptr);
        box->SetLoot(loot);
        box->transform()->SetPosition({4.0f, 0.0f, 4.0f});
        box->StartMe();
        return *box;
    }
    // The map model steps the box each frame; here the test does.
    void Stand(LootBox& box, float seconds) {
        // Each frame steps the box first and the game after, so what the box starts gets its time
        // in the same loop.
        const int frames = static_cast<int>(std::ceil(seconds / FRAME));
        for (int i = 0; i < frames; ++i) {
            box.UpdateMe(FRAME);
            Tick();
        }
    }
    static bool SliderShown(const LootBox& box) {
        return box.GetParts().Slider && box.GetParts().Slider->Owner()->ActiveSelf();
    }
};

TEST_F(LootBoxTest, LeavingBeforeItOpensLosesTheTimeStoodAndOnlyThePlayerOpensIt) {
    LootBox& box = Box({2, 10, false, ItemClass::None, ItemType::Gun});
    const float delay = balance->LootBoxOpenDelay;
    ASSERT_GT(delay, 0.2f);
    Collider& body = PlayerBody();
    EXPECT_FALSE(SliderShown(box));
    box.OnTriggerEnter(OtherBody());
    Stand(box, delay);
    EXPECT_FALSE(box.Opened());

    box.OnTriggerEnter(body);
    EXPECT_TRUE(SliderShown(box));
    // Nine tenths of the delay must show as about 0.9; the tolerance covers the rounding to whole
    // frames.
    Stand(box, delay * 0.9f);
    EXPECT_NEAR(box.GetParts().Slider->GetProgress()->ProgressValue(), 0.9f, 0.05f);
    box.OnTriggerExit(body);
    EXPECT_FALSE(SliderShown(box));
    EXPECT_FLOAT_EQ(box.OpenProgress()->CurrentValue(), 0.0f);
    Stand(box, delay); // away from it nothing runs
    EXPECT_FALSE(box.Opened());

    box.OnTriggerEnter(body);
    // Had the first 0.9 been kept, 1.8 delays would have opened the box by the next check; counted
    // afresh it needs the further 0.2, which makes 1.1.
    Stand(box, delay * 0.9f);
    EXPECT_FALSE(box.Opened()); // started again from 0
    Stand(box, delay * 0.2f);
    EXPECT_TRUE(box.Opened());
    EXPECT_FALSE(SliderShown(box));
}

TEST_F(LootBoxTest, OpenedBoxDropsItsMoneyPacksAndOneWeaponTheFirstTimeOnly) {
    LootBox& box = Box({3, 10, false, ItemClass::None, ItemType::Gun});
    Collider& body = PlayerBody();
    box.OnTriggerEnter(body);
    // A little past the delay, but short of the lid's animation, so the box is open and nothing
    // has come out yet.
    Stand(box, balance->LootBoxOpenDelay + 0.1f);
    ASSERT_TRUE(box.Opened());
    EXPECT_TRUE(drops->All.empty()); // the lid swings open first
    Stand(box, box.GetParts().AnimationDelay + 0.1f);

    int packs = 0;
    int weapons = 0;
    const int32_t level = game->CurrentData->GetParam(GameParamType::PlayerLevel, true)->Level();
    for (const auto& drop : drops->All) {
        const DropView& view = *drop->View();
        if (view.ItemType() == ItemType::Soft) {
            ++packs;
            EXPECT_GT(drop->Count(), 0);
            EXPECT_EQ(drop->State(), DropState::Jump);
        } else {
            ++weapons;
            bool offered = false;
            // The box chooses the weapon itself, so the test accepts whichever entry matches in
            // class and type and is not above the player's level.
            for (const DropConfig& config : balance->DropConfigs) {
                offered = offered ||
                          (config.ItemClass == view.Class() && config.Type == view.ItemType() && config.Level <= level);
            }
            EXPECT_TRUE(offered);
            EXPECT_TRUE(view.Class() == ItemClass::Weapon || view.Class() == ItemClass::MeleeWeapon ||
                        view.Class() == ItemClass::Grenade);
        }
    }
    EXPECT_EQ(packs, 3);
    EXPECT_EQ(weapons, 1);
    EXPECT_FALSE(box.GetParts().CaseCollider->Enabled());

    // Standing in it again does nothing more.
    box.OnTriggerExit(body);
    box.OnTriggerEnter(body);
    Stand(box, balance->LootBoxOpenDelay + box.GetParts().AnimationDelay + 0.2f);
    EXPECT_EQ(drops->All.size(), 4u);
}

TEST_F(LootBoxTest, PreparedLootWithoutPacksDropsExactlyThatItem) {
    LootBox& box = Box({0, 10, true, ItemClass::MeleeWeapon, ItemType::Baton});
    box.OnTriggerEnter(PlayerBody());
    Stand(box, balance->LootBoxOpenDelay + box.GetParts().AnimationDelay + 0.2f);
    ASSERT_EQ(drops->All.size(), 1u);
    EXPECT_EQ(drops->All[0]->View()->Class(), ItemClass::MeleeWeapon);
    EXPECT_EQ(drops->All[0]->View()->ItemType(), ItemType::Baton);
}

TEST_F(LootBoxTest, BoxWithNothingToOfferPaysOutOneMoneyPackInstead) {
    // No loot entry is a gun: the prepared filter finds nothing.
    LootBox& box = Box({0, 10, true, ItemClass::Weapon, ItemType::Gun});
    box.OnTriggerEnter(PlayerBody());
    Stand(box, balance->LootBoxOpenDelay + box.GetParts().AnimationDelay + 0.2f);
    // The fallback is a single pack even though the loot asks for none, and it must be worth
    // something.
    ASSERT_EQ(drops->All.size(), 1u);
    EXPECT_EQ(drops->All[0]->View()->ItemType(), ItemType::Soft);
    EXPECT_GT(drops->All[0]->Count(), 0);
}

TEST_F(LootBoxTest, PackValueIsTheProgressionTruncatedToAWholeAmount) {
    // Writes into the balance the running game reads, so the box works with the same unrounded
    // progression as the loop below.
    auto* progression = const_cast<Progression*>(balance->FindProgression(GameParamType::SoftPerPack));
    ASSERT_NE(progression, nullptr);
    progression->Round = false; // a table may leave its values unrounded
    // The region has to be past 1 for the search to succeed: a progression at level 1 returns its
    // base, and a whole base leaves no fraction.
    game->IncreaseMapId();
    // A base whose value at this region has a fraction above one half, so rounding would differ.
    const int32_t region = game->GetCurrentRegion();
    int32_t base = 0;
    double value = 0.0;
    // The loop stops at the first base that fits, and value still holds that base's result. With
    // 12.6, say, cutting gives 12 while rounding would give 13.
    for (int32_t candidate = 1; candidate < 200 && base == 0; ++candidate) {
        value = progression->GetValue(region, candidate, false);
        if (value - std::floor(value) > 0.5) {
            base = candidate;
        }
    }
    ASSERT_NE(base, 0) << "no base gives a fractional pack value";
    LootBox& box = Box({1, base, true, ItemClass::Weapon, ItemType::Uzi});
    box.OnTriggerEnter(PlayerBody());
    Stand(box, balance->LootBoxOpenDelay + box.GetParts().AnimationDelay + 0.2f);
    bool found = false;
    // The list may hold the weapon beside the pack, so only the soft drop is compared; the flag
    // keeps a list without one from passing.
    for (const auto& drop : drops->All) {
        if (drop->View()->ItemType() == ItemType::Soft) {
            EXPECT_EQ(drop->Count(), static_cast<int32_t>(std::floor(value)));
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

} // namespace
} // namespace maskfire::test
