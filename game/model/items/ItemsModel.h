#pragma once

#include "framework/model/BaseModel.h"
#include "game/model/numbers/JsonFields.h"

namespace maskfire {

// The player's items and inventory. Until item records are modelled, the saved lists are kept
// as they were read, so a snapshot's inventory survives being loaded and written again.
class ItemsModel : public BaseModel {
public:
    OrderedJson ToJson() const;
    void ReadJson(const OrderedJson& json, JsonFields::ReadError& error);
    // The loader hands the snapshot's inventory to the live model; enemy weapons stay.
    void TakeItemsFrom(const ItemsModel& snapshot) { _items = snapshot._items; }

    const OrderedJson& Items() const { return _items; }

private:
    OrderedJson _items = OrderedJson::array();
    OrderedJson _enemyWeapon = OrderedJson::array();
};

} // namespace maskfire
