#pragma once

#include "game/model/items/ItemType.h"
#include "platform/serialization/JsonSerializer.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {

// How a weapon sits in the hands; applied by the weapon view.
struct WeaponConfig {
    ItemType Type = ItemType::Gun;
    std::string Mesh; // mesh name
    glm::vec3 Scale{1.0f};
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f};
    glm::vec3 RightHandPosition{0.0f};
    glm::vec3 RightHandRotation{0.0f};
    glm::vec3 LeftHandPosition{0.0f};
    glm::vec3 LeftHandRotation{0.0f};
    glm::vec3 ProjectilePosition{0.0f};
};

// How a projectile of a weapon type flies.
struct ProjectileConfig {
    ItemType Type = ItemType::Gun;
    glm::vec3 Scale{1.0f};
    glm::vec3 Rotation{0.0f};
    float Duration = 0.0f; // lifetime in seconds
    float Speed = 0.0f;
    float PushDelay = 0.0f; // seconds after stopping before it returns to its pool
};

// The battle configuration, read from a JSON data file. Item types are written by name.
class BattleSettings {
public:
    float HitOffset = 0.0f;
    std::vector<WeaponConfig> Weapons;
    std::vector<ProjectileConfig> Projectiles;

    const WeaponConfig* FindWeapon(ItemType type) const;
    const ProjectileConfig* FindProjectile(ItemType type) const;

    Json ToJson() const;
    // Problems are listed as "member.path: what"; the members that could be read are kept.
    static std::shared_ptr<BattleSettings> FromJson(const Json& json, std::vector<std::string>& problems);
    // None when the file cannot be read or is no JSON; otherwise the settings and any problems.
    static std::shared_ptr<BattleSettings> LoadFile(const std::filesystem::path& file,
                                                    std::vector<std::string>& problems);
};

} // namespace maskfire
