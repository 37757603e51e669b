/*
 * Turns what the bot sees into at most one pointer event per frame. Think works in a fixed order:
 * a tap in progress is finished first, then a waiting or new screen press is made, and only then
 * does the pilot's ground direction become a drag. The single pointer is shared by taps and
 * steering through _held, _steering, _tapReleaseAt and _pointer, so a drag must be released before
 * a tap can start. Most steps return early and leave the rest to a later frame.
 */
#include "app/bot/Bot.h"

#include "app/bot/BotArms.h"
#include "app/bot/BotWorld.h"
#include "game/session/GameCamera.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/scene/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace maskfire {

Bot::Bot(bool standStill) : _pilot(standStill) {
    _awake.reserve(64);
}

// Projects the ground vector on the two screen axes and scales it to unit length. With the default
// axes (3, 4) becomes (0.6, 0.8); a vector near zero stays zero, which means no steering.
glm::vec2 Bot::OnScreen(glm::vec2 ground) {
    // Screen right is the camera's right laid on the ground; screen up is its up laid there
    // (the camera looks down and forward).
    glm::vec2 right(1.0f, 0.0f);
    glm::vec2 up(0.0f, 1.0f);
    if (const Camera* camera = GameCamera::RenderCamera(); camera && camera->GetTransform()) {
        const glm::vec3 r = camera->GetTransform()->Right();
        const glm::vec3 u = camera->GetTransform()->Up();
        // An axis that is almost vertical has next to no ground part, and normalizing it would
        // give a meaningless direction. Both axes are replaced together or not at all, so they
        // stay a matching pair.
        if (glm::length(glm::vec2(r.x, r.z)) > 0.1f && glm::length(glm::vec2(u.x, u.z)) > 0.1f) {
            right = glm::normalize(glm::vec2(r.x, r.z));
            up = glm::normalize(glm::vec2(u.x, u.z));
        }
    }
    const glm::vec2 screen(glm::dot(ground, right), glm::dot(ground, up));
    const float length = glm::length(screen);
    return length > 1e-4f ? screen / length : glm::vec2(0.0f);
}

// Range and Melee come from the nearest enemy, but every enemy may end the calm, since a farther
// one can be the one that disturbs. Outside play it is never calm. The result keeps a pointer to
// `world`, so it must not outlive it.
BotScreens::Threat Bot::SeeThreat(const BotWorld& world) {
    BotScreens::Threat threat;
    threat.Calm = world.Playing();
    threat.World = &world;
    float nearest = std::numeric_limits<float>::max();
    for (const BotUnit& enemy : world.Enemies()) {
        const float distance = glm::distance(enemy.Position, world.Player().Position);
        if (BotArms::Disturbs(enemy, distance, CALM_DISTANCE)) {
            threat.Calm = false;
        }
        if (distance < nearest) {
            nearest = distance;
            threat.Range = enemy.Range;
            threat.Melee = enemy.Melee;
        }
    }
    return threat;
}

// Remembers the position as well, so a later release happens where the pointer was last put. The
// held and steering flags are the caller's to update.
void Bot::Emit(std::vector<ScriptedInput::Event>& events, int64_t frame, ScriptedInput::Action kind, glm::vec2 at) {
    ScriptedInput::Event event;
    event.Frame = frame;
    event.Kind = kind;
    event.Position = at;
    events.push_back(event);
    _pointer = at;
}

void Bot::LogWakes(const BotWorld& world) {
    // The list of woken enemies holds for one map generation. Within it an enemy is logged once,
    // even if it calms down and wakes again.
    if (world.MapGeneration() != _wakesMap) {
        _wakesMap = world.MapGeneration();
        _awake.clear();
    }
    for (const BotUnit& enemy : world.Enemies()) {
        if (!enemy.Alerted || std::find(_awake.begin(), _awake.end(), enemy.Id) != _awake.end()) {
            continue;
        }
        _awake.push_back(enemy.Id);
        const BotUnit& me = world.Player();
        Log::Debug(
            "Bot sees enemy {} wake at {:.1f},{:.1f} ({:.1f} away, reach {:.1f}{}), player at {:.1f},{:.1f} "
            "goal {}",
            enemy.Id, enemy.Position.x, enemy.Position.y, glm::distance(enemy.Position, me.Position), enemy.Range,
            enemy.Boss ? ", boss" : "", me.Position.x, me.Position.y, static_cast<int>(_pilot.CurrentGoal()));
    }
}

void Bot::Think(const BotWorld& world, int64_t frame, std::vector<ScriptedInput::Event>& events) {
    // Cleared on every call, so PressedNow reports a press only on the frame it goes down.
    _pressedNow = nullptr;
    LogWakes(world);
    // Nothing else happens while a tap is down. With TAP_FRAMES at 2, a press on frame 100 is
    // released on 102, and the next action comes on 103 at the earliest.
    if (_tapReleaseAt >= 0) {
        if (frame >= _tapReleaseAt) {
            Emit(events, frame, ScriptedInput::Action::Up, _pointer);
            _held = false;
            _tapReleaseAt = -1;
        }
        return;
    }
    const bool fighting = world.Playing();
    // A press put off to release the drag goes first, without asking the screens again.
    std::optional<BotScreens::Press> press = _pending;
    _pending.reset();
    if (!press) {
        press = _screens.Next(frame, fighting, SeeThreat(world));
    }
    if (press) {
        if (_held) {
            // Let go of the steering first; the tap comes next frame.
            Emit(events, frame, ScriptedInput::Action::Up, _pointer);
            _held = false;
            _steering = false;
            _pending = press;
            return;
        }
        Log::Debug("Bot presses {}", press->What);
        _pressedNow = press->What;
        Emit(events, frame, ScriptedInput::Action::Down, press->Position);
        _held = true;
        _tapReleaseAt = frame + TAP_FRAMES;
        return;
    }
    if (!fighting) {
        // The fight is over or paused: let go of the drag, so that the next one starts from a
        // fresh origin.
        if (_held) {
            Emit(events, frame, ScriptedInput::Action::Up, _pointer);
            _held = false;
        }
        _steering = false;
        _pilot.Steer(world, frame); // keeps its level bookkeeping
        return;
    }
    const glm::vec2 ground = _pilot.Steer(world, frame);
    if (_pilot.CurrentGoal() != _loggedGoal) {
        _loggedGoal = _pilot.CurrentGoal();
        Log::Debug("Bot goal {} at {:.1f},{:.1f} hp {:.0f}", static_cast<int>(_loggedGoal), world.Player().Position.x,
                   world.Player().Position.y, world.Player().Hp);
    }
    // A periodic trace. Frames spent on a tap or outside play never get here, so some are skipped.
    if (frame % 120 == 0) {
        const BotUnit& me = world.Player();
        const glm::vec2 enemy = _pilot.GoalAt();
        Log::Debug(
            "Bot at {:.1f},{:.1f} hp {:.0f} reach {:.1f}, goal {}, heading {:.2f},{:.2f}, {} enemies (goal at "
            "{:.1f},{:.1f})",
            me.Position.x, me.Position.y, me.Hp, me.Range, static_cast<int>(_pilot.CurrentGoal()), ground.x, ground.y,
            world.Enemies().size(), enemy.x, enemy.y);
    }
    const glm::vec2 direction = OnScreen(ground);
    // A drag starts with a press at its origin and no movement. The offset that steers follows
    // from the next frame on. Without a free point nothing is pressed and the next frame tries
    // again.
    if (!_steering) {
        const std::optional<glm::vec2> origin = BotScreens::FreePoint();
        if (!origin) {
            return;
        }
        _origin = *origin;
        Emit(events, frame, ScriptedInput::Action::Down, _origin);
        _held = true;
        _steering = true;
        return;
    }
    // From origin (200, 300) the direction (0.6, 0.8) gives (236, 348). A zero direction brings
    // the pointer back to the origin with the press still held. Whole pixels keep tiny turns from
    // producing an event each frame.
    const glm::vec2 target = glm::round(_origin + direction * DRAG_PIXELS);
    if (target != _pointer) {
        Emit(events, frame, ScriptedInput::Action::Move, target);
    }
}

} // namespace maskfire
