#include "game/model/items/ItemsModel.h"

namespace maskfire {

bool ItemsModel::OnAfterDeserialize(JsonError& error) {
    for (const auto& [key, list] : {std::pair{"_items", &_items}, std::pair{"_enemyWeapon", &_enemyWeapon}}) {
        if (!list->is_array()) {
            const JsonPathScope scope(error.Steps, {key});
            return error.Fail(std::string("expected an array, found ") + list->type_name());
        }
    }
    return true;
}

} // namespace maskfire
