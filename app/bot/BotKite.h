#pragma once

#include "app/bot/BotPath.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace maskfire {

class BotWorld;
struct BotUnit;

// Backing off from a boss: it walks slower than the player backs away and its gun is shorter, but
// it takes a long fight to bring down, and the straight way back soon ends in a corner where it
// catches up. So each open heading is weighed by how much floor the player could still reach
// before the boss comes within its reach of it: a heading into a pocket shrinks that floor, one
// out along the open side (even across in front of the boss) keeps it.
class BotKite {
public:
    // A short gun is left behind by the plain back-off toward open floor.
    static constexpr float SHORT_REACH = 7.0f;
    // Steps looked at, and how far each walk is spread.
    static constexpr float STEP = 1.5f;
    static constexpr float SPREAD = 24.0f;
    // The player backs off facing its target: this share of its walking speed.
    static constexpr float BACKING = 0.7f;
    // Worth of a heading's lead away from the boss and of keeping the last heading, in cells.
    static constexpr float AWAY_WEIGHT = 12.0f;
    static constexpr float KEEP_WEIGHT = 8.0f;
    // The headings are weighed again this often; in between the last one is kept while open.
    static constexpr int64_t REPLAN_FRAMES = 6;
    // A boss this close has the player cornered (the back-off keeps it near its reach): the way
    // out is past it. The run goes on until the boss is this far behind, and is not started
    // again for a while after one ends.
    static constexpr float CORNERED = 7.5f;
    static constexpr float PAST_BEYOND = 2.0f;
    static constexpr int64_t PAST_REST_FRAMES = 120;
    // A run past keeps this far to the side of the boss and looks this far along for open floor.
    static constexpr float PAST_SIDE = 1.5f;
    static constexpr float PAST_LOOK = 16.0f;

    // A fight that is kited: an awake boss with a long gun, shorter than the player's.
    static bool Kites(const BotUnit& me, const BotUnit& enemy);
    // The chaser's walk over the plan, for `Room`.
    bool SpreadChaser(const BotWorld& world, glm::vec2 chaser);
    // How many cells the player standing at `at` reaches before the chaser comes within `reach`
    // of them, walking `speed` against the chaser's `chaserSpeed`. Needs `SpreadChaser` first.
    int32_t Room(const BotWorld& world, glm::vec2 at, float speed, float chaserSpeed, float reach);
    // The open heading to back off along from `boss` that leaves the most room; when cornered, the
    // way past it toward the most open floor. Zero when none is open.
    glm::vec2 Heading(const BotWorld& world, const BotUnit& boss, int64_t frame);
    // The open heading past `boss` (ahead of the player, passing it at PAST_SIDE or more) with the
    // longest open run beyond it; zero when none.
    static glm::vec2 WayPast(const BotWorld& world, glm::vec2 me, glm::vec2 boss);
    void Reset();

private:
    BotPath _chaser;
    BotPath _mine;
    glm::vec2 _heading{0.0f};
    int64_t _plannedAt = -1000;
    glm::vec2 _past{0.0f};
    int64_t _pastEnded = -1000;
};

} // namespace maskfire
