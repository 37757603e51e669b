#pragma once

#include "framework/import/TableFields.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace maskfire {

// A stage (area) grouping regions, shown as "AREA {0}-{1}".
struct StageConfig {
    int32_t Id = 0;
    std::string Image; // sprite name
    std::string MapText;
    std::vector<int32_t> Regions; // in play order

    bool HasRegion(int32_t currentRegion) const;
    // (1-based position of the first occurrence, number of regions), or (-1, -1).
    std::pair<int32_t, int32_t> GetStage(int32_t currentRegion) const;

    static const FieldTable<StageConfig>& Fields() {
        static const FieldTable<StageConfig> table{
            Field("Id", &StageConfig::Id),
            Field("Image", &StageConfig::Image),
            Field("MapText", &StageConfig::MapText),
            Field("Regions", &StageConfig::Regions),
        };
        return table;
    }
};

} // namespace maskfire
