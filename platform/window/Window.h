#pragma once

#include "platform/core/Input.h"

#include <glm/vec2.hpp>

#include <string>

struct SDL_Window;

namespace maskfire {

struct WindowSettings {
    std::string Title = "maskfire";
    int Width = 540;
    int Height = 960;
    bool Resizable = true;
    bool Visible = true; // false for offscreen frames
};

// The game's SDL window: portrait by default, with an OpenGL-capable surface. Feeds the
// pointer (mouse as the finger) and keys into Input, converting to a bottom-left origin.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False with `error` filled when no window can be had (no display, no video driver).
    bool Open(const WindowSettings& settings, std::string& error);
    bool IsOpen() const { return _window != nullptr; }
    void Close();

    // Pumps the window's events into `input`; returns false once the user closed the window.
    bool PollEvents(Input& input);

    glm::ivec2 Size() const;
    glm::ivec2 DrawableSize() const;
    SDL_Window* Handle() const { return _window; }

    // True when a display server is reachable or an offscreen video driver is chosen.
    static bool DisplayAvailable();
    static bool OffscreenDriver();

private:
    SDL_Window* _window = nullptr;
    bool _pointerHeld = false;
};

} // namespace maskfire
