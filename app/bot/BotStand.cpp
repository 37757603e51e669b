/*
 * Rates places to stand in a fight and finds the walk to a better one. Choose measures the
 * exposure of the walkable cells in a box round the start, looks for a chaser worth awaiting, then
 * spreads the path and scores the cells it reached. The exposure grid serves twice, as extra step
 * cost and as part of the score, so it is filled before the path is spread. The chaser's id, best
 * distance and time outlive the call, which is how patience runs on from one call to the next.
 */
#include "app/bot/BotStand.h"

#include "app/bot/BotWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace maskfire {
namespace {

// A shot needs a lane BotPath::FIRE_CLEARANCE wide, and an enemy's hand sees round a corner by about this much.
constexpr float HAND_OFFSET = 0.4f;
constexpr float REACH_MARGIN = 0.5f;
constexpr float MELEE_NEAR = 3.7f;
// A chaser counts as coming while it gets this much closer now and then.
constexpr float APPROACH_STEP = 0.3f;

// Tries two sight lines, from points 0.4 to either side of the enemy at right angles to the line
// of fire, so a place just round a corner still counts as shot at. One open line is enough.
bool CanShoot(const BotWorld& world, const BotUnit& enemy, glm::vec2 at) {
    const glm::vec2 line = at - enemy.Position;
    const float distance = glm::length(line);
    if (distance >= enemy.Range + REACH_MARGIN) {
        return false;
    }
    // On the same spot there is no direction to take a side from, and the division below would be
    // by about zero.
    if (distance < 1e-3f) {
        return true;
    }
    const glm::vec2 side = glm::vec2(-line.y, line.x) / distance * HAND_OFFSET;
    return BotPath::InSight(world, enemy.Position + side, at, 0.0f) ||
           BotPath::InSight(world, enemy.Position - side, at, 0.0f);
}

} // namespace

float BotStand::Exposure(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 at) {
    float exposure = 0.0f;
    for (const BotUnit& enemy : enemies) {
        if (!enemy.Alerted) {
            continue;
        }
        if (enemy.Melee) {
            if (glm::distance(enemy.Position, at) < MELEE_NEAR) {
                exposure += MELEE;
            }
        } else if (CanShoot(world, enemy, at)) {
            exposure += 1.0f;
        }
    }
    return exposure;
}

bool BotStand::Fires(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 at, float reach) {
    float best = 0.0f;
    const BotUnit* nearest = NearestOf(enemies, at, &best);
    return nearest && best <= reach && BotPath::InSight(world, at, nearest->Position, BotPath::FIRE_CLEARANCE);
}

// With no idle time it is 2, after two seconds 3, and from four seconds on the cap of 4 holds.
float BotStand::FireWorth(float idleSeconds) {
    return std::min(FIRE_MAX, FIRE + FIRE_PER_IDLE_SECOND * std::max(0.0f, idleSeconds));
}

float BotStand::Score(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 at, float reach,
                      float fire) {
    return ScoreExposed(world, enemies, at, reach, fire, Exposure(world, enemies, at));
}

// With the default fire, a clear shot from a place that one gun covers gives 2 - 1 = 1. The lure
// counts only where there is neither a shot nor exposure, so it never adds to fire.
float BotStand::ScoreExposed(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 at, float reach,
                             float fire, float exposure, float lure) {
    float score = -exposure;
    if (Fires(world, enemies, at, reach)) {
        score += fire;
    } else if (exposure <= 0.0f) {
        score += lure;
    }
    for (const BotUnit& enemy : enemies) {
        if (!enemy.Alerted && enemy.Notices(at)) {
            score -= WAKE * enemy.WakeWeight();
        }
    }
    return score;
}

// Reads the field that _approach.Spread filled last, so Choose has to spread from this chaser
// first. With a depth of 8 and a distance of 6 to keep, the room is 2 of 4, worth half of FIRE.
float BotStand::Lure(const BotWorld& world, const BotUnit* chaser, int32_t cell, float reach) const {
    if (!chaser) {
        return 0.0f;
    }
    const float room = _approach.Depth(world, cell, reach) - world.Player().KeepFrom(*chaser);
    return FIRE * std::clamp(room / LURE_ROOM, 0.0f, 1.0f);
}

bool BotStand::Choose(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 from, float reach,
                      float fire, float maxWalk, std::vector<glm::vec2>& points) {
    points.clear();
    if (!world.HasLevel()) {
        return false;
    }
    const MapData& plan = world.Plan();
    const size_t cells = static_cast<size_t>(plan.Width * plan.Height);
    _penalty.assign(cells, 0.0f);
    _exposure.assign(cells, 0.0f);
    // Only the cells the walk can reach are looked at: a box round the start.
    const int span = static_cast<int>(std::ceil(maxWalk)) + 1;
    const MapCell centre = world.CellAt(from);
    const int x0 = std::max(0, centre.x - span);
    const int x1 = std::min(plan.Width - 1, centre.x + span);
    const int y0 = std::max(0, centre.y - span);
    const int y1 = std::min(plan.Height - 1, centre.y + span);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!world.Walkable({x, y})) {
                continue;
            }
            const size_t index = static_cast<size_t>(y * plan.Width + x);
            _exposure[index] = Exposure(world, enemies, world.CellCenter({x, y}));
            _penalty[index] = _exposure[index] * EXPOSED_STEP;
        }
    }
    // The nearest awake enemy that has to come to the player to hurt it.
    const BotUnit* chaser = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (const BotUnit& enemy : enemies) {
        const float distance = glm::distance(enemy.Position, from);
        if (world.Player().Range >= LURE_REACH && enemy.Alerted && world.Player().KeepFrom(enemy) > 0.0f &&
            distance < nearest) {
            nearest = distance;
            chaser = &enemy;
        }
    }
    // Patience starts again for another chaser or a real gain on the best distance: after 9.0, 8.8
    // does not count but 8.6 does. Measuring from the best lets small steps add up.
    if (chaser && (chaser->Id != _chaserId || nearest < _chaserBest - APPROACH_STEP)) {
        _chaserId = chaser->Id;
        _chaserBest = nearest;
        _chaserSince = world.Time();
    }
    if (chaser && (world.Time() - _chaserSince > LURE_PATIENCE_SECONDS || !_approach.Spread(world, chaser->Position))) {
        chaser = nullptr;
    }
    const MapCell here = world.CellAt(from);
    const bool onPlan = here.x >= 0 && here.y >= 0 && here.x < plan.Width && here.y < plan.Height;
    // The start is scored at its exact position and pays for no walk. Off the plan it gets no
    // lure, as its index would not name its cell.
    _hereScore = ScoreExposed(world, enemies, from, reach, fire, Exposure(world, enemies, from),
                              onPlan ? Lure(world, chaser, here.y * plan.Width + here.x, reach) : 0.0f);
    _bestScore = _hereScore;
    // The walk may cross the shooters' sight at a price; the box keeps it near.
    if (!_path.Spread(world, from, std::numeric_limits<float>::max(), &_penalty)) {
        return false;
    }
    int32_t bestIndex = -1;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const int32_t index = y * plan.Width + x;
            const float cost = _path.CostTo(index);
            if (cost == std::numeric_limits<float>::max()) {
                continue;
            }
            const glm::vec2 at = world.CellCenter({x, y});
            if (glm::distance(at, from) > maxWalk) {
                continue;
            }
            // The walk is priced here, detours included, while maxWalk limits the straight
            // distance: a path cost of 10 takes 0.6 off the score.
            const float score = ScoreExposed(world, enemies, at, reach, fire, _exposure[static_cast<size_t>(index)],
                                             Lure(world, chaser, index, reach)) -
                                WALK * cost;
            if (score > _bestScore) {
                _bestScore = score;
                bestIndex = index;
            }
        }
    }
    // Against 1.0 here, a best of 1.06 is not enough and the player stays; _bestScore still holds
    // the 1.06 then.
    if (bestIndex < 0 || _bestScore < _hereScore + BETTER_BY) {
        return false;
    }
    _path.WalkTo(world, bestIndex, points);
    if (points.empty()) {
        points.push_back(world.CellCenter({bestIndex % plan.Width, bestIndex / plan.Width}));
    }
    return true;
}

} // namespace maskfire
