#include "app/bot/BotPilot.h"

#include "app/bot/BotWorld.h"
#include "platform/core/Log.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace maskfire {
namespace {

constexpr float ARRIVED = 0.3f;
constexpr float SIGHT_CLEARANCE = 0.08f;
// A stalled fight tries narrower lanes too: along a one-cell corridor, the gun hand's shot stays inside.
constexpr float STALL_CLEARANCE = 0.2f;
// Shooting from one spot this long without the target losing health: find another spot.
constexpr int64_t NO_EFFECT_FRAMES = 150;
constexpr int64_t RESHOOT_MOVE_FRAMES = 60;
constexpr float PROGRESS = 0.25f;
constexpr size_t LOOK_AHEAD = 6;
// A step needs this much clear walk ahead (a body in the way blocks it like a wall).
constexpr float STEP_ROOM = 0.5f;

glm::vec2 Normalized(glm::vec2 v) {
    const float length = glm::length(v);
    return length > 1e-4f ? v / length : glm::vec2(0.0f);
}

// The farthest of the next few points of a walk that lies in a straight, clear line.
glm::vec2 FarthestInLine(const BotWorld& world, glm::vec2 me, const std::vector<glm::vec2>& points) {
    glm::vec2 aim = points.front();
    for (size_t i = 1; i < std::min(points.size(), LOOK_AHEAD); ++i) {
        if (!BotPath::Clear(world, me, points[i])) {
            break;
        }
        aim = points[i];
    }
    return aim;
}

// How far a walk along `heading` keeps clear of the walls and of the enemies' bodies, looked at
// up to `look`.
float Room(const BotWorld& world, glm::vec2 from, glm::vec2 heading, float look) {
    constexpr float STEP = 0.5f;
    constexpr float BODY = 0.8f;
    float room = 0.0f;
    for (float ahead = STEP; ahead <= look + 1e-3f; ahead += STEP) {
        if (!BotPath::Clear(world, from + heading * room, from + heading * ahead)) {
            break;
        }
        room = ahead;
    }
    for (const BotUnit& enemy : world.Enemies()) {
        const glm::vec2 offset = enemy.Position - from;
        const float along = glm::dot(offset, heading);
        if (along > 0.0f && along - BODY < room && glm::length(offset - heading * along) < BODY) {
            room = std::max(0.0f, along - BODY);
        }
    }
    return room;
}

} // namespace

BotPilot::BotPilot(bool standStill) : _standStill(standStill) {
    _points.reserve(256);
    _dodgePoints.reserve(64);
    _standPoints.reserve(64);
    _hidePoints.reserve(64);
    _lanePoints.reserve(64);
    _givenUpBoxes.reserve(8);
}

void BotPilot::Reset() {
    _goal = Goal::None;
    _hasPath = false;
    _plannedAt = -1000;
    _unstickUntil = -1;
    _boxSince = -1.0f;
    _givenUpBoxes.clear();
    _shotTargetId = 0;
    _closeInUntil = 0;
    _opening.Reset();
    _hasOpening = false;
    _openingAt = -1000;
    _openingStandSince = -1;
    _openingPausedUntil = -1;
    _standAt = -1000;
    _standing = false;
    _landedTime = _now;
    _enemiesSeen = 0;
    _ambushId = 0;
    _ambushOffUntil = 0;
    _retreatFrame = -1;
    _kite.Reset();
    _stand.Reset();
}

glm::vec2 BotPilot::Steer(const BotWorld& world, int64_t frame) {
    _frame = frame;
    _now = world.Time();
    if (world.MapGeneration() != _lastMapGeneration) {
        _lastMapGeneration = world.MapGeneration();
        Reset();
    }
    if (_standStill || !world.Playing() || !world.HasLevel()) {
        _progressFrame = frame;
        _progressAt = world.Player().Position;
        return glm::vec2(0.0f);
    }
    const glm::vec2 me = world.Player().Position;
    if (world.Player().Hp < _lastHp) {
        _hurtAt = frame;
    }
    _lastHp = world.Player().Hp;
    if (glm::distance(me, _progressAt) > PROGRESS) {
        _progressAt = me;
        _progressFrame = frame;
    }
    // A grenade coming down near the player is outrun before anything else.
    if (const glm::vec2 flee = Dodge(world); flee != glm::vec2(0.0f)) {
        _goal = Goal::Dodge;
        _progressFrame = frame;
        return flee;
    }
    if (const glm::vec2 kite = Kite(world); kite != glm::vec2(0.0f)) {
        _goal = Goal::Kite;
        _hasPath = false;
        _progressFrame = frame; // backing off is not being stuck
        return kite;
    }
    if (const glm::vec2 better = Reposition(world); better != glm::vec2(0.0f)) {
        _goal = Goal::Stand;
        _hasPath = false;
        return Unstick(world, better, frame);
    }
    const glm::vec2 away = Retreat(world);
    // Badly hurt, a medpack in reach of a run beats backing off.
    const bool dying = world.Player().Hp < CRITICAL * world.Player().MaxHp &&
                       std::any_of(world.Items().begin(), world.Items().end(),
                                   [](const BotItem& item) { return item.Kind == BotItemKind::MedPack; });
    if (away != glm::vec2(0.0f) && !dying) {
        _goal = Goal::Retreat;
        _progressFrame = frame; // backing off is not being stuck
        return away;
    }
    glm::vec2 target{0.0f};
    const bool moving = ChooseGoal(world, target);
    if (_goal != Goal::Enemy) {
        _goalAt = target;
    }
    if (!moving) {
        _progressFrame = frame;
        return glm::vec2(0.0f);
    }
    if (_goal == Goal::Strafe) {
        return Normalized(target - me);
    }
    if (_goal == Goal::Opening) {
        return Unstick(world, Toward(world, target, frame, &_opening.Penalty()), frame);
    }
    if (_goal == Goal::Stand) {
        return Unstick(world, Toward(world, target, frame, &_swings), frame);
    }
    if (_goal == Goal::Enemy && _fight && _idleSeconds < HOLD_SECONDS && _frame >= _ambushOffUntil) {
        // No better place near: hold it a while, for who comes round the corner comes into the
        // gun's reach, rather than walking in where the search found it worse.
        _progressFrame = frame;
        return glm::vec2(0.0f);
    }
    glm::vec2 heading = Toward(world, target, frame);
    const auto shoots = [&](const BotUnit& enemy) { return Shoots(world, enemy, me); };
    if (_goal == Goal::Enemy && _targetAwake && _frame - _hurtAt > UNHURT_FRAMES && heading != glm::vec2(0.0f) &&
        !Disturbs(world, me) && Disturbs(world, me + heading * STRAFE_LOOK) &&
        std::none_of(world.Enemies().begin(), world.Enemies().end(), shoots)) {
        // It comes to the player anyway: while nothing hurts the player, better to wait for it
        // than to wake another group on the way.
        _progressFrame = frame;
        return glm::vec2(0.0f);
    }
    if (_goal == Goal::Enemy && _underFire && heading != glm::vec2(0.0f)) {
        // Walking in under a longer gun's fire: a slant across its line makes it miss.
        const glm::vec2 slanted =
            Normalized(heading + glm::vec2(-heading.y, heading.x) * (static_cast<float>(_strafeSide) * APPROACH_SLANT));
        if (BotPath::Clear(world, me, me + slanted * STRAFE_LOOK)) {
            heading = slanted;
        } else {
            _strafeSide = -_strafeSide;
        }
    }
    return Unstick(world, heading, frame);
}

bool BotPilot::ChooseGoal(const BotWorld& world, glm::vec2& target) {
    const BotUnit& me = world.Player();
    const auto nearest = [&me](const auto& things, auto accept, glm::vec2& at) {
        float best = std::numeric_limits<float>::max();
        for (const auto& thing : things) {
            const float distance = glm::distance(me.Position, thing.Position);
            if (accept(thing) && distance < best) {
                best = distance;
                at = thing.Position;
            }
        }
        return best < std::numeric_limits<float>::max();
    };
    if (me.Hp < HEAL_BELOW * me.MaxHp &&
        nearest(
            world.Items(), [](const BotItem& item) { return item.Kind == BotItemKind::MedPack; }, target)) {
        _goal = Goal::Heal;
        return true;
    }
    // Once a boss with a long gun is awake the player backs off from it until one of them is
    // dead, with no time for a medpack: while everyone sleeps, even a small loss is healed first.
    const bool quiet =
        std::none_of(world.Enemies().begin(), world.Enemies().end(), [](const BotUnit& e) { return e.Alerted; });
    const bool boss = std::any_of(world.Enemies().begin(), world.Enemies().end(),
                                  [](const BotUnit& e) { return e.WakeWeight() > 1.0f; });
    if (me.Hp < TOP_UP * me.MaxHp && quiet && boss &&
        nearest(
            world.Items(), [](const BotItem& item) { return item.Kind == BotItemKind::MedPack; }, target)) {
        _goal = Goal::Heal;
        return true;
    }
    if (Open(world, target)) {
        return glm::distance(me.Position, target) > OPENING_STAND;
    }
    if (!world.Enemies().empty()) {
        _goal = Goal::Enemy;
        // The gun aims at the nearest enemy, walls or not: that one is fought, seen or walked to.
        const BotUnit* chosen = nullptr;
        float best = std::numeric_limits<float>::max();
        for (const BotUnit& enemy : world.Enemies()) {
            const float distance = glm::distance(me.Position, enemy.Position);
            if (distance < best) {
                best = distance;
                chosen = &enemy;
            }
        }
        if (!chosen) {
            return false;
        }
        _goalAt = chosen->Position;
        _targetAwake = chosen->Alerted;
        _underFire = Shoots(world, *chosen, me.Position);
        const float reach = std::max(1.5f, me.Range - OUTRANGE_MARGIN);
        if (chosen->Id != _shotTargetId || chosen->Hp < _shotTargetHp) {
            _shotTargetId = chosen->Id;
            _shotTargetHp = chosen->Hp;
            _shotSince = _frame;
        }
        if (_frame - _shotSince > NO_EFFECT_FRAMES) {
            _closeInUntil = _frame + RESHOOT_MOVE_FRAMES; // the shots are not landing: come closer
            _shotSince = _frame;
        }
        if (Ambush(world, *chosen, reach, target)) {
            return _goal == Goal::Hide;
        }
        if (_frame >= _closeInUntil && glm::distance(me.Position, chosen->Position) <= reach &&
            BotPath::InSight(world, me.Position, chosen->Position, BotPath::FIRE_CLEARANCE)) {
            // In reach and in sight: the gun does the rest while the feet keep the shots coming
            // the other way from landing.
            _goal = Goal::Strafe;
            target = Strafe(world, *chosen, reach);
            return true;
        }
        if (Unstall(world, *chosen, reach, target)) {
            return true;
        }
        target = chosen->Position;
        return true;
    }
    if (nearest(
            world.Items(), [](const BotItem&) { return true; }, target)) {
        _goal = Goal::Pickup;
        return true;
    }
    const auto waiting = [this](const BotLootBox& box) {
        if (box.Opened) {
            return false;
        }
        return std::none_of(_givenUpBoxes.begin(), _givenUpBoxes.end(),
                            [&box](glm::vec2 given) { return glm::distance(given, box.Position) < 0.1f; });
    };
    if (nearest(world.LootBoxes(), waiting, target)) {
        _goal = Goal::LootBox;
        // The box is solid; standing beside it, inside its ring, opens it.
        if (glm::distance(me.Position, target) < BOX_STAND) {
            if (_boxSince < 0.0f || glm::distance(_boxAt, target) > 0.1f) {
                _boxSince = _now;
                _boxAt = target;
            }
            if (_now - _boxSince > BOX_PATIENCE_SECONDS) {
                _givenUpBoxes.push_back(target);
            }
            return false;
        }
        return true;
    }
    float best = std::numeric_limits<float>::max();
    for (const glm::vec2 exit : world.Exits()) {
        if (glm::distance(me.Position, exit) < best) {
            best = glm::distance(me.Position, exit);
            target = exit;
        }
    }
    if (best < std::numeric_limits<float>::max()) {
        _goal = Goal::Exit;
        return true;
    }
    return false;
}

bool BotPilot::Open(const BotWorld& world, glm::vec2& target) {
    const bool awake =
        std::any_of(world.Enemies().begin(), world.Enemies().end(), [](const BotUnit& enemy) { return enemy.Alerted; });
    if (awake || world.Enemies().empty() || _frame < _openingPausedUntil) {
        _hasOpening = false;
        _openingStandSince = -1;
        return false;
    }
    if (_frame - _openingAt >= OPENING_FRAMES) {
        const int32_t before = _hasOpening ? _openingChoice.TargetId : 0;
        _hasOpening = _opening.Plan(world, _openingChoice);
        _openingAt = _frame;
        if (_hasOpening && _openingChoice.TargetId != before) {
            glm::vec2 at(0.0f);
            for (const BotUnit& enemy : world.Enemies()) {
                if (enemy.Id == _openingChoice.TargetId) {
                    at = enemy.Position;
                }
            }
            Log::Debug("Bot opens on enemy {} at {:.1f},{:.1f} from {:.1f},{:.1f}", _openingChoice.TargetId, at.x, at.y,
                       _openingChoice.Spot.x, _openingChoice.Spot.y);
        }
    }
    if (!_hasOpening) {
        return false;
    }
    _goal = Goal::Opening;
    _goalAt = _openingChoice.Spot;
    target = _openingChoice.Spot;
    if (glm::distance(world.Player().Position, target) > OPENING_STAND) {
        _openingStandSince = -1;
    } else if (_openingStandSince < 0) {
        _openingStandSince = _frame;
    } else if (_frame - _openingStandSince > OPENING_PATIENCE) {
        Log::Debug("Bot: no shot from the opening spot, walks in");
        _openingPausedUntil = _frame + OPENING_PAUSE;
    }
    return true;
}

bool BotPilot::Shoots(const BotWorld& world, const BotUnit& enemy, glm::vec2 at) {
    return enemy.Alerted && !enemy.Melee && glm::distance(at, enemy.Position) < enemy.Range + 0.5f &&
           BotPath::InSight(world, at, enemy.Position, SIGHT_CLEARANCE);
}

bool BotPilot::OutRanges(const BotUnit& me, const BotUnit& enemy) {
    return enemy.Alerted && !enemy.Melee && enemy.Range >= me.Range - OUTRANGE_MARGIN;
}

bool BotPilot::Exposed(const BotWorld& world, glm::vec2 point) const {
    const BotUnit& me = world.Player();
    const float reach = me.Range - OUTRANGE_MARGIN;
    for (const BotUnit& enemy : world.Enemies()) {
        const float distance = glm::distance(point, enemy.Position);
        if (OutRanges(me, enemy) && distance > reach && distance < enemy.Range + OUTRANGE_MARGIN &&
            BotPath::InSight(world, point, enemy.Position, SIGHT_CLEARANCE)) {
            return true;
        }
    }
    return false;
}

bool BotPilot::Ambush(const BotWorld& world, const BotUnit& chosen, float reach, glm::vec2& target) {
    const BotUnit& me = world.Player();
    const float distance = glm::distance(me.Position, chosen.Position);
    if (!OutRanges(me, chosen) || distance <= reach || _frame < _ambushOffUntil) {
        _ambushId = 0;
        return false;
    }
    if (chosen.Id != _ambushId || distance < _ambushBest - 0.3f) {
        _ambushId = chosen.Id;
        _ambushBest = distance;
        _ambushSince = _frame;
    }
    if (_frame - _ambushSince > AMBUSH_PATIENCE) {
        // It stopped out of sight: go to it, it is near.
        _ambushOffUntil = _frame + AMBUSH_REST;
        _ambushId = 0;
        return false;
    }
    if (!Exposed(world, me.Position)) {
        // Out of its sight: it comes round the corner into the player's reach.
        _goal = Goal::Ambush;
        target = me.Position;
        return true;
    }
    const MapData& plan = world.Plan();
    _hidden.assign(static_cast<size_t>(plan.Width * plan.Height), 0);
    const MapCell here = world.CellAt(me.Position);
    const int around = static_cast<int>(HIDE_REACH) + 1;
    for (int y = std::max(0, here.y - around); y <= std::min(plan.Height - 1, here.y + around); ++y) {
        for (int x = std::max(0, here.x - around); x <= std::min(plan.Width - 1, here.x + around); ++x) {
            const glm::vec2 center = world.CellCenter({x, y});
            if (world.Walkable({x, y}) && !Exposed(world, center)) {
                _hidden[static_cast<size_t>(y * plan.Width + x)] = 1;
            }
        }
    }
    if (!_path.FindNearest(world, me.Position, _hidden, HIDE_REACH, _hidePoints) || _hidePoints.empty()) {
        return false;
    }
    _goal = Goal::Hide;
    target = _hidePoints.back();
    return true;
}

bool BotPilot::Unstall(const BotWorld& world, const BotUnit& chosen, float reach, glm::vec2& target) {
    if (!_fight || !chosen.Alerted || _idleSeconds < STALL_SECONDS) {
        return false;
    }
    const BotUnit& me = world.Player();
    const float nearest = me.KeepFrom(chosen) + STALL_ROOM;
    const MapData& plan = world.Plan();
    const size_t cells = static_cast<size_t>(plan.Width * plan.Height);
    _lanes.assign(cells, 0);
    _swings.assign(cells, 0.0f);
    const MapCell here = world.CellAt(me.Position);
    const int around = static_cast<int>(STALL_WALK) + 1;
    for (int y = std::max(0, here.y - around); y <= std::min(plan.Height - 1, here.y + around); ++y) {
        for (int x = std::max(0, here.x - around); x <= std::min(plan.Width - 1, here.x + around); ++x) {
            if (!world.Walkable({x, y})) {
                continue;
            }
            const glm::vec2 center = world.CellCenter({x, y});
            const size_t index = static_cast<size_t>(y * plan.Width + x);
            bool swung = false;
            for (const BotUnit& enemy : world.Enemies()) {
                swung = swung || (enemy.Alerted && enemy.Melee &&
                                  glm::distance(center, enemy.Position) < BotUnit::MELEE_KEEP + STALL_ROOM);
            }
            // The way there goes round the blades, not past them.
            _swings[index] = swung ? QUIET_COST : 0.0f;
            const float distance = glm::distance(center, chosen.Position);
            _lanes[index] = !swung && distance >= nearest && distance <= reach &&
                                    BotPath::InSight(world, center, chosen.Position, STALL_CLEARANCE)
                                ? 1
                                : 0;
        }
    }
    if (!_path.FindNearest(world, me.Position, _lanes, STALL_WALK, _lanePoints, &_swings) || _lanePoints.empty()) {
        return false;
    }
    if (_frame - _stallFrame > 1) {
        Log::Debug("Bot: stalled {:.0f} s, walks to a lane on enemy {} at {:.1f},{:.1f}", _idleSeconds, chosen.Id,
                   _lanePoints.back().x, _lanePoints.back().y);
    }
    _stallFrame = _frame;
    _goal = Goal::Stand;
    target = _lanePoints.back();
    return true;
}

bool BotPilot::Disturbs(const BotWorld& world, glm::vec2 point) const {
    for (const BotUnit& enemy : world.Enemies()) {
        if (!enemy.Alerted && enemy.Id != _shotTargetId && enemy.Notices(point)) {
            return true;
        }
    }
    return false;
}

void BotPilot::MarkQuietEnemies(const BotWorld& world) {
    const MapData& plan = world.Plan();
    _penalty.assign(static_cast<size_t>(plan.Width * plan.Height), 0.0f);
    for (const BotUnit& enemy : world.Enemies()) {
        if (enemy.Alerted || enemy.Id == _shotTargetId) {
            continue;
        }
        // The cells from which this enemy would notice the player cost a detour.
        const float radius = enemy.AlertRange + BotUnit::NOTICE_MARGIN;
        const MapCell low = world.CellAt(enemy.Position + glm::vec2(-radius, radius));
        const MapCell high = world.CellAt(enemy.Position + glm::vec2(radius, -radius));
        for (int y = std::max(0, low.y); y <= std::min(plan.Height - 1, high.y); ++y) {
            for (int x = std::max(0, low.x); x <= std::min(plan.Width - 1, high.x); ++x) {
                if (enemy.Notices(world.CellCenter({x, y}))) {
                    _penalty[static_cast<size_t>(y * plan.Width + x)] += QUIET_COST * enemy.WakeWeight();
                }
            }
        }
    }
}

glm::vec2 BotPilot::Strafe(const BotWorld& world, const BotUnit& enemy, float reach) {
    const glm::vec2 me = world.Player().Position;
    const glm::vec2 toEnemy = Normalized(enemy.Position - me);
    const float distance = glm::distance(me, enemy.Position);
    const float wanted = std::max(world.Player().KeepFrom(enemy), reach - STRAFE_INSIDE);
    const glm::vec2 side(-toEnemy.y, toEnemy.x);
    const auto heading = [&](int32_t sign) {
        const float radial = std::clamp(distance - wanted, -1.0f, 1.0f);
        return Normalized(side * static_cast<float>(sign) + toEnemy * radial);
    };
    // A step that keeps the lane open; else the other side; else stand and shoot.
    const auto open = [&](glm::vec2 direction) {
        const glm::vec2 next = me + direction * STRAFE_LOOK;
        return BotPath::Clear(world, me, next) &&
               BotPath::InSight(world, next, enemy.Position, BotPath::FIRE_CLEARANCE) &&
               (Disturbs(world, me) || !Disturbs(world, next));
    };
    if (_frame - _strafeSince > STRAFE_FRAMES || !open(heading(_strafeSide))) {
        _strafeSide = -_strafeSide;
        _strafeSince = _frame;
    }
    const glm::vec2 direction = heading(_strafeSide);
    _progressFrame = _frame; // dancing on one spot is not being stuck
    return open(direction) ? me + direction * STRAFE_LOOK : me;
}

glm::vec2 BotPilot::Toward(const BotWorld& world, glm::vec2 target, int64_t frame, const std::vector<float>* penalty) {
    const glm::vec2 me = world.Player().Position;
    if (!_hasPath || frame - _plannedAt >= REPLAN_FRAMES || glm::distance(target, _pathTarget) > 0.75f) {
        if (!penalty) {
            MarkQuietEnemies(world);
            penalty = &_penalty;
        }
        _hasPath = _path.Find(world, me, target, _points, penalty);
        _pathTarget = target;
        _plannedAt = frame;
    }
    if (!_hasPath || _points.empty()) {
        return Normalized(target - me);
    }
    while (_points.size() > 1 && glm::distance(me, _points.front()) < ARRIVED) {
        _points.erase(_points.begin());
    }
    const glm::vec2 aim = FarthestInLine(world, me, _points);
    if (glm::distance(me, aim) < 0.1f) {
        return glm::vec2(0.0f);
    }
    return Normalized(aim - me);
}

glm::vec2 BotPilot::Retreat(const BotWorld& world) {
    const BotUnit& me = world.Player();
    glm::vec2 push(0.0f);
    bool blades = false;
    float farthest = 0.0f;
    for (const BotUnit& enemy : world.Enemies()) {
        const float distance = glm::distance(me.Position, enemy.Position);
        const float keep = me.KeepFrom(enemy);
        // Only who can reach the player is kept away from: a wall between stops a shot.
        if (distance < keep && BotPath::InSight(world, me.Position, enemy.Position, SIGHT_CLEARANCE)) {
            blades = blades || enemy.Melee;
            farthest = std::max(farthest, keep);
            push += Normalized(me.Position - enemy.Position) * (keep - distance + 0.5f);
        }
    }
    if (push == glm::vec2(0.0f)) {
        return push;
    }
    // The open heading most away from the threats, toward open floor: backing into a wall or a
    // corner ends the retreat where the chaser catches up.
    const glm::vec2 wanted = Normalized(push);
    const bool quietHere = !Disturbs(world, me.Position);
    // Open floor and a steady way matter against a short reach, which a few steps leave behind:
    // cornered by a short gun the player runs past it along the wall. A long gun is backed away
    // from the straightest way; cornered by it or by a blade, better to stand and shoot.
    const bool shortReach = farthest <= SHORT_KEEP;
    const float steepest = blades || !shortReach ? -0.2f : -0.75f;
    const float roomWeight = shortReach ? ROOM_WEIGHT : 0.0f;
    const bool backing = shortReach && _retreatFrame >= _frame - 1;
    const glm::vec2 last = _retreatHeading;
    const auto score = [&](glm::vec2 heading) {
        const float away = glm::dot(heading, wanted);
        const float room = Room(world, me.Position, heading, ROOM_LOOK);
        if (away < steepest || room < STEP_ROOM) {
            return -std::numeric_limits<float>::infinity();
        }
        // Backing into a quiet group wakes it.
        const bool wakes = quietHere && Disturbs(world, me.Position + heading * 1.2f);
        const bool kept = backing && glm::dot(heading, last) > 0.9f;
        return away + roomWeight * room / ROOM_LOOK - (wakes ? 1.0f : 0.0f) + (kept ? KEEP_HEADING : 0.0f);
    };
    const glm::vec2 best = BotPath::BestOpenHeading(world, me.Position, score).first;
    _retreatHeading = best;
    _retreatFrame = best != glm::vec2(0.0f) ? _frame : -1;
    return best;
}

glm::vec2 BotPilot::Dodge(const BotWorld& world) {
    const glm::vec2 me = world.Player().Position;
    glm::vec2 push(0.0f);
    for (const BotGrenade& grenade : world.Grenades()) {
        for (const glm::vec2 danger : {grenade.Landing, grenade.Position}) {
            const float distance = glm::distance(me, danger);
            if (distance < grenade.Radius + DODGE_MARGIN) {
                push += Normalized(me - danger) * (grenade.Radius + DODGE_MARGIN - distance + 0.1f);
            }
        }
    }
    if (push == glm::vec2(0.0f)) {
        return push;
    }
    // The nearest place by the walk that no blast reaches: in a corridor the way out may lead
    // past a grenade rather than straight away from it.
    const MapData& plan = world.Plan();
    _safe.assign(static_cast<size_t>(plan.Width * plan.Height), 0);
    for (int y = 0; y < plan.Height; ++y) {
        for (int x = 0; x < plan.Width; ++x) {
            const glm::vec2 center = world.CellCenter({x, y});
            const bool safe = std::all_of(world.Grenades().begin(), world.Grenades().end(), [&](const BotGrenade& g) {
                const float keep = g.Radius + SAFE_MARGIN;
                return glm::distance(center, g.Landing) >= keep && glm::distance(center, g.Position) >= keep;
            });
            _safe[static_cast<size_t>(y * plan.Width + x)] = safe ? 1 : 0;
        }
    }
    MarkQuietEnemies(world);
    // Better to wake a quiet group than to stand in the blast.
    const bool found = _path.FindNearest(world, me, _safe, DODGE_REACH, _dodgePoints, &_penalty) ||
                       _path.FindNearest(world, me, _safe, DODGE_REACH, _dodgePoints);
    if (found && !_dodgePoints.empty()) {
        if (const glm::vec2 heading = Normalized(FarthestInLine(world, me, _dodgePoints) - me);
            heading != glm::vec2(0.0f)) {
            _hasPath = false; // the fight's walk is planned afresh afterwards
            return heading;
        }
    }
    // No safe place within reach: the open heading most away from the blasts.
    const glm::vec2 wanted = Normalized(push);
    return BotPath::BestOpenHeading(world, me, [&wanted](glm::vec2 heading) { return glm::dot(heading, wanted); })
        .first;
}

glm::vec2 BotPilot::Kite(const BotWorld& world) {
    const BotUnit& me = world.Player();
    float distance = 0.0f;
    const BotUnit* target = NearestOf(world.Enemies(), me.Position, &distance);
    if (!target || !BotKite::Kites(me, *target)) {
        _kite.Reset();
        return glm::vec2(0.0f);
    }
    if (distance >= me.KeepFrom(*target) || !BotPath::InSight(world, me.Position, target->Position, SIGHT_CLEARANCE)) {
        // Out of its reach or sight: the usual rules fight it.
        _kite.Reset();
        return glm::vec2(0.0f);
    }
    return _kite.Heading(world, *target, _frame);
}

bool BotPilot::WaitsInAmbush(const BotWorld& world) const {
    const BotUnit& me = world.Player();
    float best = 0.0f;
    const BotUnit* nearest = NearestOf(world.Enemies(), me.Position, &best);
    return nearest && OutRanges(me, *nearest) && best > me.Range - OUTRANGE_MARGIN;
}

glm::vec2 BotPilot::Reposition(const BotWorld& world) {
    const BotUnit& me = world.Player();
    const bool fight = std::any_of(world.Enemies().begin(), world.Enemies().end(), [&me](const BotUnit& enemy) {
        return enemy.Alerted &&
               glm::distance(me.Position, enemy.Position) < std::max(enemy.Range, BotUnit::MELEE_KEEP) + FIGHT_MARGIN;
    });
    _fight = fight;
    // How long since a shot last landed, counted in fights only.
    float enemyHp = 0.0f;
    for (const BotUnit& enemy : world.Enemies()) {
        enemyHp += enemy.Hp;
    }
    if (!fight || enemyHp < _enemyHpSeen - 0.5f || world.Enemies().size() != _enemiesSeen) {
        _landedTime = _now;
    }
    _enemyHpSeen = enemyHp;
    _enemiesSeen = world.Enemies().size();
    _idleSeconds = _now - _landedTime;
    if (!fight || WaitsInAmbush(world)) {
        _standing = false;
        return glm::vec2(0.0f);
    }
    if (_idleSeconds > STAND_IDLE_SECONDS) {
        // The shots have stopped landing: the old rules close in on the target.
        _standing = false;
        return glm::vec2(0.0f);
    }
    if (_frame - _standAt >= STAND_FRAMES) {
        _standAt = _frame;
        const float reach = std::max(1.5f, me.Range - OUTRANGE_MARGIN);
        const float fire = BotStand::FireWorth(_idleSeconds);
        _standing = _stand.Choose(world, world.Enemies(), me.Position, reach, fire, STAND_WALK, _standPoints);
    }
    if (!_standing) {
        return glm::vec2(0.0f);
    }
    while (!_standPoints.empty() && glm::distance(me.Position, _standPoints.front()) < ARRIVED) {
        _standPoints.erase(_standPoints.begin());
    }
    if (_standPoints.empty()) {
        _standing = false;
        return glm::vec2(0.0f);
    }
    return Normalized(FarthestInLine(world, me.Position, _standPoints) - me.Position);
}

glm::vec2 BotPilot::Unstick(const BotWorld& world, glm::vec2 wanted, int64_t frame) {
    if (wanted == glm::vec2(0.0f)) {
        _progressFrame = frame;
        return wanted;
    }
    if (frame < _unstickUntil) {
        return _unstickDirection;
    }
    if (frame - _progressFrame > STUCK_FRAMES) {
        // Pressed against something (a unit, a corner): sidestep, each time to the other side.
        _unstickSide = -_unstickSide;
        _unstickDirection = glm::vec2(-wanted.y, wanted.x) * static_cast<float>(_unstickSide);
        if (!BotPath::Clear(world, world.Player().Position, world.Player().Position + _unstickDirection)) {
            _unstickDirection = -_unstickDirection;
        }
        _unstickUntil = frame + UNSTICK_FRAMES;
        _progressFrame = frame;
        _hasPath = false;
        return _unstickDirection;
    }
    return wanted;
}

} // namespace maskfire
