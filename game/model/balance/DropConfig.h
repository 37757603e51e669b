#pragma once

#include "framework/import/TableFields.h"
#include "framework/tools/Random.h"
#include "game/model/items/ItemClass.h"
#include "game/model/items/ItemType.h"

#include <cstdint>

namespace maskfire {

// A kind of drop: how it jumps out and how likely a loot box offers it.
struct DropConfig : IRandomizedByWeight {
    maskfire::ItemClass ItemClass = maskfire::ItemClass::None;
    ItemType Type = ItemType::Gun;
    int32_t Level = 0;   // minimum player level for a loot box to offer it
    float Weight = 0.0f; // in the weighted random pick
    float DropRange = 0.0f;
    float JumpForce = 0.0f;
    float JumpTime = 0.0f;

    float RandomWeight() const override { return Weight; }

    static const FieldTable<DropConfig>& Fields() {
        static const FieldTable<DropConfig> table{
            Field("ItemClass", &DropConfig::ItemClass), Field("Type", &DropConfig::Type),
            Field("Level", &DropConfig::Level),         Field("Weight", &DropConfig::Weight),
            Field("DropRange", &DropConfig::DropRange), Field("JumpForce", &DropConfig::JumpForce),
            Field("JumpTime", &DropConfig::JumpTime),
        };
        return table;
    }
};

} // namespace maskfire
