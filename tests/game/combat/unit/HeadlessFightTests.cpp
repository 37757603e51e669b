/*
 * Plays one fight on the second level, with the real map and no input from the player, and judges
 * it twice. The fixture starts the game, moves on to region 2 and checks that map, player and view
 * exist before the test goes on. The test first watches the live models frame by frame: the
 * target's health, the distance at the first hit and the player's position. It then reads the
 * captured debug log, whose line indexes must show the same fight in the order shot, hit, death.
 */
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/session/GameModel.h"
#include "game/session/MapModel.h"
#include "game/session/MapView.h"
#include "platform/core/Log.h"
#include "tests/game/support/GameFixture.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace maskfire::test {
namespace {

// The game's second level as it ships (content/maps/loc-2.map, "The Yard"): the player at its
// spawn, the map's Inmates where the plan puts them. The Crowbar Inmate patrols the middle of
// the yard, just beyond the reach of the player's starting Gun.
class HeadlessFightTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        Game().NextLevel();
        ASSERT_EQ(Game().GetCurrentRegion(), 2);
        const MapView* map = Get<MapModel>()->LiveView();
        ASSERT_NE(map, nullptr);
        ASSERT_NE(Game().Player(), nullptr);
        ASSERT_NE(Game().Player()->View(), nullptr);
        // The fight starts from a level that has already run for two ticks, not from the bare
        // result of NextLevel.
        Tick(2);
    }

    GameModel& Game() const { return *Get<GameModel>(); }

    // Gives the first living enemy whose view holds the weapon, or nullptr. Enemies without a view
    // are passed over, so a caller may use the view of the one it gets.
    UnitModel* EnemyWith(ItemType weapon) const {
        for (UnitModel* enemy : Game().EnemyContainer()->GetAllAlive()) {
            if (enemy->View() && enemy->View()->WeaponType == weapon) {
                return enemy;
            }
        }
        return nullptr;
    }
};

TEST_F(HeadlessFightTest, ThePlayerStandingStillKillsAnInmateThatWalksIntoItsRange) {
    UnitModel& player = *Game().Player();
    UnitModel* inmate = EnemyWith(ItemType::Crowbar);
    ASSERT_NE(inmate, nullptr) << "the map's Crowbar Inmate";
    ASSERT_NE(player.Weapon(), nullptr);
    ASSERT_EQ(player.Weapon()->Type(), ItemType::Gun);
    const float reach = player.Weapon()->ParamValue(GameParamType::AttackRange);
    const glm::vec3 spawn = player.View()->transform()->Position();
    const auto distance = [&] {
        glm::vec3 between = inmate->View()->transform()->Position() - player.View()->transform()->Position();
        // Height is dropped, so the reach is compared with the distance over the ground.
        between.y = 0.0f;
        return glm::length(between);
    };
    ASSERT_GT(distance(), reach) << "the Inmate starts out of the gun's reach";

    Game().InputOn(); // the game's input, never touched: the player stands and picks its target
    // Created after the level has started, just before the first fought frame, and read once the
    // loop is over.
    LogCapture log;
    float distanceAtFirstHit = -1.0f;
    int frames = 0;
    // The cap of 1800 ticks turns a fight that never ends into a failed assertion instead of a
    // hang.
    for (; frames < 60 * 30 && !inmate->IsDead(); ++frames) {
        const double before = inmate->Hp();
        Tick();
        // The starting -1 means no hit yet, so only the first loss of health records a distance.
        // It is measured after the tick in which the hit landed, not when the shot left.
        if (distanceAtFirstHit < 0.0f && inmate->Hp() < before) {
            distanceAtFirstHit = distance();
        }
    }
    ASSERT_TRUE(inmate->IsDead()) << "the Inmate still stands after " << frames << " frames";
    EXPECT_GT(distanceAtFirstHit, 0.0f);
    EXPECT_LE(distanceAtFirstHit, reach + 0.5f) << "it was shot once it came within the gun's reach";
    const glm::vec3 stood = player.View()->transform()->Position();
    EXPECT_LT(glm::distance(glm::vec2(stood.x, stood.z), glm::vec2(spawn.x, spawn.z)), 0.2f)
        << "the player stood still";
    EXPECT_FALSE(player.IsDead());

    // The debug log tells the fight: shots, hits and the death, in that order.
    const std::string hitLine = fmt::format("EnemyBase {} hit for", inmate->Id());
    const std::string deathLine = fmt::format("EnemyBase {} dies", inmate->Id());
    size_t shots = 0;
    size_t hits = 0;
    size_t firstShot = 0;
    size_t firstHit = 0;
    size_t death = 0;
    const std::vector<LogLine> lines = log.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& text = lines[i].Text;
        if (lines[i].Level != LogLevel::Debug) {
            continue;
        }
        if (text.find("Player 0 shoots Gun") != std::string::npos) {
            // The post-increment makes the comparison true for the first match alone: later shots
            // raise the count but keep the first index. The hits below work the same way.
            firstShot = shots++ == 0 ? i : firstShot;
        } else if (text.find(hitLine) != std::string::npos) {
            firstHit = hits++ == 0 ? i : firstHit;
        } else if (text.find(deathLine) != std::string::npos) {
            death = i;
        }
    }
    // Shots counts every Gun shot of the player, hits only those on this Inmate, so a miss may
    // leave shots ahead but never behind.
    EXPECT_GE(shots, hits);
    EXPECT_GE(hits, 2u);
    EXPECT_LT(firstShot, firstHit);
    // Without a death line the index would still be 0, and this comparison would fail.
    EXPECT_LT(firstHit, death);
}

} // namespace
} // namespace maskfire::test
