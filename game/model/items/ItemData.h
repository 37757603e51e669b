#pragma once

#include "game/model/balance/GameSoundType.h"
#include "game/model/balance/ItemConfig.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"
#include "game/model/numbers/GameParam.h"
#include "platform/serialization/JsonSerializer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace maskfire {

class GameBalance;

// The saved form of a reference to a configuration asset: the asset's identifier in the run
// that wrote it. It means nothing to a later run and is ignored when read.
struct AssetReference {
    int32_t instanceID = 0;

    static void DescribeJson(JsonFieldTable<AssetReference>& fields) {
        fields.Field("instanceID", &AssetReference::instanceID);
    }
};

// One item: a weapon, melee weapon, grenade, medical pack, currency value or mask, with its
// configuration copy and its parameters. Items are shared by the inventory, the loadout and the
// unit that holds them, so they are never copied.
class ItemData {
public:
    using ParamList = std::vector<std::shared_ptr<GameParam>>;

    // The form a saved item is read into: no configuration, no parameters.
    ItemData() = default;
    // Takes the player item configuration of that class and type (enemy weapons too) and
    // creates the class's parameters at 0; their values are filled when the item is added.
    ItemData(ItemClass itemClass, ItemType type);
    ItemData(const ItemData&) = delete;
    ItemData& operator=(const ItemData&) = delete;

    bool Chosen() const { return _chosen; }
    void SetChosen(bool value) { _chosen = value; }
    ItemClass Class() const { return _class; }
    ItemType Type() const { return _type; }
    float MinScatter() const { return _minScatter; }
    float MaxScatter() const { return _maxScatter; }
    int32_t Level() const { return _level; }
    // The configuration copy, or none when the class and type had none (a saved item always
    // has its copy, zeros when it had none).
    const ItemConfig* Config() const { return _config ? &*_config : nullptr; }
    int32_t BulletPerShot() const { return _bulletPerShot; }
    GameSoundType SoundType() const { return _soundType; }
    const ParamList& Params() const { return _params; }

    // The first parameter of that type; a new one at 0 (level 1) when absent and asked for.
    GameParam* GetParam(GameParamType type, bool createIfNotExists = false);
    const GameParam* GetParam(GameParamType type) const;
    bool HasParam(GameParamType type) const { return GetParam(type) != nullptr; }
    // The parameter's value, 0 without it.
    float ParamValue(GameParamType type) const;
    // Sets the value through SetValue: the first value fixes the start value and it is announced.
    void FillItemParam(GameParamType type, float value);
    // A firearm's magazine back to MaxAmmunition; nothing for items without Ammunition.
    void ResetAmmunition();

    // Saved members in order: _chosen, _balance, _config, _soundType, _bulletPerShot, _params,
    // _level, _maxScatter, _minScatter, _type, _class.
    static void DescribeJson(JsonFieldTable<ItemData>& fields);
    // A saved parameter comes back without a start value; the value read becomes it, so that
    // boosts and masks that work from the start value find the saved one.
    void OnAfterDeserialize();

private:
    void CreateClassParams();

    bool _chosen = false;
    const GameBalance* _balance = nullptr;
    std::optional<ItemConfig> _config;
    GameSoundType _soundType = GameSoundType::None;
    int32_t _bulletPerShot = 0;
    ParamList _params;
    int32_t _level = 0;
    float _maxScatter = 0.0f;
    float _minScatter = 0.0f;
    ItemType _type = ItemType::Gun;
    ItemClass _class = ItemClass::None;
};

using ItemList = std::vector<std::shared_ptr<ItemData>>;

} // namespace maskfire
