/*
 * Builds the template of each drop from primitive meshes in code. A template is a root with a
 * pickup trigger and a DropView, plus a child named Model that holds the shapes. The class, item
 * type and mask type stored in the view are what later lookups match, both here and in the drop
 * container. A new weapon needs an entry in the list of BuildDropTemplates and a case in Weapon.
 */
#include "game/model/drop/DropTemplates.h"

#include "framework/tools/TemplateRegistry.h"
#include "game/combat/PhysicsLayers.h"
#include "game/content/GameTemplates.h"
#include "game/model/drop/DropModel.h"
#include "game/model/drop/DropView.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace maskfire {
namespace {

// The sphere sits 0.4 above the ground, so at floor level it reaches about 0.57 units sideways,
// the root of 0.49 - 0.16.
constexpr float PICK_RADIUS = 0.7f;
const glm::vec4 GOLD{1.0f, 0.8f, 0.2f, 1.0f};
const glm::vec4 GEM{0.35f, 0.85f, 1.0f, 1.0f};
const glm::vec4 METAL{0.32f, 0.34f, 0.38f, 1.0f};
const glm::vec4 STEEL{0.72f, 0.75f, 0.8f, 1.0f};
const glm::vec4 WOOD{0.55f, 0.36f, 0.2f, 1.0f};
const glm::vec4 GRIP{0.16f, 0.14f, 0.13f, 1.0f};

// The shapes of a drop below its root: positions are relative to the ground point.
class Shapes {
public:
    // Keeps only pointers, so the scene and the model must outlive this helper; NewDrop uses it
    // just within its own scope.
    Shapes(Scene& scene, Transform& model) : _scene(&scene), _model(&model) {}

    void Part(const std::shared_ptr<const Mesh>& mesh, glm::vec3 position, glm::vec3 scale, const Material& material,
              glm::vec3 euler = {0.0f, 0.0f, 0.0f}) const {
        // Parts are siblings under the model, so the scale of one does not distort another, while
        // scaling the model deforms the whole drop.
        GameObject& part = _scene->CreateObject("Part", _model);
        part.GetTransform().SetLocalPosition(position);
        part.GetTransform().SetLocalScale(scale);
        part.GetTransform().SetLocalEulerAngles(euler);
        part.AddScript<MeshRenderer>(mesh, material);
    }
    void Box(glm::vec3 position, glm::vec3 size, glm::vec4 color, glm::vec3 euler = {0.0f, 0.0f, 0.0f}) const {
        Part(Primitives::Box(), position, size, Material::Lit(color), euler);
    }
    // A soft glowing disc under the drop, so it reads from above on any floor.
    void Halo(glm::vec4 color) const {
        // The color is a copy, so callers pass their opaque color and only the disc turns
        // translucent.
        color.a = 0.45f;
        Part(Primitives::Cylinder(), {0.0f, 0.02f, 0.0f}, {1.1f, 0.02f, 1.1f}, Material::Glowing(color));
    }

private:
    Scene* _scene;
    Transform* _model;
};

// A landed coin stack wobbles and settles.
std::shared_ptr<AnimationClip> ShakeClip() {
    auto clip = std::make_shared<AnimationClip>(std::string(DropView::SHAKE_CLIP), 0.5f, false);
    // The track name has to match the child that NewDrop creates as Model; renaming one without
    // the other leaves the clip without its target.
    clip->AddScaleKey("Model", 0.0f, {1.0f, 1.0f, 1.0f});
    // Squashes the stack to 0.75 of its height while widening it, then stretches it to 1.15. The
    // last key is back at 1, so a pooled view is not left deformed.
    clip->AddScaleKey("Model", 0.12f, {1.25f, 0.75f, 1.25f});
    clip->AddScaleKey("Model", 0.28f, {0.9f, 1.15f, 0.9f});
    clip->AddScaleKey("Model", 0.5f, {1.0f, 1.0f, 1.0f});
    return clip;
}

void Coins(const Shapes& shapes) {
    shapes.Halo(GOLD);
    for (int i = 0; i < 3; ++i) {
        // The coins lie at heights 0.08, 0.19 and 0.30, and the middle one is shifted by 0.04 so
        // the stack looks uneven.
        const float y = 0.08f + 0.11f * static_cast<float>(i);
        shapes.Part(Primitives::Cylinder(), {0.04f * static_cast<float>(i % 2), y, 0.0f}, {0.45f, 0.05f, 0.45f},
                    Material::Glowing(GOLD));
    }
}

void Gem(const Shapes& shapes) {
    shapes.Halo(GEM);
    // Turned by 45 degrees around two axes, so the cube stands on edge and reads as a cut stone.
    shapes.Box({0.0f, 0.35f, 0.0f}, {0.3f, 0.3f, 0.3f}, GEM, {45.0f, 0.0f, 45.0f});
}

void Medpack(const Shapes& shapes) {
    shapes.Halo({0.4f, 1.0f, 0.5f, 1.0f});
    shapes.Box({0.0f, 0.2f, 0.0f}, {0.6f, 0.3f, 0.45f}, {0.95f, 0.95f, 0.95f, 1.0f});
    // The two bars form a cross. The box top is at 0.35 and the bars reach 0.375, so the cross
    // stands out instead of flickering in the same plane.
    shapes.Part(Primitives::Box(), {0.0f, 0.36f, 0.0f}, {0.36f, 0.03f, 0.1f},
                Material::Glowing({0.9f, 0.1f, 0.1f, 1.0f}));
    shapes.Part(Primitives::Box(), {0.0f, 0.36f, 0.0f}, {0.1f, 0.03f, 0.36f},
                Material::Glowing({0.9f, 0.1f, 0.1f, 1.0f}));
}

glm::vec4 MaskColor(MaskType type) {
    switch (type) {
        case MaskType::BoostSpeed: return {0.25f, 0.7f, 1.0f, 1.0f};
        case MaskType::BoostShotSpeed: return {1.0f, 0.55f, 0.15f, 1.0f};
        case MaskType::DisableReloading: return {0.3f, 0.8f, 0.4f, 1.0f};
        case MaskType::DoubleDamage: return {0.9f, 0.2f, 0.2f, 1.0f};
        case MaskType::BoostAttackRange: return {0.7f, 0.4f, 0.95f, 1.0f};
        case MaskType::Immortal: return {1.0f, 0.85f, 0.3f, 1.0f};
        case MaskType::None: break;
    }
    // White stands for None and for values outside the enum.
    return glm::vec4(1.0f);
}

void Mask(const Shapes& shapes, MaskType type) {
    const glm::vec4 color = MaskColor(type);
    shapes.Halo(color);
    shapes.Part(Primitives::Sphere(), {0.0f, 0.45f, 0.0f}, {0.55f, 0.6f, 0.25f}, Material::Glowing(color));
    // Two dark eye slits, mirrored in x and set on the negative z side of the face.
    shapes.Box({-0.12f, 0.5f, -0.12f}, {0.12f, 0.07f, 0.05f}, GRIP);
    shapes.Box({0.12f, 0.5f, -0.12f}, {0.12f, 0.07f, 0.05f}, GRIP);
}

// The length runs along z with the muzzle toward positive z, and the other sizes are fractions of
// length and thickness, so one routine serves pistols and rifles alike.
void Firearm(const Shapes& shapes, float length, float thickness, bool stock) {
    shapes.Halo({1.0f, 0.95f, 0.7f, 1.0f});
    shapes.Box({0.0f, 0.25f, 0.0f}, {thickness, thickness * 1.2f, length}, METAL);
    shapes.Box({0.0f, 0.15f, -length * 0.25f}, {thickness * 0.8f, 0.22f, 0.1f}, GRIP, {-15.0f, 0.0f, 0.0f});
    if (stock) {
        // Covers -0.45 to -0.75 of the length. The body ends at -0.5, so the two overlap and leave
        // no gap.
        shapes.Box({0.0f, 0.22f, -length * 0.6f}, {thickness * 0.9f, thickness * 1.6f, length * 0.3f}, WOOD);
    }
}

// The blade spans -0.2 to 0.5 of the length and the handle -0.5 to -0.2, so they meet exactly and
// add up to the full length: a katana of 1.1 runs from -0.55 to 0.55 and changes over at -0.22.
void Melee(const Shapes& shapes, float length, glm::vec4 blade, float width) {
    shapes.Halo({1.0f, 0.95f, 0.7f, 1.0f});
    shapes.Box({0.0f, 0.2f, length * 0.15f}, {width, 0.05f, length * 0.7f}, blade);
    shapes.Box({0.0f, 0.2f, -length * 0.35f}, {0.08f, 0.08f, length * 0.3f}, GRIP);
}

void Grenade(const Shapes& shapes) {
    shapes.Halo({1.0f, 0.95f, 0.7f, 1.0f});
    shapes.Part(Primitives::Sphere(), {0.0f, 0.25f, 0.0f}, {0.32f, 0.38f, 0.32f},
                Material::Lit({0.28f, 0.4f, 0.22f, 1.0f}));
    shapes.Box({0.0f, 0.47f, 0.0f}, {0.1f, 0.08f, 0.1f}, STEEL);
}

void Weapon(const Shapes& shapes, ItemType type) {
    switch (type) {
        case ItemType::Gun: Firearm(shapes, 0.45f, 0.1f, false); break;
        case ItemType::Magnum: Firearm(shapes, 0.6f, 0.13f, false); break;
        case ItemType::Uzi: Firearm(shapes, 0.55f, 0.14f, false); break;
        case ItemType::AutomaticRifle: Firearm(shapes, 1.0f, 0.12f, true); break;
        case ItemType::Shotgun: Firearm(shapes, 1.05f, 0.15f, true); break;
        case ItemType::BaseballBat: Melee(shapes, 1.0f, WOOD, 0.14f); break;
        case ItemType::Crowbar: Melee(shapes, 0.9f, {0.75f, 0.2f, 0.2f, 1.0f}, 0.07f); break;
        case ItemType::Baton: Melee(shapes, 0.8f, GRIP, 0.1f); break;
        case ItemType::Katana: Melee(shapes, 1.1f, STEEL, 0.08f); break;
        case ItemType::Machete: Melee(shapes, 0.8f, STEEL, 0.16f); break;
        case ItemType::Cleaver: Melee(shapes, 0.55f, STEEL, 0.24f); break;
        case ItemType::FragGrenade: Grenade(shapes); break;
        // Currency and medpacks get their shapes from NewDrop by class, so there is nothing to
        // draw for them here.
        case ItemType::Soft:
        case ItemType::Hard:
        case ItemType::SmallHealth: break;
    }
}

DropView& NewDrop(TemplateSet& set, const std::string& name, ItemClass itemClass, ItemType itemType,
                  MaskType maskType = MaskType::None) {
    Scene& scene = set.GetScene();
    GameObject& root = set.NewTemplate(name);
    root.SetLayer(PhysicsLayers::IGNORE_FIRE);
    auto& trigger = root.AddScript<SphereCollider>();
    trigger.SetRadius(PICK_RADIUS);
    trigger.SetCenter({0.0f, 0.4f, 0.0f});
    // As a trigger the sphere reports overlaps without blocking movement.
    trigger.SetTrigger(true);
    GameObject& model = scene.CreateObject("Model", &root.GetTransform());
    const Shapes shapes(scene, model.GetTransform());
    // The class picks the shape and the item type only refines it. Any class not named here is
    // drawn as a weapon.
    if (itemClass == ItemClass::Value) {
        itemType == ItemType::Hard ? Gem(shapes) : Coins(shapes);
    } else if (itemClass == ItemClass::MedPack) {
        Medpack(shapes);
    } else if (itemClass == ItemClass::Mask) {
        Mask(shapes, maskType);
    } else {
        Weapon(shapes, itemType);
    }
    auto& view = root.AddScript<DropView>();
    // Pool and template lookups compare these values, so they are set before the view joins the
    // set.
    view.Setup(itemClass, itemType, maskType);
    if (itemClass == ItemClass::Value) {
        // Sits on the root because the clip addresses Model as a child. Only coins and gems get
        // the wobble.
        auto& animation = root.AddScript<AnimationPlayer>();
        animation.AddClip(ShakeClip());
        view.SetAnimation(&animation);
    }
    set.Add(view);
    return view;
}

} // namespace

void BuildDropTemplates(TemplateSet& set) {
    NewDrop(set, "Drop_Soft", ItemClass::Value, ItemType::Soft);
    NewDrop(set, "Drop_Hard", ItemClass::Value, ItemType::Hard);
    NewDrop(set, "Drop_SmallHealth", ItemClass::MedPack, ItemType::SmallHealth);
    for (const MaskType mask : EnumTools::GetValues<MaskType>(true)) {
        // The item type of a mask drop is not read; its configuration entry pairs it with Soft.
        NewDrop(set, fmt::format("Drop_Mask_{}", EnumTools::Name(mask)), ItemClass::Mask, ItemType::Soft, mask);
    }
    // Lookups compare both halves of a pair, so each weapon has to be requested under the class
    // given here: a Katana asked for as Weapon finds no template.
    const std::pair<ItemClass, ItemType> weapons[] = {
        {ItemClass::Weapon, ItemType::Gun},          {ItemClass::Weapon, ItemType::Magnum},
        {ItemClass::Weapon, ItemType::Uzi},          {ItemClass::Weapon, ItemType::AutomaticRifle},
        {ItemClass::Weapon, ItemType::Shotgun},      {ItemClass::MeleeWeapon, ItemType::BaseballBat},
        {ItemClass::MeleeWeapon, ItemType::Crowbar}, {ItemClass::MeleeWeapon, ItemType::Baton},
        {ItemClass::MeleeWeapon, ItemType::Katana},  {ItemClass::MeleeWeapon, ItemType::Machete},
        {ItemClass::MeleeWeapon, ItemType::Cleaver}, {ItemClass::Grenade, ItemType::FragGrenade},
    };
    for (const auto& [itemClass, itemType] : weapons) {
        NewDrop(set, fmt::format("Drop_{}", EnumTools::Name(itemType)), itemClass, itemType);
    }
}

const DropView* FindDropTemplate(ItemClass itemClass, ItemType itemType, MaskType maskType) {
    return TemplateRegistry::LoadTemplate<DropView>([itemClass, itemType, maskType](const DropView& view) {
        if (view.Class() != itemClass) {
            return false;
        }
        // All masks share one item type, so they are told apart by mask type; for other classes
        // the maskType argument is ignored.
        return itemClass == ItemClass::Mask ? view.MaskType() == maskType : view.ItemType() == itemType;
    });
}

} // namespace maskfire
