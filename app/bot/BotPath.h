#pragma once

#include "game/session/MapData.h"

#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace maskfire {

class BotWorld;

// Ways across a level's plan: the shortest walk between two places over walkable cells (eight
// directions, no corner cut past a wall), and whether a straight line keeps clear of the walls.
// Its work lists keep their room between searches.
class BotPath {
public:
    // Half the width the player needs to pass.
    static constexpr float CLEARANCE = 0.35f;
    // A shot leaves from the gun hand, beside the body: it needs a wider lane than a walk.
    static constexpr float FIRE_CLEARANCE = 0.45f;

    // The walk from `from` to `to` as ground points, the last one `to` itself (or the nearest
    // walkable cell's centre when `to` is not walkable). False when no walk exists.
    // `penalty`, when given, holds an extra cost per cell (row-major over the plan) for places to
    // keep away from.
    bool Find(const BotWorld& world, glm::vec2 from, glm::vec2 to, std::vector<glm::vec2>& points,
              const std::vector<float>* penalty = nullptr);
    // The shortest walk from `from` to the nearest cell marked in `goals` (row-major over the plan),
    // looking no farther than `maxCost`. False when none is in reach.
    bool FindNearest(const BotWorld& world, glm::vec2 from, const std::vector<uint8_t>& goals, float maxCost,
                     std::vector<glm::vec2>& points, const std::vector<float>* penalty = nullptr);
    // Spreads the walk from `from` over every cell within `maxCost`; then `CostTo` and `WalkTo`
    // read the result. A walk ends at a cell marked in `stops` (row-major), if given: it reaches
    // it but goes no farther. False when `from` is off the walkable ground.
    bool Spread(const BotWorld& world, glm::vec2 from, float maxCost, const std::vector<float>* penalty = nullptr,
                const std::vector<uint8_t>* stops = nullptr);
    // The cost of the walk to a cell (row-major index) after `Spread`; max float when not reached.
    float CostTo(int32_t index) const;
    // The walk's points to a cell reached by `Spread`, the start left out.
    void WalkTo(const BotWorld& world, int32_t index, std::vector<glm::vec2>& points);
    // The cell (row-major index) a walk spread by `Spread` comes to `index` from; -1 at the start
    // or when not reached.
    int32_t CameFrom(int32_t index) const;
    // The length of the last walk found.
    float Length() const { return _length; }

    // A body of half-width `clearance` moving straight from `from` to `to` touches no wall.
    static bool Clear(const BotWorld& world, glm::vec2 from, glm::vec2 to, float clearance = CLEARANCE);
    // The bot's reading of a shot of half-width `clearance` from `from` to `to`: walls and doors
    // stop it, low cover is read as open. The game's cover stops shots like a wall; this reading
    // was kept because the bot measured better with it (it walks less round cover).
    static bool InSight(const BotWorld& world, glm::vec2 from, glm::vec2 to, float clearance);
    // The walkable cell nearest to `cell` (itself when walkable), searched up to `reach` cells out.
    static bool NearestWalkable(const BotWorld& world, MapCell cell, int reach, MapCell& found);
    // A body needs this much clear walk along a heading for it to be open.
    static constexpr float OPEN_AHEAD = 1.2f;
    // Of sixteen headings from `from` open for a step or two, the one that scores best
    // (`score(heading)`), with its score; zero and the lowest score when none is open.
    template <typename Score>
    static std::pair<glm::vec2, float> BestOpenHeading(const BotWorld& world, glm::vec2 from, Score score);

private:
    template <typename Passable>
    static bool Sweep(const BotWorld& world, glm::vec2 from, glm::vec2 to, float clearance, Passable passable);

    // The cell index reached (`goal`, or any of `goals` when given), else -1.
    int32_t Search(const BotWorld& world, MapCell start, MapCell goal, const std::vector<uint8_t>* goals, float maxCost,
                   const std::vector<float>* penalty, const std::vector<uint8_t>* stops = nullptr);
    // The walk's points to the reached cell, the start left out.
    void Trace(const BotWorld& world, int32_t reached, std::vector<glm::vec2>& points);

    struct Open {
        float Priority = 0.0f;
        int32_t Index = 0;
    };

    std::vector<float> _cost;
    std::vector<int32_t> _from;
    std::vector<uint8_t> _closed;
    std::vector<Open> _open;
    std::vector<MapCell> _cells;
    std::vector<uint8_t> _noGoals;
    float _length = 0.0f;
};

template <typename Score>
std::pair<glm::vec2, float> BotPath::BestOpenHeading(const BotWorld& world, glm::vec2 from, Score score) {
    glm::vec2 best(0.0f);
    float bestScore = -std::numeric_limits<float>::max();
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * glm::pi<float>() / 8.0f;
        const glm::vec2 heading(std::cos(angle), std::sin(angle));
        if (!Clear(world, from, from + heading * OPEN_AHEAD)) {
            continue;
        }
        if (const float scored = score(heading); scored > bestScore) {
            bestScore = scored;
            best = heading;
        }
    }
    return {best, bestScore};
}

} // namespace maskfire
