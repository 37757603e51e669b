/*
 * One row of the mask table: which bonus a mask gives, how long and how strongly, and what it
 * costs. When a mask drop is picked up, its row is found by type and handed to the player's unit.
 */
#pragma once

#include "framework/import/TableFields.h"
#include "game/model/balance/MaskType.h"

#include <cstdint>
#include <string>

namespace maskfire {

struct MaskConfig {
    int32_t Id = 0;
    MaskType Type = MaskType::None;
    std::string Text; // localization token of the bonus text
    int32_t Price = 0;
    std::string Image; // sprite name
    float Duration = 0.0f;
    bool Boost = false; // carried, not read
    float BoostK = 0.0f;

    // Built once on the first call and shared by reference afterwards. A new member also needs an
    // entry here, or the table will not know its column.
    static const FieldTable<MaskConfig>& Fields() {
        static const FieldTable<MaskConfig> table{
            Field("Id", &MaskConfig::Id),       Field("Type", &MaskConfig::Type),
            Field("Text", &MaskConfig::Text),   Field("Price", &MaskConfig::Price),
            Field("Image", &MaskConfig::Image), Field("Duration", &MaskConfig::Duration),
            Field("Boost", &MaskConfig::Boost), Field("BoostK", &MaskConfig::BoostK),
        };
        return table;
    }
};

} // namespace maskfire
