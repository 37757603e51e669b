#pragma once

#include "framework/model/BaseModel.h"
#include "platform/serialization/JsonSerializer.h"

namespace maskfire {

// The player's items and inventory. Until item records are modelled, the saved lists are kept
// as they were read, so a snapshot's inventory survives being loaded and written again.
class ItemsModel : public BaseModel {
public:
    static void DescribeJson(JsonFieldTable<ItemsModel>& fields) {
        fields.Field("_items", &ItemsModel::_items).Field("_enemyWeapon", &ItemsModel::_enemyWeapon);
    }
    // Both lists must be arrays.
    bool OnAfterDeserialize(JsonError& error);

    // The loader hands the snapshot's inventory to the live model; enemy weapons stay.
    void TakeItemsFrom(const ItemsModel& snapshot) { _items = snapshot._items; }

    const Json& Items() const { return _items; }

private:
    Json _items = Json::array();
    Json _enemyWeapon = Json::array();
};

} // namespace maskfire
