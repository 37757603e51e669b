/*
 * Takes a snapshot of the running level for the bot: the map's plan, the units, the things lying
 * about and the grenades, all reduced to positions on the ground plane. Read refreshes it from the
 * game's models, each list being emptied and filled again, while the plan and its offset are kept
 * for as long as the same map view lives. UsePlan and UseUnits fill the same fields from given
 * data instead, without the game's models. CellCenter and CellAt turn plan cells into world
 * positions and back through the offset.
 */
#include "app/bot/BotWorld.h"

#include "framework/model/Models.h"
#include "game/combat/unit/UnitContainer.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/GrenadeView.h"
#include "game/combat/view/UnitView.h"
#include "game/model/drop/DropModel.h"
#include "game/model/drop/DropView.h"
#include "game/model/drop/LootBox.h"
#include "game/model/items/ItemData.h"
#include "game/session/GameModel.h"
#include "game/session/InputModel.h"
#include "game/session/MainGame.h"
#include "game/session/MapLoader.h"
#include "game/session/MapModel.h"
#include "game/session/MapView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>
#include <limits>
#include <utility>

namespace maskfire {
namespace {

// Drops the height: from here on the y of a 2D position is the world's z.
glm::vec2 Ground(glm::vec3 position) {
    return {position.x, position.z};
}

// What a unit lacks (a weapon, a parameter) leaves the field at BotUnit's default. ReadUnits
// passes only units with a view, so the model's own position is just a fallback.
BotUnit SeeUnit(UnitModel& unit) {
    BotUnit seen;
    seen.Id = unit.Id();
    seen.Position = unit.View() ? Ground(unit.View()->GetTransform()->Position()) : Ground(unit.Position());
    seen.Hp = static_cast<float>(unit.Hp());
    // At least 1, so a share of health can be worked out without dividing by zero.
    seen.MaxHp = std::max(1.0f, unit.MaxHp());
    if (const std::shared_ptr<ItemData>& weapon = unit.Weapon()) {
        seen.Range = weapon->ParamValue(GameParamType::AttackRange);
        seen.Melee = weapon->Class() == ItemClass::MeleeWeapon;
    }
    seen.Boss = unit.View() && unit.View()->Boss;
    if (const std::shared_ptr<GameParam> speed = unit.GetParam(GameParamType::Speed, 0.0f, false)) {
        seen.Speed = speed->Value();
    }
    seen.TargetId = unit.Target() ? unit.Target()->Id() : 0;
    if (unit.Type() == UnitType::EnemyBase) {
        // An enemy counts as alerted exactly while its state is Moving; BotStand leaves the others
        // out of the exposure and charges for waking them.
        seen.Alerted = unit.State() == UnitModel::UnitState::Moving;
        if (const std::shared_ptr<GameParam> alert = unit.GetParam(GameParamType::AttackRange, 0.0f, false)) {
            seen.AlertRange = alert->Value();
        }
        if (const std::shared_ptr<GameParam> support = unit.GetParam(GameParamType::SupportRange, 0.0f, false)) {
            seen.SupportRange = std::sqrt(std::max(0.0f, support->Value())); // kept squared
        }
    }
    return seen;
}

BotItemKind KindOf(const DropView& drop) {
    switch (drop.Class()) {
        case ItemClass::MedPack: return BotItemKind::MedPack;
        case ItemClass::Value: return BotItemKind::Money;
        case ItemClass::Weapon:
        case ItemClass::MeleeWeapon:
        case ItemClass::Grenade: return BotItemKind::Weapon;
        case ItemClass::Mask: return BotItemKind::Mask;
        case ItemClass::None: break;
    }
    return BotItemKind::Other;
}

} // namespace

// Clearing a vector keeps its capacity, so refilling these lists on each read allocates only when
// one outgrows its reserve.
BotWorld::BotWorld(std::filesystem::path contentDir) : _contentDir(std::move(contentDir)) {
    _enemies.reserve(64);
    _items.reserve(64);
    _lootBoxes.reserve(8);
    _exits.reserve(16);
    _dropViews.reserve(64);
    _grenades.reserve(16);
    _grenadeViews.reserve(32);
    _landings.reserve(32);
    _landingsNow.reserve(32);
}

// Needs this read's player and enemies, since a landing point is guessed from where they stand.
// The guess is made once, when a grenade is first seen, and carried from read to read in
// _landings: if the player stood at (5, 5) then and has since run to (8, 5), an enemy's grenade is
// still expected at (5, 5).
void BotWorld::ReadGrenades() {
    _grenades.clear();
    _landingsNow.clear();
    if (_mapLoaded && MainGame::ProjectilesContainer) {
        _grenadeViews.clear();
        MainGame::ProjectilesContainer->Owner().GetScriptsInChildren(_grenadeViews);
        for (const GrenadeView* view : _grenadeViews) {
            const GrenadeModel* grenade = view ? view->Model() : nullptr;
            if (!grenade || !view->Owner()->ActiveInHierarchy() || grenade->State() == GrenadeState::Stop) {
                continue;
            }
            const bool own = grenade->Thrower() == UnitType::Player;
            // First seen: thrown at where its target stands.
            glm::vec2 landing = own ? PlayerTargetPosition() : _player.Position;
            // The remembered view serves only as a key and is not dereferenced, so an entry may
            // outlast its grenade by one read.
            for (const auto& [seen, at] : _landings) {
                if (seen == view) {
                    landing = at;
                }
            }
            _landingsNow.emplace_back(view, landing);
            // The player's own harms only where it bursts, not in flight from the player's hand.
            const glm::vec2 at = own ? landing : Ground(view->GetTransform()->Position());
            _grenades.push_back({at, landing, grenade->Radius(), own});
        }
    }
    // Only grenades seen this time are carried over, so a view that was out of use for a read gets
    // a fresh guess when it is thrown again.
    _landings.swap(_landingsNow);
}

bool BotUnit::Notices(glm::vec2 at, float margin) const {
    return glm::distance(at, Position) < AlertRange + margin;
}

// Called on the player's unit. A gun is held off only if its range is shorter by more than twice
// REACH_KEEP: the distance returned then still lies over REACH_KEEP inside the player's own range.
// Zero means there is no distance to keep, and BotStand does not take such an enemy for a chaser.
float BotUnit::KeepFrom(const BotUnit& enemy) const {
    if (enemy.Melee) {
        return MELEE_KEEP;
    }
    return enemy.Range < Range - 2.0f * REACH_KEEP ? enemy.Range + REACH_KEEP : 0.0f;
}

// With no units it returns null and a distance of the largest float, so a check against reach
// fails. On a tie the first in the list wins. The pointer is into `units` and lasts only until
// that vector changes.
const BotUnit* NearestOf(const std::vector<BotUnit>& units, glm::vec2 at, float* distance) {
    const BotUnit* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const BotUnit& unit : units) {
        if (const float d = glm::distance(at, unit.Position); d < best) {
            best = d;
            nearest = &unit;
        }
    }
    if (distance) {
        *distance = best;
    }
    return nearest;
}

// Searches the living, as ReadUnits leaves the dead out of _enemies; null when the target is dead
// or there is none.
const BotUnit* BotWorld::PlayerTarget() const {
    for (const BotUnit& enemy : _enemies) {
        if (enemy.Id == _player.TargetId) {
            return &enemy;
        }
    }
    return nullptr;
}

glm::vec2 BotWorld::PlayerTargetPosition() const {
    const BotUnit* target = PlayerTarget();
    return target ? target->Position : _player.Position;
}

// Reads the plan without a check, so a plan must be there; the same goes for CellAt.
glm::vec2 BotWorld::CellCenter(MapCell cell) const {
    const glm::vec3 center = _plan->CellCenter(cell);
    return glm::vec2(center.x, center.z) + _offset;
}

// Rows count against the world's z: on a plan 10 high, a local y of 0.3 is row 9 and 9.5 is row 0.
// Floor rather than a plain cast sends -0.2 to -1, not into cell 0. The result may lie off the
// plan, so check it before using it as an index.
MapCell BotWorld::CellAt(glm::vec2 position) const {
    const glm::vec2 local = position - _offset;
    return {static_cast<int>(std::floor(local.x)), _plan->Height - 1 - static_cast<int>(std::floor(local.y))};
}

bool BotWorld::Walkable(MapCell cell) const {
    return _plan && _plan->Walkable(cell);
}

// The offset of zero makes world positions the same as the plan's own.
void BotWorld::UsePlan(MapData plan) {
    _plan = std::move(plan);
    _mapLoaded = true;
    _offset = glm::vec2(0.0f);
    ++_mapGeneration;
}

void BotWorld::UseUnits(const BotUnit& player, const std::vector<BotUnit>& enemies, float time) {
    _time = time;
    _player = player;
    _playerAlive = true;
    _enemies = enemies;
    _enemiesTotal = static_cast<int32_t>(enemies.size());
    _playing = true;
}

// Cover stops a walker but not a look, so sight needs a wider test than Walkable.
bool BotWorld::SeeThrough(MapCell cell) const {
    return _plan && (_plan->Walkable(cell) || _plan->Tile(cell) == MapTile::Cover);
}

// The order matters: ReadMap sets _mapLoaded, which the unit and grenade reads test, ReadGrenades
// uses the units just read, and _playing needs _playerAlive from this read.
void BotWorld::Read() {
    ReadMap();
    ReadUnits();
    ReadItems();
    ReadGrenades();
    const GameModel* game = Models::Get<GameModel>();
    const InputModel* input = Models::Get<InputModel>();
    _levelClear = game && game->LevelClear();
    _playing = _mapLoaded && input && input->State() == InputState::Play && _playerAlive;
    _time = Engine::Exists() ? Engine::Current().GetClock().Time() : 0.0f;
}

void BotWorld::ReadMap() {
    const MapModel* map = Models::Get<MapModel>();
    const MapView* view = map ? map->LiveView() : nullptr;
    _mapLoaded = view != nullptr;
    if (!view) {
        // Forgetting the view makes the next one count as new, even if it has the same address.
        _mapView = nullptr;
        return;
    }
    if (view != _mapView) {
        _mapView = view;
        ++_mapGeneration;
        _mapName = view->MapName();
        // A new view of the same map keeps the plan already loaded and only places it again. After
        // a failed load the missing plan makes the next new view try the file once more.
        if (_mapId != map->LoadedId() || !_plan) {
            _mapId = map->LoadedId();
            std::vector<MapIssue> issues;
            _plan = MapData::Load(MapLoader::MapFile(_contentDir, _mapId), issues);
            if (!_plan) {
                Log::Error("The bot can't read the plan of map {}", _mapId);
            }
        }
        if (_plan) {
            // The spawn point in the scene against its cell on the plan places the plan in the world.
            const glm::vec3 spawn = _plan->CellCenter(_plan->PlayerSpawn);
            // A spawn at (12, 7) in the scene and (2.5, 3.5) on the plan gives an offset of (9.5,
            // 3.5). It has to be set before the exits below, as CellCenter adds it.
            _offset = Ground(view->PlayerPosition()) - glm::vec2(spawn.x, spawn.z);
            _exits.clear();
            _doorExit = false;
            for (int y = 0; y < _plan->Height; ++y) {
                for (int x = 0; x < _plan->Width; ++x) {
                    if (_plan->Tile({x, y}) == MapTile::Exit) {
                        _exits.push_back(CellCenter({x, y}));
                    }
                }
            }
            // A plan without exit tiles is left through its doors, and _doorExit records that the
            // exits are doors.
            if (_exits.empty()) {
                for (int y = 0; y < _plan->Height; ++y) {
                    for (int x = 0; x < _plan->Width; ++x) {
                        if (_plan->Tile({x, y}) == MapTile::Door) {
                            _exits.push_back(CellCenter({x, y}));
                            _doorExit = true;
                        }
                    }
                }
            }
        }
    }
}

// Without a player in view _player keeps its last reading, so _playerAlive decides whether it
// counts. The total covers the enemies with a view, dead ones included, and equals _enemiesDead
// plus the size of _enemies.
void BotWorld::ReadUnits() {
    const GameModel* game = Models::Get<GameModel>();
    _enemies.clear();
    _enemiesDead = 0;
    _enemiesTotal = 0;
    _playerAlive = false;
    if (!game) {
        return;
    }
    if (UnitModel* player = game->Player(); player && player->View()) {
        _player = SeeUnit(*player);
        _playerAlive = !player->IsDead();
    }
    if (!_mapLoaded || !game->EnemyContainer()) {
        return;
    }
    for (const std::shared_ptr<UnitModel>& enemy : game->EnemyContainer()->All) {
        if (!enemy || !enemy->View()) {
            continue;
        }
        ++_enemiesTotal;
        if (enemy->IsDead()) {
            ++_enemiesDead;
        } else {
            _enemies.push_back(SeeUnit(*enemy));
        }
    }
}

void BotWorld::ReadItems() {
    _items.clear();
    _lootBoxes.clear();
    const MapModel* map = Models::Get<MapModel>();
    const MapView* view = map ? map->LiveView() : nullptr;
    if (!view) {
        return;
    }
    // Shared by the map's own drops and the pooled ones; the active check is what keeps idle pool
    // entries out.
    const auto see = [this](const DropView* drop) {
        if (drop && drop->Owner() && drop->Owner()->ActiveInHierarchy() && drop->Model()) {
            _items.push_back({Ground(drop->GetTransform()->Position()), KindOf(*drop)});
        }
    };
    for (const DropView* drop : view->DropViews()) {
        see(drop);
    }
    // Drops thrown by the fallen: the pool keeps the ones not in use switched off.
    if (MainGame::DropContainer) {
        _dropViews.clear();
        MainGame::DropContainer->Owner().GetScriptsInChildren(_dropViews);
        for (const DropView* drop : _dropViews) {
            see(drop);
        }
    }
    // Opened boxes stay in the list with their flag set, so whoever reads it has to look at the
    // flag.
    for (const LootBox* box : view->LootBoxes()) {
        if (box && box->Owner() && box->Owner()->ActiveInHierarchy()) {
            _lootBoxes.push_back({Ground(box->GetTransform()->Position()), box->Opened()});
        }
    }
}

} // namespace maskfire
