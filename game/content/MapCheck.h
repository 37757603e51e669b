#pragma once

#include "framework/import/ImportReport.h"

#include <filesystem>
#include <vector>

namespace maskfire {

class GameBalance;
class MapData;

// Checks the level maps 1..MaxLevelID of a content directory as the game will load them: every
// number has its file; each file reads without problems (unknown glyphs, header errors, spawns,
// exit); every enemy, weapon, drop and mask it places has its configuration; and the exit, the
// door, every enemy, loot box and drop can be reached from the player's spawn on the map's
// baked navigation mesh.
std::vector<ImportIssue> CheckMaps(const std::filesystem::path& contentDir, const GameBalance& balance);

// The configuration and reachability checks of one read map (file for the messages).
std::vector<ImportIssue> CheckMap(const MapData& map, const std::filesystem::path& file, const GameBalance& balance);

} // namespace maskfire
