/*
 * Finds a region in the stage's ordered list, to tell whether it belongs there and at which
 * position.
 */
#include "game/model/balance/StageConfig.h"

#include <algorithm>

namespace maskfire {

bool StageConfig::HasRegion(int32_t currentRegion) const {
    return std::find(Regions.begin(), Regions.end(), currentRegion) != Regions.end();
}

std::pair<int32_t, int32_t> StageConfig::GetStage(int32_t currentRegion) const {
    const auto it = std::find(Regions.begin(), Regions.end(), currentRegion);
    if (it == Regions.end()) {
        return {-1, -1};
    }
    // With regions 4, 5, 6, region 5 gives (2, 3).
    return {static_cast<int32_t>(it - Regions.begin()) + 1, static_cast<int32_t>(Regions.size())};
}

} // namespace maskfire
