#include "fuzz/FuzzTargets.h"

#include "framework/tools/SingletonAsset.h"
#include "game/content/MapCheck.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/MapBuilder.h"
#include "game/session/MapData.h"
#include "platform/navigation/NavMesh.h"

#include <string>

namespace maskfire {
namespace {

// Baking takes milliseconds per room; bigger plans are read, checked and laid out, not baked,
// so the fuzzer keeps its pace.
constexpr int MAX_BAKED_CELLS = 24 * 24;

// The navigation mesh as the loader bakes it, and the paths a chase asks for.
void BakeAndSearch(const MapData& map) {
    NavMesh mesh;
    std::string error;
    if (!mesh.Bake(MapBuilder::NavigationSource(map), MapBuilder::NavigationSettings(), error)) {
        return;
    }
    const glm::vec3 player = map.CellCenter(map.PlayerSpawn);
    NavMeshPath path;
    for (const MapEnemy& enemy : map.Enemies) {
        mesh.CalculatePath(map.CellCenter(enemy.Cell), player, path);
        for (const MapCell& cell : enemy.Patrol) {
            glm::vec3 onMesh;
            mesh.SamplePosition(map.CellCenter(cell), 1.0f, onMesh);
        }
    }
}

} // namespace

// Read as the map loader does, checked as the content check does, laid out as the builder does
// (the merged boxes and the navigation mesh's source) and, for small plans, baked.
int FuzzMap(const uint8_t* data, size_t size) {
    std::vector<MapIssue> issues;
    const std::optional<MapData> map = MapData::Parse(FuzzText(data, size), "loc-1.map", issues);
    for (const MapIssue& issue : issues) {
        issue.ToString();
    }
    if (!map) {
        return 0;
    }
    if (const GameBalance* balance = SingletonAsset<GameBalance>::Instance()) {
        CheckMap(*map, "loc-1.map", *balance);
    }
    for (const MapTile tile : {MapTile::Wall, MapTile::Cover, MapTile::Void}) {
        MapBuilder::MergeCells(*map, tile);
    }
    MapBuilder::NavigationSource(*map);
    if (map->Width * map->Height <= MAX_BAKED_CELLS) {
        BakeAndSearch(*map);
    }
    return 0;
}

} // namespace maskfire
