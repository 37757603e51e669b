#include "game/model/balance/MaskConfig.h"
#include "game/session/CitySnapshot.h"
#include "game/session/GameSave.h"
#include "tests/game/combat/unit/UnitFixture.h"

namespace maskfire::test {
namespace {

// A save while a mask runs (a grenade thrown, the game closed mid-level) keeps the weapons' own
// values: loaded again, a boost of one level would otherwise never end and grow with each mask.
class MaskSaveTest : public UnitFixture {
protected:
    void TearDown() override {
        GameSave::Reset();
        UnitFixture::TearDown();
    }

    static MaskConfig Mask(MaskType type, float boost) {
        MaskConfig mask;
        mask.Type = type;
        mask.BoostK = boost;
        mask.Duration = 5.0f;
        return mask;
    }

    // The value of the saved copy of `item` (the first saved item of its type).
    static float Saved(const ItemData& item, GameParamType param) {
        const std::shared_ptr<CitySnapshot> loaded = GameSave::Load();
        if (!loaded || !loaded->Items) {
            ADD_FAILURE() << "no snapshot";
            return 0.0f;
        }
        for (const std::shared_ptr<ItemData>& saved : loaded->Items->Items()) {
            if (saved && saved->Type() == item.Type()) {
                return saved->ParamValue(param);
            }
        }
        ADD_FAILURE() << "the item was not saved";
        return 0.0f;
    }
};

TEST_F(MaskSaveTest, ASaveDuringAMaskStoresTheWeaponsOwnValuesAndTheMaskRunsOn) {
    StartGame();
    UnitModel& player = Player();
    const std::shared_ptr<ItemData> gun = player.Weapon();
    ASSERT_NE(gun, nullptr);
    struct Case {
        MaskType Type;
        GameParamType Param;
        float Factor;
    };
    const Case cases[] = {
        {MaskType::BoostShotSpeed, GameParamType::AttackSpeed, 0.6f},
        {MaskType::DoubleDamage, GameParamType::Dmg, 2.0f},
        {MaskType::BoostAttackRange, GameParamType::AttackRange, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumTools::Name(c.Type));
        const float own = gun->ParamValue(c.Param);
        player.EquipMask(Mask(c.Type, c.Factor));
        ASSERT_FLOAT_EQ(gun->ParamValue(c.Param), own * c.Factor);

        ASSERT_TRUE(GameSave::Save());
        EXPECT_FLOAT_EQ(Saved(*gun, c.Param), own);
        EXPECT_FLOAT_EQ(gun->ParamValue(c.Param), own * c.Factor); // still boosted in the level

        player.OnMaskEnded();
        EXPECT_FLOAT_EQ(gun->ParamValue(c.Param), own);
        EXPECT_FLOAT_EQ(gun->GetParam(c.Param)->StartValue(), own);
    }
}

TEST_F(MaskSaveTest, AGrenadeThrownUnderDoubleDamageKeepsItsOwnDamageAfterTheMask) {
    StartGame();
    AddEnemy(EnemyType::Inmate, {0.0f, 0.0f, 5.0f});
    Tick(2);
    UnitModel& player = Player();
    const std::shared_ptr<ItemData> grenade = Choose(ItemClass::Grenade, ItemType::FragGrenade);
    const float own = grenade->ParamValue(GameParamType::Dmg);
    player.EquipMask(Mask(MaskType::DoubleDamage, 2.0f));
    ASSERT_FLOAT_EQ(grenade->ParamValue(GameParamType::Dmg), own * 2.0f);
    player.EquipWeapon(grenade);
    player.ExecuteEvent(AnimationEventType::ThrowGrenade); // leaves the loadout, and saves
    ASSERT_FALSE(Game().ChosenWeapon(*grenade));
    player.OnMaskEnded();
    // Taken on again for the next level, it is the grenade it was.
    EXPECT_FLOAT_EQ(grenade->ParamValue(GameParamType::Dmg), own);
    EXPECT_FLOAT_EQ(Saved(*grenade, GameParamType::Dmg), own);
}

} // namespace
} // namespace maskfire::test
