#pragma once

#include "app/bot/BotPath.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace maskfire {

class BotWorld;

// The way a chasing enemy comes to the player. An enemy that must come to the player to reach it
// (a shorter gun, a blade) is best awaited where its way in stays in the player's fire for long:
// round a corner it comes into sight close by, down a long open stretch far out.
class BotApproach {
public:
    // Spreads the enemy's walk from `from` over the plan. False when `from` is off the ground.
    bool Spread(const BotWorld& world, glm::vec2 from);
    // How far out the enemy comes into the fire of a player standing on `cell` (row-major): the
    // distance to the farthest point of its last stretch that the place sees in a clear lane, up
    // to `reach`. Zero when its way does not reach the cell.
    float Depth(const BotWorld& world, int32_t cell, float reach) const;

private:
    BotPath _path;
};

} // namespace maskfire
