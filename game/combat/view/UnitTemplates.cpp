#include "framework/tools/EnumTools.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/AnimationEventsSender.h"
#include "game/combat/view/CollisionListener.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/MeshSockets.h"
#include "game/combat/view/Muzzle.h"
#include "game/combat/view/UnitView.h"
#include "game/combat/view/WeaponIK.h"
#include "game/combat/view/WeaponView.h"
#include "game/content/GameTemplates.h"
#include "game/session/ScrollCameraView.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/Rig.h"
#include "platform/character/Humanoid.h"
#include "platform/character/HumanoidAnimations.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/character/Ragdoll.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/EffectTextures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveVisuals.h"
#include "platform/scene/Scene.h"

#include <string>
#include <vector>

namespace maskfire {
namespace {

constexpr float BASE_HEIGHT = 1.8f;

// What sits on a unit's head: the shape read from above before anything else.
enum class Headwear : int32_t { None = 0, Hair = 1, Fedora = 2, WideHat = 3, Beanie = 4, Cap = 5 };

struct UnitLook {
    const char* Name;
    UnitType Type;
    bool StoreVersion;
    EnemyType Enemy;
    float Height;
    glm::vec4 Skin;
    glm::vec4 Shirt;
    glm::vec4 Trousers;
    glm::vec4 Shoes;
    ItemClass WeaponClass;
    ItemType WeaponType;
    Headwear Hat;
    glm::vec4 HatColour;
    glm::vec4 HatBand;
    glm::vec4 RingColour;
};

constexpr glm::vec4 SKIN{0.93f, 0.76f, 0.62f, 1.0f};
constexpr glm::vec4 DARK_SKIN{0.62f, 0.45f, 0.33f, 1.0f};
constexpr glm::vec4 BLACK{0.08f, 0.08f, 0.09f, 1.0f};
constexpr glm::vec4 PLAYER_RING{0.55f, 1.0f, 0.6f, 0.55f};
constexpr glm::vec4 TARGET_RING{1.0f, 0.18f, 0.12f, 0.9f};

// The player in teal with a bright range ring; prisoners in orange; the shirts in white; the
// gangsters in dark suits and hats; the bosses a head taller than everyone.
const std::vector<UnitLook>& Looks() {
    static const std::vector<UnitLook> looks = {
        {"Player",
         UnitType::Player,
         false,
         EnemyType::None,
         1.8f,
         SKIN,
         {0.05f, 0.72f, 0.78f, 1.0f},
         {0.16f, 0.2f, 0.32f, 1.0f},
         BLACK,
         ItemClass::Weapon,
         ItemType::Gun,
         Headwear::Hair,
         {},
         {},
         PLAYER_RING},
        {"StorePlayer",
         UnitType::Player,
         true,
         EnemyType::None,
         1.8f,
         SKIN,
         {0.05f, 0.72f, 0.78f, 1.0f},
         {0.16f, 0.2f, 0.32f, 1.0f},
         BLACK,
         ItemClass::Weapon,
         ItemType::Gun,
         Headwear::Hair,
         {},
         {},
         PLAYER_RING},
        {"Inmate",
         UnitType::EnemyBase,
         false,
         EnemyType::Inmate,
         1.8f,
         SKIN,
         {1.0f, 0.47f, 0.05f, 1.0f},
         {0.95f, 0.42f, 0.04f, 1.0f},
         {0.25f, 0.2f, 0.15f, 1.0f},
         ItemClass::MeleeWeapon,
         ItemType::BaseballBat,
         Headwear::None,
         {},
         {},
         TARGET_RING},
        {"Shirt",
         UnitType::EnemyBase,
         false,
         EnemyType::Shirt,
         1.8f,
         DARK_SKIN,
         {0.96f, 0.96f, 0.93f, 1.0f},
         {0.18f, 0.28f, 0.55f, 1.0f},
         BLACK,
         ItemClass::Weapon,
         ItemType::Gun,
         Headwear::Cap,
         {0.85f, 0.1f, 0.12f, 1.0f},
         {0.85f, 0.1f, 0.12f, 1.0f},
         TARGET_RING},
        {"Tommy",
         UnitType::EnemyBase,
         false,
         EnemyType::Tommy,
         1.85f,
         SKIN,
         {0.2f, 0.2f, 0.24f, 1.0f},
         {0.17f, 0.17f, 0.2f, 1.0f},
         BLACK,
         ItemClass::Weapon,
         ItemType::AutomaticRifle,
         Headwear::Fedora,
         {0.1f, 0.1f, 0.11f, 1.0f},
         {0.75f, 0.1f, 0.1f, 1.0f},
         TARGET_RING},
        {"BossInmate",
         UnitType::EnemyBase,
         false,
         EnemyType::BossInmate,
         2.6f,
         SKIN,
         {1.0f, 0.4f, 0.0f, 1.0f},
         {0.9f, 0.35f, 0.0f, 1.0f},
         BLACK,
         ItemClass::Weapon,
         ItemType::Shotgun,
         Headwear::Beanie,
         {0.12f, 0.12f, 0.12f, 1.0f},
         {0.12f, 0.12f, 0.12f, 1.0f},
         TARGET_RING},
        {"BossPimp",
         UnitType::EnemyBase,
         false,
         EnemyType::BossPimp,
         2.5f,
         DARK_SKIN,
         {0.58f, 0.12f, 0.75f, 1.0f},
         {0.45f, 0.08f, 0.6f, 1.0f},
         {0.95f, 0.95f, 0.95f, 1.0f},
         ItemClass::Weapon,
         ItemType::Magnum,
         Headwear::WideHat,
         {0.58f, 0.12f, 0.75f, 1.0f},
         {1.0f, 0.82f, 0.15f, 1.0f},
         TARGET_RING},
    };
    return looks;
}

// Face masks of the player, one colour per mask type.
struct MaskLook {
    MaskType Type;
    glm::vec4 Colour;
};
const MaskLook MASKS[] = {
    {MaskType::BoostSpeed, {1.0f, 0.9f, 0.1f, 1.0f}},       {MaskType::BoostShotSpeed, {1.0f, 0.5f, 0.05f, 1.0f}},
    {MaskType::DisableReloading, {0.2f, 0.5f, 1.0f, 1.0f}}, {MaskType::DoubleDamage, {0.95f, 0.1f, 0.1f, 1.0f}},
    {MaskType::BoostAttackRange, {0.2f, 0.9f, 0.3f, 1.0f}}, {MaskType::Immortal, {1.0f, 1.0f, 1.0f, 1.0f}},
};

const glm::vec4 HAIR_COLOURS[] = {
    {0.35f, 0.2f, 0.1f, 1.0f},
    {0.95f, 0.8f, 0.35f, 1.0f},
    {0.1f, 0.08f, 0.07f, 1.0f},
};

GameObject& Shape(Scene& scene, Transform* parent, const std::string& name, ShapeKind kind, glm::vec3 position,
                  glm::vec3 size, glm::vec4 colour) {
    GameObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.AddScript<PrimitiveShape>(kind, size, colour);
    return object;
}

void AddHeadwear(Scene& scene, UnitView& view, Humanoid& humanoid, const UnitLook& look, float scale) {
    Transform* head = humanoid.Bone(HumanBodyBone::Head);
    const glm::vec3 top{0.0f, 0.2f * scale, 0.0f};
    switch (look.Hat) {
        case Headwear::None: break;
        case Headwear::Hair: {
            std::vector<GameObject*> hairs;
            for (size_t i = 0; i < std::size(HAIR_COLOURS); ++i) {
                GameObject& hair =
                    Shape(scene, head, "Hair" + std::to_string(i), ShapeKind::Sphere,
                          top + glm::vec3(0.0f, 0.0f, -0.02f * scale), glm::vec3(0.28f * scale), HAIR_COLOURS[i]);
                hair.SetActive(false);
                hairs.push_back(&hair);
            }
            UnitViewSetup::SetHairs(view, std::move(hairs));
            break;
        }
        case Headwear::Fedora:
            Shape(scene, head, "HatBrim", ShapeKind::Box, top + glm::vec3(0.0f, 0.04f, 0.0f) * scale,
                  glm::vec3(0.46f, 0.03f, 0.46f) * scale, look.HatColour);
            Shape(scene, head, "HatBand", ShapeKind::Box, top + glm::vec3(0.0f, 0.08f, 0.0f) * scale,
                  glm::vec3(0.29f, 0.04f, 0.29f) * scale, look.HatBand);
            Shape(scene, head, "HatCrown", ShapeKind::Box, top + glm::vec3(0.0f, 0.13f, 0.0f) * scale,
                  glm::vec3(0.27f, 0.09f, 0.27f) * scale, look.HatColour);
            break;
        case Headwear::WideHat:
            Shape(scene, head, "HatBrim", ShapeKind::Box, top + glm::vec3(0.0f, 0.04f, 0.0f) * scale,
                  glm::vec3(0.62f, 0.03f, 0.62f) * scale, look.HatColour);
            Shape(scene, head, "HatBand", ShapeKind::Box, top + glm::vec3(0.0f, 0.08f, 0.0f) * scale,
                  glm::vec3(0.3f, 0.05f, 0.3f) * scale, look.HatBand);
            Shape(scene, head, "HatCrown", ShapeKind::Box, top + glm::vec3(0.0f, 0.15f, 0.0f) * scale,
                  glm::vec3(0.28f, 0.12f, 0.28f) * scale, look.HatColour);
            break;
        case Headwear::Beanie:
            Shape(scene, head, "Beanie", ShapeKind::Sphere, top + glm::vec3(0.0f, 0.01f, 0.0f) * scale,
                  glm::vec3(0.29f * scale), look.HatColour);
            break;
        case Headwear::Cap:
            Shape(scene, head, "Cap", ShapeKind::Sphere, top + glm::vec3(0.0f, 0.01f, 0.0f) * scale,
                  glm::vec3(0.28f * scale), look.HatColour);
            Shape(scene, head, "CapPeak", ShapeKind::Box, top + glm::vec3(0.0f, -0.02f, 0.16f) * scale,
                  glm::vec3(0.22f, 0.025f, 0.14f) * scale, look.HatBand);
            break;
    }
}

void AddMasks(Scene& scene, UnitView& view, Humanoid& humanoid, bool wearsMasks, float scale) {
    UnitViewSetup::AddMaskPreset(view, {MaskType::None, {}});
    if (!wearsMasks) {
        return;
    }
    Transform* face = humanoid.Socket(Humanoid::HEAD_SOCKET);
    for (const MaskLook& mask : MASKS) {
        GameObject& object = scene.CreateObject("Mask" + std::string(EnumTools::Name(mask.Type)), face);
        object.SetActive(false);
        Shape(scene, &object.GetTransform(), "Face", ShapeKind::Box, glm::vec3(0.0f, -0.02f, 0.0f) * scale,
              glm::vec3(0.24f, 0.14f, 0.05f) * scale, mask.Colour);
        // Horns of the mask stick out sideways: seen from above they mark a masked player.
        Shape(scene, &object.GetTransform(), "HornL", ShapeKind::Box, glm::vec3(-0.14f, 0.1f, -0.08f) * scale,
              glm::vec3(0.05f, 0.12f, 0.05f) * scale, mask.Colour);
        Shape(scene, &object.GetTransform(), "HornR", ShapeKind::Box, glm::vec3(0.14f, 0.1f, -0.08f) * scale,
              glm::vec3(0.05f, 0.12f, 0.05f) * scale, mask.Colour);
        UnitViewSetup::AddMaskPreset(view, {mask.Type, {&object}});
    }
}

ParticleSystem& MuzzleFlash(Scene& scene, Transform* parent, const std::string& name, float size, int count) {
    ParticleSettings flash;
    flash.Duration = 0.08f;
    flash.Lifetime = {0.04f, 0.08f};
    flash.Speed = {2.0f, 6.0f};
    flash.Size = {size * 0.6f, size};
    flash.StartColor = {1.0f, 0.86f, 0.45f, 1.0f};
    flash.ColorOverLifeEnd = {1.0f, 0.4f, 0.1f, 0.0f};
    flash.Bursts[0] = {0.0f, count};
    flash.Shape = EmitterShape::Cone;
    flash.ConeAngle = 14.0f;
    flash.RenderMode = ParticleRenderMode::Stretched;
    flash.StretchFactor = 0.05f;
    flash.Texture = &EffectTextures::Streak();
    flash.MaxParticles = count;
    GameObject& object = scene.CreateObject(name, parent);
    return object.AddScript<ParticleSystem>(flash);
}

WeaponView& BuildWeapon(Scene& scene, Humanoid& humanoid, float scale) {
    Transform* chest = humanoid.Bone(HumanBodyBone::Chest);
    GameObject& holder = scene.CreateObject("Weapon", chest);
    holder.GetTransform().SetLocalPosition(glm::vec3(0.13f, 0.02f, 0.34f) * scale);
    holder.GetTransform().SetLocalScale(glm::vec3(scale));
    WeaponView& weapon = holder.AddScript<WeaponView>();

    GameObject& point = scene.CreateObject("WeaponPoint", &holder.GetTransform());
    GameObject& gun = scene.CreateObject("Gun", &point.GetTransform());
    auto& gunAnimator = gun.AddScript<AnimationController>(WeaponAnimationController());
    auto& gunSender = gun.AddScript<AnimationEventsSender>();
    GameObject& gunMesh = Shape(scene, &gun.GetTransform(), "GunMesh", ShapeKind::Box, {0.0f, 0.02f, 0.08f},
                                {0.07f, 0.11f, 0.3f}, {0.16f, 0.16f, 0.18f, 1.0f});
    GameObject& muzzlePoint = scene.CreateObject("Muzzle", &gun.GetTransform());
    muzzlePoint.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.24f});
    auto& muzzle = muzzlePoint.AddScript<Muzzle>();
    ParticleSystem& small = MuzzleFlash(scene, &muzzlePoint.GetTransform(), "FlashSmall", 0.35f, 6);
    ParticleSystem& big = MuzzleFlash(scene, &muzzlePoint.GetTransform(), "FlashBig", 0.6f, 10);
    muzzle.AddPreset({ItemType::Gun, {&small}});
    muzzle.AddPreset({ItemType::Uzi, {&small}});
    muzzle.AddPreset({ItemType::AutomaticRifle, {&small}});
    muzzle.AddPreset({ItemType::Magnum, {&big}});
    muzzle.AddPreset({ItemType::Shotgun, {&big}});
    GameObject& rightHand = scene.CreateObject("RightHandTarget", &gun.GetTransform());
    GameObject& leftHand = scene.CreateObject("LeftHandTarget", &gun.GetTransform());

    // The copy in the hand, for moments without aiming.
    Transform* hand = humanoid.Socket(Humanoid::RIGHT_HAND_SOCKET);
    GameObject& fake = scene.CreateObject("FakeGun", hand);
    fake.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject& fakeMesh = Shape(scene, &fake.GetTransform(), "FakeGunMesh", ShapeKind::Box, {0.0f, 0.02f, 0.08f},
                                 {0.07f, 0.11f, 0.3f}, {0.16f, 0.16f, 0.18f, 1.0f});
    fake.SetActive(false);

    AttachPrimitiveVisuals(holder);
    AttachPrimitiveVisuals(fake);
    WeaponViewSetup::Parts parts;
    parts.Animator = &gunAnimator;
    parts.WeaponPoint = &point.GetTransform();
    parts.Gun = &gun;
    parts.FakeGun = &fake;
    parts.GunMesh = gunMesh.GetScript<MeshRenderer>();
    parts.FakeGunMesh = fakeMesh.GetScript<MeshRenderer>();
    parts.Point = &muzzlePoint.GetTransform();
    parts.RightHand = &rightHand.GetTransform();
    parts.LeftHand = &leftHand.GetTransform();
    parts.Sender = &gunSender;
    parts.Muzzle = &muzzle;
    WeaponViewSetup::Wire(weapon, parts);
    return weapon;
}

ParticleSystem& Ring(Scene& scene, Transform* parent, glm::vec4 colour) {
    ParticleSettings ring;
    ring.Duration = 1.0f;
    ring.Looping = true;
    ring.PlayOnEnable = false;
    ring.Lifetime = {1.0f, 1.0f};
    ring.Speed = {0.0f, 0.0f};
    ring.Size = {1.0f, 1.0f};
    ring.Rotation = {0.0f, 0.0f};
    ring.StartColor = colour;
    ring.ColorOverLifeStart = {1.0f, 1.0f, 1.0f, 1.0f};
    ring.ColorOverLifeEnd = {1.0f, 1.0f, 1.0f, 1.0f};
    ring.Bursts[0] = {0.0f, 1};
    ring.Shape = EmitterShape::Point;
    ring.RenderMode = ParticleRenderMode::Horizontal;
    ring.Blend = BlendMode::Alpha;
    ring.Texture = &EffectTextures::Ring();
    ring.WorldSpace = false;
    ring.MaxParticles = 2;
    GameObject& object = scene.CreateObject("Cycle", parent);
    object.GetTransform().SetLocalPosition({0.0f, 0.04f, 0.0f});
    return object.AddScript<ParticleSystem>(ring);
}

ParticleSystem& HealthEffect(Scene& scene, Transform* parent, float scale) {
    ParticleSettings heal;
    heal.Duration = 0.6f;
    heal.Lifetime = {0.6f, 1.0f};
    heal.Speed = {0.8f, 1.8f};
    heal.Size = {0.18f * scale, 0.3f * scale};
    heal.StartColor = {0.35f, 1.0f, 0.45f, 1.0f};
    heal.ColorOverLifeEnd = {0.6f, 1.0f, 0.6f, 0.0f};
    heal.Bursts[0] = {0.0f, 14};
    heal.Bursts[1] = {0.25f, 8};
    heal.Shape = EmitterShape::Hemisphere;
    heal.ShapeRadius = 0.45f * scale;
    heal.Gravity = {0.0f, 1.5f, 0.0f};
    heal.MaxParticles = 24;
    GameObject& object = scene.CreateObject("HealthEffect", parent);
    object.GetTransform().SetLocalPosition({0.0f, 0.3f * scale, 0.0f});
    return object.AddScript<ParticleSystem>(heal);
}

UnitView& BuildUnit(TemplateSet& set, const UnitLook& look) {
    Scene& scene = set.GetScene();
    GameObject& root = set.NewTemplate(look.Name);
    UnitView& view = root.AddScript<UnitView>();
    view.StoreVersion = look.StoreVersion;
    view.Type = look.Type;
    view.EnemyType = look.Enemy;
    view.WeaponClass = look.WeaponClass;
    view.WeaponType = look.WeaponType;
    const float scale = look.Height / BASE_HEIGHT;
    const bool player = look.Type == UnitType::Player;

    HumanoidStyle style;
    style.Name = "Body";
    style.Height = look.Height;
    style.Skin = look.Skin;
    style.Shirt = look.Shirt;
    style.Trousers = look.Trousers;
    style.Shoes = look.Shoes;
    Humanoid& humanoid = Humanoid::Build(scene, &root.GetTransform(), style);
    GameObject& body = *humanoid.Owner();
    body.AddScript<AnimationController>(HumanoidAnimationController());
    view.AnimationEventsSender = &body.AddScript<AnimationEventsSender>();

    // Sockets first: each socket's attach point is its first child, the held copy of the weapon.
    WeaponView& weapon = BuildWeapon(scene, humanoid, scale);
    humanoid.Socket(Humanoid::RIGHT_HAND_SOCKET)->Owner().AddScript<MeshSocket>(SocketId::RightHand);
    humanoid.Socket(Humanoid::SPINE_SOCKET)->Owner().AddScript<MeshSocket>(SocketId::Spine);
    body.AddScript<MeshSockets>().MapSockets();

    AddHeadwear(scene, view, humanoid, look, scale);
    AddMasks(scene, view, humanoid, player, scale);

    // The store player only stands on the menu: no hit colliders, no body, no ragdoll.
    Ragdoll* ragdoll = look.StoreVersion ? nullptr : &Ragdoll::Build(humanoid, PhysicsLayers::UNIT_HIT);
    if (ragdoll) {
        for (Collider* collider : ragdoll->Colliders()) {
            collider->Owner()->AddScript<CollisionListener>();
        }
        UnitViewSetup::SetBodies(view, ragdoll->Bodies());
        UnitViewSetup::SetMainBody(view, ragdoll->MainBody());
    }

    Transform* spine = humanoid.Bone(HumanBodyBone::Spine);
    Transform* chest = humanoid.Bone(HumanBodyBone::Chest);
    Rig& rig = root.AddScript<Rig>();
    rig.AddConstraint(*spine, 0.35f);
    rig.AddConstraint(*chest, 1.0f);
    rig.SetAimTransform(weapon.Point);
    GameObject& aimTarget = scene.CreateObject("AimTarget", &root.GetTransform());
    aimTarget.GetTransform().SetLocalPosition({0.0f, 1.2f * scale, 5.0f});
    WeaponIK& ik = root.AddScript<WeaponIK>();
    ik.Setup(&aimTarget.GetTransform(), weapon.Point, &rig, {spine, chest});
    UnitViewSetup::SetRig(view, &rig);
    UnitViewSetup::SetWeaponIK(view, &ik);

    GameObject& bulletPoint = scene.CreateObject("BulletPoint", chest);
    bulletPoint.GetTransform().SetLocalPosition({0.0f, 0.08f * scale, 0.0f});
    UnitViewSetup::SetBulletPoint(view, &bulletPoint.GetTransform());
    UnitViewSetup::SetRightHand(view, humanoid.Socket(Humanoid::RIGHT_HAND_SOCKET));

    ParticleSystem& ring = Ring(scene, &root.GetTransform(), look.RingColour);
    if (!player) {
        ring.Owner()->SetActive(false);
        ring.GetTransform()->SetLocalScale(glm::vec3(1.6f * scale));
    }
    UnitViewSetup::SetCycle(view, &ring);
    UnitViewSetup::SetHealthEffect(view, &HealthEffect(scene, &root.GetTransform(), scale));
    UnitViewSetup::SetHealthBarOffset(view, {0.0f, look.Height + 0.45f, 0.0f});

    if (player && !look.StoreVersion) {
        root.SetLayer(PhysicsLayers::PLAYER_BODY);
        auto& capsule = root.AddScript<CapsuleCollider>(0.35f, look.Height);
        capsule.SetCenter({0.0f, look.Height * 0.5f, 0.0f});
        // One group with the limbs: the body and its own hit colliders never push each other.
        if (ragdoll && !ragdoll->Colliders().empty()) {
            capsule.SetIgnoreGroup(ragdoll->Colliders().front()->IgnoreGroup());
        }
        auto& physicsBody = root.AddScript<Rigidbody>(70.0f, false);
        physicsBody.SetFreezeRotation(true);
        UnitViewSetup::SetCapsuleCollider(view, &capsule);
    } else if (!player) {
        auto& agent = root.AddScript<NavMeshAgent>();
        agent.SetRadius(0.35f * scale);
        agent.SetUpdateRotation(true);
        UnitViewSetup::SetAgent(view, &agent);
    }
    UnitViewSetup::SetBehaviour(view, UnitBehaviour::Stay);
    if (look.StoreVersion) {
        // The menu camera turns around the store player with a drag.
        UnitViewSetup::SetScrollCameraView(
            view, &ScrollCameraView::BuildPivot(scene, root.GetTransform(), look.Height * 0.6f));
    }

    AttachPrimitiveVisuals(root);
    UnitViewSetup::CollectMaterials(view, body);
    set.Add(view);
    return view;
}

} // namespace

void BuildUnitTemplates(TemplateSet& set) {
    for (const UnitLook& look : Looks()) {
        BuildUnit(set, look);
    }
}

} // namespace maskfire
