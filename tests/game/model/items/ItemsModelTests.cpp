/*
 * Checks an inventory model against a small balance built in memory: what parameters a new item
 * gets, how its damage is worked out and then held, and how the inventory is written to JSON and
 * read back. Items built directly show their class's parameters at zero, while the model's Add
 * calls fill in configured values. The balance stays reachable through the fixture, so a test can
 * alter it midway and see which results were already fixed.
 */
#include "game/model/items/ItemsModel.h"

#include "framework/model/Models.h"
#include "framework/tools/SingletonAsset.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/CitySnapshot.h"
#include "game/session/GameModel.h"
#include "platform/core/Resources.h"
#include "platform/serialization/JsonText.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

// Gives each configuration the same sound, so a test can tell a configured item (ShootPistol) from
// one without configuration (None).
ItemConfig Config(ItemClass itemClass, ItemType type, std::vector<ItemParamConfig> params) {
    ItemConfig config;
    config.Class = itemClass;
    config.Type = type;
    config.SoundType = GameSoundType::ShootPistol;
    config.Params = std::move(params);
    return config;
}

// Sets just the type and first factor. The expected damage follows start * K1^(level - 1), so K1 =
// 1.1 at level 3 multiplies by 1.21.
Progression Growth(GameParamType type, float k1) {
    Progression progression;
    progression.Type = type;
    progression.K1 = k1;
    return progression;
}

// Damage grows by 10 % per level; the player is at level 3 in region 4.
class ItemsModelTest : public ::testing::Test {
protected:
    // Clears the global registries first, so nothing from an earlier test leaks in, and registers
    // the balance before the models are added. Level and region come last because they are reached
    // through the game model.
    void SetUp() override {
        Resources::Reset();
        SingletonAsset<GameBalance>::Reset();
        Models::Clear();
        _balance = std::make_shared<GameBalance>();
        _balance->PlayerConfig.StartPlayerLevel = 1;
        _balance->Items = {
            Config(ItemClass::Weapon, ItemType::Gun,
                   {{GameParamType::Dmg, 20},
                    {GameParamType::AttackSpeed, 0.5f},
                    {GameParamType::AttackRange, 9},
                    {GameParamType::MaxAmmunition, 12},
                    {GameParamType::Ammunition, 12}}),
            Config(ItemClass::MeleeWeapon, ItemType::Katana, {{GameParamType::Dmg, 40}}),
            Config(ItemClass::MedPack, ItemType::SmallHealth, {{GameParamType::Health, 40}}),
        };
        ItemConfig shotgun = Config(ItemClass::Weapon, ItemType::Shotgun, {{GameParamType::Dmg, 10}});
        shotgun.BulletPerShoot = 6;
        shotgun.MinScatter = -0.1f;
        shotgun.MaxScatter = 0.1f;
        _balance->Items.push_back(shotgun);
        // These pellet and scatter values are decoys: an AutomaticRifle item must report 0 for
        // both, although its configuration says 5 and -1.
        ItemConfig rifle = Config(ItemClass::Weapon, ItemType::AutomaticRifle, {});
        rifle.BulletPerShoot = 5;
        rifle.MinScatter = -1.0f;
        _balance->Items.push_back(rifle);
        _balance->EnemyItems = {Config(ItemClass::Weapon, ItemType::Gun, {{GameParamType::Dmg, 5}})};
        // The second Dmg entry must lose to the first. Were it picked, a level 3 gun would come
        // out at 20 * 3^2 = 180 instead of 24.2.
        _balance->Progressions = {Growth(GameParamType::Dmg, 1.1f), Growth(GameParamType::Dmg, 3.0f)};
        Resources::Add<GameBalance>("GameBalance", _balance);

        _game = Models::Add<GameModel>(false, true);
        _items = Models::Add<ItemsModel>(false, true);
        _game->CurrentData->PlayerLevel()->SetLevel(3);
        // Three increments bring the region from 1 to 4, which gives enemy damage an exponent of
        // 3.
        for (int i = 1; i < 4; ++i) {
            _game->CurrentData->IncRegion();
        }
    }
    void TearDown() override {
        Models::Clear();
        SingletonAsset<GameBalance>::Reset();
        Resources::Reset();
    }

    std::shared_ptr<GameBalance> _balance;
    // Both raw pointers come from Models::Add and are not deleted here; do not use them once
    // Models::Clear has run.
    GameModel* _game = nullptr;
    ItemsModel* _items = nullptr;
};

TEST_F(ItemsModelTest, NewItemTakesItsConfigurationAndClassParameters) {
    // Params is compared in order as well as content. The empty lists of the Shotgun and
    // AutomaticRifle rows are skipped by the loop, while the Soft row's empty list is a real
    // expectation.
    const struct {
        ItemClass Class;
        ItemType Type;
        std::vector<GameParamType> Params;
        bool HasConfig;
        int32_t Pellets;
        float MinScatter;
    } cases[] = {
        {ItemClass::Weapon,
         ItemType::Gun,
         {GameParamType::Dmg, GameParamType::AttackSpeed, GameParamType::AttackRange, GameParamType::MaxAmmunition,
          GameParamType::Ammunition, GameParamType::AnimationWeaponID},
         true,
         0,
         0.0f},
        {ItemClass::MeleeWeapon,
         ItemType::Katana,
         {GameParamType::Dmg, GameParamType::AttackSpeed, GameParamType::AttackRange, GameParamType::AnimationWeaponID},
         true,
         0,
         0.0f},
        {ItemClass::Grenade,
         ItemType::FragGrenade,
         {GameParamType::Dmg, GameParamType::AttackRange, GameParamType::ExplosionRadius, GameParamType::ExplosionDelay,
          GameParamType::AnimationWeaponID},
         false,
         0,
         0.0f},
        {ItemClass::MedPack, ItemType::SmallHealth, {GameParamType::MedPack}, true, 0, 0.0f},
        {ItemClass::Value, ItemType::Soft, {}, false, 0, 0.0f},
        {ItemClass::Weapon, ItemType::Shotgun, {}, true, 6, -0.1f},
        // Pellets and scatter belong to shotguns only, whatever another configuration says.
        {ItemClass::Weapon, ItemType::AutomaticRifle, {}, true, 0, 0.0f},
        // A known type paired with another class has no configuration, only its class's parameters.
        {ItemClass::MeleeWeapon,
         ItemType::Gun,
         {GameParamType::Dmg, GameParamType::AttackSpeed, GameParamType::AttackRange, GameParamType::AnimationWeaponID},
         false,
         0,
         0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumTools::Name(c.Type)));
        // Built directly rather than through the model, so the configured numbers are not filled
        // in: the Gun's Dmg reads 0 here, not 20. The item itself starts at level 0 while its
        // parameters start at 1.
        const ItemData item(c.Class, c.Type);
        EXPECT_EQ(item.Config() != nullptr, c.HasConfig);
        EXPECT_EQ(item.SoundType(), c.HasConfig ? GameSoundType::ShootPistol : GameSoundType::None);
        EXPECT_EQ(item.BulletPerShot(), c.Pellets);
        EXPECT_EQ(item.MinScatter(), c.MinScatter);
        EXPECT_EQ(item.Level(), 0);
        if (c.Type == ItemType::Shotgun || c.Type == ItemType::AutomaticRifle) {
            continue; // their class list is the Gun's
        }
        std::vector<GameParamType> types;
        for (const auto& param : item.Params()) {
            types.push_back(param->Type());
            EXPECT_EQ(param->Value(), 0.0f);
            EXPECT_EQ(param->Level(), 1);
        }
        EXPECT_EQ(types, c.Params);
    }
}

// ResetAmmunition refills Ammunition from MaxAmmunition, here 3 back to 12. On an item whose class
// has neither, such as the Katana, it must not create the parameter.
TEST_F(ItemsModelTest, ParametersByTypeAndAmmunition) {
    ItemData gun(ItemClass::Weapon, ItemType::Gun);
    EXPECT_EQ(gun.GetParam(GameParamType::Health, false), nullptr);
    EXPECT_EQ(gun.Params().size(), 6u); // asking without creating adds nothing
    gun.FillItemParam(GameParamType::MaxAmmunition, 12);
    gun.FillItemParam(GameParamType::Ammunition, 3);
    gun.ResetAmmunition();
    EXPECT_EQ(gun.ParamValue(GameParamType::Ammunition), 12.0f);

    ItemData katana(ItemClass::MeleeWeapon, ItemType::Katana);
    katana.ResetAmmunition();
    EXPECT_FALSE(katana.HasParam(GameParamType::Ammunition));
}

TEST_F(ItemsModelTest, DamageIsFixedFromThePlayerLevelWhenAnItemEnters) {
    // The first Dmg progression counts: 20 * 1.1^2 at player level 3.
    const auto gun = _items->Add(ItemClass::Weapon, ItemType::Gun);
    EXPECT_FLOAT_EQ(gun->ParamValue(GameParamType::Dmg), 24.2f);
    EXPECT_EQ(gun->ParamValue(GameParamType::Ammunition), 12.0f);
    EXPECT_EQ(gun->GetParam(GameParamType::AttackSpeed)->StartValue(), 0.5f);

    // A later level-up leaves it; a second copy taken afterwards is stronger.
    _game->CurrentData->PlayerLevel()->SetLevel(4);
    EXPECT_FLOAT_EQ(gun->ParamValue(GameParamType::Dmg), 24.2f);
    const auto second = _items->Add(ItemClass::Weapon, ItemType::Gun);
    // One more level means one more factor: 20 * 1.1^3 = 26.62.
    EXPECT_FLOAT_EQ(second->ParamValue(GameParamType::Dmg), 26.62f);
    EXPECT_EQ(_items->Items().size(), 2u);

    // A configuration may list a parameter the class does not create.
    const auto pack = _items->Add(ItemClass::MedPack, ItemType::SmallHealth);
    EXPECT_EQ(pack->ParamValue(GameParamType::Health), 40.0f);

    // Enemy weapons come from the enemies' list and grow with the region (4): 5 * 1.1^3.
    const auto enemyGun = _items->AddEnemyWeapon(ItemClass::Weapon, ItemType::Gun);
    EXPECT_FLOAT_EQ(enemyGun->ParamValue(GameParamType::Dmg), 6.655f);
    // The enemy configuration lists Dmg alone, so attack speed stays at 0; a value of 0.5 would
    // mean the player's list had been read.
    EXPECT_EQ(enemyGun->ParamValue(GameParamType::AttackSpeed), 0.0f);
    EXPECT_EQ(_items->EnemyWeapons().size(), 1u);
    EXPECT_EQ(_items->Items().size(), 3u);
}

// With no Dmg progression the configured 20 is not applied, and Dmg stays at the 0 it was created
// with; AttackRange is still filled with 9. Clearing the list after the models exist works because
// it is read when the item is added.
TEST_F(ItemsModelTest, DamageWithoutProgressionKeepsItsValue) {
    _balance->Progressions.clear();
    const auto gun = _items->Add(ItemClass::Weapon, ItemType::Gun);
    EXPECT_EQ(gun->ParamValue(GameParamType::Dmg), 0.0f);
    EXPECT_EQ(gun->ParamValue(GameParamType::AttackRange), 9.0f);
}

TEST_F(ItemsModelTest, SavedFormListsMembersInOrderAndReadsBack) {
    const auto gun = _items->Add(ItemClass::Weapon, ItemType::Gun);
    gun->SetChosen(true);
    _items->Add(std::make_shared<ItemData>(ItemClass::Grenade, ItemType::FragGrenade)); // no configuration
    _items->AddEnemyWeapon(ItemClass::Weapon, ItemType::Gun);

    const Json json = ToJson(*_items);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"_items", "_enemyWeapon"}));
    keys.clear();
    for (const auto& [key, value] : json["_items"][0].items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"_chosen", "_balance", "_config", "_soundType", "_bulletPerShot",
                                              "_params", "_level", "_maxScatter", "_minScatter", "_type", "_class"}));
    EXPECT_EQ(json["_items"][0]["_chosen"], true);
    EXPECT_EQ(json["_items"][0]["_class"], 2);
    // The text holds the worked-out 24.2 rather than the configured 20, so reading it back needs
    // neither the level nor the progression.
    EXPECT_EQ(JsonText(json["_items"][0]["_params"][0]),
              R"({"_sourceValue":24.2,"_value":24.2,"_boostK":1,"_type":5,"_level":1})");
    // A missing configuration is written as a record of zeros.
    EXPECT_EQ(JsonText(json["_items"][1]["_config"]),
              R"({"Class":0,"ReloadAnimationDuration":0,"Type":0,"SoundType":0,"BulletPerShoot":0,)"
              R"("MinScatter":0,"MaxScatter":0,"Params":[]})");

    // The save keeps its damage and its configuration copy, whatever the balance says now.
    _balance->Items.clear();
    ItemsModel read;
    const JsonStatus status = FromJsonText(JsonText(json), read);
    ASSERT_TRUE(status) << status.Error();
    ASSERT_EQ(read.Items().size(), 2u);
    const ItemData& back = *read.Items()[0];
    EXPECT_TRUE(back.Chosen());
    EXPECT_EQ(back.Class(), ItemClass::Weapon);
    EXPECT_EQ(back.Type(), ItemType::Gun);
    EXPECT_FLOAT_EQ(back.ParamValue(GameParamType::Dmg), 24.2f);
    ASSERT_NE(back.Config(), nullptr);
    EXPECT_EQ(back.Config()->FindParam(GameParamType::AttackRange)->Value, 9.0f);
    // After a round trip the grenade has a configuration of zeros instead of none, so a non-null
    // Config() no longer proves that the balance knew the item; Class None tells the two apart.
    ASSERT_NE(read.Items()[1]->Config(), nullptr);
    EXPECT_EQ(read.Items()[1]->Config()->Class, ItemClass::None);
    EXPECT_EQ(JsonText(ToJson(read)["_items"]), JsonText(json["_items"]));
}

TEST_F(ItemsModelTest, TheLoaderSharesTheReadInventory) {
    ItemsModel read;
    // The text today's builds write, and one with an item.
    JsonStatus status = FromJsonText(R"({"_items":[],"_enemyWeapon":[]})", read);
    ASSERT_TRUE(status) << status.Error();
    EXPECT_TRUE(read.Items().empty());
    // This item leaves out _balance, _config, _level and others, and the read must still succeed.
    status = FromJsonText(R"({"_items":[{"_chosen":true,"_type":10,"_class":3,)"
                          R"("_params":[{"_sourceValue":45,"_value":45,"_boostK":1,"_type":5,"_level":1}]}],)"
                          R"("_enemyWeapon":[]})",
                          read);
    ASSERT_TRUE(status) << status.Error();
    // Taking items copies the pointers, not the items: both models then hold the same ItemData, so
    // a change made through one shows in the other. The saved 45 is kept as it is; recalculating
    // at level 3 would give 45 * 1.21 = 54.45.
    _items->TakeItemsFrom(read);
    ASSERT_EQ(_items->Items().size(), 1u);
    EXPECT_EQ(_items->Items()[0].get(), read.Items()[0].get());
    EXPECT_EQ(_items->Items()[0]->Type(), ItemType::Katana);
    EXPECT_EQ(_items->Items()[0]->ParamValue(GameParamType::Dmg), 45.0f);
}

TEST_F(ItemsModelTest, DamagedItemTextNamesTheMember) {
    const struct {
        const char* Text;
        const char* Member;
    } cases[] = {
        {R"({"_items":{}})", "_items"},
        {R"({"_items":[{"_chosen":1}]})", "_items[0]._chosen"},
        {R"({"_items":[{"_params":[{"_value":"x"}]}]})", "_items[0]._params"},
        {R"({"_items":[{"_config":[]}]})", "_items[0]._config"},
    };
    for (const auto& c : cases) {
        ItemsModel read;
        const JsonStatus status = FromJsonText(c.Text, read);
        ASSERT_FALSE(status) << c.Text;
        // rfind with position 0 is a starts-with test, so the message must open with the member's
        // path. In the third case the expected path stops at _params, although the bad value sits
        // deeper, in _value.
        EXPECT_EQ(status.Error().rfind(c.Member, 0), 0u) << status.Error();
    }
}

} // namespace
} // namespace maskfire
