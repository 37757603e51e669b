/*
 * Builds units, counts the ones that fight and turns the last counted death into the result of the
 * level. A unit gets its view before Init and Start, because both read it, and is counted last by
 * subscribing to its OnDie. OnUnitDie takes that count back and reports to GameModel when it was
 * one. Level end cuts the subscriptions, then keeps the player's model for the next level and
 * drops the enemies' models.
 */
#include "game/combat/unit/UnitContainer.h"

#include "framework/model/Models.h"
#include "framework/tools/SingletonAsset.h"
#include "game/combat/view/UnitView.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameModel.h"
#include "game/session/MainGame.h"
#include "game/session/MapModel.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

#include <glm/gtx/norm.hpp>

#include <limits>

namespace maskfire {
namespace {

bool IsPlayingUnit(const UnitView& view) {
    return view.Type == UnitType::Player && !view.StoreVersion;
}

bool IsStoreUnit(const UnitView& view) {
    return view.Type == UnitType::Player && view.StoreVersion;
}

} // namespace

BaseModel& UnitContainer::Start() {
    _map = Models::Get<MapModel>();
    return ModelsContainer<UnitModel>::Start();
}

// Call it once per life: the count and the subscription belong together, and OnUnitDie undoes
// both.
void UnitContainer::Count(UnitModel& unit) {
    ++_aliveUnit;
    unit.OnDie.Subscribe<&UnitContainer::OnUnitDie>(this);
}

UnitModel* UnitContainer::SpawnPlayer() {
    _aliveUnit = 0;
    UnitModel& unit = Create(false);
    if (!unit.SpawnView(MainGame::UnitsContainer, true, &IsPlayingUnit)) {
        Log::Error("There is no template of the player's unit");
    }
    unit.Init(UnitType::Player, 0);
    unit.Start();
    Count(unit);
    return &unit;
}

UnitModel* UnitContainer::SpawnStorePlayer() {
    UnitModel& unit = Create(false);
    if (!unit.SpawnView(MainGame::UnitsContainer, true, &IsStoreUnit)) {
        Log::Error("There is no template of the store player's unit");
    }
    unit.Init(UnitType::Player, 0);
    unit.Start();
    return &unit;
}

// Init is not repeated: the model keeps its parameters and components from its first level, and
// Destroy has refilled its health. Start must run again to bind the new view's animation events.
void UnitContainer::SpawnView(UnitModel& unitModel) {
    _aliveUnit = 0;
    if (!unitModel.SpawnView(MainGame::UnitsContainer, true, &IsPlayingUnit)) {
        Log::Error("There is no template of the player's unit");
    }
    unitModel.Start();
    Count(unitModel);
}

void UnitContainer::InitEnemies() {
    _aliveUnit = 0;
    All.clear();
    MapView* map = _map ? _map->LiveView() : nullptr;
    if (!map) {
        return;
    }
    std::vector<UnitView*> views;
    map->Owner()->GetScriptsInChildren(views);
    for (size_t i = 0; i < views.size(); ++i) {
        // Ids follow the view's place, not the units built: if the second of three views is
        // refused, the others get 1 and 3.
        AddEnemy(*views[i], static_cast<int32_t>(i) + 1);
    }
}

UnitModel* UnitContainer::AddEnemy(UnitView& view, int32_t id) {
    const GameBalance* balance = SingletonAsset<GameBalance>::Instance();
    // A unit without its configuration would stand half-built: it is left out of the fight.
    if (!balance || !balance->FindEnemyConfig(view.EnemyType)) {
        Log::Error("Can`t find EnemyConfig for {} on {}: the unit is not built", EnumTools::Name(view.EnemyType),
                   view.Owner()->Name());
        view.Owner()->SetActive(false);
        return nullptr;
    }
    UnitModel& unit = Create(false);
    unit.SetView(&view);
    unit.Init(UnitType::EnemyBase, id);
    unit.Start();
    Count(unit);
    return &unit;
}

UnitModel* UnitContainer::GetNearestEnemy(glm::vec3 player) {
    UnitModel* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& unit : All) {
        if (unit->IsDead() || !unit->View()) {
            continue;
        }
        // Squared distances sort like real ones, 3 and 5 as 9 and 25, so no root is taken.
        const float distance = glm::distance2(unit->View()->transform()->Position(), player);
        if (distance <= best) {
            best = distance;
            nearest = unit.get();
        }
    }
    // A second pass, as the nearest is known only after the first. Dead units lose their ring here
    // too, and with nobody left alive no ring stays on.
    for (const auto& unit : All) {
        if (unit.get() != nearest && unit->View()) {
            unit->View()->HideEnemyCycle();
        }
    }
    return nearest;
}

std::vector<UnitModel*> UnitContainer::GetAllAlive() const {
    std::vector<UnitModel*> alive;
    GetAllAlive(alive);
    return alive;
}

void UnitContainer::GetAllAlive(std::vector<UnitModel*>& out) const {
    out.clear();
    for (const auto& unit : All) {
        if (!unit->IsDead()) {
            out.push_back(unit.get());
        }
    }
}

void UnitContainer::OnUnitDie(UnitModel& unitModel) {
    unitModel.OnDie.Unsubscribe<&UnitContainer::OnUnitDie>(this);
    // Read before the decrement: at 3 the count drops to 2 and the fight goes on, at 1 this was
    // the last unit.
    const bool last = _aliveUnit == 1;
    --_aliveUnit;
    if (!last) {
        return;
    }
    GameModel* game = Models::Get<GameModel>();
    if (!game) {
        return;
    }
    if (unitModel.Type() == UnitType::EnemyBase) {
        game->SetLevelClear();
    } else {
        game->CompleteLevel(false);
    }
}

void UnitContainer::ClearAll() {
    if (All.empty()) {
        return;
    }
    if (All.front()->Type() == UnitType::Player) {
        // All is left alone, so the player's model lives on for SpawnView. Unsubscribing keeps the
        // next Count from adding a second subscription.
        UnitModel& player = *All.front();
        player.OnDie.Unsubscribe<&UnitContainer::OnUnitDie>(this);
        player.Destroy();
        return;
    }
    for (const auto& unit : All) {
        unit->OnDie.Unsubscribe<&UnitContainer::OnUnitDie>(this);
        unit->Destroy();
    }
    // Lets go of the enemies only after Destroy has made the player forget them as a target.
    All.clear();
}

} // namespace maskfire
