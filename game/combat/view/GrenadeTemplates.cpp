#include "game/combat/PhysicsLayers.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/GrenadeModel.h"
#include "game/combat/view/GrenadeView.h"
#include "game/content/GameTemplates.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/EffectTextures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveVisuals.h"
#include "platform/scene/Scene.h"

namespace maskfire {
namespace {

// Reaches the units standing on the grenade; the blast's radius comes from the item.
constexpr float TOUCH_RADIUS = 0.6f;

ParticleSettings Fireball() {
    ParticleSettings fire;
    fire.Duration = 0.3f;
    fire.Lifetime = {0.35f, 0.7f};
    fire.Speed = {2.0f, 7.0f};
    fire.Size = {0.8f, 1.6f};
    fire.SizeOverLifeStart = 0.6f;
    fire.SizeOverLifeEnd = 1.5f;
    fire.StartColor = {1.0f, 0.75f, 0.3f, 1.0f};
    fire.ColorOverLifeStart = {1.0f, 1.0f, 0.8f, 1.0f};
    fire.ColorOverLifeEnd = {0.9f, 0.25f, 0.05f, 0.0f};
    fire.Bursts[0] = {0.0f, 28};
    fire.Bursts[1] = {0.08f, 10};
    fire.Shape = EmitterShape::Hemisphere;
    fire.ShapeRadius = 0.5f;
    fire.Drag = 2.5f;
    fire.MaxParticles = 40;
    return fire;
}

ParticleSettings Shockwave() {
    ParticleSettings ring;
    ring.Duration = 0.1f;
    ring.Lifetime = {0.45f, 0.45f};
    ring.Speed = {0.0f, 0.0f};
    ring.Size = {1.0f, 1.0f};
    ring.SizeOverLifeStart = 1.0f;
    ring.SizeOverLifeEnd = 6.5f;
    ring.Rotation = {0.0f, 0.0f};
    ring.StartColor = {1.0f, 0.85f, 0.5f, 0.9f};
    ring.ColorOverLifeEnd = {1.0f, 0.5f, 0.2f, 0.0f};
    ring.Bursts[0] = {0.0f, 1};
    ring.Shape = EmitterShape::Point;
    ring.RenderMode = ParticleRenderMode::Horizontal;
    ring.Texture = &EffectTextures::Ring();
    ring.MaxParticles = 1;
    return ring;
}

ParticleSettings Debris() {
    ParticleSettings sparks;
    sparks.Duration = 0.1f;
    sparks.Lifetime = {0.3f, 0.6f};
    sparks.Speed = {6.0f, 12.0f};
    sparks.Size = {0.1f, 0.2f};
    sparks.StartColor = {1.0f, 0.9f, 0.6f, 1.0f};
    sparks.ColorOverLifeEnd = {1.0f, 0.4f, 0.1f, 0.0f};
    sparks.Bursts[0] = {0.0f, 24};
    sparks.Shape = EmitterShape::Hemisphere;
    sparks.RenderMode = ParticleRenderMode::Stretched;
    sparks.Texture = &EffectTextures::Streak();
    sparks.Gravity = {0.0f, -12.0f, 0.0f};
    sparks.MaxParticles = 24;
    return sparks;
}

void BuildGrenade(TemplateSet& set, ItemType type) {
    Scene& scene = set.GetScene();
    GameObject& root = set.NewTemplate("GrenadeFragGrenade");
    root.SetLayer(PhysicsLayers::IGNORE_FIRE);
    GrenadeView& view = root.AddScript<GrenadeView>();
    root.AddScript<SphereCollider>(TOUCH_RADIUS, true);

    GameObject& body = scene.CreateObject("Body", &root.GetTransform());
    body.AddScript<PrimitiveShape>(ShapeKind::Sphere, glm::vec3(0.2f), glm::vec4(0.2f, 0.32f, 0.14f, 1.0f));
    GameObject& pin = scene.CreateObject("Pin", &body.GetTransform());
    pin.GetTransform().SetLocalPosition({0.0f, 0.11f, 0.0f});
    pin.AddScript<PrimitiveShape>(ShapeKind::Box, glm::vec3(0.06f, 0.06f, 0.1f), glm::vec4(0.7f, 0.7f, 0.72f, 1.0f));
    AttachPrimitiveVisuals(body);

    GameObject& explosion = scene.CreateObject("Explosion", &root.GetTransform());
    auto& fire = explosion.AddScript<ParticleSystem>(Fireball());
    GameObject& wave = scene.CreateObject("Shockwave", &explosion.GetTransform());
    wave.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.0f});
    auto& ring = wave.AddScript<ParticleSystem>(Shockwave());
    GameObject& debris = scene.CreateObject("Debris", &explosion.GetTransform());
    auto& sparks = debris.AddScript<ParticleSystem>(Debris());

    GrenadeViewSetup::Wire(view, type, &fire, body.GetScript<MeshRenderer>(), {&ring, &sparks});
    set.Add(view);
}

} // namespace

void BuildGrenadeTemplates(TemplateSet& set) {
    BuildGrenade(set, ItemType::FragGrenade);
}

} // namespace maskfire
