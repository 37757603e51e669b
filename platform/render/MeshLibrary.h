#pragma once

#include "platform/render/Mesh.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// Meshes by name for the things the settings name (the held weapons), built in code the first
// time the library is used, coloured by vertex so one lit white material draws them.
// Weapons: "weapon_gun", "weapon_magnum", "weapon_uzi", "weapon_rifle", "weapon_shotgun",
// "weapon_bat", "weapon_crowbar", "weapon_baton", "weapon_katana", "weapon_machete",
// "weapon_cleaver", "weapon_grenade". A weapon's origin is where the right hand grips it, its
// barrel or blade points along +Z and its top is +Y, in metres.
class MeshLibrary {
public:
    static MeshLibrary& Instance();
    MeshLibrary();

    // None for a name the library does not have.
    std::shared_ptr<const Mesh> Find(std::string_view name) const;
    bool Has(std::string_view name) const { return _meshes.find(name) != _meshes.end(); }
    // Adds or replaces a mesh; renderers holding the old one keep drawing it.
    void Register(std::string name, std::shared_ptr<const Mesh> mesh);
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> _meshes;
};

// The built-in weapon meshes, by name.
void BuildWeaponMeshes(MeshLibrary& library);

} // namespace maskfire
