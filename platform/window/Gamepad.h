#pragma once

#include "platform/core/Input.h"

#include <glm/vec2.hpp>

#include <cstdint>

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace maskfire {

// The first connected game controller: its left stick and the buttons the game reads, fed into
// Input. A controller plugged in later is taken up; one pulled out lets the stick go to rest.
class Gamepad {
public:
    static constexpr float DEAD_ZONE = 0.2f; // of the stick's full travel

    Gamepad() = default;
    ~Gamepad();
    Gamepad(const Gamepad&) = delete;
    Gamepad& operator=(const Gamepad&) = delete;

    // Starts the controller subsystem and opens a controller already connected.
    void Open();
    void Close();
    bool Connected() const { return _controller != nullptr; }

    // Handles a controller event; false for events of other kinds.
    bool Handle(const SDL_Event& event, Input& input);

    // Raw axes (-32768..32767, y down) to a stick with y up, a round dead zone and the rest of
    // the travel rescaled to 0..1.
    static glm::vec2 StickFromAxes(int16_t x, int16_t y);
    static GamepadButton ButtonFromSdl(uint8_t button);

private:
    void OpenFirst();

    SDL_GameController* _controller = nullptr;
    int32_t _instanceId = -1;
    int16_t _axisX = 0;
    int16_t _axisY = 0;
    bool _subsystem = false;
};

} // namespace maskfire
