/*
 * Builds the blood and sparks templates. Each settings function tunes a shared particle preset,
 * and BuildEffect puts the particle system and the effect script that refers to it on one root
 * before adding it to the set.
 */
#include "game/combat/view/BaseGameEffect.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/ParticlePresets.h"
#include "game/content/GameTemplates.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/scene/Scene.h"

namespace maskfire {
namespace {

// Room for the bursts of several hits at once.
constexpr int HIT_PARTICLES = 120;

ParticleSettings Blood() {
    ParticleSettings blood =
        Burst({12, {0.3f, 0.6f}, {1.5f, 4.5f}, {0.1f, 0.22f}, {0.75f, 0.02f, 0.02f, 1.0f}, {0.5f, 0.0f, 0.0f, 0.0f}},
              0.1f, EmitterShape::Sphere);
    blood.SizeOverLifeEnd = 0.6f;
    blood.ShapeRadius = 0.1f;
    blood.Gravity = {0.0f, -9.0f, 0.0f};
    // Alpha blending lets the dark red cover what lies behind it; additive blending could only
    // brighten the background.
    blood.Blend = BlendMode::Alpha;
    blood.MaxParticles = HIT_PARTICLES;
    return blood;
}

ParticleSettings Sparks() {
    ParticleSettings sparks = Streaks(
        {10, {0.15f, 0.35f}, {3.0f, 8.0f}, {0.07f, 0.14f}, {1.0f, 0.85f, 0.45f, 1.0f}, {1.0f, 0.35f, 0.05f, 0.0f}},
        0.1f, EmitterShape::Sphere, 10.0f);
    sparks.MaxParticles = HIT_PARTICLES;
    return sparks;
}

void BuildEffect(TemplateSet& set, const char* name, GameEffectType type, const ParticleSettings& settings) {
    GameObject& root = set.NewTemplate(name);
    auto& vfx = root.AddScript<ParticleSystem>(settings);
    // The type given here is what GameEffectModel::Play matches when it looks for an effect.
    set.Add(root.AddScript<BaseGameEffect>(type, &vfx));
}

} // namespace

void BuildEffectTemplates(TemplateSet& set) {
    BuildEffect(set, "BloodEffect", GameEffectType::Blood, Blood());
    BuildEffect(set, "SparksEffect", GameEffectType::Sparks, Sparks());
}

} // namespace maskfire
