/*
 * Measures how long an enemy's way to a cell lies under fire from it. Spread walks the plan from
 * the enemy without a cost limit and must succeed before Depth, which follows those links back
 * from the cell.
 */
#include "app/bot/BotApproach.h"

#include "app/bot/BotWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace maskfire {
bool BotApproach::Spread(const BotWorld& world, glm::vec2 from) {
    return _path.Spread(world, from, std::numeric_limits<float>::max());
}

float BotApproach::Depth(const BotWorld& world, int32_t cell, float reach) const {
    if (_path.CostTo(cell) == std::numeric_limits<float>::max()) {
        return 0.0f;
    }
    const int width = world.Plan().Width;
    // Cells are row-major: with width 20, cell 47 is column 7, row 2.
    const glm::vec2 at = world.CellCenter({cell % width, cell / width});
    float depth = 0.0f;
    // Back along its way from the place toward the enemy, while the place sees it.
    for (int32_t step = _path.CameFrom(cell); step != -1; step = _path.CameFrom(step)) {
        const glm::vec2 point = world.CellCenter({step % width, step / width});
        const float distance = glm::distance(at, point);
        if (distance > reach || !BotPath::InSight(world, at, point, BotPath::FIRE_CLEARANCE)) {
            break;
        }
        // The way may bend back toward the place, so the farthest point counts, not the last.
        depth = std::max(depth, distance);
    }
    return depth;
}

} // namespace maskfire
