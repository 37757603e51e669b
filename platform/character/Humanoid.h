#pragma once

#include "platform/character/HumanBodyBone.h"
#include "platform/scene/Script.h"

#include <glm/vec4.hpp>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace maskfire {

class Scene;
class Transform;

// Colours and size of a procedural humanoid.
struct HumanoidStyle {
    std::string Name = "Humanoid";
    float Height = 1.8f; // to the top of the head
    glm::vec4 Skin{0.93f, 0.76f, 0.62f, 1.0f};
    glm::vec4 Shirt{0.25f, 0.45f, 0.8f, 1.0f};
    glm::vec4 Trousers{0.2f, 0.2f, 0.25f, 1.0f};
    glm::vec4 Shoes{0.1f, 0.1f, 0.1f, 1.0f};
};

// A character made of primitives: named bone objects under a root, a PrimitiveShape per limb
// on a child of its bone (so visuals can be scaled without touching the bones) and sockets to
// attach held and worn things to. The root faces +Z with its feet at the origin.
class Humanoid final : public Script {
public:
    static constexpr std::string_view RIGHT_HAND_SOCKET = "RightHandSocket";
    static constexpr std::string_view SPINE_SOCKET = "SpineSocket";
    static constexpr std::string_view HEAD_SOCKET = "HeadSocket";

    // Builds the humanoid's objects under `parent` and returns its script (on the root).
    static Humanoid& Build(Scene& scene, Transform* parent, const HumanoidStyle& style = {});

    Humanoid() = default;
    Humanoid(const Humanoid& other) = default;

    Transform* Bone(HumanBodyBone bone) const { return _bones[static_cast<size_t>(bone)]; }
    Transform* Socket(std::string_view name) const;
    float Height() const { return _height; }

    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

private:
    std::array<Transform*, HUMAN_BONE_COUNT> _bones{};
    std::vector<std::pair<std::string, Transform*>> _sockets;
    float _height = 1.8f;
};

} // namespace maskfire
