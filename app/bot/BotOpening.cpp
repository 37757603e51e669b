/*
 * Rates the cells of the plan as places to open a fight on sleeping enemies and picks the one with
 * the lowest score. Plan fills three tables, indexed alike, with each cell's extra walk cost,
 * aimed enemy and firing mark, and spreads one walk from the player over them. It then scores the
 * firing cells that walk reaches by walk, group woken and room behind. The last success is
 * remembered, and its target and cell get a bonus in the next plan.
 */
#include "app/bot/BotOpening.h"

#include "app/bot/BotWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace maskfire {
namespace {

// Far thinner than FIRE_CLEARANCE: a cell can count as firing, and stop the walk, though its lane
// is too narrow for it to be chosen.
constexpr float SIGHT_CLEARANCE = 0.08f;
constexpr float ROOM_STEP = 0.5f;
// Must stay the value CostTo gives for an unreached cell, as Plan compares the two exactly.
constexpr float INFINITE = std::numeric_limits<float>::max();

} // namespace

BotOpening::BotOpening() {
    _penalty.reserve(64 * 64);
    _aimed.reserve(64 * 64);
    _fires.reserve(64 * 64);
}

// One pass keeps the two smallest distances: for enemies at 9, 5 and 7 the pair goes 9 and
// INFINITE, 5 and 9, then 5 and 7. A lone enemy leaves `next` at INFINITE, so it passes the margin
// test in Plan.
int32_t BotOpening::Nearest(const BotWorld& world, glm::vec2 at, float& distance, float& next) {
    int32_t found = -1;
    distance = INFINITE;
    next = INFINITE;
    const std::vector<BotUnit>& enemies = world.Enemies();
    for (size_t i = 0; i < enemies.size(); ++i) {
        const float d = glm::distance(at, enemies[i].Position);
        if (d < distance) {
            next = distance;
            distance = d;
            found = static_cast<int32_t>(i);
        } else if (d < next) {
            next = d;
        }
    }
    return found;
}

// The call range is that of `enemy`, so swapping the two can change the answer, and allies of
// allies are not followed.
bool BotOpening::InGroup(const BotUnit& enemy, const BotUnit& other) {
    return other.Id == enemy.Id || glm::distance(other.Position, enemy.Position) <= enemy.SupportRange;
}

float BotOpening::Room(const BotWorld& world, glm::vec2 spot, const BotUnit& enemy) const {
    const glm::vec2 away = spot - enemy.Position;
    const float length = glm::length(away);
    if (length < 1e-3f) {
        return 0.0f;
    }
    const float base = std::atan2(away.y, away.x);
    float best = 0.0f;
    // Straight away, or up to 60 degrees off it: a lane rarely points right at the enemy.
    for (const float turn : {0.0f, 0.52f, -0.52f, 1.05f, -1.05f}) {
        const glm::vec2 heading(std::cos(base + turn), std::sin(base + turn));
        float walked = 0.0f;
        glm::vec2 at = spot;
        while (walked < ROOM_CAP) {
            const glm::vec2 step = at + heading * ROOM_STEP;
            if (!BotPath::Clear(world, at, step)) {
                break;
            }
            // Enemies of the same group are left out, since they wake with the target anyway; only
            // a sleeper outside it ends the lane.
            const bool wakes = std::any_of(world.Enemies().begin(), world.Enemies().end(), [&](const BotUnit& other) {
                return !InGroup(enemy, other) && other.Notices(step);
            });
            if (wakes) {
                break;
            }
            at = step;
            walked += ROOM_STEP;
        }
        best = std::max(best, walked);
    }
    return best;
}

bool BotOpening::InShorterReach(const BotWorld& world, glm::vec2 spot) {
    const BotUnit& me = world.Player();
    return std::any_of(world.Enemies().begin(), world.Enemies().end(), [&](const BotUnit& enemy) {
        return !enemy.Melee && glm::distance(spot, enemy.Position) < me.KeepFrom(enemy) &&
               BotPath::InSight(world, spot, enemy.Position, SIGHT_CLEARANCE);
    });
}

bool BotOpening::Plan(const BotWorld& world, Choice& choice) {
    const std::vector<BotUnit>& enemies = world.Enemies();
    // After a refusal here or at the reach check below, Penalty still holds the costs of the
    // previous plan.
    if (!world.HasLevel() || enemies.empty() ||
        std::any_of(enemies.begin(), enemies.end(), [](const BotUnit& enemy) { return enemy.Alerted; })) {
        return false;
    }
    const BotUnit& me = world.Player();
    const float reach = me.Range;
    if (reach < MIN_REACH || reach > MAX_REACH) {
        return false;
    }
    const MapData& plan = world.Plan();
    const size_t cells = static_cast<size_t>(plan.Width * plan.Height);
    _penalty.assign(cells, 0.0f);
    _aimed.assign(cells, -1);
    _fires.assign(cells, 0);
    for (int y = 0; y < plan.Height; ++y) {
        for (int x = 0; x < plan.Width; ++x) {
            if (!world.Walkable({x, y})) {
                continue;
            }
            const size_t index = static_cast<size_t>(y * plan.Width + x);
            const glm::vec2 center = world.CellCenter({x, y});
            if (std::any_of(enemies.begin(), enemies.end(), [&](const BotUnit& e) { return e.Notices(center); })) {
                _penalty[index] += NOTICE_COST;
            }
            float distance = 0.0f;
            float next = 0.0f;
            // If a wall hides the nearest enemy the cell does not fire, even with a farther one in
            // plain view, because the aim stays on the nearest.
            const int32_t nearest = Nearest(world, center, distance, next);
            if (nearest >= 0 && distance <= reach &&
                BotPath::Clear(world, center, enemies[static_cast<size_t>(nearest)].Position, SIGHT_CLEARANCE)) {
                // The edge of the reach fires too, but is walked through to a sure spot.
                _aimed[index] = nearest;
                // With a reach of 12, an enemy 11.5 away makes a firing cell at cost 30; one 11.8
                // away is past 11.7, so the cell costs 3 and the walk may go on through it.
                _fires[index] = distance <= reach - REACH_MARGIN ? 1 : 0;
                _penalty[index] += _fires[index] ? FIRE_COST : EDGE_COST;
            }
        }
    }
    if (!_path.Spread(world, me.Position, INFINITE, &_penalty, &_fires)) {
        return false;
    }
    const MapCell lastCell = world.CellAt(_last.Spot);
    float bestScore = INFINITE;
    for (int y = 0; y < plan.Height; ++y) {
        for (int x = 0; x < plan.Width; ++x) {
            const size_t index = static_cast<size_t>(y * plan.Width + x);
            if (!_fires[index] || _penalty[index] >= NOTICE_COST) {
                continue;
            }
            const float walk = _path.CostTo(static_cast<int32_t>(index));
            if (walk == INFINITE) {
                continue;
            }
            const glm::vec2 center = world.CellCenter({x, y});
            const BotUnit& target = enemies[static_cast<size_t>(_aimed[index])];
            float distance = 0.0f;
            float next = 0.0f;
            Nearest(world, center, distance, next);
            if (distance > reach - REACH_MARGIN || next - distance < NEAREST_MARGIN ||
                !BotPath::Clear(world, center, target.Position, BotPath::FIRE_CLEARANCE) ||
                InShorterReach(world, center)) {
                continue;
            }
            const auto group = std::count_if(enemies.begin(), enemies.end(),
                                             [&](const BotUnit& other) { return InGroup(target, other); });
            // The cell's own penalty is taken back out, as a spot is meant to be fired from: a
            // walk of 42 with 30 for firing counts 12, and a group of three adds 20, giving 32.
            float score = walk - _penalty[index] + GROUP_COST * static_cast<float>(group - 1);
            if (score - ROOM_WEIGHT * ROOM_CAP >= bestScore) {
                continue; // even the most room would not make it the best
            }
            score -= ROOM_WEIGHT * Room(world, center, target);
            if (target.Id == _last.TargetId) {
                score -= HOLD;
                if (MapCell{x, y} == lastCell) {
                    score -= HOLD;
                }
            }
            if (score < bestScore) {
                bestScore = score;
                choice.Spot = center;
                choice.TargetId = target.Id;
            }
        }
    }
    // No spot passed; `choice` and the remembered one are left as they were.
    if (bestScore == INFINITE) {
        return false;
    }
    _last = choice;
    return true;
}

} // namespace maskfire
