#include "game/combat/view/BaseGameEffect.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/content/GameTemplates.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/EffectTextures.h"
#include "platform/scene/Scene.h"

namespace maskfire {
namespace {

ParticleSettings Blood() {
    ParticleSettings blood;
    blood.Duration = 0.1f;
    blood.Lifetime = {0.3f, 0.6f};
    blood.Speed = {1.5f, 4.5f};
    blood.Size = {0.1f, 0.22f};
    blood.SizeOverLifeEnd = 0.6f;
    blood.StartColor = {0.75f, 0.02f, 0.02f, 1.0f};
    blood.ColorOverLifeStart = {1.0f, 1.0f, 1.0f, 1.0f};
    blood.ColorOverLifeEnd = {0.5f, 0.0f, 0.0f, 0.0f};
    blood.Bursts[0] = {0.0f, 12};
    blood.Shape = EmitterShape::Sphere;
    blood.ShapeRadius = 0.1f;
    blood.Gravity = {0.0f, -9.0f, 0.0f};
    blood.Blend = BlendMode::Alpha;
    blood.MaxParticles = 120;
    return blood;
}

ParticleSettings Sparks() {
    ParticleSettings sparks;
    sparks.Duration = 0.1f;
    sparks.Lifetime = {0.15f, 0.35f};
    sparks.Speed = {3.0f, 8.0f};
    sparks.Size = {0.07f, 0.14f};
    sparks.StartColor = {1.0f, 0.85f, 0.45f, 1.0f};
    sparks.ColorOverLifeEnd = {1.0f, 0.35f, 0.05f, 0.0f};
    sparks.Bursts[0] = {0.0f, 10};
    sparks.Shape = EmitterShape::Sphere;
    sparks.RenderMode = ParticleRenderMode::Stretched;
    sparks.Texture = &EffectTextures::Streak();
    sparks.Gravity = {0.0f, -10.0f, 0.0f};
    sparks.MaxParticles = 120;
    return sparks;
}

void BuildEffect(TemplateSet& set, const char* name, GameEffectType type, const ParticleSettings& settings) {
    GameObject& root = set.NewTemplate(name);
    auto& vfx = root.AddScript<ParticleSystem>(settings);
    set.Add(root.AddScript<BaseGameEffect>(type, &vfx));
}

} // namespace

void BuildEffectTemplates(TemplateSet& set) {
    BuildEffect(set, "BloodEffect", GameEffectType::Blood, Blood());
    BuildEffect(set, "SparksEffect", GameEffectType::Sparks, Sparks());
}

} // namespace maskfire
