#pragma once

#include "app/bot/BotKite.h"
#include "app/bot/BotOpening.h"
#include "app/bot/BotPath.h"
#include "app/bot/BotStand.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace maskfire {

class BotWorld;

// How the bot steers in a fight, decided from what it sees: toward the nearest enemy until it is
// in reach of the gun (the character aims and fires by itself), away from close melee fighters,
// to a medpack when hurt, then over what lies about and the loot boxes, and out of the level.
class BotPilot {
public:
    enum class Goal : int32_t {
        None = 0,
        Enemy = 1,
        Retreat = 2,
        Heal = 3,
        Pickup = 4,
        LootBox = 5,
        Exit = 6,
        Strafe = 7,
        Dodge = 8,
        Ambush = 9,
        Hide = 10,
        Stand = 11, // moving to a better place to fight from
        Opening = 12,
        Kite = 13 // keeping a boss at bay with room to go on backing off
    };

    // An out-ranging gunman coming for the player is waited for out of its sight this long while
    // it comes no closer; a place out of sight is looked for this far by the walk.
    static constexpr int64_t AMBUSH_PATIENCE = 120;
    static constexpr int64_t AMBUSH_REST = 180;
    static constexpr float HIDE_REACH = 5.0f;
    // This long on the game's clock without a shot landing, the places are no longer weighed:
    // whatever the search thinks can be shot from them cannot.
    static constexpr float STAND_IDLE_SECONDS = 15.0f;
    // This long on the game's clock without a shot landing while the gun's target is awake and
    // out of the lane, the player walks (this far at most) to a place it can be shot from; such a
    // place keeps this much beyond the distance kept from the enemies.
    static constexpr float STALL_SECONDS = 20.0f;
    static constexpr float STALL_WALK = 12.0f;
    static constexpr float STALL_ROOM = 0.6f;

    // Standing still instead of steering: shows that a level is not won by itself.
    explicit BotPilot(bool standStill = false);

    // Forgets the last level's ways and targets.
    void Reset();
    // A direction on the ground (unit length) to steer this frame, or zero to stand. Seconds are
    // read off the world's clock.
    glm::vec2 Steer(const BotWorld& world, int64_t frame);
    Goal CurrentGoal() const { return _goal; }
    // Where the current goal lies.
    glm::vec2 GoalAt() const { return _goalAt; }

private:
    // Below this share of its health the player goes for a medpack.
    static constexpr float HEAL_BELOW = 0.55f;
    // Below this share the medpack comes before keeping away from the enemies.
    static constexpr float CRITICAL = 0.4f;
    // Below this share a medpack is taken before a boss fight.
    static constexpr float TOP_UP = 0.95f;
    // The gun fires from this far inside its reach.
    static constexpr float OUTRANGE_MARGIN = 0.4f;
    static constexpr int64_t REPLAN_FRAMES = 15;
    // While every enemy sleeps, the opening spot is chosen afresh this often.
    static constexpr int64_t OPENING_FRAMES = 20;
    // Standing this close to the opening spot counts as there.
    static constexpr float OPENING_STAND = 0.35f;
    // Standing on the spot this long without waking the target (something unseen stops the
    // shot): the plain approach takes over for a while.
    static constexpr int64_t OPENING_PATIENCE = 120;
    static constexpr int64_t OPENING_PAUSE = 300;
    // Waiting for an awake enemy at a sleeper's notice edge only this long after the last hit.
    static constexpr int64_t UNHURT_FRAMES = 60;
    // Strafing: a side is kept this long, this far inside the reach, looking this far ahead.
    static constexpr int64_t STRAFE_FRAMES = 80;
    static constexpr float STRAFE_INSIDE = 1.5f;
    static constexpr float STRAFE_LOOK = 1.0f;
    // Backing off from threats kept at most SHORT_KEEP away looks this far ahead for open floor,
    // worth this much against the straight way, and keeps its last way by this much.
    static constexpr float ROOM_LOOK = 4.0f;
    static constexpr float ROOM_WEIGHT = 0.6f;
    static constexpr float SHORT_KEEP = 7.0f;
    static constexpr float KEEP_HEADING = 0.3f;
    // How far to the side a walk in under fire leans (1 = 45 degrees).
    static constexpr float APPROACH_SLANT = 0.8f;
    // A grenade's blast is left by this much more than its radius.
    static constexpr float DODGE_MARGIN = 1.2f;
    // A place counts as out of a blast this far outside its radius, found within this much walk.
    static constexpr float SAFE_MARGIN = 0.8f;
    static constexpr float DODGE_REACH = 14.0f;
    // Quiet enemies are passed outside their notice range (and its margin), a cell inside
    // costing this many cells of detour.
    static constexpr float QUIET_COST = 12.0f;
    // A fight is on when an alerted enemy is this much beyond its reach or closer; then the places
    // within this walk are weighed every so many frames.
    static constexpr float FIGHT_MARGIN = 3.0f;
    static constexpr float STAND_WALK = 5.0f;
    static constexpr int64_t STAND_FRAMES = 10;
    // In a fight with no better place near, the player holds where it is this long after its
    // last shot landed before walking in.
    static constexpr float HOLD_SECONDS = 3.0f;
    static constexpr int64_t STUCK_FRAMES = 45;
    static constexpr int64_t UNSTICK_FRAMES = 25;
    // Close enough to a loot box to be inside its opening ring.
    static constexpr float BOX_STAND = 1.2f;
    // Seconds of standing on a loot box before it is given up.
    static constexpr float BOX_PATIENCE_SECONDS = 12.0f;

    // The way to `target`; `penalty` (else the quiet enemies' marks) keeps it from places to avoid.
    glm::vec2 Toward(const BotWorld& world, glm::vec2 target, int64_t frame,
                     const std::vector<float>* penalty = nullptr);
    // Walking to (or standing on) the spot the next fight opens from, while every enemy sleeps.
    bool Open(const BotWorld& world, glm::vec2& target);
    glm::vec2 Retreat(const BotWorld& world);
    // In the fight with a boss the gun aims at: the way that keeps room to back off, or zero.
    glm::vec2 Kite(const BotWorld& world);
    // Away from where an enemy's grenade comes down or burns, when the player stands in its blast.
    glm::vec2 Dodge(const BotWorld& world);
    // Standing at `point` would make a quiet enemy (other than the one fought) notice the player.
    bool Disturbs(const BotWorld& world, glm::vec2 point) const;
    // The path costs of the places where quiet enemies would notice the player.
    void MarkQuietEnemies(const BotWorld& world);
    // A point beside the player, across the line of fire of `enemy`, at about the gun's reach.
    glm::vec2 Strafe(const BotWorld& world, const struct BotUnit& enemy, float reach);
    bool ChooseGoal(const BotWorld& world, glm::vec2& target);
    // A better place to fight from, when there is one: the heading toward it, else zero.
    glm::vec2 Reposition(const BotWorld& world);
    // The gun's target out-ranges it and is beyond its reach: the ambush rule, not the place
    // search, decides (to wait for it, or to go to it once it stopped coming).
    bool WaitsInAmbush(const BotWorld& world) const;
    // A gunman on its way to the player whose gun reaches as far as the player's.
    static bool OutRanges(const struct BotUnit& me, const struct BotUnit& enemy);
    // An awake gunman with `at` in its reach and sight.
    static bool Shoots(const BotWorld& world, const struct BotUnit& enemy, glm::vec2 at);
    // Standing at `point`, an out-ranging gunman could shoot the player from beyond its reach.
    bool Exposed(const BotWorld& world, glm::vec2 point) const;
    // Out of the sight of `chosen` (out-ranging, beyond reach): wait for it where it cannot shoot,
    // or go to the nearest such place. False when neither fits and the fight goes on as usual.
    bool Ambush(const BotWorld& world, const struct BotUnit& chosen, float reach, glm::vec2& target);
    glm::vec2 Unstick(const BotWorld& world, glm::vec2 wanted, int64_t frame);
    // The fight has stalled with `chosen` awake out of the gun's lane (it stands off round a
    // corner): the nearest place from which it is in reach and in a clear lane, not within a
    // blade's swing. False when there is none near.
    bool Unstall(const BotWorld& world, const struct BotUnit& chosen, float reach, glm::vec2& target);

    bool _standStill = false;
    glm::vec2 _goalAt{0.0f};
    Goal _goal = Goal::None;
    BotPath _path;
    BotOpening _opening;
    BotOpening::Choice _openingChoice;
    bool _hasOpening = false;
    int64_t _openingAt = -1000;
    int64_t _openingStandSince = -1;
    int64_t _openingPausedUntil = -1;
    std::vector<glm::vec2> _points;
    std::vector<float> _penalty;
    std::vector<uint8_t> _safe;
    std::vector<glm::vec2> _dodgePoints;
    BotStand _stand;
    BotKite _kite;
    std::vector<glm::vec2> _standPoints;
    int64_t _standAt = -1000;
    // When the enemies' health last went down (a shot landed).
    float _enemyHpSeen = 0.0f;
    size_t _enemiesSeen = 0;
    bool _fight = false;
    float _idleSeconds = 0.0f;
    float _landedTime = 0.0f; // on the game's clock: frames differ in length with --frame-time
    float _now = 0.0f;
    bool _standing = false;
    glm::vec2 _pathTarget{0.0f};
    int64_t _plannedAt = -1000;
    bool _hasPath = false;
    // Stuck watch: where the player was when it last made progress.
    glm::vec2 _progressAt{0.0f};
    int64_t _progressFrame = 0;
    int64_t _unstickUntil = -1;
    int32_t _unstickSide = 1;
    glm::vec2 _unstickDirection{0.0f};
    // Loot box waits.
    glm::vec2 _boxAt{0.0f};
    float _boxSince = -1.0f; // game time; below zero: not standing at a box
    std::vector<glm::vec2> _givenUpBoxes;
    int32_t _lastMapGeneration = -1;
    int64_t _frame = 0;
    // Whether the shots at the target land.
    int32_t _shotTargetId = 0;
    float _shotTargetHp = 0.0f;
    int64_t _shotSince = 0;
    int64_t _closeInUntil = 0;
    int32_t _strafeSide = 1;
    bool _underFire = false; // the enemy walked to can shoot the player
    bool _targetAwake = false;
    float _lastHp = 0.0f; // the player's health last frame, and when it last fell
    int64_t _hurtAt = -1000;
    int64_t _strafeSince = 0;
    // The way last backed off, kept while it stays good: two near-equal ways taken in turns go nowhere.
    glm::vec2 _retreatHeading{0.0f};
    int64_t _retreatFrame = -1;
    // Ambush bookkeeping: the target waited for, its nearest distance and when it last came closer.
    int32_t _ambushId = 0;
    float _ambushBest = 0.0f;
    int64_t _ambushSince = 0;
    int64_t _ambushOffUntil = 0;
    std::vector<uint8_t> _hidden;
    std::vector<glm::vec2> _hidePoints;
    std::vector<uint8_t> _lanes;
    std::vector<float> _swings; // path costs of the cells within the blades' swing
    std::vector<glm::vec2> _lanePoints;
    int64_t _stallFrame = -1000; // when a lane was last walked to
};

} // namespace maskfire
