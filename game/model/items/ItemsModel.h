#pragma once

#include "framework/model/BaseModel.h"
#include "game/combat/unit/UnitType.h"
#include "game/model/items/ItemData.h"
#include "platform/serialization/JsonSerializer.h"

#include <memory>

namespace maskfire {

class GameBalance;
class GameModel;

// The player's inventory and the weapons handed to enemies. An item's values are filled from
// the balance when it enters a list: a player's weapon damage is fixed from the player level at
// that moment, an enemy weapon's from the region.
class ItemsModel : public BaseModel {
public:
    // Projectile copies made ahead of the fight, for the player's side and the enemies'.
    static constexpr int32_t PLAYER_PROJECTILES = 20;
    static constexpr int32_t ENEMY_PROJECTILES = 30;

    // Without an inventory (a new game, or an empty one saved before items were kept) the player
    // gets the starting Gun in the loadout; an inventory with nothing chosen gets its first weapon
    // chosen; then the projectile pools are filled.
    BaseModel& Start() override;

    // The inventory; empty before the first start of a new game.
    const ItemList& Items() const;
    const ItemList& EnemyWeapons() const { return _enemyWeapon; }

    // Appends to the inventory and fills the values as a player item.
    void Add(const std::shared_ptr<ItemData>& item);
    std::shared_ptr<ItemData> Add(ItemClass itemClass, ItemType type);
    // A new enemy weapon, filled as an enemy item for the current region.
    std::shared_ptr<ItemData> AddEnemyWeapon(ItemClass itemClass, ItemType weapon);
    // The cleared level's enemy weapons are let go: kept, every attempt at a level would add its
    // enemies' weapons to the list and to each save, without end.
    void ForgetEnemyWeapons() { _enemyWeapon.clear(); }

    // Takes over the source's inventory list itself: both models then share it.
    void CopyFrom(const ItemsModel& source);
    // The loader hands a read-back snapshot's inventory to the live model; enemy weapons stay.
    void TakeItemsFrom(const ItemsModel& snapshot) { CopyFrom(snapshot); }

    // Fills an item's values from the player's or the enemies' configuration.
    void FillItemParamValue(ItemData& item, UnitType unitType) const;

    // Saved form: _items, then _enemyWeapon.
    static void DescribeJson(JsonFieldTable<ItemsModel>& fields);

private:
    void ArmAnEmptyLoadout();
    ItemList& EnsureItems();
    GameModel* Game() const;
    // The level of the current record's PlayerLevel parameter, created when missing.
    int32_t PlayerLevel() const;
    int32_t Region() const;

    const GameBalance* _balance = nullptr;
    GameModel* _gameModel = nullptr;
    std::shared_ptr<ItemList> _items;
    ItemList _enemyWeapon;
};

} // namespace maskfire
