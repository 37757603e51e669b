/*
 * Builds the template shots, one for each pair of side and firearm: 2 sides times 5 weapons make
 * 10. Each has a root with the view, collider and trail, and two children, the glowing tracer and
 * the impact flash. ProjectileViewSetup::Wire hands these to the view, which later hides, clears
 * or plays them.
 */
#include "framework/tools/EnumTools.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/ParticlePresets.h"
#include "game/combat/view/ProjectileView.h"
#include "game/content/GameTemplates.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/EffectTextures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveVisuals.h"
#include "platform/scene/Scene.h"

#include <string>

namespace maskfire {
namespace {

// A weapon missing from this list gets no projectile template.
constexpr ItemType FIREARMS[] = {ItemType::Gun, ItemType::Magnum, ItemType::Uzi, ItemType::AutomaticRifle,
                                 ItemType::Shotgun};

// Core colours the tracer box, Trail the tail behind it.
struct SideLook {
    UnitType Side;
    glm::vec4 Core;
    glm::vec4 Trail;
};

// The player's shots burn yellow-white, the enemies' red: who fired reads at a glance.
constexpr SideLook SIDES[] = {
    {UnitType::Player, {1.0f, 0.95f, 0.55f, 1.0f}, {1.0f, 0.8f, 0.25f, 0.9f}},
    {UnitType::EnemyBase, {1.0f, 0.35f, 0.2f, 1.0f}, {1.0f, 0.2f, 0.1f, 0.9f}},
};

// The flash where a shot meets a wall; the sparks that fly off are the effects model's.
ParticleSystem& Impact(Scene& scene, Transform* parent) {
    // In order: count, lifetime, speed, size, colour at birth and at death. Two dots live 0.06 to
    // 0.09 seconds and hardly move.
    const ParticleSettings flash =
        Burst({2, {0.06f, 0.09f}, {0.0f, 0.3f}, {0.35f, 0.5f}, {1.0f, 0.9f, 0.6f, 1.0f}, {1.0f, 0.5f, 0.2f, 0.0f}},
              0.05f, EmitterShape::Point);
    GameObject& object = scene.CreateObject("Impact", parent);
    return object.AddScript<ParticleSystem>(flash);
}

void BuildProjectile(TemplateSet& set, ItemType type, const SideLook& look) {
    Scene& scene = set.GetScene();
    const std::string side = look.Side == UnitType::Player ? "Player" : "Enemy";
    // The side is part of the name because each weapon is built twice.
    GameObject& root = set.NewTemplate("Projectile" + std::string(EnumTools::Name(type)) + side);
    root.SetLayer(PhysicsLayers::IGNORE_FIRE);
    ProjectileView& view = root.AddScript<ProjectileView>();
    // In local units: the template is scaled by its configuration (about 0.1 x 0.1 x 0.4).
    root.AddScript<SphereCollider>(0.3f, true);

    // An object of its own, so that a stopped shot can hide it while the root stays active for the
    // trail, the flash and the release timer.
    GameObject& tracer = scene.CreateObject("Tracer", &root.GetTransform());
    tracer.AddScript<PrimitiveShape>(ShapeKind::Box, glm::vec3(1.0f), look.Core);
    // Has to come before the material is set, as the renderer is looked up just below.
    AttachPrimitiveVisuals(tracer);
    if (auto* renderer = tracer.GetScript<MeshRenderer>()) {
        // Replaces the material so that the box glows in the side's colour.
        renderer->SetSharedMaterial(Material::Glowing(look.Core));
    }

    auto& trail = root.AddScript<TrailRenderer>(16);
    trail.Time = 0.09f;
    trail.MinVertexDistance = 0.15f;
    // Shotgun tails are thinner, 0.06 against 0.09.
    trail.StartWidth = type == ItemType::Shotgun ? 0.06f : 0.09f;
    trail.EndWidth = 0.0f;
    trail.StartColor = look.Trail;
    // Same hue with zero alpha, so the tail fades out without shifting colour.
    trail.EndColor = {look.Trail.r, look.Trail.g, look.Trail.b, 0.0f};
    trail.Texture = &EffectTextures::SoftDot();

    // A child of the shot: ProjectileView moves the root to the point of impact before playing it,
    // and the flash appears there.
    ParticleSystem& impact = Impact(scene, &root.GetTransform());
    // No particle bodies, hence the empty list; the tracer is the only object switched on and off
    // with the flight.
    ProjectileViewSetup::Wire(view, look.Side, type, {}, {&tracer}, &trail, &impact);
    set.Add(view);
}

} // namespace

void BuildProjectileTemplates(TemplateSet& set) {
    for (const SideLook& look : SIDES) {
        for (const ItemType type : FIREARMS) {
            BuildProjectile(set, type, look);
        }
    }
}

} // namespace maskfire
