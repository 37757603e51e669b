/*
 * Opens an OpenGL context on an SDL window, rejects it below version 3.3 and deletes it on
 * destruction. Create is the only way in, so an existing object has passed that check. The window
 * is held as a raw pointer and must outlive calls to MakeCurrent and Swap.
 */
#include "platform/render/GlContext.h"

#include "platform/render/ThirdPartyLeaks.h"
#include "platform/window/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace maskfire {

std::unique_ptr<GlContext> GlContext::Create(Window& window, std::string& error) {
    SDL_Window* handle = window.Handle();
    if (!handle) {
        error = "no window to draw into";
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(handle);
    if (!context) {
        error = std::string("OpenGL context could not be created: ") + SDL_GetError();
        return nullptr;
    }
    // Epoxy reports 10 * major + minor, so 3.3 is 33. It asks the current context, which
    // SDL_GL_CreateContext has just set.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    KeepDriverLeaksAccountable();
    return std::unique_ptr<GlContext>(new GlContext(handle, context));
}

GlContext::~GlContext() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
}

void GlContext::MakeCurrent() const {
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

void GlContext::Swap() const {
    SDL_GL_SwapWindow(_window);
}

void GlContext::SetSwapInterval(int interval) const {
    // SDL applies the interval to the current context, so call MakeCurrent first if several exist.
    SDL_GL_SetSwapInterval(interval);
}

} // namespace maskfire
