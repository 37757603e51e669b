/*
 * Builds the two exits a map can use: a door that is kicked open and a floor pad that completes
 * the level on entry. Each builder puts the trigger and its script on the root, hangs coloured
 * boxes and a glow below it, attaches the visuals and adds the script to the set last. The door
 * also needs its parts handed to DoorSetup::Wire, because Door does not search for them itself.
 */
#include "game/combat/PhysicsLayers.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/CompleteLevelCollider.h"
#include "game/combat/view/Door.h"
#include "game/combat/view/ParticlePresets.h"
#include "game/content/GameTemplates.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/EffectTextures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveVisuals.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <string>

namespace maskfire {
namespace {

// One cell of doorway facing +z (maps stretch it along x over the door's cells); the leaf turns
// on its left hinge.
constexpr float DOOR_WIDTH = 1.0f;
constexpr float DOOR_HEIGHT = 2.4f;
constexpr float DOOR_THICKNESS = 0.18f;

// The position is local to the parent, so parts hung on the door leaf swing with it.
GameObject& Block(Scene& scene, Transform* parent, const std::string& name, glm::vec3 position, glm::vec3 size,
                  glm::vec4 colour) {
    GameObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.AddScript<PrimitiveShape>(ShapeKind::Box, size, colour);
    return object;
}

ParticleSettings GroundGlow(glm::vec4 colour, float size) {
    // The size is scaled by 0.4 for the preset: the door's 1.6 gives 0.64 and the pad's 2.0 gives
    // 0.8.
    ParticleSettings glow = GroundRings(colour, size * 0.4f, 1.2f, 2.5f, 4);
    glow.Looping = true;
    glow.EmissionRate = 1.6f;
    // Particles stay relative to their object, so the glow follows wherever the map puts the exit.
    glow.WorldSpace = false;
    return glow;
}

std::shared_ptr<AnimationClip> OpenClip() {
    // Door::Open plays the clip by this name, so both sides share the constant.
    auto clip = std::make_shared<AnimationClip>(Door::OPEN_CLIP, 0.45f, false);
    clip->AddRotationKey("Hinge", 0.0f, glm::vec3(0.0f));
    // The keys find their object by the name "Hinge", which must match the one created in
    // BuildDoor. The leaf turns 70 degrees in the first 0.15 seconds and only 35 more in the
    // remaining 0.3, a hard kick that slows down.
    clip->AddRotationKey("Hinge", 0.15f, glm::vec3(0.0f, -70.0f, 0.0f));
    clip->AddRotationKey("Hinge", 0.45f, glm::vec3(0.0f, -105.0f, 0.0f));
    return clip;
}

// The root's trigger is 2.4 deep, so it reaches 1.2 to each side of the doorway, well past the
// solid leaf, which is only 0.18 thick.
void BuildDoor(TemplateSet& set) {
    Scene& scene = set.GetScene();
    GameObject& root = set.NewTemplate("Door");
    // The trigger around the doorway, reached from either side.
    root.AddScript<BoxCollider>(glm::vec3(DOOR_WIDTH + 0.4f, DOOR_HEIGHT, 2.4f), true)
        .SetCenter({0.0f, DOOR_HEIGHT * 0.5f, 0.0f});
    Door& door = root.AddScript<Door>();

    const glm::vec4 wood{0.45f, 0.27f, 0.12f, 1.0f};
    const glm::vec4 frame{0.3f, 0.3f, 0.34f, 1.0f};
    GameObject& hinge = scene.CreateObject("Hinge", &root.GetTransform());
    // The hinge sits at x -0.5 and the leaf's centre 0.5 further in, so the closed leaf is centred
    // in the doorway yet turns about its edge.
    hinge.GetTransform().SetLocalPosition({-DOOR_WIDTH * 0.5f, 0.0f, 0.0f});
    GameObject& leaf = Block(scene, &hinge.GetTransform(), "Leaf", {DOOR_WIDTH * 0.5f, DOOR_HEIGHT * 0.5f, 0.0f},
                             {DOOR_WIDTH - 0.06f, DOOR_HEIGHT, DOOR_THICKNESS}, wood);
    leaf.SetLayer(PhysicsLayers::OBSTACLE);
    // This solid box is the collider Door::Open disables; the root's trigger is not in that list.
    auto& blocker = leaf.AddScript<BoxCollider>(glm::vec3(DOOR_WIDTH - 0.06f, DOOR_HEIGHT, DOOR_THICKNESS));
    Block(scene, &leaf.GetTransform(), "Handle", {DOOR_WIDTH * 0.35f, 0.0f, -DOOR_THICKNESS * 0.6f},
          {0.12f, 0.12f, 0.08f}, {0.9f, 0.75f, 0.2f, 1.0f});
    // Measured from the leaf's centre at 1.2, the stripe spans heights 2.40 to 2.42 and so lies on
    // the leaf's top edge.
    Block(scene, &leaf.GetTransform(), "Stripe", {0.0f, DOOR_HEIGHT * 0.5f + 0.01f, 0.0f},
          {DOOR_WIDTH - 0.1f, 0.02f, DOOR_THICKNESS + 0.02f}, {0.95f, 0.8f, 0.1f, 1.0f});
    // Centred at x -0.6 and 0.2 wide, the post ends exactly at the doorway's edge, -0.5.
    Block(scene, &root.GetTransform(), "PostLeft", {-DOOR_WIDTH * 0.5f - 0.1f, DOOR_HEIGHT * 0.5f, 0.0f},
          {0.2f, DOOR_HEIGHT + 0.1f, 0.3f}, frame);
    Block(scene, &root.GetTransform(), "PostRight", {DOOR_WIDTH * 0.5f + 0.1f, DOOR_HEIGHT * 0.5f, 0.0f},
          {0.2f, DOOR_HEIGHT + 0.1f, 0.3f}, frame);

    auto& animation = root.AddScript<AnimationPlayer>();
    animation.AddClip(OpenClip());

    GameObject& kickPoint = scene.CreateObject("KickPoint", &root.GetTransform());
    kickPoint.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});

    GameObject& area = scene.CreateObject("Area", &root.GetTransform());
    area.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    // Door plays and stops this system itself, so PlayOnEnable is not set here as it is for the
    // pad.
    auto& glow = area.AddScript<ParticleSystem>(GroundGlow({0.3f, 1.0f, 0.4f, 0.9f}, DOOR_WIDTH * 1.6f));

    AttachPrimitiveVisuals(root);
    DoorSetup::Wire(door, &animation, {&blocker}, &kickPoint.GetTransform(), &glow);
    set.Add(door);
}

void BuildExit(TemplateSet& set) {
    Scene& scene = set.GetScene();
    GameObject& root = set.NewTemplate("Exit");
    // Raising the 2 high box by 1 puts its bottom on the floor.
    root.AddScript<BoxCollider>(glm::vec3(2.0f, 2.0f, 2.0f), true).SetCenter({0.0f, 1.0f, 0.0f});
    CompleteLevelCollider& exit = root.AddScript<CompleteLevelCollider>();
    GameObject& pad = Block(scene, &root.GetTransform(), "Pad", {0.0f, 0.02f, 0.0f}, {1.9f, 0.04f, 1.9f},
                            {0.15f, 0.85f, 0.35f, 1.0f});
    // The arrow's underside, at 0.02 + 0.03 - 0.01 = 0.04, rests on the pad's top. Shaft and head
    // overlap between z 0.45 and 0.55, so no gap shows.
    Block(scene, &pad.GetTransform(), "Arrow", {0.0f, 0.03f, 0.1f}, {0.35f, 0.02f, 0.9f}, {1.0f, 1.0f, 1.0f, 1.0f});
    Block(scene, &pad.GetTransform(), "ArrowHead", {0.0f, 0.03f, 0.6f}, {0.8f, 0.02f, 0.3f}, {1.0f, 1.0f, 1.0f, 1.0f});
    GameObject& glow = scene.CreateObject("Glow", &root.GetTransform());
    glow.GetTransform().SetLocalPosition({0.0f, 0.06f, 0.0f});
    ParticleSettings settings = GroundGlow({0.4f, 1.0f, 0.5f, 0.8f}, 2.0f);
    settings.PlayOnEnable = true;
    glow.AddScript<ParticleSystem>(settings);
    AttachPrimitiveVisuals(root);
    // Block adds no renderer of its own, so the lookup comes after AttachPrimitiveVisuals and
    // tolerates finding none.
    if (auto* renderer = pad.GetScript<MeshRenderer>()) {
        renderer->SetSharedMaterial(Material::Glowing({0.15f, 0.85f, 0.35f, 1.0f}));
    }
    set.Add(exit);
}

} // namespace

void BuildExitTemplates(TemplateSet& set) {
    BuildDoor(set);
    BuildExit(set);
}

} // namespace maskfire
