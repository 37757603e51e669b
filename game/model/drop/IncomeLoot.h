#pragma once

#include "framework/model/BaseModel.h"
#include "framework/tools/Event.h"
#include "game/model/drop/LootType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace maskfire {

class GameModel;
class ItemData;

// What a level yields besides the money picked up on the way: experience, hard currency and
// weapons, credited to the player's data and inventory when the result window is left.
class IncomeLoot : public BaseModel {
public:
    explicit IncomeLoot(GameModel& gameModel) : _gameModel(&gameModel) {}

    // Raised when a weapon is added.
    Event<> OnGetItem;

    // Experience and Hard add to the totals; Soft is paid at once (and counted); others ignored.
    void Push(LootType lootType, int32_t value);
    // Only Weapon: the item joins the list.
    void Push(LootType lootType, std::shared_ptr<ItemData> item);
    // Credits experience, hard currency and weapons; a second call before ClearAll credits nothing.
    void ConfirmAll();
    // Zeroes the totals and forgets the weapons (the next level is set up).
    void ClearAll();

    int32_t Soft() const { return _soft; }
    int32_t Hard() const { return _hard; }
    int32_t Experience() const { return _exp; }
    const std::vector<std::shared_ptr<ItemData>>& Weapons() const { return _weapons; }
    bool Confirmed() const { return _confirmed; }

private:
    GameModel* _gameModel;
    std::vector<std::shared_ptr<ItemData>> _weapons;
    int32_t _soft = 0;
    int32_t _hard = 0;
    int32_t _exp = 0;
    bool _confirmed = false;
};

} // namespace maskfire
