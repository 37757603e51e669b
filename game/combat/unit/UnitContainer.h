#pragma once

#include "framework/model/ModelsContainer.h"
#include "game/combat/unit/UnitModel.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace maskfire {

class MapModel;

// Creates, holds, counts and clears units: the player container holds the player and the store
// player, the enemy container a map's enemies. The last counted death decides the level: the
// last enemy clears it, the player's death fails it.
class UnitContainer : public ModelsContainer<UnitModel> {
public:
    BaseModel& Start() override;

    // The playing unit, from the pool (game start).
    UnitModel* SpawnPlayer();
    // The menu's display copy, not counted.
    UnitModel* SpawnStorePlayer();
    // A new view for the existing player model (every level start after the first).
    void SpawnView(UnitModel& unitModel);
    // The enemies of the current map's view, in scene order, with ids from 1.
    void InitEnemies();
    // Binds one enemy view placed on a map, builds, starts and counts its unit. None, with the
    // view switched off, when its enemy type has no configuration.
    UnitModel* AddEnemy(UnitView& view, int32_t id);

    // The living unit nearest to `player` (later ones win ties); every other unit's ring is hidden.
    UnitModel* GetNearestEnemy(glm::vec3 player);
    // The units not in Death, in list order.
    std::vector<UnitModel*> GetAllAlive() const;
    // The same into a list the caller keeps, so hot paths allocate nothing.
    void GetAllAlive(std::vector<UnitModel*>& out) const;
    void OnUnitDie(UnitModel& unitModel);
    // Level end: the player is reset and loses its view; enemies are destroyed and forgotten.
    void ClearAll();

    int32_t AliveCount() const { return _aliveUnit; }

private:
    void Count(UnitModel& unit);

    MapModel* _map = nullptr;
    int32_t _aliveUnit = 0;
};

} // namespace maskfire
