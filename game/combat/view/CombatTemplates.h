#pragma once

namespace maskfire {

class TemplateSet;

// Template families of the combat views; each builder lives in a file of its own here.

// The player, the store player and one template per enemy type (Inmate, Shirt, Tommy,
// BossInmate, BossPimp): animated humanoids with their ragdoll, hit colliders, held weapon,
// masks, ground ring and aiming rig.
void BuildUnitTemplates(TemplateSet& set);
// One projectile per firearm type and side.
void BuildProjectileTemplates(TemplateSet& set);
// One grenade view per grenade type.
void BuildGrenadeTemplates(TemplateSet& set);
// The world health bar.
void BuildWorldBarTemplates(TemplateSet& set);
// The exit door and the exit trigger that maps are built with.
void BuildExitTemplates(TemplateSet& set);
// The hit effects the effects model places once: blood on units, sparks on walls.
void BuildEffectTemplates(TemplateSet& set);

} // namespace maskfire
