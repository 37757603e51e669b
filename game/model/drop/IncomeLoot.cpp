/*
 * Gathers a level's loot in running totals and pays it out in one go, except soft money, which
 * reaches the game model as it is pushed. Push collects during the level, ConfirmAll credits the
 * totals, and ClearAll resets them so that ConfirmAll can pay again.
 */
#include "game/model/drop/IncomeLoot.h"

#include "framework/model/Models.h"
#include "game/model/items/ItemData.h"
#include "game/model/items/ItemsModel.h"
#include "game/session/GameModel.h"
#include "game/session/GameSounds.h"
#include "platform/core/Log.h"

namespace maskfire {

void IncomeLoot::Push(LootType lootType, int32_t value) {
    switch (lootType) {
        case LootType::Experience: _exp += value; break;
        case LootType::Hard: _hard += value; break;
        case LootType::Soft: {
            _gameModel->AddMoney(BigNumber(static_cast<float>(value)));
            if (GameSounds* sounds = GameSounds::Instance()) {
                sounds->PlaySound(GameSoundType::Soft);
            }
            // Already paid above, so this is a tally that ConfirmAll logs but does not credit:
            // pushes of 30 and 20 leave 50 here.
            _soft += value;
            break;
        }
        case LootType::None:
        case LootType::Weapon: break;
    }
}

void IncomeLoot::Push(LootType lootType, std::shared_ptr<ItemData> item) {
    if (lootType != LootType::Weapon || !item) {
        return;
    }
    // Stored before the event is raised, so a listener already finds the weapon in Weapons().
    _weapons.push_back(std::move(item));
    OnGetItem();
}

void IncomeLoot::ConfirmAll() {
    // The result screen's button leads here once per level; a repeat would pay the loot twice.
    if (_confirmed) {
        Log::Warning("The level's income is already confirmed");
        return;
    }
    _confirmed = true;
    Log::Info("Level income credited: soft {}, hard {}, experience {}, {} weapons", _soft, _hard, _exp,
              _weapons.size());
    if (const std::shared_ptr<GameData>& data = _gameModel->CurrentData) {
        data->IncreaseExperience(_exp);
        data->GetParam(GameParamType::Hard, true)->Change(static_cast<float>(_hard));
    }
    // The list keeps its weapons after crediting; ClearAll empties it.
    if (ItemsModel* items = Models::Get<ItemsModel>()) {
        for (const std::shared_ptr<ItemData>& weapon : _weapons) {
            items->Add(weapon);
        }
    }
}

void IncomeLoot::ClearAll() {
    _soft = 0;
    _hard = 0;
    _exp = 0;
    _weapons.clear();
    _confirmed = false;
}

} // namespace maskfire
