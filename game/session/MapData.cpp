/*
 * Reads a text map into MapData, or reports what is wrong with line and column. Header lines come
 * first and define glyphs and patrol routes; the rows after the "plan:" line are then read cell by
 * cell, with glyphs outside the built-in set looked up among the defined ones. The checks of door,
 * exit, edges and patrols follow, because they need the finished tiles and enemies. Errors are
 * collected instead of stopping at the first, and a single one is enough for no map to be
 * returned.
 */
#include "game/session/MapData.h"

#include "framework/tools/EnumTools.h"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace maskfire {
namespace {

// Whole words of a header value with the 1-based column each starts at.
struct Word {
    // A view into the text being parsed, valid only as long as that text is.
    std::string_view Text;
    int Column = 0;
};

// `firstColumn` is the column of the text's first character, so words cut from the middle of a
// line keep their place. In "money: 25" the value part starts at column 7, and its word "25", one
// character in, at column 8.
std::vector<Word> SplitWords(std::string_view text, int firstColumn) {
    std::vector<Word> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) {
            ++at;
        }
        const size_t start = at;
        while (at < text.size() && text[at] != ' ' && text[at] != '\t') {
            ++at;
        }
        // Trailing blanks leave nothing between start and end, and add no word.
        if (at > start) {
            words.push_back({text.substr(start, at - start), firstColumn + static_cast<int>(start)});
        }
    }
    return words;
}

// Compares the exact spelling, capitals included, and relies on Names and Values having the same
// order. The name None is matched like the others, so callers that can't use it test for it.
template <typename T>
std::optional<T> EnumByName(std::string_view name) {
    const auto& names = EnumTraits<T>::Names;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return EnumTraits<T>::Values[i];
        }
    }
    return std::nullopt;
}

// The choices shown in an error message, separated by commas. None is left out because a map can't
// ask for it.
template <typename T>
std::string NameList() {
    std::string list;
    for (const std::string_view name : EnumTraits<T>::Names) {
        if (name == "None") {
            continue;
        }
        list += list.empty() ? "" : ", ";
        list += name;
    }
    return list;
}

std::optional<int32_t> ParseInt(std::string_view text) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x", an empty text and a value too large for 32 bits
    // all give nothing. A minus sign is read, so callers check the range.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "x,y" with both from 1, as a plan cell (from 0).
std::optional<MapCell> ParseCell(std::string_view text) {
    // Split at the first comma; "1,2,3" fails because "2,3" is no number.
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const auto x = ParseInt(text.substr(0, comma));
    const auto y = ParseInt(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    // "3,5" becomes cell (2,4). A 0 becomes -1 and isn't refused here; the checks in AttachPatrols
    // catch it.
    return MapCell(*x - 1, *y - 1);
}

// The class a weapon type is carried as; none for types that are no weapon.
ItemClass WeaponClassOf(ItemType type) {
    // Money and health have classes as well, which is what lets ReadDrop accept them. IsWeapon is
    // the test that keeps them from being an enemy's weapon or a box's named loot.
    switch (type) {
        case ItemType::Gun:
        case ItemType::AutomaticRifle:
        case ItemType::Uzi:
        case ItemType::Shotgun:
        case ItemType::Magnum: return ItemClass::Weapon;
        case ItemType::BaseballBat:
        case ItemType::Crowbar:
        case ItemType::Baton:
        case ItemType::Katana:
        case ItemType::Machete:
        case ItemType::Cleaver: return ItemClass::MeleeWeapon;
        case ItemType::FragGrenade: return ItemClass::Grenade;
        case ItemType::Soft:
        case ItemType::Hard: return ItemClass::Value;
        case ItemType::SmallHealth: return ItemClass::MedPack;
    }
    return ItemClass::None;
}

bool IsWeapon(ItemClass itemClass) {
    return itemClass == ItemClass::Weapon || itemClass == ItemClass::MeleeWeapon || itemClass == ItemClass::Grenade;
}

// What a glyph that the header defines stands for.
struct Marker {
    enum class Kind : int32_t { Enemy = 0, Drop = 1, LootBox = 2 };
    // Tells which one of Enemy, Drop and Box below holds the data.
    Kind What = Kind::Enemy;
    MapEnemy Enemy;
    MapDrop Drop;
    MapLootBox Box;
    // The header line of the definition, quoted when the same glyph is defined again.
    int Line = 0;
    bool Used = false;
};

// A route from the header, kept until the plan is read, since only then is it known which enemy
// stands on its start cell.
struct PendingPatrol {
    MapCell Start{0};
    std::vector<MapCell> Points;
    // Runs parallel to Points: entry i is the column of point i.
    std::vector<int> Columns; // of each point, for messages
    int StartColumn = 0;
    int Line = 0;
};

class Parser {
public:
    // Keeps views into `text` and a reference to `issues`, so both must outlive the parser.
    Parser(std::string_view text, const std::filesystem::path& file, std::vector<MapIssue>& issues)
        : _file(file), _issues(issues) {
        SplitLines(text);
    }

    std::optional<MapData> Run() {
        // The caller's list may already hold issues of other maps; only those added from here on
        // make this map fail.
        const size_t before = _issues.size();
        size_t planAt = _lines.size();
        for (size_t i = 0; i < _lines.size(); ++i) {
            const std::string_view line = Trimmed(_lines[i]);
            if (line == "plan:") {
                planAt = i;
                break;
            }
            // Blank lines and # comments are skipped in the header only. After "plan:" each line
            // is a row of cells.
            if (line.empty() || line.front() == '#') {
                continue;
            }
            // The line goes in untrimmed, so that the columns in messages match the file.
            ReadHeaderLine(static_cast<int>(i) + 1, _lines[i]);
        }
        if (planAt == _lines.size()) {
            Add(0, 0, "no \"plan:\" line: the plan follows a line that says plan:");
            return std::nullopt;
        }
        ReadPlan(planAt + 1);
        // The plan is read even after header errors, so one run reports the problems of both
        // parts.
        if (_issues.size() != before) {
            return std::nullopt;
        }
        // Moves the result out, so a parser is good for one run.
        return std::move(_map);
    }

private:
    static std::string_view Trimmed(std::string_view text) {
        const size_t first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            return {};
        }
        const size_t last = text.find_last_not_of(" \t");
        return text.substr(first, last - first + 1);
    }

    // Cuts at each line feed. Text that ends in one yields a last empty line, so "a\nb\n" gives
    // "a", "b" and "", and empty text gives one empty line. ReadPlan drops such lines at the end.
    void SplitLines(std::string_view text) {
        size_t at = 0;
        while (at <= text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            std::string_view line = text.substr(at, end - at);
            // Lines may end in a carriage return too; left in, it would count as a cell of the
            // plan.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            _lines.push_back(line);
            if (end == text.size()) {
                break;
            }
            at = end + 1;
        }
    }

    // Line and column count from 1, and 0 means there is none to show.
    void Add(int line, int column, std::string what) { _issues.push_back({_file, line, column, std::move(what)}); }

    // "keyword [glyph]: value"
    void ReadHeaderLine(int line, std::string_view text) {
        // The first colon ends the keyword part, so a name may contain more of them: "name: Dock:
        // night" reads as "Dock: night".
        const size_t colon = text.find(':');
        const int firstColumn = static_cast<int>(text.find_first_not_of(" \t")) + 1;
        if (colon == std::string_view::npos) {
            Add(line, firstColumn, "a header line reads \"keyword: value\"");
            return;
        }
        const std::vector<Word> head = SplitWords(text.substr(0, colon), 1);
        const std::vector<Word> value = SplitWords(text.substr(colon + 1), static_cast<int>(colon) + 2);
        // A line that begins with the colon has no words before it. The empty keyword then falls
        // through to the unknown keyword message.
        const std::string_view keyword = head.empty() ? std::string_view() : head[0].Text;
        const int valueColumn = static_cast<int>(colon) + 2;
        if (keyword == "name") {
            if (head.size() != 1) {
                Add(line, head[1].Column, "name takes no glyph");
            }
            // Taken from the raw text instead of the words, which keeps the spaces inside a name
            // as written.
            _map.Name = std::string(Trimmed(text.substr(colon + 1)));
            return;
        }
        if (keyword == "money") {
            // No value, or more than one, ends in the same message as a bad number.
            const auto count = value.size() == 1 ? ParseInt(value[0].Text) : std::nullopt;
            if (!count || *count < 1 || *count > 100000) {
                Add(line, valueColumn, "money takes the coins of one pack, a whole number from 1 to 100000");
                return;
            }
            _map.MoneyPerPack = *count;
            return;
        }
        // Handled before the glyph checks, as its second word is a cell and not a glyph.
        if (keyword == "patrol") {
            ReadPatrol(line, head, value, valueColumn);
            return;
        }
        if (keyword != "enemy" && keyword != "boss" && keyword != "drop" && keyword != "box") {
            Add(line, head.empty() ? firstColumn : head[0].Column,
                fmt::format("unknown header keyword \"{}\" (name, money, enemy, boss, drop, box, patrol)", keyword));
            return;
        }
        if (head.size() != 2 || head[1].Text.size() != 1) {
            Add(line, head.size() > 1 ? head[1].Column : head[0].Column,
                fmt::format("{} takes one glyph before the colon, as in \"{} a: ...\"", keyword, keyword));
            return;
        }
        const char glyph = head[1].Text[0];
        const int glyphColumn = head[1].Column;
        // ReadPlan tries the built-in glyphs before the defined ones, so a second meaning would
        // never be reached.
        if (MapData::LEGEND.find(glyph) != std::string_view::npos) {
            Add(line, glyphColumn, fmt::format("'{}' is in the legend and can't be defined", glyph));
            return;
        }
        // Compared as unsigned, because a byte above 127 may be negative as a plain char. The
        // limits leave out the space and control characters.
        if (static_cast<unsigned char>(glyph) < 33 || static_cast<unsigned char>(glyph) > 126) {
            Add(line, glyphColumn, "a glyph is a visible ASCII character");
            return;
        }
        // The first definition stays in force and the second is reported with the line of the
        // first.
        if (const auto defined = _markers.find(glyph); defined != _markers.end()) {
            Add(line, glyphColumn, fmt::format("'{}' is defined already on line {}", glyph, defined->second.Line));
            return;
        }
        Marker marker;
        marker.Line = line;
        bool ok = false;
        if (keyword == "enemy" || keyword == "boss") {
            ok = ReadEnemy(line, value, valueColumn, keyword == "boss", marker);
        } else if (keyword == "drop") {
            ok = ReadDrop(line, value, valueColumn, marker);
        } else {
            ok = ReadBox(line, value, valueColumn, marker);
        }
        // A definition with an error isn't stored, so each use of its glyph in the plan is
        // reported as unknown as well.
        if (ok) {
            // Set on all three parts, so whichever one gets copied into the map carries its glyph.
            marker.Enemy.Glyph = marker.Drop.Glyph = marker.Box.Glyph = glyph;
            _markers.emplace(glyph, std::move(marker));
        }
    }

    // Reads the two words after "enemy" or "boss"; both keywords take the same form and differ
    // only in the flag. The marker is filled in once both words have passed.
    bool ReadEnemy(int line, const std::vector<Word>& value, int valueColumn, bool boss, Marker& marker) {
        if (value.size() != 2) {
            Add(line, value.empty() ? valueColumn : value[0].Column,
                "an enemy reads \"<EnemyType> <weapon ItemType>\", as in \"Inmate Gun\"");
            return false;
        }
        const auto type = EnumByName<EnemyType>(value[0].Text);
        if (!type || *type == EnemyType::None) {
            Add(line, value[0].Column,
                fmt::format("unknown enemy type \"{}\" (one of {})", value[0].Text, NameList<EnemyType>()));
            return false;
        }
        const auto weapon = EnumByName<ItemType>(value[1].Text);
        // Catches names that aren't item types as well as types that can't be fought with, such as
        // money or health.
        if (!weapon || !IsWeapon(WeaponClassOf(*weapon))) {
            Add(line, value[1].Column, fmt::format("\"{}\" is no weapon type", value[1].Text));
            return false;
        }
        marker.What = Marker::Kind::Enemy;
        marker.Enemy.Type = *type;
        marker.Enemy.WeaponType = *weapon;
        // The class isn't written in the file; it follows from the type, so Gun gives Weapon and
        // Katana gives MeleeWeapon.
        marker.Enemy.WeaponClass = WeaponClassOf(*weapon);
        marker.Enemy.Boss = boss;
        return true;
    }

    bool ReadDrop(int line, const std::vector<Word>& value, int valueColumn, Marker& marker) {
        marker.What = Marker::Kind::Drop;
        // Masks have their own enum, so they need the word Mask in front. Other drops are one
        // word.
        if (value.size() == 2 && value[0].Text == "Mask") {
            const auto mask = EnumByName<MaskType>(value[1].Text);
            if (!mask || *mask == MaskType::None) {
                Add(line, value[1].Column,
                    fmt::format("unknown mask type \"{}\" (one of {})", value[1].Text, NameList<MaskType>()));
                return false;
            }
            marker.Drop.Class = ItemClass::Mask;
            marker.Drop.Mask = *mask;
            return true;
        }
        if (value.size() != 1) {
            Add(line, value.empty() ? valueColumn : value[0].Column,
                "a drop reads \"<ItemType>\" or \"Mask <MaskType>\", as in \"Shotgun\"");
            return false;
        }
        const auto type = EnumByName<ItemType>(value[0].Text);
        // A type without a class has nothing to be dropped as, and is refused like an unknown
        // name.
        if (!type || WeaponClassOf(*type) == ItemClass::None) {
            Add(line, value[0].Column,
                fmt::format("unknown item type \"{}\" (one of {})", value[0].Text, NameList<ItemType>()));
            return false;
        }
        marker.Drop.Class = WeaponClassOf(*type);
        marker.Drop.Type = *type;
        return true;
    }

    bool ReadBox(int line, const std::vector<Word>& value, int valueColumn, Marker& marker) {
        marker.What = Marker::Kind::LootBox;
        if (value.empty() || value.size() > 2) {
            // With more than two words the message points at the third, the first one too many.
            Add(line, value.empty() ? valueColumn : value[2].Column,
                "a loot box reads \"<weapon ItemType>|random [<money packs>]\", as in \"Shotgun 3\"");
            return false;
        }
        // With "random" Prepared and the loot type keep their defaults; a weapon's name sets them.
        if (value[0].Text != "random") {
            const auto type = EnumByName<ItemType>(value[0].Text);
            if (!type || !IsWeapon(WeaponClassOf(*type))) {
                Add(line, value[0].Column, fmt::format("\"{}\" is no weapon type nor random", value[0].Text));
                return false;
            }
            marker.Box.Prepared = true;
            marker.Box.LootType = *type;
            marker.Box.LootClass = WeaponClassOf(*type);
        }
        // The number of packs may be left out, and then the default of MapLootBox stands. "Shotgun
        // 3" gives a prepared shotgun and three packs.
        if (value.size() == 2) {
            const auto packs = ParseInt(value[1].Text);
            if (!packs || *packs < 0 || *packs > 20) {
                Add(line, value[1].Column, "money packs of a loot box: a whole number from 0 to 20");
                return false;
            }
            marker.Box.MoneyPacks = *packs;
        }
        return true;
    }

    // Stores a route without checking it against the plan. "patrol 3,5: 6,5 6,8" gives the start
    // (2,4) and the points (5,4) and (5,7). One unreadable point drops the whole route.
    void ReadPatrol(int line, const std::vector<Word>& head, const std::vector<Word>& value, int valueColumn) {
        PendingPatrol patrol;
        patrol.Line = line;
        const std::optional<MapCell> start = head.size() == 2 ? ParseCell(head[1].Text) : std::nullopt;
        if (!start) {
            Add(line, head.size() > 1 ? head[1].Column : head[0].Column,
                "a patrol reads \"patrol <x>,<y>: <x>,<y> ...\": the enemy's cell, then the route");
            return;
        }
        patrol.Start = *start;
        patrol.StartColumn = head[1].Column;
        if (value.empty()) {
            Add(line, valueColumn, "a patrol needs at least one point after the colon");
            return;
        }
        for (const Word& word : value) {
            const std::optional<MapCell> point = ParseCell(word.Text);
            if (!point) {
                Add(line, word.Column, fmt::format("\"{}\" is no point: write x,y (column, row from 1)", word.Text));
                return;
            }
            patrol.Points.push_back(*point);
            patrol.Columns.push_back(word.Column);
        }
        _patrols.push_back(std::move(patrol));
    }

    // Fills the map from the rows that begin at line index `first`. The size comes first, then the
    // cells, then the checks that look at the plan as a whole.
    void ReadPlan(size_t first) {
        size_t last = _lines.size();
        // Blank lines at the end don't count as rows. Those between rows do, as rows of nothing.
        while (last > first && Trimmed(_lines[last - 1]).empty()) {
            --last;
        }
        // `first` counts from 0 and the file's lines from 1.
        _map.PlanLine = static_cast<int>(first) + 1;
        _map.Height = static_cast<int>(last - first);
        for (size_t i = first; i < last; ++i) {
            // The longest row sets the width.
            _map.Width = std::max(_map.Width, static_cast<int>(_lines[i].size()));
        }
        if (_map.Height < MapData::MIN_SIDE || _map.Width < MapData::MIN_SIDE || _map.Height > MapData::MAX_SIDE ||
            _map.Width > MapData::MAX_SIDE) {
            Add(_map.PlanLine, 0,
                fmt::format("the plan is {}x{} cells; each side must be from {} to {}", _map.Width, _map.Height,
                            MapData::MIN_SIDE, MapData::MAX_SIDE));
            // Leaves before the tiles are allocated; with no cells the checks further down would
            // have nothing to work on.
            return;
        }
        // Starting with Void fills the cells to the right of rows shorter than the width.
        _map.Tiles.assign(static_cast<size_t>(_map.Width * _map.Height), MapTile::Void);
        int players = 0;
        int storePlayers = 0;
        int bosses = 0;
        for (int y = 0; y < _map.Height; ++y) {
            const std::string_view row = _lines[first + static_cast<size_t>(y)];
            for (int x = 0; x < static_cast<int>(row.size()); ++x) {
                const MapCell cell(x, y);
                const char glyph = row[static_cast<size_t>(x)];
                // What stands on a cell isn't part of its tile, so player, enemies, drops and
                // boxes all leave floor beneath them.
                MapTile tile = MapTile::Floor;
                switch (glyph) {
                    case MapData::VOID: tile = MapTile::Void; break;
                    case MapData::WALL: tile = MapTile::Wall; break;
                    case MapData::COVER: tile = MapTile::Cover; break;
                    case MapData::DOOR: tile = MapTile::Door; break;
                    case MapData::EXIT: tile = MapTile::Exit; break;
                    case MapData::FLOOR: break;
                    case MapData::PLAYER:
                        _map.PlayerSpawn = cell;
                        // Each spawn is counted and the last one kept; the count is judged after
                        // the loop, so the message can say how many there were.
                        ++players;
                        break;
                    case MapData::STORE_PLAYER:
                        _map.StorePlayerSpawn = cell;
                        ++storePlayers;
                        break;
                    case MapData::LOOT_BOX: {
                        MapLootBox box;
                        box.Cell = cell;
                        box.Glyph = glyph;
                        _map.LootBoxes.push_back(box);
                        break;
                    }
                    case MapData::MONEY: _map.Drops.push_back({cell, glyph, ItemClass::Value, ItemType::Soft}); break;
                    case MapData::MEDPACK:
                        _map.Drops.push_back({cell, glyph, ItemClass::MedPack, ItemType::SmallHealth});
                        break;
                    // A tab is one character, and so one cell, however wide an editor shows it;
                    // the rest of the row would seem shifted.
                    case '\t':
                        Add(_map.LineOf(cell), MapData::ColumnOf(cell), "a tab in the plan: use spaces for nothing");
                        break;
                    // Only bosses are counted, for the limit below; other markers return false.
                    default: bosses += PlaceMarker(cell, glyph) ? 1 : 0; break;
                }
                _map.Tiles[static_cast<size_t>(y * _map.Width + x)] = tile;
            }
        }
        if (players != 1) {
            Add(_map.PlanLine, 0,
                fmt::format("the plan needs exactly one player spawn '{}' (found {})", MapData::PLAYER, players));
        }
        if (storePlayers != 1) {
            Add(_map.PlanLine, 0,
                fmt::format("the plan needs exactly one store player spawn '{}' (found {})", MapData::STORE_PLAYER,
                            storePlayers));
        }
        if (bosses > 1) {
            Add(_map.PlanLine, 0, fmt::format("the plan has {} bosses; a map has at most one", bosses));
        }
        // These run even when a count above was wrong, so their messages come in the same pass.
        CheckDoor();
        CheckExit();
        CheckEdges();
        // Needs both the enemies and the tiles to be complete.
        AttachPatrols();
    }

    // True when the marker placed is a boss.
    bool PlaceMarker(MapCell cell, char glyph) {
        const auto found = _markers.find(glyph);
        if (found == _markers.end()) {
            Add(_map.LineOf(cell), MapData::ColumnOf(cell),
                fmt::format("unknown glyph '{}': not in the legend \"{}\" nor defined in the header", glyph,
                            MapData::LEGEND));
            return false;
        }
        Marker& marker = found->second;
        marker.Used = true;
        switch (marker.What) {
            case Marker::Kind::Enemy: {
                // Copies the definition and gives the copy its cell, so one glyph can stand in the
                // plan many times.
                MapEnemy enemy = marker.Enemy;
                enemy.Cell = cell;
                _map.Enemies.push_back(enemy);
                return enemy.Boss;
            }
            case Marker::Kind::Drop: {
                MapDrop drop = marker.Drop;
                drop.Cell = cell;
                _map.Drops.push_back(drop);
                return false;
            }
            case Marker::Kind::LootBox: {
                MapLootBox box = marker.Box;
                box.Cell = cell;
                _map.LootBoxes.push_back(box);
                return false;
            }
        }
        return false;
    }

    // Goes row by row, so the first cell is the topmost, and the leftmost in its row. CheckDoor
    // needs this order to measure from the first cell to the last.
    std::vector<MapCell> CellsOf(MapTile tile) const {
        std::vector<MapCell> cells;
        for (int y = 0; y < _map.Height; ++y) {
            for (int x = 0; x < _map.Width; ++x) {
                if (_map.Tile({x, y}) == tile) {
                    cells.emplace_back(x, y);
                }
            }
        }
        return cells;
    }

    // The door is one straight run of at most four cells.
    void CheckDoor() {
        const std::vector<MapCell> cells = CellsOf(MapTile::Door);
        // A map without a door is allowed, unlike one without an exit.
        if (cells.empty()) {
            return;
        }
        const bool row = std::all_of(cells.begin(), cells.end(), [&](MapCell c) { return c.y == cells[0].y; });
        const bool column = std::all_of(cells.begin(), cells.end(), [&](MapCell c) { return c.x == cells[0].x; });
        // The distance from first to last cell, both included. Door cells at x = 3, 4 and 6 in one
        // row span 4 but number 3, which shows the gap. A single cell is both row and column, with
        // span 1.
        const int span = row ? cells.back().x - cells[0].x + 1 : cells.back().y - cells[0].y + 1;
        if ((!row && !column) || span != static_cast<int>(cells.size()) || span > 4) {
            Add(_map.LineOf(cells[0]), MapData::ColumnOf(cells[0]),
                fmt::format("the door '{}' must be one straight run of 1 to 4 cells", MapData::DOOR));
        }
    }

    // The exit is one filled rectangle of cells.
    void CheckExit() {
        const std::vector<MapCell> cells = CellsOf(MapTile::Exit);
        if (cells.empty()) {
            Add(_map.PlanLine, 0, fmt::format("the plan has no exit '{}'", MapData::EXIT));
            return;
        }
        MapCell low = cells[0];
        MapCell high = cells[0];
        for (const MapCell c : cells) {
            low = glm::min(low, c);
            high = glm::max(high, c);
        }
        // The area of the smallest rectangle around the exit cells. It equals their number only if
        // the rectangle is filled: an L of three cells has an area of 4.
        const int area = (high.x - low.x + 1) * (high.y - low.y + 1);
        if (area != static_cast<int>(cells.size())) {
            Add(_map.LineOf(cells[0]), MapData::ColumnOf(cells[0]),
                fmt::format("the exit '{}' must be one filled rectangle of cells", MapData::EXIT));
        }
    }

    // Nothing walkable may touch the outside: walls close the map.
    void CheckEdges() {
        // Only the four direct neighbours count; a cell may touch the outside at a corner.
        static constexpr std::array<MapCell, 4> SIDES = {MapCell(1, 0), MapCell(-1, 0), MapCell(0, 1), MapCell(0, -1)};
        for (int y = 0; y < _map.Height; ++y) {
            for (int x = 0; x < _map.Width; ++x) {
                const MapCell cell(x, y);
                const MapTile tile = _map.Tile(cell);
                // Everything else needs closing off, cover and door included.
                if (tile == MapTile::Void || tile == MapTile::Wall) {
                    continue;
                }
                for (const MapCell side : SIDES) {
                    const MapCell next = cell + side;
                    if (!_map.Inside(next) || _map.Tile(next) == MapTile::Void) {
                        Add(_map.LineOf(cell), MapData::ColumnOf(cell),
                            "this cell touches the outside of the map: close the map with walls");
                        // Stops at the first such cell, so one gap in the walls doesn't bring a
                        // message for each cell along it.
                        return;
                    }
                }
            }
        }
    }

    // Gives each stored route to the enemy on its start cell. A route with an error is reported
    // and left out, and the next one is still checked.
    void AttachPatrols() {
        for (const PendingPatrol& patrol : _patrols) {
            const auto enemy = std::find_if(_map.Enemies.begin(), _map.Enemies.end(),
                                            [&](const MapEnemy& e) { return e.Cell == patrol.Start; });
            if (enemy == _map.Enemies.end()) {
                Add(patrol.Line, patrol.StartColumn,
                    fmt::format("no enemy stands at {},{}", patrol.Start.x + 1, patrol.Start.y + 1));
                continue;
            }
            // An attached route is never empty, so this shows that an earlier line has already
            // claimed the enemy.
            if (!enemy->Patrol.empty()) {
                Add(patrol.Line, patrol.StartColumn,
                    fmt::format("the enemy at {},{} has a patrol already", patrol.Start.x + 1, patrol.Start.y + 1));
                continue;
            }
            bool ok = true;
            for (size_t i = 0; i < patrol.Points.size(); ++i) {
                const MapCell point = patrol.Points[i];
                // Only floor and exit cells will do: a point on cover or in the doorway is
                // refused. The loop goes on after a bad point, so each one gets its own message.
                if (!_map.Inside(point) || !_map.Walkable(point)) {
                    Add(patrol.Line, patrol.Columns[i],
                        fmt::format("patrol point {},{} is not on the floor of the plan", point.x + 1, point.y + 1));
                    ok = false;
                }
            }
            if (ok) {
                // The enemy's own cell comes first, so "patrol 3,5: 6,5" gives the two points
                // (2,4) and (5,4).
                enemy->Patrol.push_back(patrol.Start);
                enemy->Patrol.insert(enemy->Patrol.end(), patrol.Points.begin(), patrol.Points.end());
            }
        }
    }

    std::filesystem::path _file;
    std::vector<MapIssue>& _issues;
    // Views into the caller's text, without line ends.
    std::vector<std::string_view> _lines;
    std::map<char, Marker> _markers;
    std::vector<PendingPatrol> _patrols;
    MapData _map;
};

} // namespace

std::string MapIssue::ToString() const {
    std::string where = File.string();
    if (Line > 0) {
        where += fmt::format(":{}", Line);
        if (Column > 0) {
            where += fmt::format(":{}", Column);
        }
    }
    return where + ": " + What;
}

// Returns nothing if this text adds any issue; `file` is used only to name the source in them.
std::optional<MapData> MapData::Parse(std::string_view text, const std::filesystem::path& file,
                                      std::vector<MapIssue>& issues) {
    return Parser(text, file, issues).Run();
}

std::optional<MapData> MapData::Load(const std::filesystem::path& file, std::vector<MapIssue>& issues) {
    // Binary mode keeps the bytes as they are in the file; SplitLines deals with carriage returns
    // itself.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        issues.push_back({file, 0, 0, "the map file can't be read"});
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    // The temporary string lives until Parse has returned, which is as long as the parser's views
    // need it.
    return Parse(text.str(), file, issues);
}

// One cell is one unit, and rows are flipped so the top of the plan has the largest z. With a
// Height of 10, cell (2,0) lies at (2.5, 0, 9.5) and cell (2,9) at (2.5, 0, 0.5).
glm::vec3 MapData::CellCenter(MapCell cell) const {
    return {static_cast<float>(cell.x) + 0.5f, 0.0f, static_cast<float>(Height - 1 - cell.y) + 0.5f};
}

MapTile MapData::Tile(MapCell cell) const {
    // A cell beyond the plan reads as outside, so neighbours can be asked for without a range
    // check first.
    return Inside(cell) ? Tiles[static_cast<size_t>(cell.y * Width + cell.x)] : MapTile::Void;
}

bool MapData::Walkable(MapCell cell) const {
    const MapTile tile = Tile(cell);
    // Cover and door cells don't count, although both have a floor tile drawn under them.
    return tile == MapTile::Floor || tile == MapTile::Exit;
}

} // namespace maskfire
