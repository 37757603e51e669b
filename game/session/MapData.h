#pragma once

#include "game/model/balance/EnemyType.h"
#include "game/model/balance/MaskType.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// What stands on a cell of the plan.
enum class MapTile : int32_t { Void = 0, Floor = 1, Wall = 2, Cover = 3, Door = 4, Exit = 5 };

// A cell of the plan: column x from the left, row y from the top, both from 0. Text positions in
// messages and in the file's header count from 1.
using MapCell = glm::ivec2;

struct MapEnemy {
    MapCell Cell{0};
    char Glyph = 0;
    EnemyType Type = EnemyType::None;
    ItemClass WeaponClass = ItemClass::None;
    ItemType WeaponType = ItemType::Gun;
    bool Boss = false;
    // The route walked in a loop, the enemy's own cell first; empty for a guard.
    std::vector<MapCell> Patrol;
};

// An item lying on the map from the start.
struct MapDrop {
    MapCell Cell{0};
    char Glyph = 0;
    ItemClass Class = ItemClass::None;
    ItemType Type = ItemType::Soft;
    MaskType Mask = MaskType::None;
};

struct MapLootBox {
    static constexpr int32_t DEFAULT_MONEY_PACKS = 2;
    static constexpr int32_t DEFAULT_BASE_MONEY_PER_PACK = 5;

    MapCell Cell{0};
    char Glyph = 0;
    // Drops exactly this item instead of one picked by the drop weights.
    bool Prepared = false;
    ItemClass LootClass = ItemClass::None;
    ItemType LootType = ItemType::Gun;
    int32_t MoneyPacks = DEFAULT_MONEY_PACKS;
    int32_t BaseMoneyPerPack = DEFAULT_BASE_MONEY_PER_PACK;
};

// One problem of a map file, at a 1-based line and column of the file (0: the whole line or file).
struct MapIssue {
    std::filesystem::path File;
    int Line = 0;
    int Column = 0;
    std::string What;

    std::string ToString() const;
};

// A level map as read from its text file: a short header, then the plan, one character per cell.
class MapData {
public:
    static constexpr int MAX_SIDE = 160;
    static constexpr int MIN_SIDE = 3;
    // Coins in each money pack placed on the plan, unless the header says otherwise.
    static constexpr int32_t DEFAULT_MONEY_PER_PACK = 10;

    // The fixed part of the legend; header lines give the meaning of every other glyph.
    static constexpr char WALL = '#';
    static constexpr char FLOOR = '.';
    static constexpr char VOID = ' ';
    static constexpr char COVER = '=';
    static constexpr char DOOR = 'D';
    static constexpr char EXIT = 'X';
    static constexpr char PLAYER = 'P';
    static constexpr char STORE_PLAYER = 'S';
    static constexpr char LOOT_BOX = 'L';
    static constexpr char MONEY = '$';
    static constexpr char MEDPACK = '+';
    static constexpr std::string_view LEGEND = "#. =DXPSL$+";

    // Reads a map text; every problem found is appended to `issues` (with `file` as their file).
    // None when the map cannot be used.
    static std::optional<MapData> Parse(std::string_view text, const std::filesystem::path& file,
                                        std::vector<MapIssue>& issues);
    static std::optional<MapData> Load(const std::filesystem::path& file, std::vector<MapIssue>& issues);

    // Where a cell's centre lies in the map's own space: x to the right, z up the plan.
    glm::vec3 CellCenter(MapCell cell) const;
    MapTile Tile(MapCell cell) const;
    bool Inside(MapCell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < Width && cell.y < Height; }
    // Floor, exit and the cells markers stand on: where units and items can be.
    bool Walkable(MapCell cell) const;
    // The file's line and column of a plan cell.
    int LineOf(MapCell cell) const { return PlanLine + cell.y; }
    static int ColumnOf(MapCell cell) { return cell.x + 1; }

    std::string Name;
    int Width = 0;
    int Height = 0;
    std::vector<MapTile> Tiles; // row by row from the top
    MapCell PlayerSpawn{0};
    MapCell StorePlayerSpawn{0};
    std::vector<MapEnemy> Enemies; // in plan order: row by row, left to right
    std::vector<MapDrop> Drops;
    std::vector<MapLootBox> LootBoxes;
    int32_t MoneyPerPack = DEFAULT_MONEY_PER_PACK;
    // The file line of the plan's first row.
    int PlanLine = 0;
};

} // namespace maskfire
