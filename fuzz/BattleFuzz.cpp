#include "fuzz/FuzzTargets.h"

#include "game/model/balance/BattleSettings.h"
#include "platform/serialization/JsonText.h"

namespace maskfire {

// What BattleSettings::LoadFile does after reading the file, then the look-ups of the fight.
int FuzzBattle(const uint8_t* data, size_t size) {
    Json json;
    std::string error;
    if (!ParseJsonText(FuzzText(data, size), json, error)) {
        return 0;
    }
    std::vector<std::string> problems;
    const std::shared_ptr<BattleSettings> settings = BattleSettings::FromJson(json, problems);
    if (!settings) {
        return 0;
    }
    for (const ItemType type : EnumTraits<ItemType>::Values) {
        settings->FindWeapon(type);
        settings->FindProjectile(type);
    }
    settings->ToJson().dump();
    return 0;
}

} // namespace maskfire
