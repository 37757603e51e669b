/*
 * Builds the frag grenade's view template: a touch trigger on the root, a visible body with its
 * pin, and an explosion of three particle systems. The settings functions shape the fireball,
 * ground ring and debris, and GrenadeViewSetup::Wire hands the finished parts to the view.
 */
#include "game/combat/PhysicsLayers.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/GrenadeView.h"
#include "game/combat/view/ParticlePresets.h"
#include "game/content/GameTemplates.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveVisuals.h"
#include "platform/scene/Scene.h"

namespace maskfire {
namespace {

// Reaches the units standing on the grenade; the blast's radius comes from the item.
constexpr float TOUCH_RADIUS = 0.6f;

ParticleSettings Fireball() {
    ParticleSettings fire =
        Burst({28, {0.35f, 0.7f}, {2.0f, 7.0f}, {0.8f, 1.6f}, {1.0f, 0.75f, 0.3f, 1.0f}, {0.9f, 0.25f, 0.05f, 0.0f}},
              0.3f, EmitterShape::Hemisphere);
    // Sets a second burst entry and leaves the preset's first one as it is.
    fire.Bursts[1] = {0.08f, 10};
    // Particles swell from 0.6 to 1.5 over their life while the drag slows them, so the fireball
    // billows instead of flying apart.
    fire.SizeOverLifeStart = 0.6f;
    fire.SizeOverLifeEnd = 1.5f;
    fire.ColorOverLifeStart = {1.0f, 1.0f, 0.8f, 1.0f};
    fire.ShapeRadius = 0.5f;
    fire.Drag = 2.5f;
    fire.MaxParticles = 40;
    return fire;
}

ParticleSettings Shockwave() {
    ParticleSettings ring = GroundRings({1.0f, 0.85f, 0.5f, 0.9f}, 1.0f, 0.45f, 6.5f, 1);
    ring.Duration = 0.1f;
    ring.ColorOverLifeEnd = {1.0f, 0.5f, 0.2f, 0.0f};
    ring.Bursts[0] = {0.0f, 1};
    return ring;
}

ParticleSettings Debris() {
    return Streaks({24, {0.3f, 0.6f}, {6.0f, 12.0f}, {0.1f, 0.2f}, {1.0f, 0.9f, 0.6f, 1.0f}, {1.0f, 0.4f, 0.1f, 0.0f}},
                   0.1f, EmitterShape::Hemisphere, 12.0f);
}

void BuildGrenade(TemplateSet& set, ItemType type) {
    Scene& scene = set.GetScene();
    GameObject& root = set.NewTemplate("GrenadeFragGrenade");
    root.SetLayer(PhysicsLayers::IGNORE_FIRE);
    GrenadeView& view = root.AddScript<GrenadeView>();
    // The trigger sits on the same object as the view, which forwards its touches to GrenadeModel.
    root.AddScript<SphereCollider>(TOUCH_RADIUS, true);

    GameObject& body = scene.CreateObject("Body", &root.GetTransform());
    body.AddScript<PrimitiveShape>(ShapeKind::Sphere, glm::vec3(0.2f), glm::vec4(0.2f, 0.32f, 0.14f, 1.0f));
    GameObject& pin = scene.CreateObject("Pin", &body.GetTransform());
    pin.GetTransform().SetLocalPosition({0.0f, 0.11f, 0.0f});
    pin.AddScript<PrimitiveShape>(ShapeKind::Box, glm::vec3(0.06f, 0.06f, 0.1f), glm::vec4(0.7f, 0.7f, 0.72f, 1.0f));
    // Attached to the body alone, which also provides the renderer that is looked up for Wire
    // below.
    AttachPrimitiveVisuals(body);

    // A sibling of the body, so turning the body in flight does not tilt the explosion.
    GameObject& explosion = scene.CreateObject("Explosion", &root.GetTransform());
    auto& fire = explosion.AddScript<ParticleSystem>(Fireball());
    // Ring and debris hang below the fireball's object, so they inherit the scale
    // GrenadeModel::Explosion sets for the blast radius.
    GameObject& wave = scene.CreateObject("Shockwave", &explosion.GetTransform());
    // Lifted slightly so the ring does not lie in the same plane as the ground.
    wave.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    auto& ring = wave.AddScript<ParticleSystem>(Shockwave());
    GameObject& debris = scene.CreateObject("Debris", &explosion.GetTransform());
    auto& sparks = debris.AddScript<ParticleSystem>(Debris());

    GrenadeViewSetup::Wire(view, type, &fire, body.GetScript<MeshRenderer>(), {&ring, &sparks});
    set.Add(view);
}

} // namespace

void BuildGrenadeTemplates(TemplateSet& set) {
    // A grenade asks for a view of exactly its own item type, so each further type needs its own
    // template here.
    BuildGrenade(set, ItemType::FragGrenade);
}

} // namespace maskfire
