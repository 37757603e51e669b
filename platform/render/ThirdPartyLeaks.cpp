#include "platform/render/ThirdPartyLeaks.h"

#include <dlfcn.h>

#include <initializer_list>

// Read by the leak sanitizer at exit when the program is built with it; harmless otherwise.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa\n"
           "leak:libGLX_mesa\n"
           "leak:libSDL2\n";
}

namespace maskfire {

void KeepDriverLeaksAccountable() {
    for (const char* driver :
         {"swrast_dri.so", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libEGL_mesa.so.0", "libGLX_mesa.so.0"}) {
        // Only libraries already loaded; RTLD_NODELETE keeps them mapped through exit.
        if (void* handle = dlopen(driver, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE)) {
            dlclose(handle);
        }
    }
}

} // namespace maskfire
