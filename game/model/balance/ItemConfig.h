/*
 * Holds the settings of an item together with its list of typed parameters, and describes both
 * records for two separate uses. Fields() lists the members for the table import, and
 * DescribeJson() lists them for the saved form. Neither follows from the other, so a new member
 * has to be added to each description that should carry it.
 */
#pragma once

#include "framework/import/TableFields.h"
#include "game/model/balance/GameSoundType.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"
#include "game/model/numbers/GameParamType.h"
#include "platform/serialization/JsonSerializer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// One parameter of an item configuration. In a sheet cell it is written "Dmg=25".
struct ItemParamConfig {
    // None is the default only; the kind of value is what FindParam compares, and the first match
    // counts.
    GameParamType ParamType = GameParamType::None;
    float Value = 0.0f;

    // Returns false with the reason in `error` when the '=', the name or the number is absent or
    // cannot be read.
    static bool FromText(std::string_view text, ItemParamConfig& out, std::string& error);
    static const FieldTable<ItemParamConfig>& Fields() {
        static const FieldTable<ItemParamConfig> table{
            Field("ParamType", &ItemParamConfig::ParamType),
            Field("Value", &ItemParamConfig::Value),
        };
        return table;
    }

    // The names given here belong to the JSON form, so renaming one changes what saved data looks
    // like.
    static void DescribeJson(JsonFieldTable<ItemParamConfig>& fields) {
        fields.Field("ParamType", &ItemParamConfig::ParamType).Field("Value", &ItemParamConfig::Value);
    }
};
using itemParamConfig = ItemParamConfig;

// The configuration of an item; class and type together are the key.
struct ItemConfig {
    // GameBalance compares this together with Type; some of its lookups use Type alone and take
    // the first match.
    ItemClass Class = ItemClass::None;
    float ReloadAnimationDuration = 0.0f;
    ItemType Type = ItemType::Gun;
    GameSoundType SoundType = GameSoundType::None;
    int32_t BulletPerShoot = 0;
    float MinScatter = 0.0f;
    float MaxScatter = 0.0f;
    // Order matters only for repeated types, where FindParam returns the earlier one; its pointer
    // refers into this vector.
    std::vector<ItemParamConfig> Params;

    // The first parameter of that type, or none.
    const ItemParamConfig* FindParam(GameParamType type) const;

    // The table is a function-local static, created on first use, so it does not depend on the
    // initialization order of other globals.
    static const FieldTable<ItemConfig>& Fields() {
        static const FieldTable<ItemConfig> table{
            Field("Class", &ItemConfig::Class),
            Field("ReloadAnimationDuration", &ItemConfig::ReloadAnimationDuration),
            Field("Type", &ItemConfig::Type),
            Field("SoundType", &ItemConfig::SoundType),
            Field("BulletPerShoot", &ItemConfig::BulletPerShoot),
            Field("MinScatter", &ItemConfig::MinScatter),
            Field("MaxScatter", &ItemConfig::MaxScatter),
            Field("Params", &ItemConfig::Params),
        };
        return table;
    }

    // Saved form: an item's copy of its configuration.
    static void DescribeJson(JsonFieldTable<ItemConfig>& fields) {
        // Params is a list of records, each described by ItemParamConfig::DescribeJson, so a
        // change there also alters the saved form of an item.
        fields.Field("Class", &ItemConfig::Class)
            .Field("ReloadAnimationDuration", &ItemConfig::ReloadAnimationDuration)
            .Field("Type", &ItemConfig::Type)
            .Field("SoundType", &ItemConfig::SoundType)
            .Field("BulletPerShoot", &ItemConfig::BulletPerShoot)
            .Field("MinScatter", &ItemConfig::MinScatter)
            .Field("MaxScatter", &ItemConfig::MaxScatter)
            .Field("Params", &ItemConfig::Params);
    }
};

} // namespace maskfire
