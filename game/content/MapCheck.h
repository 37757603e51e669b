#pragma once

#include "framework/import/ImportReport.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace maskfire {

class GameBalance;
class MapData;

// How far a map is checked. `Plans`: the file reads and everything it places has its
// configuration. `Reachability` also bakes the map's navigation mesh and walks to everything
// the player must reach: the content check does that; the start-up gate does not, since a bake
// of every map would cost more than the rest of the start (the level bakes its own map).
enum class MapChecks : uint8_t { Plans = 0, Reachability = 1 };

// Checks the level maps 1..MaxLevelID of a content directory as the game will load them: every
// number has its file; each file reads without problems (unknown glyphs, header errors, spawns,
// exit); every enemy, weapon, drop and mask it places has its configuration; and with
// `Reachability`, the exit, the door, every enemy, loot box and drop can be reached from the
// player's spawn on the map's baked navigation mesh.
std::vector<ImportIssue> CheckMaps(const std::filesystem::path& contentDir, const GameBalance& balance,
                                   MapChecks checks = MapChecks::Reachability);

// The configuration and (with `Reachability`) reachability checks of one read map (file for
// the messages).
std::vector<ImportIssue> CheckMap(const MapData& map, const std::filesystem::path& file, const GameBalance& balance,
                                  MapChecks checks = MapChecks::Reachability);

} // namespace maskfire
