#pragma once

#include "platform/core/Input.h"

namespace maskfire {

// Developer keys for the game speed and the interface, checked once per frame, and the pause
// toggle the pause and result windows use.
class Cheats {
public:
    static void Update();
    // P toggles the pause.
    static void Pause();
    // Time scale 0 when it is 1 or more, else 1.
    static void PauseGame();
    static bool IsKeyDown(KeyCode key);
};

} // namespace maskfire
