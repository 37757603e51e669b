#include "game/model/items/ItemsModel.h"

namespace maskfire {

OrderedJson ItemsModel::ToJson() const {
    OrderedJson json = OrderedJson::object();
    json["_items"] = _items;
    json["_enemyWeapon"] = _enemyWeapon;
    return json;
}

void ItemsModel::ReadJson(const OrderedJson& json, JsonFields::ReadError& error) {
    for (const auto& [key, list] : {std::pair{"_items", &_items}, std::pair{"_enemyWeapon", &_enemyWeapon}}) {
        if (const OrderedJson* member = JsonFields::Member(json, key, error)) {
            if (!member->is_array()) {
                error.Set(key, "expected an array");
                return;
            }
            *list = *member;
        }
    }
}

} // namespace maskfire
