/*
 * Demangles a type's name and cuts its leading namespaces, falling back to the raw name.
 */
#include "platform/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace maskfire {

std::string TypeNameOf(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Strip namespaces of the outermost name only: "maskfire::Pool" -> "Pool".
    const size_t templateStart = name.find('<');
    // Searching back from '<' spares the arguments: "maskfire::Pool<maskfire::Enemy>" becomes
    // "Pool<maskfire::Enemy>". Without '<' the whole name is searched.
    const size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos) {
        name.erase(0, lastScope + 2);
    }
    return name;
}

} // namespace maskfire
