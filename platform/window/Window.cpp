/*
 * Opens and closes the SDL window, remembers where it stood, and feeds its events to Input. Open
 * starts video, sets the OpenGL attributes, picks a place and creates the window, then starts the
 * gamepad. PollEvents drains the event queue and hands the kinds it does not know to the gamepad.
 * The bounds in _windowed follow moves and resizes except while the window is full screen or
 * minimized, so Placement can report the full-screen state together with the size to return to.
 */
#include "platform/window/Window.h"

#include "platform/core/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>

namespace maskfire {
namespace {

// A remembered position is used only while most of its title bar lies on a display: after a
// monitor is unplugged the window must not open where nobody can see it.
bool OnSomeDisplay(glm::ivec2 position, glm::ivec2 size) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int display = 0; display < displays; ++display) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
            continue;
        }
        const int left = std::max(position.x, bounds.x);
        const int right = std::min(position.x + size.x, bounds.x + bounds.w);
        // The top edge must lie on the display and more than 40 above its lower end, so that there
        // is something left to grab.
        const bool titleVisible = position.y >= bounds.y && position.y < bounds.y + bounds.h - 40;
        // Half the width is enough. On a display spanning 0 to 1920, a window 1280 wide at x =
        // 1200 shows 720 and passes; at x = 1400 it shows 520, less than 640, and fails. For a
        // window wider than the display, half the display counts.
        if (titleVisible && right - left >= std::min(size.x, bounds.w) / 2) {
            return true;
        }
    }
    return false;
}

} // namespace

Window::~Window() {
    Close();
}

// Leaves title, visibility and resizing as they are. The position is taken over unchecked; Open
// tests it against the displays and centres the window if it fails.
void WindowSettings::Apply(const WindowPlacement& placement) {
    Width = placement.Width;
    Height = placement.Height;
    Position = glm::ivec2(placement.X, placement.Y);
    Fullscreen = placement.Fullscreen;
}

// Video is quit only along with a window, which pairs it with the start in Open; a failed Open has
// already quit it itself. A second call does nothing.
void Window::Close() {
    _gamepad.Close();
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

// The offscreen driver needs no display server. Otherwise an X11 or Wayland variable must be set,
// and an empty one counts as unset.
bool Window::DisplayAvailable() {
    if (OffscreenDriver()) {
        return true;
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

bool Window::OffscreenDriver() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("video could not start: ") + SDL_GetError();
        return false;
    }
    // SDL reads these attributes when it creates the window, so they have to be set before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.Resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.Visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    // A hidden window is never made full screen, whatever the settings ask.
    flags |= settings.Fullscreen && settings.Visible ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    if (settings.Position && OnSomeDisplay(*settings.Position, {settings.Width, settings.Height})) {
        x = settings.Position->x;
        y = settings.Position->y;
    }
    _window = SDL_CreateWindow(settings.Title.c_str(), x, y, settings.Width, settings.Height, flags);
    if (!_window) {
        error = std::string("window could not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    _focused = true;
    // Filled from the request first, because a window that opens full screen makes the next call
    // return early. For a normal window that call replaces the values, including the centring
    // marker, with the real ones.
    _windowed = {x, y, settings.Width, settings.Height, false};
    RememberWindowedPlacement();
    _gamepad.Open();
    return true;
}

bool Window::IsFullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullscreen(bool fullscreen) {
    if (!_window || fullscreen == IsFullscreen()) {
        return;
    }
    if (fullscreen) {
        // Has to happen before the switch; afterwards the window counts as full screen and its
        // bounds are no longer recorded.
        RememberWindowedPlacement();
    }
    // A failure is only logged. IsFullscreen reads the window's flags, not a stored wish, so the
    // next request starts from the real state.
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Full screen could not be {} ({})", fullscreen ? "entered" : "left", SDL_GetError());
    }
}

void Window::RememberWindowedPlacement() {
    // The bounds in these states are not the ones to restore, so the last windowed ones are kept.
    if (!_window || IsFullscreen() || (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0) {
        return;
    }
    SDL_GetWindowPosition(_window, &_windowed.X, &_windowed.Y);
    SDL_GetWindowSize(_window, &_windowed.Width, &_windowed.Height);
}

WindowPlacement Window::Placement() const {
    WindowPlacement placement = _windowed;
    placement.Fullscreen = IsFullscreen();
    return placement;
}

bool Window::IsFullscreenToggle(int32_t key, uint16_t modifiers) {
    const bool alt = (modifiers & KMOD_ALT) != 0;
    // Lock keys are not in these masks, so F still works with Caps Lock on, while Shift+F does
    // not.
    const bool other = (modifiers & (KMOD_CTRL | KMOD_GUI | KMOD_SHIFT)) != 0;
    if (key == SDLK_f) {
        return !alt && !other;
    }
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && alt && !other;
}

bool Window::PollEvents(Input& input) {
    // Mouse events use window units, as Size does, so the flip stays right where the drawable has
    // more pixels. With a height of 720, y = 0 becomes 719 and y = 719 becomes 0.
    const int height = Size().y;
    const auto toScreen = [height](int x, int y) {
        return glm::vec2(static_cast<float>(x), static_cast<float>(height - 1 - y));
    };
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // The loop goes on after a quit, so the rest of the queue still reaches Input.
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    _pointerHeld = true;
                    input.PressPointer(toScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    _pointerHeld = false;
                    input.ReleasePointer(toScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION: input.MovePointer(toScreen(event.motion.x, event.motion.y)); break;
            case SDL_KEYDOWN:
                // Without this check a held key would repeat its press and flip full screen back
                // and forth. The toggle key is passed on to Input as well.
                if (event.key.repeat == 0) {
                    if (IsFullscreenToggle(event.key.keysym.sym, event.key.keysym.mod)) {
                        ToggleFullscreen();
                    }
                    input.PressKey(static_cast<KeyCode>(event.key.keysym.sym));
                }
                break;
            case SDL_KEYUP: input.ReleaseKey(static_cast<KeyCode>(event.key.keysym.sym)); break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED: _focused = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        _focused = false;
                        if (input.PointerHeld()) {
                            // The release will happen elsewhere: end the drag here.
                            _pointerHeld = false;
                            input.ReleasePointer(input.PointerPosition());
                        }
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                    case SDL_WINDOWEVENT_SIZE_CHANGED: RememberWindowedPlacement(); break;
                    default: break;
                }
                break;
            default: _gamepad.Handle(event, input); break;
        }
    }
    return open;
}

// In window units; (0, 0) without a window.
glm::ivec2 Window::Size() const {
    glm::ivec2 size{0, 0};
    if (_window) {
        SDL_GetWindowSize(_window, &size.x, &size.y);
    }
    return size;
}

// In pixels, for rendering: at a display scale of 2, a window of 1280 x 720 can have a drawable of
// 2560 x 1440.
glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    if (_window) {
        SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    }
    return size;
}

} // namespace maskfire
