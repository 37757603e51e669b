#pragma once

#include "app/bot/BotPath.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace maskfire {

class BotWorld;
struct BotUnit;

// Where to start the next fight while every enemy still sleeps: a spot from which the gun in hand
// reaches a sleeper that is the nearest enemy (the gun aims at the nearest one, walls or not) and
// sees it over open floor (the gun holds its fire when low cover is in the way), out of every
// sleeper's notice, reached by a walk on which the gun fires at no one and no one notices, with
// room behind it to back off away from the other sleepers. The smaller the group that wakes
// together (a woken enemy calls the allies near it) the better.
class BotOpening {
public:
    struct Choice {
        glm::vec2 Spot{0.0f};
        int32_t TargetId = 0;
    };

    // The shot opens from this far inside the gun's reach.
    static constexpr float REACH_MARGIN = 0.3f;
    // The target must be nearer than any other enemy by this much, or the aim may flip.
    static constexpr float NEAREST_MARGIN = 0.8f;
    // Walk cost of a cell where a sleeper notices the player, or (for the walk there) where the
    // gun would fire at one; the planned walk ends at the first such cell, where the fight opens.
    static constexpr float NOTICE_COST = 60.0f;
    static constexpr float FIRE_COST = 30.0f;
    static constexpr float EDGE_COST = 3.0f; // the edge of the gun's reach
    // Score: cells of walk per enemy woken with the target, per cell of room to back off.
    static constexpr float GROUP_COST = 10.0f;
    static constexpr float ROOM_WEIGHT = 1.5f;
    static constexpr float ROOM_CAP = 8.0f;
    // Shorter guns open no fight from afar: their spots lie at the very edge of a notice, and
    // the walk there lost more fights than it won. A reach beyond the longest gun's is a mask's
    // boost that ends within seconds, too soon to plan a walk on.
    static constexpr float MIN_REACH = 10.0f;
    static constexpr float MAX_REACH = 13.0f;
    // The last choice is kept unless another is better by this many cells of walk.
    static constexpr float HOLD = 4.0f;

    BotOpening();

    // The spot and the enemy to open fire on; false when an enemy is awake, the gun's reach is
    // out of the planned span, or no spot is in reach.
    bool Plan(const BotWorld& world, Choice& choice);
    // The walk costs (row-major over the plan) that keep the walk to the spot quiet.
    const std::vector<float>& Penalty() const { return _penalty; }
    // Forgets the last choice (a new level).
    void Reset() { _last = Choice{}; }

private:
    // The nearest living enemy to `at` and the distance to the next one; -1 when none.
    static int32_t Nearest(const BotWorld& world, glm::vec2 at, float& distance, float& next);
    // How far the player can walk from `spot` away from `enemy`, clear of walls and of the
    // notice of the sleepers outside `enemy`'s group, up to ROOM_CAP.
    float Room(const BotWorld& world, glm::vec2 spot, const BotUnit& enemy) const;
    // Standing at `spot`, the player is nearer to a shorter gun that sees it than the pilot keeps
    // (`BotUnit::KeepFrom`): opening there, the pilot would back off the spot it walks to.
    static bool InShorterReach(const BotWorld& world, glm::vec2 spot);
    // `other` wakes with `enemy`: it is that one, or within its call for support.
    static bool InGroup(const BotUnit& enemy, const BotUnit& other);

    BotPath _path;
    std::vector<float> _penalty;
    std::vector<int32_t> _aimed; // per cell: the sleeper the gun fires at from there, else -1
    std::vector<uint8_t> _fires; // per cell: the gun fires from there
    Choice _last;
};

} // namespace maskfire
