#pragma once

#include "app/bot/BotPilot.h"
#include "app/bot/BotScreens.h"
#include "platform/core/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace maskfire {

class BotWorld;

// The bot's hand on the screen: it reads the last frame (the world and the screens) and gives
// this frame's pointer events, the same a finger gives. A press on a button is a tap (down,
// then up two frames later); steering is a drag held from a free spot of the screen and moved
// toward where the player should go. It calls nothing in the game.
class Bot {
public:
    // Pixels of drag for full speed (the steering saturates well below it).
    static constexpr float DRAG_PIXELS = 60.0f;
    static constexpr int64_t TAP_FRAMES = 2;
    // No enemy this close: time to reload.
    static constexpr float CALM_DISTANCE = 14.0f;

    explicit Bot(bool standStill = false);

    // Appends this frame's events (with their frame set) to `events`.
    void Think(const BotWorld& world, int64_t frame, std::vector<ScriptedInput::Event>& events);
    // The last press made on a screen this frame, for pictures and logs; none when none.
    const char* PressedNow() const { return _pressedNow; }

private:
    // A ground direction as seen from the game's camera, in screen pixels (unit length).
    static glm::vec2 OnScreen(glm::vec2 ground);
    // The enemy the gun aims at (the nearest), and whether anyone is near.
    static BotScreens::Threat SeeThreat(const BotWorld& world);
    void Emit(std::vector<ScriptedInput::Event>& events, int64_t frame, ScriptedInput::Action kind, glm::vec2 at);
    // Logs the enemies that woke since the last frame (who wakes whom, and where, decides a fight).
    void LogWakes(const BotWorld& world);

    BotPilot _pilot;
    BotPilot::Goal _loggedGoal = BotPilot::Goal::None;
    BotScreens _screens;
    bool _held = false;
    bool _steering = false;
    glm::vec2 _origin{0.0f};
    glm::vec2 _pointer{0.0f};
    int64_t _tapReleaseAt = -1;
    const char* _pressedNow = nullptr;
    std::optional<BotScreens::Press> _pending; // a press waiting for the drag to be let go
    std::vector<int32_t> _awake;               // the enemies seen awake on this map
    int32_t _wakesMap = -1;
};

} // namespace maskfire
