/*
 * Keeps meshes in a map by name, which each library fills with the built-in weapons while it is
 * constructed.
 */
#include "platform/render/MeshLibrary.h"

namespace maskfire {

MeshLibrary& MeshLibrary::Instance() {
    static MeshLibrary library;
    return library;
}

// BuildWeaponMeshes has to work on the reference it is given: calling Instance() from there would
// re-enter the static's unfinished initialisation.
MeshLibrary::MeshLibrary() {
    BuildWeaponMeshes(*this);
}

std::shared_ptr<const Mesh> MeshLibrary::Find(std::string_view name) const {
    const auto found = _meshes.find(name);
    return found != _meshes.end() ? found->second : nullptr;
}

void MeshLibrary::Register(std::string name, std::shared_ptr<const Mesh> mesh) {
    if (!mesh) {
        return;
    }
    _meshes.insert_or_assign(std::move(name), std::move(mesh));
}

std::vector<std::string> MeshLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(_meshes.size());
    for (const auto& [name, mesh] : _meshes) {
        names.push_back(name);
    }
    return names;
}

} // namespace maskfire
