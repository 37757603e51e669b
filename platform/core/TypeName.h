#pragma once

#include <string>
#include <typeinfo>

namespace maskfire {

// The readable name of a type without its namespaces ("GameModel", "Pool"), as logs and
// resource paths use it. Template arguments are kept as the compiler spells them.
std::string TypeNameOf(const std::type_info& type);

template <typename T>
const std::string& TypeName() {
    static const std::string name = TypeNameOf(typeid(T));
    return name;
}

} // namespace maskfire
