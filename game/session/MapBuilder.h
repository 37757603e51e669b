#pragma once

#include "game/session/MapData.h"
#include "platform/navigation/NavMesh.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace maskfire {

class MapView;
class Scene;
class Transform;

// A rectangle of plan cells of one kind: walls, cover and the outside merge into few of them.
struct MapRect {
    MapCell Min{0};
    MapCell Size{1};
};

// Turns a read map into a scene template: floor, walls and low cover as raised boxes merged into
// one render mesh and few static colliders on the obstacle layer, the exit pad, spawn points, the
// enemies, drops, loot boxes, door and exit copied from the game's templates, and the source of
// the map's navigation mesh.
class MapBuilder {
public:
    static constexpr float WALL_HEIGHT = 1.5f;
    static constexpr float COVER_HEIGHT = 0.6f;
    // Colliders stand taller than the visuals, so shots never pass over low cover.
    static constexpr float BLOCK_HEIGHT = 3.0f;
    static constexpr float FLOOR_THICKNESS = 1.0f;

    // The cells of `tile` merged greedily into rectangles, row by row from the top-left.
    static std::vector<MapRect> MergeCells(const MapData& map, MapTile tile);
    // What the map's navigation mesh is baked from, in the map's own space: the ground over the
    // plan, and the walls, cover, outside and closed door standing on it.
    static NavMeshSource NavigationSource(const MapData& map);
    // The grid the maps' meshes are baked on: fine enough that every opening of two cells stays
    // open and the regions of a room join up.
    static NavMeshSettings NavigationSettings();

    // Builds the template of `map` (named `name`) below `holder`; pieces whose game template is
    // missing are reported in the log and left out.
    static MapView* Build(const MapData& map, const std::string& name, Scene& scene, Transform& holder);
};

} // namespace maskfire
