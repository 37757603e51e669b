/*
 * Builds a humanoid as a tree of scene objects from two constant tables, one for bones and one for
 * sockets. Build creates the root with its script, then the bones from the hips outwards, each
 * with a child that carries the shape, and last the sockets, which need their bones to exist. The
 * script keeps pointers to these transforms for lookup by bone or socket name, and RemapReferences
 * redirects them when the objects are cloned.
 */
#include "platform/character/Humanoid.h"

#include "platform/character/PrimitiveShape.h"
#include "platform/scene/Scene.h"

namespace maskfire {
namespace {

struct BoneSpec {
    HumanBodyBone Bone;
    // Build uses this index on _bones, which is filled by enum value. It works because row numbers
    // and enum values are the same: the 4 in the LeftLowerArm row means LeftUpperArm.
    int Parent; // index into the table, -1 = the root
    glm::vec3 Offset;
    ShapeKind Shape;
    glm::vec3 Size;
    // Moves the shape away from the joint, so a limb hangs below the point it turns about.
    glm::vec3 VisualOffset;
    int Colour; // 0 skin, 1 shirt, 2 trousers, 3 shoes
};

// Proportions of a 1.8-tall figure; Build scales them to the style's height.
constexpr float BASE_HEIGHT = 1.8f;
// Rows must stay in enum order with parents before children, or Build would read a parent that is
// still null. Offsets are relative to the parent bone: hips 0.95, then -0.05, -0.42 and -0.42 down
// a leg put the foot joint 0.06 above the root's origin.
const BoneSpec BONES[HUMAN_BONE_COUNT] = {
    {HumanBodyBone::Hips, -1, {0, 0.95f, 0}, ShapeKind::Box, {0.34f, 0.18f, 0.2f}, {0, 0, 0}, 2},
    {HumanBodyBone::Spine, 0, {0, 0.1f, 0}, ShapeKind::Box, {0.32f, 0.2f, 0.19f}, {0, 0.1f, 0}, 1},
    {HumanBodyBone::Chest, 1, {0, 0.2f, 0}, ShapeKind::Box, {0.38f, 0.28f, 0.21f}, {0, 0.12f, 0}, 1},
    {HumanBodyBone::Head, 2, {0, 0.3f, 0}, ShapeKind::Sphere, {0.26f, 0.26f, 0.26f}, {0, 0.13f, 0}, 0},
    {HumanBodyBone::LeftUpperArm, 2, {-0.24f, 0.24f, 0}, ShapeKind::Capsule, {0.1f, 0.3f, 0.1f}, {0, -0.14f, 0}, 1},
    {HumanBodyBone::LeftLowerArm, 4, {0, -0.28f, 0}, ShapeKind::Capsule, {0.09f, 0.28f, 0.09f}, {0, -0.13f, 0}, 0},
    {HumanBodyBone::LeftHand, 5, {0, -0.26f, 0}, ShapeKind::Box, {0.08f, 0.12f, 0.05f}, {0, -0.05f, 0}, 0},
    {HumanBodyBone::RightUpperArm, 2, {0.24f, 0.24f, 0}, ShapeKind::Capsule, {0.1f, 0.3f, 0.1f}, {0, -0.14f, 0}, 1},
    {HumanBodyBone::RightLowerArm, 7, {0, -0.28f, 0}, ShapeKind::Capsule, {0.09f, 0.28f, 0.09f}, {0, -0.13f, 0}, 0},
    {HumanBodyBone::RightHand, 8, {0, -0.26f, 0}, ShapeKind::Box, {0.08f, 0.12f, 0.05f}, {0, -0.05f, 0}, 0},
    {HumanBodyBone::LeftUpperLeg, 0, {-0.1f, -0.05f, 0}, ShapeKind::Capsule, {0.15f, 0.44f, 0.15f}, {0, -0.21f, 0}, 2},
    {HumanBodyBone::LeftLowerLeg, 10, {0, -0.42f, 0}, ShapeKind::Capsule, {0.12f, 0.44f, 0.12f}, {0, -0.21f, 0}, 2},
    {HumanBodyBone::LeftFoot, 11, {0, -0.42f, 0}, ShapeKind::Box, {0.1f, 0.07f, 0.22f}, {0, -0.02f, 0.05f}, 3},
    {HumanBodyBone::RightUpperLeg, 0, {0.1f, -0.05f, 0}, ShapeKind::Capsule, {0.15f, 0.44f, 0.15f}, {0, -0.21f, 0}, 2},
    {HumanBodyBone::RightLowerLeg, 13, {0, -0.42f, 0}, ShapeKind::Capsule, {0.12f, 0.44f, 0.12f}, {0, -0.21f, 0}, 2},
    {HumanBodyBone::RightFoot, 14, {0, -0.42f, 0}, ShapeKind::Box, {0.1f, 0.07f, 0.22f}, {0, -0.02f, 0.05f}, 3},
};

struct SocketSpec {
    std::string_view Name;
    HumanBodyBone Bone;
    glm::vec3 Offset;
};
// The root faces +Z, so the negative z of the spine socket puts it behind the back and the
// positive z of the head socket puts it at the face. The spine socket hangs from the Chest bone
// and follows its turns.
const SocketSpec SOCKETS[] = {
    {Humanoid::RIGHT_HAND_SOCKET, HumanBodyBone::RightHand, {0, -0.08f, 0.03f}},
    {Humanoid::SPINE_SOCKET, HumanBodyBone::Chest, {0, 0.12f, -0.14f}},
    {Humanoid::HEAD_SOCKET, HumanBodyBone::Head, {0, 0.13f, 0.13f}},
};

} // namespace

Humanoid& Humanoid::Build(Scene& scene, Transform* parent, const HumanoidStyle& style) {
    GameObject& root = scene.CreateObject(style.Name, parent);
    Humanoid& humanoid = root.AddScript<Humanoid>();
    // A height of 0.9 gives scale 0.5 and puts the hips at 0.475. A zero or negative height falls
    // back to scale 1, so _height is then 1.8 and not the style's value.
    const float scale = style.Height > 0.0f ? style.Height / BASE_HEIGHT : 1.0f;
    humanoid._height = BASE_HEIGHT * scale;
    // The order must match the Colour numbers in BONES.
    const glm::vec4 colours[4] = {style.Skin, style.Shirt, style.Trousers, style.Shoes};
    for (const BoneSpec& entry : BONES) {
        Transform* boneParent = entry.Parent < 0 ? &root.GetTransform() : humanoid._bones[entry.Parent];
        GameObject& bone = scene.CreateObject(std::string(HumanBoneName(entry.Bone)), boneParent);
        // Sizes are scaled through offsets and shape dimensions, not through the transforms'
        // scale, so things attached to a bone or socket do not inherit a scale from here.
        bone.GetTransform().SetLocalPosition(entry.Offset * scale);
        humanoid._bones[static_cast<size_t>(entry.Bone)] = &bone.GetTransform();
        GameObject& visual =
            scene.CreateObject(std::string(HumanBoneName(entry.Bone)) + "Visual", &bone.GetTransform());
        visual.GetTransform().SetLocalPosition(entry.VisualOffset * scale);
        visual.AddScript<PrimitiveShape>(entry.Shape, entry.Size * scale, colours[entry.Colour]);
    }
    for (const SocketSpec& entry : SOCKETS) {
        GameObject& socket = scene.CreateObject(std::string(entry.Name), humanoid.Bone(entry.Bone));
        socket.GetTransform().SetLocalPosition(entry.Offset * scale);
        humanoid._sockets.emplace_back(std::string(entry.Name), &socket.GetTransform());
    }
    return humanoid;
}

// Compares the stored names one by one and needs an exact match; an unknown name gives null, which
// callers must handle.
Transform* Humanoid::Socket(std::string_view name) const {
    for (const auto& [socketName, transform] : _sockets) {
        if (socketName == name) {
            return transform;
        }
    }
    return nullptr;
}

void Humanoid::RemapReferences(const ReferenceRemap& remap) {
    // The defaulted copy constructor copies the raw pointers, so a clone refers to the source's
    // bones and sockets until this runs. Both loops go by reference so that the remapper can
    // replace the stored pointers.
    for (Transform*& bone : _bones) {
        remap(bone);
    }
    for (auto& socket : _sockets) {
        remap(socket.second);
    }
}

} // namespace maskfire
