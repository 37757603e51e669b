#pragma once

#include "app/bot/BotApproach.h"
#include "app/bot/BotPath.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace maskfire {

class BotWorld;
struct BotUnit;

// Where to stand in a fight. The player's gun aims at the nearest living enemy, seen or not, and
// fires only when that one is in reach: so a place is worth standing on when the enemy nearest to
// it is one the gun can hit from there, and worth leaving for each alerted enemy that can shoot
// into it. The walk there keeps out of the shooters' sight where it can (round a corner rather
// than back down an open lane).
class BotStand {
public:
    // What a place is worth: one alerted gun shooting into it costs 1.
    // The gun's target in sight and in reach is worth this much and more the longer no shot has
    // landed: hiding is for splitting a fight, not for waiting out enemies that do not come.
    static constexpr float FIRE = 2.0f;
    static constexpr float FIRE_PER_IDLE_SECOND = 0.5f;
    static constexpr float FIRE_MAX = 4.0f;
    static constexpr float MELEE = 2.0f;        // each alerted blade within a swing and a step
    static constexpr float WAKE = 1.0f;         // each quiet enemy that would notice the player there
    static constexpr float WALK = 0.06f;        // per cell of walk (an exposed cell costs more)
    static constexpr float EXPOSED_STEP = 1.5f; // extra walk cost of a cell in a shooter's sight
    // A better place must beat the present one by this much, or the player stays and fights.
    static constexpr float BETTER_BY = 0.1f;
    // A place no gun sees, where the nearest chaser (a shorter gun or a blade) would come into
    // the player's fire this much beyond the distance kept from it, is worth FIRE: it walks in
    // under fire before it can hit back. Only a gun of this reach leaves that room.
    static constexpr float LURE_ROOM = 4.0f;
    static constexpr float LURE_REACH = 11.5f;
    // A chaser that came no closer this long (stuck, or waiting itself) is not awaited.
    static constexpr float LURE_PATIENCE_SECONDS = 10.0f;

    // What standing at `at` is worth, with the gun's `reach` and what firing there is worth.
    static float Score(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 at, float reach,
                       float fire = FIRE);
    // What firing is worth after `idleSeconds` without a shot landing.
    static float FireWorth(float idleSeconds);
    // How many alerted enemies can shoot at `at` (a blade close by counting MELEE / 1).
    static float Exposure(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 at);
    // The enemy nearest to `at` (the one the gun would aim at there) is in reach and in a clear lane.
    static bool Fires(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 at, float reach);

    // Forgets the last level's chaser.
    void Reset() { _chaserId = 0; }
    // Looks over the places within `maxWalk` of `from`; true with the walk to the best one when it
    // beats standing at `from` by BETTER_BY.
    bool Choose(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 from, float reach, float fire,
                float maxWalk, std::vector<glm::vec2>& points);
    // The worth of the place chosen last and of where the player stood.
    float BestScore() const { return _bestScore; }
    float HereScore() const { return _hereScore; }

private:
    // `Score` with the place's exposure already counted, and what awaiting the chaser there is worth.
    static float ScoreExposed(const BotWorld& world, const std::vector<BotUnit>& enemies, glm::vec2 at, float reach,
                              float fire, float exposure, float lure = 0.0f);
    // What awaiting `chaser` on `cell` is worth (see LURE_ROOM).
    float Lure(const BotWorld& world, const BotUnit* chaser, int32_t cell, float reach) const;

    BotPath _path;
    BotApproach _approach;
    // The chaser awaited, the nearest it came and when (on the game's clock).
    int32_t _chaserId = 0;
    float _chaserBest = 0.0f;
    float _chaserSince = 0.0f;
    std::vector<float> _penalty;
    std::vector<float> _exposure;
    float _bestScore = 0.0f;
    float _hereScore = 0.0f;
};

} // namespace maskfire
