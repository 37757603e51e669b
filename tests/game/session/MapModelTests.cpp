#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/view/UnitView.h"
#include "game/session/GameModel.h"
#include "game/session/MainGame.h"
#include "game/session/MapBuilder.h"
#include "game/session/MapData.h"
#include "game/session/MapModel.h"
#include "game/session/MapView.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "tests/game/support/GameFixture.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <optional>
#include <string>

#include <vector>

namespace maskfire {
namespace {

class MapModelTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(StartGame());
        _map = Get<MapModel>();
        ASSERT_NE(_map, nullptr);
        // The map is tested on its own: the level's enemies must not outlive a map destroyed here.
        ASSERT_NE(Get<GameModel>(), nullptr);
        Get<GameModel>()->EnemyContainer()->ClearAll();
    }
    MapModel* _map = nullptr;
};

TEST_F(MapModelTest, TheFirstLevelsMapIsCopiedBelowTheRootWithItsSpawnsAndMesh) {
    MapView* view = _map->LiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(_map->LoadedId(), 1);
    EXPECT_EQ(view->MapName(), "First Steps");
    EXPECT_EQ(view->transform()->Parent(), MainGame::Root);
    EXPECT_TRUE(view->Owner()->ActiveInHierarchy());
    // loc-1: 13 by 19 cells, the player at column 8 of the second row from the bottom.
    EXPECT_EQ(view->PlayerPosition(), glm::vec3(7.5f, 0.0f, 2.5f));
    EXPECT_EQ(view->StorePlayerPosition(), glm::vec3(5.5f, 0.0f, 2.5f));
    // What the plan places was found: two money packs and a medpack, the exit, the two enemies.
    EXPECT_EQ(view->DropViews().size(), 3u);
    EXPECT_NE(view->GetCompleteLevelCollider(), nullptr);
    EXPECT_EQ(view->GetDoor(), nullptr);
    EXPECT_EQ(view->Boss(), nullptr);
    std::vector<UnitView*> units;
    view->Owner()->GetScriptsInChildren(units, true);
    EXPECT_EQ(units.size(), 2u);

    // One render mesh; walls, cover and the outside as few static boxes on the obstacle layer.
    std::vector<MeshRenderer*> renderers;
    view->Owner()->GetScriptsInChildren(renderers);
    std::vector<BoxCollider*> boxes;
    view->Owner()->GetScriptsInChildren(boxes);
    size_t obstacles = 0;
    for (const BoxCollider* box : boxes) {
        obstacles += box->Layer() == PhysicsLayers::OBSTACLE ? 1 : 0;
    }
    ASSERT_FALSE(renderers.empty());
    EXPECT_EQ(renderers[0]->GetMesh()->SubMeshCount(), 2u);
    EXPECT_GT(obstacles, 4u);
    EXPECT_LT(obstacles, 40u);

    // The navigation mesh was baked from the map: the exit is walkable from the spawn.
    const NavMesh& mesh = GetEngine().GetSystem<NavigationWorld>()->Mesh();
    ASSERT_TRUE(mesh.IsBaked());
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath(view->PlayerPosition(), {6.5f, 0.0f, 17.5f}, path));
    EXPECT_EQ(path.Status, NavMeshPathStatus::Complete);
    EXPECT_LT(glm::distance(path.Corners.back(), glm::vec3(6.5f, 0.0f, 17.5f)), 0.5f);
}

TEST_F(MapModelTest, DestroyedMapsAreGoneAtTheFrameEndAndTheNextOneLoads) {
    MapView* first = _map->LiveView();
    ASSERT_NE(first, nullptr);
    const size_t objects = GetScene().ObjectCount();
    _map->Destroy();
    EXPECT_EQ(_map->LiveView(), nullptr);
    EXPECT_EQ(_map->View(), nullptr);
    Tick();
    const size_t copyOfFirst = objects - GetScene().ObjectCount();
    EXPECT_GT(copyOfFirst, 10u);
    _map->Update(FRAME); // without a view: nothing
    _map->InitView(2);
    MapView* second = _map->LiveView();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->MapName(), "The Yard");
    // Each template is built once; loading the first map again only copies it.
    _map->Destroy();
    Tick();
    const size_t withoutMap = GetScene().ObjectCount();
    _map->InitView(1);
    ASSERT_NE(_map->LiveView(), nullptr);
    EXPECT_EQ(GetScene().ObjectCount(), withoutMap + copyOfFirst);
}

TEST_F(MapModelTest, AMapsEnemiesStandOnTheirOwnSpawnsWhateverMapCameBefore) {
    // Where the enemies of map 14 stand when it is the first map with a mesh...
    const auto enemySpots = [this](int32_t id) {
        _map->Destroy();
        Tick();
        _map->InitView(id);
        std::vector<glm::vec3> spots;
        std::vector<UnitView*> units;
        if (MapView* view = _map->LiveView()) {
            view->Owner()->GetScriptsInChildren(units, true);
        }
        for (UnitView* unit : units) {
            spots.push_back(unit->transform()->Position());
        }
        return spots;
    };
    const std::vector<glm::vec3> alone = enemySpots(14);
    ASSERT_GT(alone.size(), 10u);
    // ...and after maps whose floors lie elsewhere: the last map's mesh must not place them.
    for (const int32_t before : {1, 13, 6}) {
        enemySpots(before);
        const std::vector<glm::vec3> after = enemySpots(14);
        ASSERT_EQ(after.size(), alone.size());
        for (size_t i = 0; i < alone.size(); ++i) {
            EXPECT_LT(glm::distance(after[i], alone[i]), 0.01f) << "enemy " << i << " after map " << before;
        }
    }
}

// Every shipped map after the one before it, the old one dropped in the same frame as the game
// does: each enemy stands on its cell, and no agent of either map is placed off the new mesh.
TEST_F(MapModelTest, EveryMapInTurnHasItsEnemiesOnTheirCellsAndNoAgentOffTheMesh) {
    const LogCapture log;
    for (int32_t id = 1; id <= 15; ++id) {
        SCOPED_TRACE(fmt::format("loc-{}", id));
        std::vector<MapIssue> issues;
        const std::optional<MapData> data =
            MapData::Load(test::SourceDir() / "content" / "maps" / fmt::format("loc-{}.map", id), issues);
        ASSERT_TRUE(data.has_value());
        _map->Destroy(); // gone at the end of the frame, like a finished level
        _map->InitView(id);
        ASSERT_NE(_map->LiveView(), nullptr);
        std::vector<UnitView*> units;
        _map->LiveView()->Owner()->GetScriptsInChildren(units, true);
        ASSERT_EQ(units.size(), data->Enemies.size());
        for (size_t i = 0; i < units.size(); ++i) {
            SCOPED_TRACE(units[i]->Owner()->Name());
            const NavMeshAgent* agent = units[i]->Owner()->GetScript<NavMeshAgent>();
            ASSERT_NE(agent, nullptr);
            EXPECT_TRUE(agent->IsOnNavMesh());
            const glm::vec3 cell = data->CellCenter(data->Enemies[i].Cell);
            const glm::vec3 at = units[i]->transform()->Position();
            EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(cell.x, cell.z)), 0.25f);
        }
        Tick();
    }
    std::vector<std::string> offTheMesh;
    for (const LogLine& line : log.Lines()) {
        if (line.Text.find("navigation mesh") != std::string::npos) {
            offTheMesh.push_back(line.Text);
        }
    }
    EXPECT_EQ(offTheMesh, std::vector<std::string>());
}

TEST_F(MapModelTest, AMissingMapIsANullPrefab) {
    _map->Destroy();
    LogCapture log;
    _map->InitView(99);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Null prefab"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "loc-99.map: the map file can't be read"));
    EXPECT_EQ(_map->LiveView(), nullptr);
}

} // namespace
} // namespace maskfire
