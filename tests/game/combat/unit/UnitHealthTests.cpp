/*
 * Follows a unit's health through hits, healing, masks and death, and checks which events come out
 * and in what order. Listen turns a unit's events into short strings in one shared list, so a
 * whole sequence can be compared at once. Hits are dealt directly to the models; time moves on
 * only where a mask has to run out or where late repeats must be ruled out.
 */
#include "game/model/balance/MaskConfig.h"
#include "game/model/drop/IncomeLoot.h"
#include "platform/core/Log.h"
#include "tests/game/combat/unit/UnitFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace maskfire::test {
namespace {

class UnitHealthTest : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        // Enemies stand still and notice nothing on their own: only hits wake them.
        for (EnemyConfig& config : Balance().EnemiesConfig) {
            config.Speed = 0.0f;
            config.AttackRange = 0.5f;
        }
    }

    // The handler receives health as a fraction of the maximum and writes it as a rounded
    // percentage: 0.75 for a unit named enemy becomes "enemy hp 75". The name is copied into the
    // handlers, which run long after this call has returned.
    void Listen(UnitModel& unit, const std::string& name) {
        unit.OnHpChange.Subscribe(this, [this, name](float fraction) {
            _events.push_back(name + " hp " + std::to_string(static_cast<int>(std::lround(fraction * 100.0f))));
        });
        unit.OnDie.Subscribe(this, [this, name](UnitModel&) { _events.push_back(name + " dies"); });
    }

    std::vector<std::string> _events;
};

TEST_F(UnitHealthTest, HitsAndTheKillingBlowRaiseTheirEventsInOrderAndPayTheExperience) {
    StartGame({0.0f, 0.0f, -8.0f});
    UnitModel* enemy = AddEnemy(EnemyType::Inmate, {0.0f, 0.0f, 8.0f});
    ASSERT_NE(enemy, nullptr);
    Listen(*enemy, "enemy");
    // The rewards are paid before the death is announced.
    int paidWhenCleared = -1;
    // The payment is read inside the handler because a check after the blow could not tell whether
    // it came before or after the announcement.
    Game().LevelCleared.Subscribe(this, [this, &paidWhenCleared] {
        _events.push_back("level clear");
        paidWhenCleared = Game().IncomeLoot()->Experience();
    });
    const double maxHp = enemy->MaxHp();
    ASSERT_GT(maxHp, 0.0);

    // A quarter now and three quarters below add up to exactly the maximum, leaving a health of 0.
    enemy->Hit(maxHp * 0.25);
    EXPECT_EQ(enemy->State(), UnitModel::UnitState::Moving) << "a hit wakes a standing enemy";
    // Exactly to zero kills: surviving needs health above 0.
    enemy->Hit(maxHp * 0.75);
    EXPECT_EQ(enemy->State(), UnitModel::UnitState::Death);
    // The enemy container subscribed first, so it hears of the death first.
    EXPECT_EQ(_events, (std::vector<std::string>{"enemy hp 75", "level clear", "enemy dies"}));

    const Progression* growth = Balance().FindProgression(GameParamType::EnemyExperience);
    ASSERT_NE(growth, nullptr);
    // The expected reward is worked out from the balance, as the configured experience grown for
    // the current region and cut to a whole number, so the test still holds when the numbers are
    // tuned.
    const auto experience =
        static_cast<int32_t>(growth->GetValue(Game().GetCurrentRegion(), Config(EnemyType::Inmate).Experience, false));
    EXPECT_GT(experience, 0);
    EXPECT_EQ(Game().IncomeLoot()->Experience(), experience);
    EXPECT_EQ(paidWhenCleared, experience);

    // A corpse takes no more blows: nothing is raised or paid twice.
    enemy->Hit(10.0);
    // The extra frames give a delayed second payment or event the chance to show up.
    Tick(5);
    EXPECT_EQ(_events.size(), 3u);
    EXPECT_EQ(Game().IncomeLoot()->Experience(), experience);
    EXPECT_EQ(enemy->Hp(), 0.0);
    Game().LevelCleared.Unsubscribe(this);
}

TEST_F(UnitHealthTest, HealingStopsAtMaximumAndRaisesNoHealthEvent) {
    StartGame();
    UnitModel& player = Player();
    const double maxHp = player.MaxHp();
    ASSERT_EQ(maxHp, static_cast<double>(Balance().PlayerConfig.Hp));
    Listen(player, "player");

    // Leaves 10 points, so that one pack can be seen in full before the maximum cuts the healing
    // short.
    player.Hit(maxHp - 10.0);
    EXPECT_EQ(player.Hp(), 10.0);
    const ItemParamConfig* pack =
        Balance().FindItemConfigByType(ItemType::SmallHealth)->FindParam(GameParamType::Health);
    ASSERT_NE(pack, nullptr);
    player.Health(ItemType::SmallHealth);
    EXPECT_EQ(player.Hp(), 10.0 + pack->Value);
    for (int i = 0; i < 10; ++i) {
        player.Health(ItemType::SmallHealth);
    }
    // Further packs bring health to the maximum and not beyond it.
    EXPECT_EQ(player.Hp(), maxHp);
    EXPECT_EQ(_events.size(), 1u) << "only the hit raises OnHpChange";

    // A pack type without configuration is logged and heals nothing.
    player.Hit(20.0);
    LogCapture log;
    player.Health(ItemType::Katana); // configured, but no Health parameter: nothing
    // Takes the pack out of the balance while the game runs. The Katana above is the other case:
    // its configuration exists but holds no Health parameter.
    std::erase_if(Balance().Items, [](const ItemConfig& item) { return item.Type == ItemType::SmallHealth; });
    player.Health(ItemType::SmallHealth);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Can`t find heal SmallHealth"));
    // Neither call healed, so the 20 points are still missing.
    EXPECT_EQ(player.Hp(), maxHp - 20.0);
}

TEST_F(UnitHealthTest, ImmortalMaskBlocksEveryHitUntilItRunsOut) {
    StartGame();
    UnitModel& player = Player();
    MaskConfig immortal;
    immortal.Type = MaskType::Immortal;
    immortal.Duration = 1.0f;
    player.EquipMask(immortal);
    player.Hit(1000.0);
    EXPECT_EQ(player.Hp(), player.MaxHp());
    // A blocked hit leaves the state alone as well as the health.
    EXPECT_EQ(player.State(), UnitModel::UnitState::Idle);

    // The mask lasts one second, or 60 frames. The extra frame allows for rounding in the summed
    // time.
    Tick(61);
    EXPECT_EQ(player.CurrentMaskType(), MaskType::None);
    player.Hit(30.0);
    EXPECT_EQ(player.Hp(), player.MaxHp() - 30.0);
}

TEST_F(UnitHealthTest, ThePlayersDeathFailsTheLevelOnceAndTheLevelEndRestoresIt) {
    StartGame();
    int fails = 0;
    // This event is shared by the whole application and carries other actions too, so only
    // LevelFail is counted.
    AppEventsProvider::Action.Subscribe(this, [&fails](const EnumValue& action, const EventParameters&) {
        fails += action == EnumValue::Of(GameEvents::LevelFail) ? 1 : 0;
    });
    UnitModel& player = Player();
    Listen(player, "player");
    player.Hit(player.MaxHp());
    // The second deadly blow meets a dead player and must neither announce the death nor fail the
    // level again.
    player.Hit(player.MaxHp());
    Tick(3);
    // As with enemies, the killing blow is told by the death alone, without a health event.
    EXPECT_EQ(_events, std::vector<std::string>{"player dies"});
    EXPECT_EQ(fails, 1);

    // Stands for the end of the level: the same model comes back to life with full health and its
    // id, but without a view.
    Game().PlayerContainer()->ClearAll();
    EXPECT_EQ(player.State(), UnitModel::UnitState::Idle);
    EXPECT_EQ(player.Hp(), player.MaxHp());
    EXPECT_EQ(player.View(), nullptr);
    EXPECT_EQ(player.Id(), 0);
    // The handler refers to a local counter, so it has to be removed before the test returns.
    AppEventsProvider::Action.Unsubscribe(this);
}

} // namespace
} // namespace maskfire::test
