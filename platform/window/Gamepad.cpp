/*
 * Keeps one SDL controller open and turns its events into stick and button input. Open starts the
 * subsystem and scans for a device; after that Handle does the work as events arrive, scanning
 * again when a device comes or goes. An axis event carries one axis, so the last raw values are
 * stored and the stick is rebuilt from both.
 */
#include "platform/window/Gamepad.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace maskfire {

Gamepad::~Gamepad() {
    Close();
}

void Gamepad::Open() {
    if (!_subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning("No game controllers ({})", SDL_GetError());
            return;
        }
        // Set only after success, so a failed start can be tried again and Close quits no more
        // than was started.
        _subsystem = true;
    }
    OpenFirst();
}

void Gamepad::OpenFirst() {
    if (_controller) {
        return;
    }
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (!SDL_IsGameController(index)) {
            continue;
        }
        _controller = SDL_GameControllerOpen(index);
        if (_controller) {
            _instanceId = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller));
            // Values left by an earlier controller would otherwise mix with this one's first axis
            // event.
            _axisX = 0;
            _axisY = 0;
            Log::Info("Game controller: {}", SDL_GameControllerName(_controller));
            return;
        }
    }
}

// The controller goes before its subsystem; the cleared members make a second call do nothing.
void Gamepad::Close() {
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
        _instanceId = -1;
    }
    if (_subsystem) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        _subsystem = false;
    }
}

glm::vec2 Gamepad::StickFromAxes(int16_t x, int16_t y) {
    // -32768 / 32767 falls slightly below -1, hence the clamp.
    const auto unit = [](int16_t axis) { return std::clamp(static_cast<float>(axis) / 32767.0f, -1.0f, 1.0f); };
    glm::vec2 stick(unit(x), -unit(y));
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    // Also keeps a stick at rest, with length 0, out of the division below.
    if (length <= DEAD_ZONE) {
        return glm::vec2(0.0f);
    }
    // Output grows from 0 at the dead zone's edge instead of jumping to 0.2: a length of 0.5 gives
    // 0.3 / 0.8 = 0.375. A full diagonal, about 1.41 long, is cut to 1.
    const float scaled = std::min(1.0f, (length - DEAD_ZONE) / (1.0f - DEAD_ZONE));
    return stick * (scaled / length);
}

GamepadButton Gamepad::ButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
        default: return GamepadButton::None;
    }
}

bool Gamepad::Handle(const SDL_Event& event, Input& input) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: OpenFirst(); return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A removal event carries the instance id, but an added event carries a device index,
            // so that case simply scans again.
            if (_controller && event.cdevice.which == _instanceId) {
                SDL_GameControllerClose(_controller);
                _controller = nullptr;
                _instanceId = -1;
                input.SetStick(glm::vec2(0.0f)); // no drift from a stick that is gone
                OpenFirst();
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // Events of other controllers count as handled but change nothing.
            if (event.caxis.which != _instanceId) {
                return true;
            }
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                _axisX = event.caxis.value;
            } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                _axisY = event.caxis.value;
            } else {
                return true;
            }
            input.SetStick(StickFromAxes(_axisX, _axisY));
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (event.cbutton.which == _instanceId) {
                const GamepadButton button = ButtonFromSdl(event.cbutton.button);
                if (button != GamepadButton::None) {
                    input.PressGamepadButton(button);
                }
            }
            return true;
        // Releases are swallowed: Input hears of button presses alone.
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERDEVICEREMAPPED: return true;
        default: return false;
    }
}

} // namespace maskfire
