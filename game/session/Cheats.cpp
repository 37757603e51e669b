/*
 * Polls the keyboard and turns it into changes of the engine clock's time scale and of the
 * interface root's active state. The pause key is handled first, so a speed key in the same frame
 * acts on the scale it has just set.
 */
#include "game/session/Cheats.h"

#include "framework/ui/GameUI.h"
#include "platform/core/Engine.h"

namespace maskfire {
namespace {

// Above 1 returns to normal speed, else runs at `fast`.
void ToggleSpeed(float fast) {
    Clock& clock = Engine::Current().GetClock();
    // At speed 3, F12 gives 1 and not 10.
    clock.SetTimeScale(clock.TimeScale() > 1.0f ? 1.0f : fast);
}

} // namespace

void Cheats::Update() {
    Pause();
    if (IsKeyDown(KeyCode::F11)) {
        ToggleSpeed(3.0f);
    }
    if (IsKeyDown(KeyCode::F12)) {
        ToggleSpeed(10.0f);
    }
    Transform* interface = GameUI::Root();
    if (interface && IsKeyDown(KeyCode::F1)) {
        interface->Owner().SetActive(false);
    }
    if (interface && IsKeyDown(KeyCode::F2)) {
        interface->Owner().SetActive(true);
    }
}

void Cheats::Pause() {
    if (IsKeyDown(KeyCode::P)) {
        PauseGame();
    }
}

void Cheats::PauseGame() {
    Clock& clock = Engine::Current().GetClock();
    // A speed of 3 counts as running: one press gives 0, the next 1.
    clock.SetTimeScale(clock.TimeScale() >= 1.0f ? 0.0f : 1.0f);
}

bool Cheats::IsKeyDown(KeyCode key) {
    return Engine::Current().GetInput().KeyDown(key);
}

} // namespace maskfire
