/*
 * Gives a humanoid's bones colliders, rigid bodies and joints from a fixed limb table, then
 * switches those bodies between kinematic and simulated. Build fills both pointer lists in table
 * order, so entry i of either list belongs to limb i and the hips come first, which MainBody
 * relies on. A copied script holds the same pointers as its source until RemapReferences is run on
 * it.
 */
#include "platform/character/Ragdoll.h"

#include "platform/character/Humanoid.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Scene.h"

#include <atomic>

namespace maskfire {
namespace {

enum class LimbShape : int32_t { Box = 0, Sphere = 1, Capsule = 2 };

// Lengths are for a humanoid 1.8 high and Build scales them: at height 0.9 the head's radius of
// 0.13 becomes 0.065.
struct LimbSpec {
    HumanBodyBone Bone;
    int Parent; // index into the table, -1 none
    LimbShape Shape;
    glm::vec3 Size; // box size; sphere radius in x; capsule radius in x, height in y
    glm::vec3 Center;
    // Fraction of totalMass: the head's 0.08 of 60 gives 4.8.
    float MassShare;
};

// A parent must stand before its children, because Build looks up its body among those already
// made. Inserting or moving a row also means renumbering the Parent indices.
const LimbSpec LIMBS[] = {
    {HumanBodyBone::Hips, -1, LimbShape::Box, {0.34f, 0.2f, 0.2f}, {0, 0, 0}, 0.2f},
    {HumanBodyBone::Chest, 0, LimbShape::Box, {0.38f, 0.42f, 0.21f}, {0, 0.08f, 0}, 0.25f},
    {HumanBodyBone::Head, 1, LimbShape::Sphere, {0.13f, 0, 0}, {0, 0.13f, 0}, 0.08f},
    {HumanBodyBone::LeftUpperArm, 1, LimbShape::Capsule, {0.05f, 0.3f, 0}, {0, -0.14f, 0}, 0.035f},
    {HumanBodyBone::LeftLowerArm, 3, LimbShape::Capsule, {0.045f, 0.46f, 0}, {0, -0.2f, 0}, 0.03f},
    {HumanBodyBone::RightUpperArm, 1, LimbShape::Capsule, {0.05f, 0.3f, 0}, {0, -0.14f, 0}, 0.035f},
    {HumanBodyBone::RightLowerArm, 5, LimbShape::Capsule, {0.045f, 0.46f, 0}, {0, -0.2f, 0}, 0.03f},
    {HumanBodyBone::LeftUpperLeg, 0, LimbShape::Capsule, {0.075f, 0.44f, 0}, {0, -0.21f, 0}, 0.1f},
    {HumanBodyBone::LeftLowerLeg, 7, LimbShape::Capsule, {0.06f, 0.5f, 0}, {0, -0.24f, 0}, 0.06f},
    {HumanBodyBone::RightUpperLeg, 0, LimbShape::Capsule, {0.075f, 0.44f, 0}, {0, -0.21f, 0}, 0.1f},
    {HumanBodyBone::RightLowerLeg, 9, LimbShape::Capsule, {0.06f, 0.5f, 0}, {0, -0.24f, 0}, 0.06f},
};

// Shared by all ragdolls so that each Build takes a group of its own: the first gets 1, the next
// 2.
std::atomic<uint32_t> g_nextGroup{1};

} // namespace

Ragdoll& Ragdoll::Build(Humanoid& humanoid, int layer, float totalMass) {
    Ragdoll& ragdoll = humanoid.Owner()->AddScript<Ragdoll>();
    const float scale = humanoid.Height() / 1.8f;
    const uint32_t group = g_nextGroup.fetch_add(1);
    for (const LimbSpec& entry : LIMBS) {
        GameObject& bone = humanoid.Bone(entry.Bone)->Owner();
        bone.SetLayer(layer);
        Collider* collider = nullptr;
        switch (entry.Shape) {
            case LimbShape::Box: collider = &bone.AddScript<BoxCollider>(entry.Size * scale); break;
            case LimbShape::Sphere: collider = &bone.AddScript<SphereCollider>(entry.Size.x * scale); break;
            case LimbShape::Capsule:
                collider = &bone.AddScript<CapsuleCollider>(entry.Size.x * scale, entry.Size.y * scale);
                break;
        }
        collider->SetCenter(entry.Center * scale);
        collider->SetIgnoreGroup(group);
        auto& body = bone.AddScript<Rigidbody>(totalMass * entry.MassShare, true);
        body.SetDrag(0.05f, 0.2f);
        // The hips have no parent and so get no joint; the chest is joined to _bodies[0], the head
        // to _bodies[1].
        if (entry.Parent >= 0) {
            bone.AddScript<CharacterJoint>(ragdoll._bodies[static_cast<size_t>(entry.Parent)], glm::vec3(0.0f));
        }
        ragdoll._bodies.push_back(&body);
        ragdoll._colliders.push_back(collider);
    }
    return ragdoll;
}

void Ragdoll::SetRagdollActive(bool active) {
    _active = active;
    for (Rigidbody* body : _bodies) {
        if (body) {
            body->SetKinematic(!active);
        }
    }
}

void Ragdoll::RemapReferences(const ReferenceRemap& remap) {
    // Taken by reference so that remap can overwrite the list entry itself.
    for (Rigidbody*& body : _bodies) {
        remap(body);
    }
    for (Collider*& collider : _colliders) {
        remap(collider);
    }
}

} // namespace maskfire
