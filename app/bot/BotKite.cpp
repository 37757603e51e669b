/*
 * Chooses the direction in which the player backs off from a boss it out-ranges. Heading first
 * continues a run past the boss, then may start one when the boss is close, then keeps the planned
 * direction for a while, and otherwise scores the open directions anew. The scoring compares two
 * walks over the plan, the chaser's from SpreadChaser and the player's from Room, so the chaser's
 * has to be spread first. A zero vector stands for no direction throughout.
 */
#include "app/bot/BotKite.h"

#include "app/bot/BotWorld.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace maskfire {
// The player's reach must be strictly longer; equal reach does not count.
bool BotKite::Kites(const BotUnit& me, const BotUnit& enemy) {
    return enemy.Boss && enemy.Alerted && !enemy.Melee && enemy.Range > SHORT_REACH && enemy.Range < me.Range;
}

void BotKite::Reset() {
    _heading = glm::vec2(0.0f);
    // Far enough back that frame 0 counts as 1000 frames after the last plan and the last run.
    _plannedAt = -1000;
    _past = glm::vec2(0.0f);
    _pastEnded = -1000;
}

bool BotKite::SpreadChaser(const BotWorld& world, glm::vec2 chaser) {
    return _chaser.Spread(world, chaser, std::numeric_limits<float>::max());
}

// Counts the cells within SPREAD of `at` where the chaser would still be out of reach on the
// player's arrival. At speeds 4 and 2 the ratio is 0.5: a cell costing the player 6 and the chaser
// 12 leaves 12 - 3 = 9, and counts if `reach` is below 9. Cells the chaser can't get to count as
// well.
int32_t BotKite::Room(const BotWorld& world, glm::vec2 at, float speed, float chaserSpeed, float reach) {
    if (!_mine.Spread(world, at, SPREAD)) {
        return 0;
    }
    const MapData& plan = world.Plan();
    const float ratio = speed > 0.0f ? chaserSpeed / speed : 1.0f;
    int32_t room = 0;
    for (int32_t index = 0; index < plan.Width * plan.Height; ++index) {
        const float mine = _mine.CostTo(index);
        // By the time the player gets there the chaser has walked its share of the way.
        if (mine != std::numeric_limits<float>::max() && _chaser.CostTo(index) - ratio * mine > reach) {
            ++room;
        }
    }
    return room;
}

glm::vec2 BotKite::WayPast(const BotWorld& world, glm::vec2 me, glm::vec2 boss) {
    const glm::vec2 offset = boss - me;
    const auto [best, open] = BotPath::BestOpenHeading(world, me, [&](glm::vec2 heading) {
        // For a unit heading, `along` is how far ahead the boss lies and `side` how widely the
        // line misses it: offset (3, 4) with heading (0, 1) gives 4 and 3. Headings that lead
        // away, pass too close or are blocked before PAST_BEYOND score zero.
        const float along = glm::dot(offset, heading);
        const float side = std::abs(offset.x * heading.y - offset.y * heading.x);
        float run = along + PAST_BEYOND;
        if (along <= 0.0f || side < PAST_SIDE || !BotPath::Clear(world, me, me + heading * run)) {
            return 0.0f;
        }
        // Lengthens the run by one unit at a time, so the longest clear way past scores best.
        while (run < PAST_LOOK && BotPath::Clear(world, me, me + heading * (run + 1.0f))) {
            run += 1.0f;
        }
        return run;
    });
    return open > 0.0f ? best : glm::vec2(0.0f);
}

glm::vec2 BotKite::Heading(const BotWorld& world, const BotUnit& boss, int64_t frame) {
    const glm::vec2 me = world.Player().Position;
    if (_past != glm::vec2(0.0f)) {
        // The dot product turns negative once the boss is behind. The run holds until it is more
        // than PAST_BEYOND back, or the way ahead closes.
        if (glm::dot(boss.Position - me, _past) > -PAST_BEYOND &&
            BotPath::Clear(world, me, me + _past * BotPath::OPEN_AHEAD)) {
            return _past;
        }
        _past = glm::vec2(0.0f);
        _pastEnded = frame;
    }
    // The pause after a run keeps the player from turning round at once and running back.
    if (frame - _pastEnded > PAST_REST_FRAMES && glm::distance(me, boss.Position) < CORNERED) {
        // Standing in a corner the boss shoots from its stop distance; running past it is toward
        // the player's facing, at full speed, and out onto the floor behind it.
        if (const glm::vec2 past = WayPast(world, me, boss.Position); past != glm::vec2(0.0f)) {
            _past = past;
            return past;
        }
    }
    // A heading that has become blocked is dropped at once, without waiting for REPLAN_FRAMES.
    const bool lastOpen = _heading != glm::vec2(0.0f) && BotPath::Clear(world, me, me + _heading * BotPath::OPEN_AHEAD);
    if (lastOpen && frame - _plannedAt < REPLAN_FRAMES) {
        return _heading;
    }
    _plannedAt = frame;
    const glm::vec2 last = lastOpen ? _heading : glm::vec2(0.0f);
    // Cleared first, so a failed spread returns no direction. A zero heading is never kept, so the
    // next call plans again.
    _heading = glm::vec2(0.0f);
    if (!SpreadChaser(world, boss.Position)) {
        return _heading;
    }
    const glm::vec2 offset = me - boss.Position;
    // Standing on top of the boss gives no way "away"; the length test avoids dividing by zero.
    const glm::vec2 away = glm::length(offset) > 1e-3f ? offset / glm::length(offset) : glm::vec2(0.0f);
    const float speed = BACKING * world.Player().Speed;
    _heading = BotPath::BestOpenHeading(world, me, [&](glm::vec2 heading) {
                   const float ahead = BotPath::Clear(world, me, me + heading * STEP) ? STEP : BotPath::OPEN_AHEAD;
                   float score = static_cast<float>(Room(world, me + heading * ahead, speed, boss.Speed, boss.Range)) +
                                 AWAY_WEIGHT * glm::dot(heading, away);
                   // A dot product above 0.9 means within about 26 degrees of the last heading.
                   // The bonus keeps near-equal scores from swinging the player to and fro.
                   if (last != glm::vec2(0.0f) && glm::dot(heading, last) > 0.9f) {
                       score += KEEP_WEIGHT;
                   }
                   return score;
               }).first;
    return _heading;
}

} // namespace maskfire
