/*
 * Keeps the player's inventory and the list of enemy weapons, and fills an item's parameters from
 * the balance as it enters either. Start takes the balance and the game model first, because
 * adding the starting gun uses both, then settles the loadout and orders the projectiles. Before
 * Start both pointers are null and the helpers look the objects up themselves. Damage is worked
 * out from the level at the time of filling and does not follow later level changes by itself.
 */
#include "game/model/items/ItemsModel.h"

#include "framework/model/Models.h"
#include "framework/tools/SingletonAsset.h"
#include "game/model/balance/GameBalance.h"
#include "game/session/GameModel.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace maskfire {

BaseModel& ItemsModel::Start() {
    _balance = SingletonAsset<GameBalance>::Instance();
    // Enemy weapons read back from a save are dropped here, while the inventory is kept.
    _enemyWeapon.clear();
    _gameModel = Models::Get<GameModel>();
    // A missing list and an empty one count alike. A new list is made rather than the old one
    // filled, so a model sharing the old list through CopyFrom does not receive the gun.
    if (!_items || _items->empty()) {
        _items = std::make_shared<ItemList>();
        const std::shared_ptr<ItemData> gun = Add(ItemClass::Weapon, ItemType::Gun);
        if (_gameModel) {
            _gameModel->ChooseWeapon(gun);
        }
    } else {
        ArmAnEmptyLoadout();
    }
    if (_gameModel) {
        _gameModel->CreateProjectile(PLAYER_PROJECTILES, UnitType::Player);
        _gameModel->CreateProjectile(ENEMY_PROJECTILES, UnitType::EnemyBase);
    }
    return BaseModel::Start();
}

void ItemsModel::ArmAnEmptyLoadout() {
    const auto chosen = [](const std::shared_ptr<ItemData>& item) { return item && item->Chosen(); };
    if (std::any_of(_items->begin(), _items->end(), chosen)) {
        return;
    }
    // A thrown last grenade (or an edited save) leaves no weapon chosen; the loaded game puts
    // the chosen items into the loadout, so marking one here keeps the player armed.
    const auto reusable = [](const std::shared_ptr<ItemData>& item) {
        return item && (item->Class() == ItemClass::Weapon || item->Class() == ItemClass::MeleeWeapon);
    };
    auto pick = std::find_if(_items->begin(), _items->end(), reusable);
    if (pick == _items->end()) {
        // Without a weapon or melee weapon the first non-null item is taken, whatever its class: a
        // null, a medical pack and a grenade give the medical pack.
        pick = std::find_if(_items->begin(), _items->end(), [](const auto& item) { return item != nullptr; });
    }
    if (pick != _items->end()) {
        Log::Warning("No weapon was chosen in the saved loadout: {} is taken", EnumTools::Name((*pick)->Type()));
        (*pick)->SetChosen(true);
    }
}

const ItemList& ItemsModel::Items() const {
    static const ItemList NONE;
    return _items ? *_items : NONE;
}

ItemList& ItemsModel::EnsureItems() {
    if (!_items) {
        _items = std::make_shared<ItemList>();
    }
    return *_items;
}

void ItemsModel::Add(const std::shared_ptr<ItemData>& item) {
    if (!item) {
        return;
    }
    EnsureItems().push_back(item);
    FillItemParamValue(*item, UnitType::Player);
}

std::shared_ptr<ItemData> ItemsModel::Add(ItemClass itemClass, ItemType type) {
    auto item = std::make_shared<ItemData>(itemClass, type);
    Add(item);
    return item;
}

std::shared_ptr<ItemData> ItemsModel::AddEnemyWeapon(ItemClass itemClass, ItemType weapon) {
    auto item = std::make_shared<ItemData>(itemClass, weapon);
    _enemyWeapon.push_back(item);
    FillItemParamValue(*item, UnitType::EnemyBase);
    return item;
}

GameModel* ItemsModel::Game() const {
    return _gameModel ? _gameModel : Models::Get<GameModel>();
}

int32_t ItemsModel::PlayerLevel() const {
    GameModel* game = Game();
    if (!game || !game->CurrentData) {
        return 1;
    }
    // The parameter's level counter is read, not its value; one created here starts at level 1,
    // like the fallback above.
    return game->CurrentData->GetParam(GameParamType::PlayerLevel, true)->Level();
}

int32_t ItemsModel::Region() const {
    GameModel* game = Game();
    return game ? game->GetCurrentRegion() : 1;
}

void ItemsModel::CopyFrom(const ItemsModel& source) {
    _items = source._items;
}

void ItemsModel::FillItemParamValue(ItemData& item, UnitType unitType) const {
    const GameBalance* balance = _balance ? _balance : SingletonAsset<GameBalance>::Instance();
    if (!balance) {
        return;
    }
    // Looked up afresh instead of using the item's own copy, which comes from the player
    // configuration even for enemy weapons.
    const ItemConfig* config = unitType == UnitType::Player ? balance->FindItemConfig(item.Class(), item.Type())
                                                            : balance->FindEnemyItemConfig(item.Class(), item.Type());
    if (!config) {
        return;
    }
    for (const ItemParamConfig& param : config->Params) {
        if (param.ParamType != GameParamType::Dmg) {
            item.FillItemParam(param.ParamType, param.Value);
            continue;
        }
        // Only damage is scaled: at player level 3 in region 2, the configured value goes through
        // the progression at 3 for a player item and at 2 for an enemy one. Without that
        // progression Dmg is left as it was.
        const Progression* progression = balance->FindProgression(GameParamType::Dmg);
        if (!progression) {
            continue;
        }
        const int32_t level = unitType == UnitType::Player ? PlayerLevel() : Region();
        item.FillItemParam(GameParamType::Dmg, static_cast<float>(progression->GetValue(level, param.Value, false)));
    }
}

void ItemsModel::DescribeJson(JsonFieldTable<ItemsModel>& fields) {
    fields.Field("_items", &ItemsModel::_items).Field("_enemyWeapon", &ItemsModel::_enemyWeapon);
}

} // namespace maskfire
