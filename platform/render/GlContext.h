#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace maskfire {

class Window;

// The OpenGL 3.3 core context of a window, with functions loaded through libepoxy. Created
// only for windowed and offscreen runs; headless runs never make one.
class GlContext {
public:
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // None with `error` filled when the window has no GL 3.3 core context to offer.
    static std::unique_ptr<GlContext> Create(Window& window, std::string& error);

    void MakeCurrent() const;
    void Swap() const;
    // 0 = no vertical sync (the frame pacer keeps the rate), 1 = wait for the display.
    void SetSwapInterval(int interval) const;
    SDL_Window* WindowHandle() const { return _window; }

private:
    GlContext(SDL_Window* window, void* context) : _window(window), _context(context) {}
    SDL_Window* _window;
    void* _context;
};

} // namespace maskfire
