/*
 * Drives enemies through noticing, alerting, patrolling and chasing, and reads the outcome from
 * their state, parameters and position. Each test writes the enemy type's config before adding
 * enemies of that type, then starts them off with a hit, a direct order or plain ticks. Speed is
 * set to zero where only distances matter, which keeps the spawn positions valid for the whole
 * test.
 */
#include "game/combat/unit/LocalBoost.h"
#include "game/combat/unit/MovementComponent.h"
#include "tests/game/combat/unit/UnitFixture.h"

#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <vector>

namespace maskfire::test {
namespace {

// A missing parameter comes back as -1, which matches no range or speed expected in these tests,
// so it fails the comparison instead of passing as zero.
float Param(UnitModel& unit, GameParamType type) {
    const auto param = unit.GetParam(type, 0.0f, false);
    return param ? param->Value() : -1.0f;
}

class EnemyBehaviourTest : public UnitFixture {};

// Squared distances decide who hears the call: 2.9 gives 8.41, inside 9; 3.5 gives 12.25, outside.
// The fourth enemy is 5.5 from the caller but only 2.6 from the alerted ally, so it would move
// only if that ally passed the call on.
TEST_F(EnemyBehaviourTest, SupportReachesAlliesWithinTheSquaredRangeAndDoesNotSpread) {
    EnemyConfig& inmate = Config(EnemyType::Inmate);
    inmate.Speed = 0.0f;
    inmate.AttackRange = 0.5f;
    inmate.SupportRange = 9.0f; // squared: allies up to 3 units away
    StartGame({0.0f, 0.0f, -8.0f});
    UnitModel* caller = AddEnemy(EnemyType::Inmate, {0.0f, 0.0f, 5.0f});
    UnitModel* near = AddEnemy(EnemyType::Inmate, {2.9f, 0.0f, 5.0f});
    UnitModel* beyond = AddEnemy(EnemyType::Inmate, {-3.5f, 0.0f, 5.0f});
    UnitModel* nearTheAlly = AddEnemy(EnemyType::Inmate, {5.5f, 0.0f, 5.0f}); // 2.6 from `near`
    UnitModel* dead = AddEnemy(EnemyType::Inmate, {8.0f, 0.0f, -3.0f});       // alone: its death calls nobody
    ASSERT_TRUE(caller && near && beyond && nearTheAlly && dead);
    dead->Hit(dead->MaxHp());

    // No tick runs between this hit and the checks, so the alert and the call for support must
    // both happen inside Hit.
    caller->Hit(1.0);
    EXPECT_EQ(caller->State(), UnitModel::UnitState::Moving);
    EXPECT_EQ(near->State(), UnitModel::UnitState::Moving);
    EXPECT_EQ(beyond->State(), UnitModel::UnitState::Idle);
    EXPECT_EQ(nearTheAlly->State(), UnitModel::UnitState::Idle) << "an ally called for support calls nobody";
    EXPECT_EQ(dead->State(), UnitModel::UnitState::Death);
    // Both alerted ranges grew five times; the others kept theirs.
    EXPECT_FLOAT_EQ(Param(*caller, GameParamType::AttackRange), 2.5f);
    EXPECT_FLOAT_EQ(Param(*near, GameParamType::AttackRange), 2.5f);
    EXPECT_FLOAT_EQ(Param(*beyond, GameParamType::AttackRange), 0.5f);
}

// The second argument decides whether an alert widens the range. Each widening multiplies the
// current value by five, so 2 becomes 10 and then 50, while an alert with false leaves 50 alone.
TEST_F(EnemyBehaviourTest, EachAlertMultipliesTheAlertRangeAgainAndDestroyRestoresIt) {
    Config(EnemyType::Shirt).AttackRange = 2.0f;
    Config(EnemyType::Shirt).Speed = 0.0f;
    StartGame({0.0f, 0.0f, -8.0f});
    UnitModel* enemy = AddEnemy(EnemyType::Shirt, {0.0f, 0.0f, 8.0f});
    ASSERT_NE(enemy, nullptr);
    enemy->GoToAttackPlayer(false, true);
    EXPECT_FLOAT_EQ(Param(*enemy, GameParamType::AttackRange), 10.0f);
    enemy->GoToAttackPlayer(false, true);
    EXPECT_FLOAT_EQ(Param(*enemy, GameParamType::AttackRange), 50.0f);
    enemy->GoToAttackPlayer(false, false);
    EXPECT_FLOAT_EQ(Param(*enemy, GameParamType::AttackRange), 50.0f);

    // Fetched before the enemies are cleared, so the restored value can be read without going
    // through the enemy afterwards.
    const auto range = enemy->GetParam(GameParamType::AttackRange, 0.0f, false);
    Enemies().ClearAll();
    EXPECT_EQ(range->Value(), 2.0f);
    EXPECT_EQ(range->StartValue(), 2.0f);
}

TEST_F(EnemyBehaviourTest, AnEnemyNoticesThePlayerInsideItsAlertRangeAndStandsDownBeyondStoppingRange) {
    EnemyConfig& tommy = Config(EnemyType::Tommy);
    tommy.AttackRange = 4.0f;
    tommy.SupportRange = 1.0f;
    tommy.Speed = 0.0f;
    StartGame({0.0f, 0.0f, 0.0f});
    // 3.9 is just inside the alert range of 4. The small support range keeps this enemy from
    // waking the other one, almost 13 units away.
    UnitModel* watcher = AddEnemy(EnemyType::Tommy, {0.0f, 0.0f, 3.9f});
    // Beyond the alert range and beyond its gun's reach (an enemy that can shoot the player joins in).
    UnitModel* far = AddEnemy(EnemyType::Tommy, {0.0f, 0.0f, -9.0f});
    Tick();
    EXPECT_EQ(watcher->State(), UnitModel::UnitState::Moving);
    EXPECT_EQ(far->State(), UnitModel::UnitState::Idle);

    // Woken by a hit, an enemy gives up once the player is beyond its stopping range, its
    // boosted alert range and its weapon's reach.
    EnemyConfig& shirt = Config(EnemyType::Shirt);
    shirt.AttackRange = 1.0f;
    shirt.StoppingRange = 6.0f;
    shirt.Speed = 0.0f;
    UnitModel* sleeper = AddEnemy(EnemyType::Shirt, {-3.0f, 0.0f, 0.0f});
    const float reach = sleeper->Weapon()->ParamValue(GameParamType::AttackRange);
    sleeper->Hit(1.0);
    ASSERT_EQ(sleeper->State(), UnitModel::UnitState::Moving);
    // With a weapon reach of up to 6 the player lands 6.5 units from the enemy, beyond the
    // stopping range of 6 and the alert range boosted from 1 to 5. A longer reach moves the player
    // out to half a unit past it.
    Player().SetPosition({-3.0f + std::max(reach, 6.0f) + 0.5f, 0.0f, 0.0f});
    Tick();
    EXPECT_EQ(sleeper->State(), UnitModel::UnitState::Idle);
    EXPECT_FALSE(sleeper->View()->Agent()->IsActiveAndEnabled());
}

TEST_F(EnemyBehaviourTest, APatrolIsWalkedInOrderAtHalfSpeedWithAStopAtEachPoint) {
    EnemyConfig& inmate = Config(EnemyType::Inmate);
    inmate.Speed = 4.0f;
    inmate.AttackRange = 0.5f;
    inmate.PatrolEndPointDelay = 0.5f;
    inmate.PatrolRotationDelay = 0.1f;
    StartGame({-9.0f, 0.0f, -9.0f});
    const std::vector<glm::vec3> route = {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 4.0f}};
    UnitModel* guard = AddEnemy(EnemyType::Inmate, route[0], ItemClass::Weapon, ItemType::Gun, route);
    ASSERT_NE(guard, nullptr);
    MovementComponent* legs = guard->Movement();
    ASSERT_NE(legs, nullptr);
    EXPECT_EQ(legs->State(), MoveState::Patrolling);
    EXPECT_FLOAT_EQ(Param(*guard, GameParamType::Speed), 2.0f);
    EXPECT_FLOAT_EQ(legs->Agent()->Speed(), 2.0f);

    std::vector<int> reached;
    std::vector<int> stops; // frames stood at each point
    int standing = 0;
    // Starts as Patrolling, so arriving at the first point counts as a change of state even though
    // the guard spawns on it.
    MoveState last = legs->State();
    // Five arrivals need about 11 seconds, 8.8 of walking at speed 2 and four stops of 0.5, so the
    // limit of 20 seconds is reached only if the patrol gets stuck.
    for (int frame = 0; frame < 60 * 20 && reached.size() < 5; ++frame) {
        Tick();
        const MoveState now = legs->State();
        if (now == MoveState::None) {
            ++standing;
        }
        if (last == MoveState::Patrolling && now == MoveState::None) {
            // The point just reached is the one before the new target.
            const int point = (legs->PathId() + static_cast<int>(route.size()) - 1) % static_cast<int>(route.size());
            // Height is dropped from the guard's position because the route lies at y = 0, and the
            // distance stays squared to match the constant.
            EXPECT_LT(glm::distance2(guard->View()->transform()->Position() * glm::vec3(1, 0, 1), route[point]),
                      MovementComponent::POINT_REACHED_SQR);
            reached.push_back(point);
        }
        if (last == MoveState::None && now == MoveState::Patrolling) {
            stops.push_back(standing);
            standing = 0;
        }
        last = now;
    }
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 0, 1}));
    // The loop ends at the fifth arrival, before that stop is over, so only four stops are
    // complete. Half a second is 30 frames, give or take one.
    ASSERT_GE(stops.size(), 4u);
    for (const int frames : stops) {
        EXPECT_NEAR(frames, 30, 1) << "a stop lasts PatrolEndPointDelay";
    }

    // Alerted, the guard leaves its route and runs at full speed.
    guard->GoToAttackPlayer(false, false);
    Tick();
    EXPECT_EQ(legs->State(), MoveState::MoveToPlayer);
    EXPECT_FLOAT_EQ(Param(*guard, GameParamType::Speed), 4.0f);
    EXPECT_FLOAT_EQ(legs->Agent()->Speed(), 4.0f);
}

TEST_F(EnemyBehaviourTest, AnAlertedEnemyChasesThePlayerOverTheNavigationMeshToItsStoppingDistance) {
    EnemyConfig& shirt = Config(EnemyType::Shirt);
    shirt.Speed = 5.0f;
    shirt.AttackRange = 6.0f;
    shirt.StoppingRange = 40.0f;
    shirt.NavMeshStopDistance = 1.5f;
    StartGame({-8.0f, 0.0f, -8.0f});
    // The enemy starts about 5.7 units from the player, inside its alert range of 6, so it sets
    // off by itself without a hit or an order.
    UnitModel* chaser = AddEnemy(EnemyType::Shirt, {-4.0f, 0.0f, -4.0f}, ItemClass::MeleeWeapon, ItemType::Katana);
    ASSERT_NE(chaser, nullptr);
    EXPECT_FLOAT_EQ(Param(*chaser, GameParamType::Speed), 5.0f * Balance().IncreaseSpeedForMelee);
    Tick(240);
    EXPECT_EQ(chaser->State(), UnitModel::UnitState::Moving);
    // After four seconds the enemy should be standing near its stop distance of 1.5; the window
    // allows for braking early or sliding a little closer.
    const float distance = chaser->TargetDist();
    EXPECT_LT(distance, 2.2f);
    EXPECT_GT(distance, 0.8f);
}

} // namespace
} // namespace maskfire::test
