#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/AttackComponent.h"
#include "game/combat/unit/PlayerMovementComponent.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/EnemyConfig.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameModel.h"
#include "game/session/MainGame.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/game/support/GameFixture.h"

#include <glm/geometric.hpp>

#include <functional>
#include <string>

namespace maskfire::test {
namespace {

// The running game with a fight set up beside its level, on a yard of its own: the player of
// the game stands at the yard's middle, an Inmate of the real template waits down the yard.
class HeadlessFightTest : public GameFixture {
protected:
    static constexpr glm::vec3 YARD{500.0f, 0.0f, 500.0f};

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        NavMeshSource yard;
        yard.BoundsMin = YARD + glm::vec3(-15.0f, 0.0f, -15.0f);
        yard.BoundsMax = YARD + glm::vec3(15.0f, 0.0f, 15.0f);
        ASSERT_TRUE(GetEngine().GetSystem<NavigationWorld>()->Bake(yard));
        GameObject& ground = GetScene().CreateObject("Ground");
        ground.SetLayer(PhysicsLayers::OBSTACLE);
        ground.GetTransform().SetPosition(YARD - glm::vec3(0.0f, 0.5f, 0.0f));
        ground.AddScript<BoxCollider>(glm::vec3(30.0f, 1.0f, 30.0f));
    }

    GameModel& Game() const { return *Get<GameModel>(); }

    UnitView* PlaceInmate(glm::vec3 offset) {
        UnitView* source =
            TemplateRegistry::LoadTemplate<UnitView>(std::function<bool(const UnitView&)>([](const UnitView& view) {
                return view.Type == UnitType::EnemyBase && view.EnemyType == EnemyType::Inmate;
            }));
        if (!source) {
            ADD_FAILURE() << "no Inmate template";
            return nullptr;
        }
        // Placed before it wakes, so its navigation agent starts on the yard.
        GameObject* copy = GetScene().Instantiate(*source->Owner(), MainGame::UnitsContainer, false, false);
        copy->GetTransform().SetPosition(YARD + offset);
        copy->SetActive(true);
        return copy->GetScript<UnitView>();
    }
};

TEST_F(HeadlessFightTest, ThePlayerStandingStillKillsAnInmateThatWalksIntoItsRange) {
    // Sharp-eyed: it sees the player from its corner and comes.
    for (EnemyConfig& config : SingletonAsset<GameBalance>::Instance()->EnemiesConfig) {
        if (config.Type == EnemyType::Inmate) {
            config.AttackRange = 14.0f;
        }
    }
    UnitModel& player = *Game().Player();
    ASSERT_NE(player.View(), nullptr);
    Game().EquipItems();
    Game().InputOn();
    player.SetPosition(YARD);
    ASSERT_NE(player.Weapon(), nullptr);
    const float reach = player.Weapon()->ParamValue(GameParamType::AttackRange);

    UnitView* view = PlaceInmate({0.0f, 0.0f, 12.0f});
    ASSERT_NE(view, nullptr);
    UnitModel* inmate = Game().EnemyContainer()->AddEnemy(*view, 1);
    ASSERT_NE(inmate, nullptr);
    ASSERT_GT(12.0f, reach) << "the Inmate starts out of the gun's reach";

    LogCapture log;
    float distanceAtFirstHit = -1.0f;
    int frames = 0;
    for (; frames < 60 * 20 && !inmate->IsDead(); ++frames) {
        const double before = inmate->Hp();
        Tick();
        // The input model's zero steering: the player stands and picks its target.
        player.PlayerMovement()->Move(glm::vec2(0.0f), FRAME);
        if (distanceAtFirstHit < 0.0f && inmate->Hp() < before) {
            distanceAtFirstHit =
                glm::distance(inmate->View()->transform()->Position(), player.View()->transform()->Position());
        }
    }
    ASSERT_TRUE(inmate->IsDead()) << "the Inmate still stands after " << frames << " frames";
    EXPECT_GT(distanceAtFirstHit, 0.0f);
    EXPECT_LE(distanceAtFirstHit, reach + 0.5f) << "it was shot once it came within the gun's reach";
    const glm::vec3 stood = player.View()->transform()->Position();
    EXPECT_LT(glm::distance(glm::vec3(stood.x, 0.0f, stood.z), YARD), 0.2f) << "the player stood still";
    EXPECT_EQ(player.State(), UnitModel::UnitState::Idle);
    EXPECT_EQ(player.Hp(), player.MaxHp()) << "nothing reached the player";

    // The debug log tells the fight: shots, hits and the death, in that order.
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
            firstShot = shots++ == 0 ? i : firstShot;
        } else if (text.find("EnemyBase 1 hit for") != std::string::npos) {
            firstHit = hits++ == 0 ? i : firstHit;
        } else if (text.find("EnemyBase 1 dies") != std::string::npos) {
            death = i;
        }
    }
    EXPECT_GE(shots, hits);
    EXPECT_GE(hits, 2u);
    EXPECT_LT(firstShot, firstHit);
    EXPECT_LT(firstHit, death);
}

TEST_F(HeadlessFightTest, TheLastCartridgeIsFollowedByAReloadOfTheClipsLengthThenShotsResume) {
    for (EnemyConfig& config : SingletonAsset<GameBalance>::Instance()->EnemiesConfig) {
        config.AttackRange = 0.1f; // it never comes: a target to shoot at
        config.Speed = 0.0f;
        config.Hp = 100000;
    }
    UnitModel& player = *Game().Player();
    Game().EquipItems();
    Game().InputOn();
    player.SetPosition(YARD);
    UnitView* view = PlaceInmate({0.0f, 0.0f, 6.0f});
    ASSERT_NE(view, nullptr);
    UnitModel* inmate = Game().EnemyContainer()->AddEnemy(*view, 1);
    ASSERT_NE(inmate, nullptr);
    const std::shared_ptr<ItemData> gun = player.Weapon();
    ASSERT_NE(gun, nullptr);
    const float full = gun->ParamValue(GameParamType::MaxAmmunition);
    gun->FillItemParam(GameParamType::Ammunition, 2.0f);

    LogCapture log;
    const auto shots = [&log] {
        size_t count = 0;
        for (const LogLine& line : log.Lines()) {
            count += line.Text.find("Player 0 shoots Gun") != std::string::npos ? 1u : 0u;
        }
        return count;
    };
    int emptyAt = -1;
    int refilledAt = -1;
    size_t shotsWhenEmpty = 0;
    for (int frame = 0; frame < 60 * 6 && refilledAt < 0; ++frame) {
        Tick();
        player.PlayerMovement()->Move(glm::vec2(0.0f), FRAME);
        const float ammunition = gun->ParamValue(GameParamType::Ammunition);
        if (emptyAt < 0 && ammunition == 0.0f) {
            emptyAt = frame;
            shotsWhenEmpty = shots();
            EXPECT_EQ(player.Attack()->State(), AttackComponent::AttackState::Reload);
        } else if (emptyAt >= 0 && ammunition == full) {
            refilledAt = frame;
        }
    }
    ASSERT_GE(emptyAt, 0) << "the two cartridges were never fired";
    ASSERT_GT(refilledAt, emptyAt) << "the reload never ended";
    EXPECT_EQ(shotsWhenEmpty, 2u);
    EXPECT_EQ(shots(), 2u) << "no shot while reloading";
    // The clip's reload event comes 1.1 s into the reload.
    const float seconds = static_cast<float>(refilledAt - emptyAt) * FRAME;
    EXPECT_NEAR(seconds, 1.1f, 0.1f);
    for (int frame = 0; frame < 120 && shots() == 2u; ++frame) {
        Tick();
        player.PlayerMovement()->Move(glm::vec2(0.0f), FRAME);
    }
    EXPECT_GT(shots(), 2u) << "shots resume after the reload";
}

} // namespace
} // namespace maskfire::test
