#include "fuzz/FuzzTargets.h"

#include "framework/tools/SingletonAsset.h"
#include "game/content/MapCheck.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/MapBuilder.h"
#include "game/session/MapData.h"

namespace maskfire {

// Read as the map loader does, checked as the content check does, and laid out as the builder
// does before it makes objects (the merged boxes and the navigation mesh's source).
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
    return 0;
}

} // namespace maskfire
