/*
 * Turns parsed map data into a tree of scene objects. Build makes a root, adds the merged geometry
 * and its colliders, places the spawn points, copies the door, exit, boxes, drops and enemies from
 * templates, and finally fills in a MapView. Geometry, colliders, door, exit and navigation all
 * rest on MergeCells, which covers the cells of one tile kind with rectangles. Positions are in
 * the map's own space, where one cell is one unit, the ground is y = 0 and a plan row becomes a z
 * coordinate.
 */
#include "game/session/MapBuilder.h"

#include "framework/tools/EngineExtensionMethods.h"
#include "framework/tools/EnumTools.h"
#include "framework/tools/TemplateRegistry.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/view/CompleteLevelCollider.h"
#include "game/combat/view/Door.h"
#include "game/combat/view/UnitView.h"
#include "game/model/drop/DropModel.h"
#include "game/model/drop/DropTemplates.h"
#include "game/model/drop/DropView.h"
#include "game/model/drop/LootBox.h"
#include "game/session/MapView.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <functional>

namespace maskfire {
namespace {

// Sub-meshes of the map's one render mesh.
constexpr size_t LIT_SLOT = 0;
// The slot numbers are also the indices of the materials set in AddGeometry, so the two orders
// must stay the same.
constexpr size_t GLOW_SLOT = 1;

// Splits 0xRRGGBB into channels from 0 to 1 with full alpha: 0x3BE07A gives 59, 224 and 122 over
// 255, about (0.23, 0.88, 0.48).
glm::vec4 Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

const glm::vec4 FLOOR_LIGHT = Rgb(0x9AA1AB);
const glm::vec4 FLOOR_DARK = Rgb(0x8D949F);
const glm::vec4 WALL_SIDE = Rgb(0x3E4657);
const glm::vec4 WALL_TOP = Rgb(0x6A7590);
const glm::vec4 COVER_SIDE = Rgb(0x8A5A30);
const glm::vec4 COVER_TOP = Rgb(0xC48A52);
const glm::vec4 EXIT_PAD = Rgb(0x3BE07A);

// The scale applies first and the move second, so the centre isn't scaled. With a mesh of size 1,
// `size` is the final size.
glm::mat4 Placed(glm::vec3 center, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), center), size);
}

// The centre of a rectangle of cells in the map's space, on the ground.
glm::vec3 RectCenter(const MapData& map, const MapRect& rect) {
    // The mean of the first and last cell's centres. In a map 10 rows high, Min (2,1) with Size
    // (3,2) has corner cells (2,1) and (4,2), centres (2.5, 0, 8.5) and (4.5, 0, 7.5), and so the
    // middle (3.5, 0, 8).
    const glm::vec3 first = map.CellCenter(rect.Min);
    const glm::vec3 last = map.CellCenter(rect.Min + rect.Size - MapCell(1));
    return (first + last) * 0.5f;
}

// The plan's y extent becomes the depth along z.
glm::vec3 RectSize(const MapRect& rect, float height) {
    return {static_cast<float>(rect.Size.x), height, static_cast<float>(rect.Size.y)};
}

// One static box on the obstacle layer per rectangle.
void AddBlockers(Scene& scene, Transform& parent, const MapData& map, const std::vector<MapRect>& rects,
                 const char* name) {
    GameObject& group = scene.CreateObject(name, &parent);
    for (const MapRect& rect : rects) {
        GameObject& block = scene.CreateObject(name, &group.GetTransform());
        block.SetLayer(PhysicsLayers::OBSTACLE);
        // Raised by half its height, so the box stands on the ground and reaches from 0 to 3.
        block.GetTransform().SetLocalPosition(RectCenter(map, rect) +
                                              glm::vec3(0.0f, MapBuilder::BLOCK_HEIGHT * 0.5f, 0.0f));
        block.AddScript<BoxCollider>(RectSize(rect, MapBuilder::BLOCK_HEIGHT));
    }
}

// Draws the map as one mesh and gives it its colliders separately, so the look of a wall and the
// space it blocks can differ in height.
void AddGeometry(Scene& scene, Transform& parent, const MapData& map) {
    MeshMerger merger(2);
    const Mesh cube = Primitives::MakeBox(glm::vec3(1.0f));
    const Mesh plane = Primitives::MakePlane(glm::vec2(1.0f));
    for (int y = 0; y < map.Height; ++y) {
        for (int x = 0; x < map.Width; ++x) {
            const MapCell cell(x, y);
            const MapTile tile = map.Tile(cell);
            // Walls hide the ground under them and the outside has none. Cover, door and exit
            // cells do get a floor tile.
            if (tile == MapTile::Void || tile == MapTile::Wall) {
                continue;
            }
            // Cells whose x + y is odd are dark, which makes a checkerboard.
            const glm::vec4 shade = ((x + y) & 1) ? FLOOR_DARK : FLOOR_LIGHT;
            // At 0.98 of a cell, neighbouring tiles leave a seam of 0.02 between them.
            merger.Add(plane, Placed(map.CellCenter(cell), {0.98f, 1.0f, 0.98f}), LIT_SLOT, shade);
            if (tile == MapTile::Exit) {
                // The pad lies 0.02 above the floor tile, because two faces in one plane would
                // flicker.
                merger.Add(plane, Placed(map.CellCenter(cell) + glm::vec3(0.0f, 0.02f, 0.0f), {0.9f, 1.0f, 0.9f}),
                           GLOW_SLOT, EXIT_PAD);
            }
        }
    }
    // Adds a box and a cap for each merged rectangle of one tile kind. A wall's box ends at 1.5
    // and its cap lies at 1.505, just high enough not to share a plane with the box's top.
    const auto raise = [&](MapTile tile, float height, glm::vec4 side, glm::vec4 top) {
        for (const MapRect& rect : MapBuilder::MergeCells(map, tile)) {
            const glm::vec3 center = RectCenter(map, rect);
            merger.Add(cube, Placed(center + glm::vec3(0.0f, height * 0.5f, 0.0f), RectSize(rect, height)), LIT_SLOT,
                       side);
            // A lighter cap so walls read against the floor from above.
            merger.Add(plane, Placed(center + glm::vec3(0.0f, height + 0.005f, 0.0f), RectSize(rect, 1.0f)), LIT_SLOT,
                       top);
        }
    };
    raise(MapTile::Wall, MapBuilder::WALL_HEIGHT, WALL_SIDE, WALL_TOP);
    raise(MapTile::Cover, MapBuilder::COVER_HEIGHT, COVER_SIDE, COVER_TOP);

    GameObject& geometry = scene.CreateObject("Geometry", &parent);
    MeshRenderer& renderer = geometry.AddScript<MeshRenderer>();
    renderer.SetMesh(std::make_shared<Mesh>(merger.Build()));
    // Both materials are plain white, since the colours were given to the merger with each piece.
    // The order follows LIT_SLOT and GLOW_SLOT.
    const std::array<Material, 2> materials = {Material::Lit(glm::vec4(1.0f)), Material::Glowing(glm::vec4(1.0f))};
    renderer.SetSharedMaterials(materials);

    // The ground: outside the line of fire, so aiming never stops on it.
    GameObject& ground = scene.CreateObject("Ground", &parent);
    ground.SetLayer(PhysicsLayers::IGNORE_FIRE);
    const glm::vec3 size(static_cast<float>(map.Width), MapBuilder::FLOOR_THICKNESS, static_cast<float>(map.Height));
    // Sunk by half its thickness, so its top face is exactly y = 0, and moved by half the plan so
    // its corner lies at the origin.
    ground.GetTransform().SetLocalPosition({size.x * 0.5f, -size.y * 0.5f, size.z * 0.5f});
    ground.AddScript<BoxCollider>(size);

    AddBlockers(scene, parent, map, MapBuilder::MergeCells(map, MapTile::Wall), "Wall");
    AddBlockers(scene, parent, map, MapBuilder::MergeCells(map, MapTile::Cover), "Cover");
    // The outside isn't drawn, but it blocks like a wall.
    AddBlockers(scene, parent, map, MapBuilder::MergeCells(map, MapTile::Void), "Outside");
}

// The door spans its run of cells; its template stands for one cell facing +z.
void AddDoor(Transform& parent, const MapData& map) {
    const std::vector<MapRect> runs = MapBuilder::MergeCells(map, MapTile::Door);
    // A map may have no door; returning before the template is looked up keeps the log quiet then.
    if (runs.empty()) {
        return;
    }
    const Door* source = TemplateRegistry::LoadTemplate<Door>();
    if (!source) {
        Log::Error("No template for the door");
        return;
    }
    Door* door = EngineExtensionMethods::Copy(source, &parent, "Door", true);
    if (!door) {
        return;
    }
    // The parser lets through only one straight run of door cells, and that merges into a single
    // rectangle.
    const MapRect& run = runs.front();
    // A door of one cell counts as spanning x.
    const bool across = run.Size.x >= run.Size.y; // the door spans x
    const float length = static_cast<float>(std::max(run.Size.x, run.Size.y));
    // Kicked from the side the player comes from.
    const glm::vec3 center = RectCenter(map, run);
    const glm::vec3 player = map.CellCenter(map.PlayerSpawn);
    float yaw = across ? 0.0f : 90.0f;
    // Half a turn when the player spawns on the lower side. A door across x at z = 8.5 with the
    // player at z = 3.5 gets a yaw of 180; a door along z with the player at the smaller x gets 90
    // + 180 = 270.
    if (across ? player.z < center.z : player.x < center.x) {
        yaw += 180.0f;
    }
    door->transform()->SetLocalPosition(center);
    door->transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    // Only x is stretched: a run of three cells gives a scale of 3, while height and thickness
    // stay those of the template.
    door->transform()->SetLocalScale({length, 1.0f, 1.0f});
}

void AddExit(Transform& parent, const MapData& map) {
    const std::vector<MapRect> exits = MapBuilder::MergeCells(map, MapTile::Exit);
    if (exits.empty()) {
        return;
    }
    const CompleteLevelCollider* source = TemplateRegistry::LoadTemplate<CompleteLevelCollider>();
    if (!source) {
        Log::Error("No template for the level exit");
        return;
    }
    CompleteLevelCollider* exit = EngineExtensionMethods::Copy(source, &parent, "Exit", true);
    if (!exit) {
        return;
    }
    // The parser demands one filled rectangle, so the first is the whole exit.
    const MapRect& rect = exits.front();
    exit->transform()->SetLocalPosition(RectCenter(map, rect));
    if (BoxCollider* trigger = exit->Owner()->GetScript<BoxCollider>()) {
        // The trigger takes the plan's width and depth but keeps the height it has in the
        // template.
        trigger->SetSize(RectSize(rect, trigger->Size().y));
    }
}

// Enemies face down the plan, toward where players usually come from.
constexpr float ENEMY_YAW = 180.0f;

void AddEnemies(Scene& scene, Transform& parent, const MapData& map) {
    GameObject& routes = scene.CreateObject("Patrols", &parent);
    for (const MapEnemy& enemy : map.Enemies) {
        const EnemyType type = enemy.Type;
        // Matches the plain enemy view of this type and passes over the store versions. The type
        // is captured by value, so the test doesn't depend on the loop variable.
        const std::function<bool(const UnitView&)> fits = [type](const UnitView& view) {
            return view.Type == UnitType::EnemyBase && !view.StoreVersion && view.EnemyType == type;
        };
        // The cell is written from 1, as in the map file, so a name in the scene or log leads back
        // to the plan.
        const std::string name =
            fmt::format("Enemy {} {},{}", EnumTools::Name(type), enemy.Cell.x + 1, enemy.Cell.y + 1);
        UnitView* view = TemplateRegistry::CopyTemplate<UnitView>(fits, &parent, name, true);
        if (!view) {
            Log::Error("No unit template for the enemy type {}", EnumTools::Name(type));
            // Only this enemy is left out; the others are still placed.
            continue;
        }
        view->transform()->SetLocalPosition(map.CellCenter(enemy.Cell));
        view->transform()->SetLocalEulerAngles({0.0f, ENEMY_YAW, 0.0f});
        // Boss and weapon come from the map and are set on the copy, so the shared template stays
        // as it was.
        view->Boss = enemy.Boss;
        view->WeaponClass = enemy.WeaponClass;
        view->WeaponType = enemy.WeaponType;
        std::vector<Transform*> points;
        for (const MapCell cell : enemy.Patrol) {
            // Points hang below the routes object and not below the enemy, or they would move
            // along with it.
            GameObject& point = scene.CreateObject(name + " patrol", &routes.GetTransform());
            point.GetTransform().SetLocalPosition(map.CellCenter(cell));
            points.push_back(&point.GetTransform());
        }
        view->SetPatrolPoints(std::move(points));
    }
}

void AddDrops(Transform& parent, const MapData& map) {
    for (const MapDrop& drop : map.Drops) {
        // The lookup gets class, type and mask together; a mask drop is told by its mask and the
        // others by their item type, which is also how the message below picks its name.
        const DropView* source = FindDropTemplate(drop.Class, drop.Type, drop.Mask);
        if (!source) {
            Log::Error("No drop template for {} {}", EnumTools::Name(drop.Class),
                       drop.Class == ItemClass::Mask ? EnumTools::Name(drop.Mask) : EnumTools::Name(drop.Type));
            continue;
        }
        DropView* view = EngineExtensionMethods::Copy(source, &parent, "Drop", true);
        if (view) {
            // Drops are placed at ground level in the middle of their cell.
            view->transform()->SetLocalPosition(map.CellCenter(drop.Cell));
        }
    }
}

void AddLootBoxes(Transform& parent, const MapData& map) {
    if (map.LootBoxes.empty()) {
        return;
    }
    const LootBox* source = TemplateRegistry::LoadTemplate<LootBox>();
    if (!source) {
        Log::Error("No template for the loot box");
        return;
    }
    for (const MapLootBox& box : map.LootBoxes) {
        LootBox* copy = EngineExtensionMethods::Copy(source, &parent, "LootBox", true);
        if (!copy) {
            continue;
        }
        copy->transform()->SetLocalPosition(map.CellCenter(box.Cell));
        LootBox::Loot loot;
        // A box whose header line names a weapon arrives with Prepared set and that weapon in
        // LootClass and LootType.
        loot.MoneyPack = box.MoneyPacks;
        loot.BaseMoneyPerPack = box.BaseMoneyPerPack;
        loot.PrepareLoot = box.Prepared;
        loot.LootClass = box.LootClass;
        loot.LootType = box.LootType;
        copy->SetLoot(loot);
    }
}

} // namespace

// Scans row by row, and each free cell found starts a rectangle that first grows right and then
// down. Each matching cell ends up in exactly one rectangle. A row of three walls with one more
// below its left end gives two: 3x1, then 1x1.
std::vector<MapRect> MapBuilder::MergeCells(const MapData& map, MapTile tile) {
    std::vector<MapRect> rects;
    std::vector<bool> taken(map.Tiles.size(), false);
    // Does no range check of its own; the loops below test x and y against the map's sides before
    // they call it.
    const auto free = [&](int x, int y) {
        const size_t index = static_cast<size_t>(y * map.Width + x);
        return map.Tiles[index] == tile && !taken[index];
    };
    for (int y = 0; y < map.Height; ++y) {
        for (int x = 0; x < map.Width; ++x) {
            if (!free(x, y)) {
                continue;
            }
            int width = 1;
            // The width is fixed before the height grows, so the result may not be the fewest
            // rectangles possible.
            while (x + width < map.Width && free(x + width, y)) {
                ++width;
            }
            int height = 1;
            for (; y + height < map.Height; ++height) {
                bool row = true;
                // A lower row joins only if it is free over the full width; the test stops at the
                // first cell that isn't.
                for (int i = 0; i < width && row; ++i) {
                    row = free(x + i, y + height);
                }
                if (!row) {
                    break;
                }
            }
            for (int j = 0; j < height; ++j) {
                for (int i = 0; i < width; ++i) {
                    // Marking the cells keeps the outer scan from starting another rectangle
                    // inside this one.
                    taken[static_cast<size_t>((y + j) * map.Width + x + i)] = true;
                }
            }
            rects.push_back({MapCell(x, y), MapCell(width, height)});
        }
    }
    return rects;
}

NavMeshSource MapBuilder::NavigationSource(const MapData& map) {
    NavMeshSource source;
    source.BoundsMin = glm::vec3(0.0f);
    // The bounds are flat: both corners have y = 0, the height of the ground.
    source.BoundsMax = glm::vec3(static_cast<float>(map.Width), 0.0f, static_cast<float>(map.Height));
    // The same blocks as the colliders, plus the door. Floor and exit are left out and so stay
    // open.
    for (const MapTile tile : {MapTile::Wall, MapTile::Cover, MapTile::Void, MapTile::Door}) {
        for (const MapRect& rect : MergeCells(map, tile)) {
            NavMeshBox box;
            box.Center = RectCenter(map, rect) + glm::vec3(0.0f, BLOCK_HEIGHT * 0.5f, 0.0f);
            // Half sizes here, unlike the full sizes a BoxCollider takes: a wall three cells long
            // has 1.5.
            box.HalfExtents = RectSize(rect, BLOCK_HEIGHT) * 0.5f;
            source.Obstacles.push_back(box);
        }
    }
    return source;
}

NavMeshSettings MapBuilder::NavigationSettings() {
    NavMeshSettings settings;
    // A map cell is one unit, so it is ten grid cells across, and an opening of two cells is
    // twenty.
    settings.CellSize = 0.1f;
    return settings;
}

// Everything is placed relative to the new root, so the whole map can be moved with it. The root
// belongs to the scene, and the caller gets a plain pointer to its view.
MapView* MapBuilder::Build(const MapData& map, const std::string& name, Scene& scene, Transform& holder) {
    GameObject& root = scene.CreateObject(name, &holder);
    Transform& parent = root.GetTransform();
    AddGeometry(scene, parent, map);

    GameObject& playerSpawn = scene.CreateObject("PlayerSpawn", &parent);
    playerSpawn.GetTransform().SetLocalPosition(map.CellCenter(map.PlayerSpawn));
    GameObject& storeSpawn = scene.CreateObject("StorePlayerSpawn", &parent);
    storeSpawn.GetTransform().SetLocalPosition(map.CellCenter(map.StorePlayerSpawn));

    AddDoor(parent, map);
    AddExit(parent, map);
    AddLootBoxes(parent, map);
    AddDrops(parent, map);
    AddEnemies(scene, parent, map);

    MapView& view = root.AddScript<MapView>();
    view.SetSpawnPoints(&playerSpawn.GetTransform(), &storeSpawn.GetTransform());
    view.SetNavigation(NavigationSource(map));
    view.SetMapName(map.Name);
    view.SetMoneyPerPack(map.MoneyPerPack);
    return &view;
}

} // namespace maskfire
