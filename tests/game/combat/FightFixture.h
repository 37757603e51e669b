#pragma once

#include "framework/tools/SingletonAsset.h"
#include "framework/tools/TemplateRegistry.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/session/MainGame.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "tests/game/support/GameFixture.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>
#include <vector>

namespace maskfire::test {

// The loaded game with units of the real templates placed by hand far from the level's map, so
// a test sets up exactly the fight it looks at.
class FightFixture : public GameFixture {
protected:
    // Away from the map of the first level: nothing of it reaches here.
    static constexpr glm::vec3 ARENA{500.0f, 0.0f, 500.0f};
    static constexpr float ARENA_HALF_SIDE = 30.0f;

    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        ASSERT_NE(Game(), nullptr);
        // The first level's own enemies would fight the real player meanwhile and end the level.
        Get<GameModel>()->EnemyContainer()->ClearAll();
        // Steering also picks the player's target: the game's own player must not join the fights.
        Get<GameModel>()->InputOff();
        // The map's navigation mesh ends at the map, and agents far from it would be put back on
        // it: the arena gets open ground of its own.
        if (NavigationWorld* navigation = NavigationWorld::Find()) {
            NavMeshSource ground;
            ground.BoundsMin = ARENA - glm::vec3(ARENA_HALF_SIDE, 0.0f, ARENA_HALF_SIDE);
            ground.BoundsMax = ARENA + glm::vec3(ARENA_HALF_SIDE, 0.0f, ARENA_HALF_SIDE);
            ASSERT_TRUE(navigation->Bake(ground));
        }
        // The arena's ground: bodies and ragdolls come to rest on it.
        GameObject& ground = GetScene().CreateObject("ArenaGround");
        ground.GetTransform().SetPosition(ARENA - glm::vec3(0.0f, 0.5f, 0.0f));
        ground.AddScript<BoxCollider>(glm::vec3(60.0f, 1.0f, 60.0f));
    }
    void TearDown() override {
        ClearArena();
        GameFixture::TearDown();
    }

    GameModel& TheGame() const { return *Get<GameModel>(); }
    GameBalance& Balance() const { return *SingletonAsset<GameBalance>::Instance(); }
    const BattleSettings& Battle() const { return *SingletonAsset<BattleSettings>::Instance(); }
    PhysicsWorld& World() { return *GetEngine().GetSystem<PhysicsWorld>(); }

    // A copy of the unit template that passes `accept`, standing at ARENA + offset facing +z.
    UnitView* PlaceView(bool player, EnemyType enemy, glm::vec3 offset) {
        UnitView* source = TemplateRegistry::LoadTemplate<UnitView>(
            std::function<bool(const UnitView&)>([player, enemy](const UnitView& view) {
                return !view.StoreVersion && (view.Type == UnitType::Player) == player &&
                       (player || view.EnemyType == enemy);
            }));
        if (!source) {
            ADD_FAILURE() << "no unit template";
            return nullptr;
        }
        GameObject* copy = GetScene().Instantiate(*source->Owner(), MainGame::UnitsContainer, false, true);
        copy->GetTransform().SetPosition(ARENA + offset);
        return copy->GetScript<UnitView>();
    }

    // A unit of the real template: enemies join the game's enemy container (which updates them
    // and clears the level when the last one dies); players are the fixture's own, updated by
    // its frames, apart from the game's player at the first level's map.
    UnitModel& AddUnit(bool player, EnemyType enemy, glm::vec3 offset) {
        UnitView* view = PlaceView(player, enemy, offset);
        if (!player) {
            UnitModel* unit = Enemies().AddEnemy(*view, ++_enemyIds);
            EXPECT_NE(unit, nullptr);
            return *unit;
        }
        auto unit = std::make_shared<UnitModel>();
        unit->SetView(view);
        unit->Init(UnitType::Player, 0);
        unit->Start();
        _units.push_back(unit);
        return *unit;
    }
    UnitModel& AddEnemy(glm::vec3 offset, EnemyType type = EnemyType::Inmate) { return AddUnit(false, type, offset); }
    UnitContainer& Enemies() const { return *TheGame().EnemyContainer(); }
    // The enemies go. A going enemy tells the game's player to stop aiming at it; the fixture's own
    // players are not the game's, so they are told here.
    void ClearEnemies() {
        for (const std::shared_ptr<UnitModel>& enemy : Enemies().All) {
            for (const std::shared_ptr<UnitModel>& unit : _units) {
                unit->ForgetTarget(*enemy);
            }
        }
        Enemies().ClearAll();
    }
    // Every unit placed here goes.
    void ClearArena() {
        for (const std::shared_ptr<UnitModel>& unit : _units) {
            unit->Destroy();
        }
        _units.clear();
        ClearEnemies();
        Frames(1);
    }

    // A player's weapon of that type, as the inventory makes it.
    std::shared_ptr<ItemData> Weapon(ItemClass itemClass, ItemType type) {
        return Get<ItemsModel>()->Add(itemClass, type);
    }

    GameObject& Wall(glm::vec3 offset, glm::vec3 size) {
        GameObject& wall = GetScene().CreateObject("Wall");
        wall.SetLayer(PhysicsLayers::OBSTACLE);
        wall.GetTransform().SetPosition(ARENA + offset);
        wall.AddScript<BoxCollider>(size);
        return wall;
    }

    // The game's frames, then the hand-placed units' own updates.
    void Frames(int frames = 1, float deltaTime = FRAME) {
        for (int i = 0; i < frames; ++i) {
            Tick(1, deltaTime);
            for (size_t u = 0; u < _units.size(); ++u) {
                _units[u]->Update(deltaTime);
            }
        }
    }
    // Frames until `done` holds, at most `limit`; the number taken, or -1.
    template <typename Done>
    int FramesUntil(Done done, int limit, float deltaTime = FRAME) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1, deltaTime);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    std::vector<std::shared_ptr<UnitModel>> _units;
    int32_t _enemyIds = 0;
};

} // namespace maskfire::test
