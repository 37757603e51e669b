#pragma once

#include "platform/core/Input.h"
#include "platform/window/Gamepad.h"
#include "platform/window/WindowPlacement.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

struct SDL_Window;

namespace maskfire {

struct WindowSettings {
    std::string Title = "maskfire";
    int Width = 540;
    int Height = 960;
    bool Resizable = true;
    bool Visible = true; // false for offscreen frames
    // Where the player left it last time; centred when none or when it lies off every display.
    std::optional<glm::ivec2> Position;
    bool Fullscreen = false;

    void Apply(const WindowPlacement& placement);
};

// The game's SDL window: portrait by default, with an OpenGL-capable surface. Feeds the
// pointer (mouse as the finger), keys and a game controller into Input, converting to a
// bottom-left origin. F or Alt+Enter toggles full screen; it knows whether it has the focus
// and where it stands while windowed.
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

    // False while another window has the keyboard or this one is minimized.
    bool Focused() const { return _focused; }
    bool IsFullscreen() const;
    void SetFullscreen(bool fullscreen);
    void ToggleFullscreen() { SetFullscreen(!IsFullscreen()); }
    // The windowed position and size (kept while full screen) and the full-screen flag.
    WindowPlacement Placement() const;
    const Gamepad& GetGamepad() const { return _gamepad; }
    SDL_Window* Handle() const { return _window; }

    // True when a display server is reachable or an offscreen video driver is chosen.
    static bool DisplayAvailable();
    static bool OffscreenDriver();

    // True when a key press is the full-screen toggle: F alone, or Enter with Alt.
    static bool IsFullscreenToggle(int32_t key, uint16_t modifiers);

private:
    void RememberWindowedPlacement();

    SDL_Window* _window = nullptr;
    Gamepad _gamepad;
    WindowPlacement _windowed;
    bool _pointerHeld = false;
    bool _focused = true;
};

} // namespace maskfire
