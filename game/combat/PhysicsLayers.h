#pragma once

namespace maskfire {

// The physics layers the game's rules test by number.
namespace PhysicsLayers {
constexpr int IGNORE_FIRE = 7;  // not seen by the line-of-fire test
constexpr int UNIT_HIT = 8;     // units' hit colliders (each carries a CollisionListener)
constexpr int PLAYER_BODY = 10; // the player's body: doors, drops, loot boxes and the exit react to it
constexpr int OBSTACLE = 12;    // walls and cover: projectiles stop on them
constexpr int DEAD = 13;        // bodies of dead units
} // namespace PhysicsLayers

} // namespace maskfire
