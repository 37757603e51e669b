/*
 * Assembles the loot box template from primitives: a root with the trigger, the lid animation and
 * the LootBox script, and children for the case, lid, sparkle and opening bar. The parts are
 * created first because the script is given pointers to them, and the box is added to the set once
 * it is complete. In the game LootBox drives these parts.
 */
#include "game/model/drop/LootBoxTemplates.h"

#include "game/combat/PhysicsLayers.h"
#include "game/content/GameTemplates.h"
#include "game/model/drop/LootBox.h"
#include "game/ui/widgets/SliderProgressUI.h"
#include "game/ui/widgets/UiBuilder.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSlider.h"

#include <memory>
#include <string>

namespace maskfire {
namespace {

// The collider, the trim and the lid are all sized from this, so a change here carries over to
// them; the trigger radius and the bar height are set apart.
constexpr glm::vec3 CASE_SIZE{1.2f, 0.8f, 0.9f};
constexpr float TRIGGER_RADIUS = 1.6f;
// Lies between the lid's widest swing at 0.35 and the end of the clip at 0.5, so the loot appears
// while the lid settles.
constexpr float ANIMATION_DELAY = 0.45f;
constexpr float BAR_HEIGHT = 2.2f;
const glm::vec4 WOOD{0.58f, 0.38f, 0.2f, 1.0f};
const glm::vec4 TRIM{1.0f, 0.78f, 0.25f, 1.0f};

void Box(Scene& scene, Transform& parent, glm::vec3 position, glm::vec3 size, const Material& material) {
    GameObject& part = scene.CreateObject("Part", &parent);
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalScale(size);
    part.AddScript<MeshRenderer>(Primitives::Box(), material);
}

std::shared_ptr<AnimationClip> OpenClip() {
    auto clip = std::make_shared<AnimationClip>(std::string(LootBox::OPEN_CLIP), 0.5f, false);
    // The keys find the lid by object name, so it must match the child created in
    // BuildLootBoxTemplates. The lid overshoots to 125 degrees and falls back to 110.
    clip->AddRotationKey("LidPivot", 0.0f, glm::vec3(0.0f));
    clip->AddRotationKey("LidPivot", 0.35f, glm::vec3(-125.0f, 0.0f, 0.0f));
    clip->AddRotationKey("LidPivot", 0.5f, glm::vec3(-110.0f, 0.0f, 0.0f));
    return clip;
}

// Loops until LootBox::DropLoot stops it. Ten particles a second living at most 1.1 seconds make
// about 11 at a time, well under the cap of 24.
ParticleSettings Sparkle() {
    ParticleSettings settings;
    settings.Looping = true;
    settings.PlayOnEnable = true;
    settings.Duration = 1.0f;
    settings.Lifetime = {0.6f, 1.1f};
    settings.Speed = {0.2f, 0.6f};
    settings.Size = {0.12f, 0.22f};
    settings.StartColor = TRIM;
    settings.EmissionRate = 10.0f;
    settings.Shape = EmitterShape::Hemisphere;
    settings.ShapeRadius = 0.7f;
    settings.Gravity = {0.0f, 0.6f, 0.0f};
    settings.MaxParticles = 24;
    return settings;
}

} // namespace

void BuildLootBoxTemplates(TemplateSet& set) {
    Scene& scene = set.GetScene();
    GameObject& root = set.NewTemplate("LootBox");
    root.SetLayer(PhysicsLayers::IGNORE_FIRE);
    auto& trigger = root.AddScript<SphereCollider>();
    trigger.SetRadius(TRIGGER_RADIUS);
    trigger.SetCenter({0.0f, 0.5f, 0.0f});
    trigger.SetTrigger(true);

    GameObject& body = scene.CreateObject("Case", &root.GetTransform());
    // A layer belongs to a whole object, so the solid case needs an object of its own beside the
    // root's trigger.
    body.SetLayer(PhysicsLayers::OBSTACLE);
    auto& caseCollider = body.AddScript<BoxCollider>();
    caseCollider.SetSize(CASE_SIZE);
    caseCollider.SetCenter({0.0f, CASE_SIZE.y * 0.5f, 0.0f});
    // The wood is 0.72 high and centred at 0.36, so it stands on the ground and ends where the lid
    // begins.
    Box(scene, body.GetTransform(), {0.0f, CASE_SIZE.y * 0.45f, 0.0f}, CASE_SIZE * glm::vec3(1.0f, 0.9f, 1.0f),
        Material::Lit(WOOD));
    // The extra 0.04 lets the band stand out 0.02 on each side; flush faces would flicker against
    // the wood.
    Box(scene, body.GetTransform(), {0.0f, CASE_SIZE.y * 0.45f, 0.0f}, {CASE_SIZE.x + 0.04f, 0.1f, CASE_SIZE.z + 0.04f},
        Material::Glowing(TRIM));

    GameObject& lidPivot = scene.CreateObject("LidPivot", &root.GetTransform());
    // The pivot sits on the case's upper back edge, at height 0.72 and depth -0.45. The lid's
    // boxes are shifted forward by 0.45, so they cover the case and turn about that edge like a
    // hinge.
    lidPivot.GetTransform().SetLocalPosition({0.0f, CASE_SIZE.y * 0.9f, -CASE_SIZE.z * 0.5f});
    Box(scene, lidPivot.GetTransform(), {0.0f, 0.08f, CASE_SIZE.z * 0.5f},
        {CASE_SIZE.x + 0.06f, 0.16f, CASE_SIZE.z + 0.06f}, Material::Lit(WOOD * glm::vec4(0.85f, 0.85f, 0.85f, 1.0f)));
    Box(scene, lidPivot.GetTransform(), {0.0f, 0.17f, CASE_SIZE.z * 0.5f}, {0.22f, 0.04f, CASE_SIZE.z + 0.08f},
        Material::Glowing(TRIM));

    GameObject& sparkle = scene.CreateObject("Sparkle", &root.GetTransform());
    sparkle.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    auto& particles = sparkle.AddScript<ParticleSystem>(Sparkle());

    auto& animation = root.AddScript<AnimationPlayer>();
    animation.AddClip(OpenClip());

    // The opening bar floats above the box on a world-space canvas of its own.
    GameObject& canvasObject = scene.CreateObject("BarCanvas", &root.GetTransform());
    canvasObject.AddScript<RectTransform>();
    canvasObject.AddScript<Canvas>().RenderMode = CanvasRenderMode::WorldSpace;
    const UiBuilder ui(scene);
    UiSlider& bar = ui.Bar(canvasObject.GetTransform(), "OpenBar", {170.0f, 26.0f}, {0.0f, 0.0f}, UiTheme::GOLD);
    bar.Owner()->GetTransform().SetLocalPosition({0.0f, BAR_HEIGHT, 0.0f});
    auto& slider = bar.Owner()->AddScript<SliderProgressUI>();
    slider.Setup(&bar);

    auto& box = root.AddScript<LootBox>();
    LootBox::Parts parts;
    // These pointers name the template's own parts; LootBox::RemapReferences redirects them in a
    // copy.
    parts.Animation = &animation;
    parts.AnimationDelay = ANIMATION_DELAY;
    parts.Slider = &slider;
    parts.Particles = &particles;
    parts.CaseCollider = &caseCollider;
    box.SetParts(parts);
    LootBox::Loot loot;
    // PrepareLoot stays false, so a copy without other loot drops three packs and a random weapon,
    // melee weapon or grenade.
    loot.MoneyPack = 3;
    loot.BaseMoneyPerPack = 10;
    box.SetLoot(loot);
    set.Add(box);
}

} // namespace maskfire
