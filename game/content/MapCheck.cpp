/*
 * Checks level maps against the balance and, if asked, against a baked navigation mesh, and
 * returns the problems as import issues. CheckMaps walks the level numbers, reports gaps, loads
 * each map and passes it to CheckMap, which runs a fresh MapChecker. The checker looks up
 * configurations first, then may bake the mesh and seek paths from the player's spawn. A finding
 * is added to a list and doesn't stop the other maps from being checked.
 */
#include "game/content/MapCheck.h"

#include "framework/tools/EnumTools.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/MapBuilder.h"
#include "game/session/MapData.h"
#include "game/session/MapLoader.h"
#include "platform/navigation/NavMesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include <array>

namespace maskfire {
namespace {

// A path that ends this close to its target reaches it.
constexpr float REACH_TOLERANCE = 0.6f;

ImportIssue Issue(const std::filesystem::path& file, int line, int column, std::string what) {
    ImportIssue issue;
    issue.File = file;
    issue.Line = line;
    issue.Column = column;
    issue.What = std::move(what);
    return issue;
}

// Works on one map. Map and balance are held by reference and must outlive the checker; the mesh
// and path belong to it, and each path query reuses _path.
class MapChecker {
public:
    MapChecker(const MapData& map, const std::filesystem::path& file, const GameBalance& balance)
        : _map(map), _file(file), _balance(balance) {}

    std::vector<ImportIssue> Run(MapChecks checks) {
        CheckConfigurations();
        if (checks == MapChecks::Reachability) {
            CheckReachability();
        }
        // Moves the list out, so a checker is good for one Run.
        return std::move(_issues);
    }

private:
    void Add(MapCell cell, std::string what) {
        _issues.push_back(Issue(_file, _map.LineOf(cell), MapData::ColumnOf(cell), std::move(what)));
    }

    void CheckConfigurations() {
        for (const MapEnemy& enemy : _map.Enemies) {
            if (_balance.FindEnemyConfig(enemy.Type) == nullptr) {
                Add(enemy.Cell,
                    fmt::format("enemy type {} has no configuration in EnemiesConfig", EnumTools::Name(enemy.Type)));
            }
            if (_balance.FindEnemyItemConfig(enemy.WeaponClass, enemy.WeaponType) == nullptr) {
                Add(enemy.Cell, fmt::format("enemy weapon {} {} has no configuration in EnemyItems",
                                            EnumTools::Name(enemy.WeaponClass), EnumTools::Name(enemy.WeaponType)));
            }
        }
        for (const MapDrop& drop : _map.Drops) {
            // Masks are looked up by mask, other items by class and type. Value and MedPack drops
            // need no item configuration, but like every drop they need a DropConfigs entry. A
            // drop of another class can therefore raise two issues.
            if (drop.Class == ItemClass::Mask) {
                if (_balance.FindMaskConfig(drop.Mask) == nullptr) {
                    Add(drop.Cell, fmt::format("mask {} has no configuration in Masks", EnumTools::Name(drop.Mask)));
                }
            } else if (drop.Class != ItemClass::Value && drop.Class != ItemClass::MedPack &&
                       _balance.FindItemConfig(drop.Class, drop.Type) == nullptr) {
                Add(drop.Cell, fmt::format("item {} {} has no configuration in Items", EnumTools::Name(drop.Class),
                                           EnumTools::Name(drop.Type)));
            }
            if (_balance.FindDropConfig(drop.Class) == nullptr) {
                Add(drop.Cell,
                    fmt::format("drops of class {} have no entry in DropConfigs", EnumTools::Name(drop.Class)));
            }
        }
        for (const MapLootBox& box : _map.LootBoxes) {
            // Only a prepared box has its loot looked up; any other passes without a check here.
            if (box.Prepared && _balance.FindItemConfig(box.LootClass, box.LootType) == nullptr) {
                Add(box.Cell,
                    fmt::format("the loot box's {} has no configuration in Items", EnumTools::Name(box.LootType)));
            }
        }
    }

    // Needs the mesh baked first, which CheckReachability sees to. A partial path counts as not
    // reaching, and so does a complete one that ends too far from the target.
    bool Reaches(glm::vec3 to) {
        const glm::vec3 from = _map.CellCenter(_map.PlayerSpawn);
        if (!_mesh.CalculatePath(from, to, _path) || _path.Status != NavMeshPathStatus::Complete) {
            return false;
        }
        const glm::vec3 end = _path.Corners.back();
        // Measured on the ground plane, height left out. An end 0.3 off in x and 0.4 in z is 0.5
        // away and reaches; 0.5 and 0.4 is about 0.64 and doesn't.
        return glm::length(glm::vec2(end.x - to.x, end.z - to.z)) <= REACH_TOLERANCE;
    }

    void Need(MapCell cell, const std::string& what) {
        if (!Reaches(_map.CellCenter(cell))) {
            Add(cell, fmt::format("{} can't be reached from the player's spawn", what));
        }
    }

    void CheckReachability() {
        std::string error;
        // Without a mesh no path can be found, so a failed bake gives one issue at the plan's line
        // instead of one for each object.
        if (!_mesh.Bake(MapBuilder::NavigationSource(_map), MapBuilder::NavigationSettings(), error)) {
            _issues.push_back(Issue(_file, _map.PlanLine, 0, "the navigation mesh can't be baked: " + error));
            return;
        }
        for (int y = 0; y < _map.Height; ++y) {
            for (int x = 0; x < _map.Width; ++x) {
                if (_map.Tile({x, y}) == MapTile::Exit) {
                    Need({x, y}, "the exit");
                    // Ends the outer loop too, since break leaves only the inner one.
                    y = _map.Height; // one exit cell stands for the rectangle
                    break;
                }
            }
        }
        for (const MapEnemy& enemy : _map.Enemies) {
            Need(enemy.Cell, fmt::format("the enemy '{}'", enemy.Glyph));
            // Starts at 1, so the first patrol point gets no check of its own; a patrol of one
            // point or none adds nothing. The message counts cells from 1: cell (4, 7) reads as
            // "5,8".
            for (size_t i = 1; i < enemy.Patrol.size(); ++i) {
                Need(enemy.Patrol[i], fmt::format("patrol point {},{} of the enemy '{}'", enemy.Patrol[i].x + 1,
                                                  enemy.Patrol[i].y + 1, enemy.Glyph));
            }
        }
        for (const MapLootBox& box : _map.LootBoxes) {
            Need(box.Cell, fmt::format("the loot box '{}'", box.Glyph));
        }
        for (const MapDrop& drop : _map.Drops) {
            Need(drop.Cell, fmt::format("the item '{}'", drop.Glyph));
        }
        CheckDoor();
    }

    // The door is kicked from a floor cell beside it.
    void CheckDoor() {
        static constexpr std::array<MapCell, 4> SIDES = {MapCell(1, 0), MapCell(-1, 0), MapCell(0, 1), MapCell(0, -1)};
        MapCell first(-1);
        for (int y = 0; y < _map.Height; ++y) {
            for (int x = 0; x < _map.Width; ++x) {
                const MapCell cell(x, y);
                if (_map.Tile(cell) != MapTile::Door) {
                    continue;
                }
                // Keeps the first door cell in row order, to place the issue if no door cell can
                // be reached. One reachable side of one cell is enough to pass.
                first = first.x < 0 ? cell : first;
                for (const MapCell side : SIDES) {
                    if (_map.Walkable(cell + side) && Reaches(_map.CellCenter(cell + side))) {
                        return;
                    }
                }
            }
        }
        // A map without a door leaves first at -1 and raises nothing.
        if (first.x >= 0) {
            Add(first, "the door can't be reached from the player's spawn");
        }
    }

    const MapData& _map;
    std::filesystem::path _file;
    const GameBalance& _balance;
    NavMesh _mesh;
    NavMeshPath _path;
    std::vector<ImportIssue> _issues;
};

} // namespace

std::vector<ImportIssue> CheckMap(const MapData& map, const std::filesystem::path& file, const GameBalance& balance,
                                  MapChecks checks) {
    return MapChecker(map, file, balance).Run(checks);
}

std::vector<ImportIssue> CheckMaps(const std::filesystem::path& contentDir, const GameBalance& balance,
                                   MapChecks checks) {
    std::vector<ImportIssue> issues;
    // Beyond the bound the constants check reports MaxLevelID itself; a run of missing maps is one line.
    const int last = std::min(balance.MaxLevelID, GameBalance::MAX_LEVEL_ID);
    int missingFrom = 0;
    // Runs one past the last level, so that a gap at the end is reported too. With last = 5 and
    // maps 4 and 5 gone, id 6 finds missingFrom = 4, adds "maps 4 to 5 are missing" and breaks
    // before loading.
    for (int id = 1; id <= last + 1; ++id) {
        const std::filesystem::path file = MapLoader::MapFile(contentDir, id);
        const bool missing = id <= last && !std::filesystem::exists(file);
        if (missing) {
            missingFrom = missingFrom == 0 ? id : missingFrom;
            continue;
        }
        if (missingFrom != 0) {
            const std::string which = missingFrom == id - 1
                                          ? fmt::format("map {} is missing", missingFrom)
                                          : fmt::format("maps {} to {} are missing", missingFrom, id - 1);
            issues.push_back(
                Issue(MapLoader::MapFile(contentDir, missingFrom), 0, 0,
                      fmt::format("{}: every number from 1 to MaxLevelID {} needs a map", which, balance.MaxLevelID)));
            missingFrom = 0;
        }
        if (id > last) {
            break;
        }
        std::vector<MapIssue> read;
        const std::optional<MapData> map = MapData::Load(file, read);
        for (const MapIssue& problem : read) {
            issues.push_back(Issue(problem.File, problem.Line, problem.Column, problem.What));
        }
        // A map that couldn't be loaded has only its read problems to show; one that loaded can
        // have both kinds.
        if (map) {
            std::vector<ImportIssue> found = CheckMap(*map, file, balance, checks);
            issues.insert(issues.end(), found.begin(), found.end());
        }
    }
    return issues;
}

} // namespace maskfire
