#pragma once

#include "game/session/MapData.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace maskfire {

class DropView;
class GrenadeView;

// One unit as the bot sees it: ground position (world x, z), health and weapon reach.
struct BotUnit {
    int32_t Id = 0;
    glm::vec2 Position{0.0f};
    float Hp = 0.0f;
    float MaxHp = 1.0f;
    float Range = 0.0f; // the weapon's attack range
    float Speed = 0.0f; // walking speed
    bool Melee = false;
    bool Boss = false;
    // An enemy on the move toward the player (it noticed the player or was called).
    bool Alerted = false;
    // An enemy notices the player this close, and calls the allies this close to it.
    float AlertRange = 0.0f;
    float SupportRange = 0.0f;
    // The unit this one aims at (0: none): the player's gun picks it, not the bot.
    int32_t TargetId = 0;

    // A quiet enemy notices the player this much beyond its alert range too, for the bot: the
    // player's body and a frame's step carry it over the line before the bot sees it.
    static constexpr float NOTICE_MARGIN = 0.8f;
    // A quiet enemy would notice the player standing at `at`.
    bool Notices(glm::vec2 at, float margin = NOTICE_MARGIN) const;

    // Waking a boss with a long gun costs this many common enemies: it takes a long fight of its
    // own, and joining a fight that is on it finishes the player. A boss with a short gun is left
    // behind by the back-off like the rest.
    static constexpr float BOSS_WAKE = 2.0f;
    static constexpr float LONG_GUN = 7.0f;
    // What waking this enemy costs, in common enemies.
    float WakeWeight() const { return Boss && !Melee && Range > LONG_GUN ? BOSS_WAKE : 1.0f; }

    // The player keeps this far from a blade, and this much beyond the reach of a gun shorter
    // than its own.
    static constexpr float MELEE_KEEP = 3.2f;
    static constexpr float REACH_KEEP = 0.4f;
    // How far this unit (the player) keeps from `enemy`: out of a blade's swing, out of a shorter
    // gun's reach while inside its own; an equal or longer gun is fought (0).
    float KeepFrom(const BotUnit& enemy) const;
};

// The unit of `units` nearest to `at` (the first of equals), with its distance; none when empty.
const BotUnit* NearestOf(const std::vector<BotUnit>& units, glm::vec2 at, float* distance = nullptr);

enum class BotItemKind : int32_t { MedPack = 0, Money = 1, Weapon = 2, Mask = 3, Other = 4 };

// Something lying on the floor that a touch picks up.
struct BotItem {
    glm::vec2 Position{0.0f};
    BotItemKind Kind = BotItemKind::Other;
};

struct BotLootBox {
    glm::vec2 Position{0.0f};
    bool Opened = false;
};

// A grenade in the air or burning, and where it comes down: where its target stood when it was
// thrown (a grenade flies to its target's spot). The player's own burn it too for a second.
struct BotGrenade {
    glm::vec2 Position{0.0f};
    glm::vec2 Landing{0.0f};
    float Radius = 0.0f;
    bool Own = false; // thrown by the player
};

// What the bot sees of the level, read from the scene each frame as a player reads the screen:
// the walls (the map's plan), the player, the living enemies, what lies on the floor, the loot
// boxes and the way out. Reading changes nothing in the game.
class BotWorld {
public:
    explicit BotWorld(std::filesystem::path contentDir);

    // Reads the scene after a frame. Containers keep their room, so steady reads allocate nothing.
    void Read();
    // Sees only a plan, placed with its cells' centres where the plan puts them (no scene): the
    // walls as the bot would read them, for planning ahead of a level.
    void UsePlan(MapData plan);
    // Sees these units on the plan, the level in play (with UsePlan: a fight without a scene),
    // with the game's clock at `time` seconds.
    void UseUnits(const BotUnit& player, const std::vector<BotUnit>& enemies, float time = 0.0f);
    // Sees these things lying on the floor (with UsePlan: no scene to read them from).
    void UseItems(const std::vector<BotItem>& items) { _items = items; }

    // A level's map is in the scene (and its plan could be read).
    bool HasLevel() const { return _plan.has_value() && _mapLoaded; }
    int32_t MapId() const { return _mapId; }
    const std::string& MapName() const { return _mapName; }
    const MapData& Plan() const { return *_plan; }
    // Incremented whenever a new map is put into the scene (also the same map again).
    int32_t MapGeneration() const { return _mapGeneration; }

    glm::vec2 CellCenter(MapCell cell) const;
    MapCell CellAt(glm::vec2 position) const;
    // A cell a unit can stand on (floor or exit); a closed door is not one.
    bool Walkable(MapCell cell) const;
    // The bot reads a shot as passing the cell: floor, exit or low cover (see BotPath::InSight).
    bool SeeThrough(MapCell cell) const;

    bool PlayerAlive() const { return _playerAlive; }
    const BotUnit& Player() const { return _player; }
    const std::vector<BotUnit>& Enemies() const { return _enemies; } // the living ones
    // The living enemy the player's gun aims at, if any.
    const BotUnit* PlayerTarget() const;
    int32_t EnemiesDead() const { return _enemiesDead; }
    int32_t EnemiesTotal() const { return _enemiesTotal; }
    const std::vector<BotItem>& Items() const { return _items; }
    const std::vector<BotLootBox>& LootBoxes() const { return _lootBoxes; }
    const std::vector<BotGrenade>& Grenades() const { return _grenades; }
    // The exit's cells, else the door's kick point; empty on a map without a way out.
    const std::vector<glm::vec2>& Exits() const { return _exits; }
    bool DoorExit() const { return _doorExit; }
    bool LevelClear() const { return _levelClear; }
    // The player may steer: the level is being played.
    bool Playing() const { return _playing; }
    // The game's clock in seconds: it runs with the game, whatever the length of a frame.
    float Time() const { return _time; }

private:
    void ReadMap();
    void ReadUnits();
    void ReadItems();
    void ReadGrenades();
    glm::vec2 PlayerTargetPosition() const;

    std::filesystem::path _contentDir;
    std::optional<MapData> _plan;
    const void* _mapView = nullptr; // identity only: a new view is a new level
    bool _mapLoaded = false;
    int32_t _mapId = 0;
    int32_t _mapGeneration = 0;
    std::string _mapName;
    glm::vec2 _offset{0.0f}; // plan space to world space

    bool _playerAlive = false;
    BotUnit _player;
    std::vector<BotUnit> _enemies;
    int32_t _enemiesDead = 0;
    int32_t _enemiesTotal = 0;
    std::vector<BotItem> _items;
    std::vector<BotLootBox> _lootBoxes;
    std::vector<glm::vec2> _exits;
    bool _doorExit = false;
    bool _levelClear = false;
    bool _playing = false;
    float _time = 0.0f;
    std::vector<DropView*> _dropViews;
    std::vector<BotGrenade> _grenades;
    std::vector<GrenadeView*> _grenadeViews;
    // Grenades seen so far and where each comes down.
    std::vector<std::pair<const GrenadeView*, glm::vec2>> _landings;
    std::vector<std::pair<const GrenadeView*, glm::vec2>> _landingsNow;
};

} // namespace maskfire
