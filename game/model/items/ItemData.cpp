/*
 * Keeps one item's state: a copy of its balance config and a list of parameters that depends on
 * its class. Construction creates those parameters at zero, and FillItemParam and ResetAmmunition
 * give them values. DescribeJson lays out the saved form, and OnAfterDeserialize has to follow a
 * load to initialise the parameters.
 */
#include "game/model/items/ItemData.h"

#include "framework/tools/SingletonAsset.h"
#include "game/model/balance/GameBalance.h"

#include <array>
#include <span>

namespace maskfire {

namespace {

// The saved identifier of the balance asset: a run has one balance, loaded once, and the
// identifier is ignored when read, so every item writes the same one.
constexpr int32_t BALANCE_INSTANCE_ID = 1;

// The parameters an item of the class starts with; None, Value and Mask start without any. The
// arrays are static, so the returned span stays valid after the call.
std::span<const GameParamType> ClassParams(ItemClass itemClass) {
    static constexpr std::array MEDPACK{GameParamType::MedPack};
    static constexpr std::array WEAPON{GameParamType::Dmg,         GameParamType::AttackSpeed,
                                       GameParamType::AttackRange, GameParamType::MaxAmmunition,
                                       GameParamType::Ammunition,  GameParamType::AnimationWeaponID};
    static constexpr std::array MELEE{GameParamType::Dmg, GameParamType::AttackSpeed, GameParamType::AttackRange,
                                      GameParamType::AnimationWeaponID};
    static constexpr std::array GRENADE{GameParamType::Dmg, GameParamType::AttackRange, GameParamType::ExplosionRadius,
                                        GameParamType::ExplosionDelay, GameParamType::AnimationWeaponID};
    switch (itemClass) {
        case ItemClass::MedPack: return MEDPACK;
        case ItemClass::Weapon: return WEAPON;
        case ItemClass::MeleeWeapon: return MELEE;
        case ItemClass::Grenade: return GRENADE;
        case ItemClass::None:
        case ItemClass::Value:
        case ItemClass::Mask: break;
    }
    return {};
}

} // namespace

ItemData::ItemData(ItemClass itemClass, ItemType type) : _balance(SingletonAsset<GameBalance>::Instance()) {
    if (_balance) {
        if (const ItemConfig* config = _balance->FindItemConfig(itemClass, type)) {
            // A copy rather than a pointer into the balance; it is saved with the item and
            // replaced on load. It stays empty if no config matches.
            _config = *config;
            // Other types keep the members' defaults for these three.
            if (type == ItemType::Shotgun) {
                _bulletPerShot = config->BulletPerShoot;
                _minScatter = config->MinScatter;
                _maxScatter = config->MaxScatter;
            }
            _soundType = config->SoundType;
        }
    }
    _type = type;
    _class = itemClass;
    // Reads _class, so it has to come after the assignment above.
    CreateClassParams();
}

void ItemData::CreateClassParams() {
    for (const GameParamType type : ClassParams(_class)) {
        _params.push_back(std::make_shared<GameParam>(type, 0.0f));
    }
}

// Returns the first match, or appends a new parameter at 0 if asked to. The list holds shared
// pointers, so a returned pointer survives later growth of the list.
GameParam* ItemData::GetParam(GameParamType type, bool createIfNotExists) {
    for (const auto& param : _params) {
        if (param->Type() == type) {
            return param.get();
        }
    }
    if (!createIfNotExists) {
        return nullptr;
    }
    _params.push_back(std::make_shared<GameParam>(type, 0.0f));
    return _params.back().get();
}

const GameParam* ItemData::GetParam(GameParamType type) const {
    for (const auto& param : _params) {
        if (param->Type() == type) {
            return param.get();
        }
    }
    return nullptr;
}

// A missing parameter reads as 0, just like one set to 0; where the difference matters, HasParam
// is asked first.
float ItemData::ParamValue(GameParamType type) const {
    const GameParam* param = GetParam(type);
    return param ? param->Value() : 0.0f;
}

void ItemData::FillItemParam(GameParamType type, float value) {
    GetParam(type, true)->SetValue(value);
}

// With a MaxAmmunition of 30 the item is back at 30, whatever was left. The check matters because
// FillItemParam would otherwise create Ammunition on a melee weapon or grenade.
void ItemData::ResetAmmunition() {
    if (HasParam(GameParamType::Ammunition)) {
        FillItemParam(GameParamType::Ammunition, ParamValue(GameParamType::MaxAmmunition));
    }
}

// Initialises the loaded parameters again from their own source values; null entries are skipped.
void ItemData::OnAfterDeserialize() {
    for (const auto& param : _params) {
        if (param) {
            param->Init(param->SourceValue());
        }
    }
}

// The strings are the keys of the saved data, so renaming one cuts it off from existing saves. An
// empty _config is written as a default ItemConfig and therefore comes back filled after a load.
void ItemData::DescribeJson(JsonFieldTable<ItemData>& fields) {
    fields.Field("_chosen", &ItemData::_chosen)
        .Property<AssetReference>(
            "_balance", [](ItemData&) { return AssetReference{BALANCE_INSTANCE_ID}; }, [](ItemData&, AssetReference) {})
        .Property<ItemConfig>(
            "_config", [](ItemData& item) { return item._config.value_or(ItemConfig{}); },
            [](ItemData& item, ItemConfig config) { item._config = std::move(config); })
        .Field("_soundType", &ItemData::_soundType)
        .Field("_bulletPerShot", &ItemData::_bulletPerShot)
        .Field("_params", &ItemData::_params)
        .Field("_level", &ItemData::_level)
        .Field("_maxScatter", &ItemData::_maxScatter)
        .Field("_minScatter", &ItemData::_minScatter)
        .Field("_type", &ItemData::_type)
        .Field("_class", &ItemData::_class);
}

} // namespace maskfire
