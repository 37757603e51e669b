#pragma once

#include "framework/model/ModelsContainer.h"
#include "game/model/drop/DropModel.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"

#include <memory>
#include <vector>

namespace maskfire {

// Spawns and owns the drops that appear during a level (money packs, medpacks, loot); drops
// placed on the map are standalone models of the level.
class DropContainer : public ModelsContainer<DropModel> {
public:
    // Copies kept idle in the pool from the start, so drops are never made mid-fight.
    static constexpr int POOLED_MONEY_PACKS = 30;
    static constexpr int POOLED_MEDPACKS = 4;
    static constexpr int POOLED_LOOT = 1;

    BaseModel& Start() override;
    void Update(float deltaTime) override;

    // A started drop whose view is the first template of that class and item type, taken from the
    // pool under the scene's drop root; none (logged) without such a template.
    DropModel* SpawnDrop(ItemClass itemClass, ItemType itemType);
    // Gives the view back to the pool and removes the model.
    void Destroy(DropModel& dropModel);
    // The level is over: every drop stops where it is, in the air or on its way to the player.
    void KillTweenAll();
    // Destroys every drop (the level is cleared).
    void DestroyAll();
    // Starts every drop's flight.
    void CollectAll();

private:
    // Removed models live until the next update: a drop may remove itself from its own callbacks.
    std::vector<std::shared_ptr<DropModel>> _removed;
};

} // namespace maskfire
