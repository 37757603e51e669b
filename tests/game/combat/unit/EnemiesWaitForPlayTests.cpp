#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/session/GameModel.h"
#include "game/ui/hud/HUD.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace maskfire {
namespace {

class EnemiesWaitForPlayTest : public test::GameFixture {};

// The menu before a level shows the level's map with the player on it; the player can't move
// until play is pressed, so no enemy goes for it before then.
TEST_F(EnemiesWaitForPlayTest, AnEnemyBesideTheSpawnHoldsUntilPlayIsPressed) {
    ASSERT_TRUE(StartGame());
    GameModel* game = Get<GameModel>();
    ASSERT_NE(game, nullptr);
    game->NextLevel(); // the second level waits in the menu
    HUD* menu = GameUI::Get<HUD>();
    ASSERT_TRUE(menu && menu->IsOpened());
    UnitModel* player = game->Player();
    ASSERT_TRUE(player && player->View());
    ASSERT_FALSE(game->EnemyContainer()->All.empty());
    UnitModel& enemy = *game->EnemyContainer()->All.front();
    ASSERT_TRUE(enemy.View());
    // The player is put beside the enemy (the way a map with an enemy by the spawn would).
    player->SetPosition(enemy.View()->GetTransform()->Position() + glm::vec3(1.2f, 0.0f, 0.0f));
    const double full = player->Hp();

    Tick(300);
    EXPECT_EQ(player->Hp(), full) << "hit in the menu";
    ASSERT_LT(glm::distance(enemy.View()->GetTransform()->Position(), player->View()->GetTransform()->Position()),
              3.0f);
    EXPECT_TRUE(menu->IsOpened());

    // Play: the enemy beside the player fights.
    BaseButton* play = menu->GetParts().PlayButton;
    ASSERT_NE(play, nullptr);
    Tap(*play);
    ASSERT_FALSE(menu->IsOpened());
    Tick(300);
    EXPECT_LT(player->Hp(), full);
}

} // namespace
} // namespace maskfire
