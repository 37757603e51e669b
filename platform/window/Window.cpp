#include "platform/window/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace maskfire {

Window::~Window() {
    Close();
}

void Window::Close() {
    if (_window) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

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
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.Resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= settings.Visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    _window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.Width,
                               settings.Height, flags);
    if (!_window) {
        error = std::string("window could not open: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    return true;
}

bool Window::PollEvents(Input& input) {
    const int height = Size().y;
    const auto toScreen = [height](int x, int y) {
        return glm::vec2(static_cast<float>(x), static_cast<float>(height - 1 - y));
    };
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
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
                if (event.key.repeat == 0) {
                    input.PressKey(static_cast<KeyCode>(event.key.keysym.sym));
                }
                break;
            case SDL_KEYUP: input.ReleaseKey(static_cast<KeyCode>(event.key.keysym.sym)); break;
            default: break;
        }
    }
    return open;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size{0, 0};
    if (_window) {
        SDL_GetWindowSize(_window, &size.x, &size.y);
    }
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size{0, 0};
    if (_window) {
        SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    }
    return size;
}

} // namespace maskfire
