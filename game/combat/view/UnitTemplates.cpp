/*
 * Builds the unit templates that clones are made from: the player, its menu copy and the enemies
 * listed in the ENEMIES table. BuildUnit turns one UnitKind row and a Role into an object tree,
 * calling the helpers for weapon, headwear, masks, aiming, effects and movement, and hands their
 * results to the UnitView through UnitViewSetup. The order of its calls matters: the weapon comes
 * before the sockets and the aiming, and the visuals come before the materials are collected.
 * Sizes are written for a 1.8 m body and multiplied by a scale taken from the kind's height.
 */
#include "framework/tools/EnumTools.h"
#include "game/combat/PhysicsLayers.h"
#include "game/combat/unit/UnitModel.h"
#include "game/combat/view/AnimationEventsSender.h"
#include "game/combat/view/CollisionListener.h"
#include "game/combat/view/CombatTemplates.h"
#include "game/combat/view/MeshSockets.h"
#include "game/combat/view/Muzzle.h"
#include "game/combat/view/ParticlePresets.h"
#include "game/combat/view/UnitView.h"
#include "game/combat/view/WeaponIK.h"
#include "game/combat/view/WeaponView.h"
#include "game/content/GameTemplates.h"
#include "game/session/ScrollCameraView.h"
#include "platform/animation/AnimationController.h"
#include "platform/animation/Rig.h"
#include "platform/animation/TwoBoneReach.h"
#include "platform/character/Humanoid.h"
#include "platform/character/HumanoidAnimations.h"
#include "platform/character/PrimitiveShape.h"
#include "platform/character/Ragdoll.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveVisuals.h"
#include "platform/scene/Scene.h"

#include <span>
#include <string>
#include <vector>

namespace maskfire {
namespace {

// The height the offsets and sizes in these helpers are written for. A kind's height divided by it
// gives the scale: 2.6 / 1.8 is about 1.44 for the tallest boss.
constexpr float BASE_HEIGHT = 1.8f;

// What sits on a unit's head: the shape read from above before anything else.
enum class Headwear : int32_t { None = 0, Hair = 1, Fedora = 2, WideHat = 3, Beanie = 4, Cap = 5 };

// Which of the three templates of a kind: the player, its menu copy, or an enemy.
enum class Role : int32_t { Player = 0, StorePlayer = 1, Enemy = 2 };

// Everything that tells one kind of unit from another; the builder makes the rest the same.
struct UnitKind {
    // Becomes the name of the template object, except for the menu copy, which shares the PLAYER
    // row and is named "StorePlayer".
    const char* Name;
    EnemyType Enemy;
    // Sets the body height, the scale of the attached parts and the height of the health bar.
    float Height;
    glm::vec4 Skin;
    glm::vec4 Shirt;
    glm::vec4 Trousers;
    glm::vec4 Shoes;
    // The class and type are just copied to the view. BuildWeapon does not read them: each kind
    // gets the same gun object, even one whose row names a bat.
    ItemClass WeaponClass;
    ItemType WeaponType;
    Headwear Hat;
    // Not read for None or Hair: the first has no parts and the second takes its colours from
    // HAIR_COLOURS.
    glm::vec4 HatColour;
    // Read for hat parts whose Band flag is set, so it has no effect on the beanie, which has no
    // such part.
    glm::vec4 HatBand;
};

constexpr glm::vec4 SKIN{0.93f, 0.76f, 0.62f, 1.0f};
constexpr glm::vec4 DARK_SKIN{0.62f, 0.45f, 0.33f, 1.0f};
constexpr glm::vec4 BLACK{0.08f, 0.08f, 0.09f, 1.0f};
// Also tells the two uses of the ring apart: green and half transparent for the player's range,
// red and nearly opaque for a marked enemy.
constexpr glm::vec4 PLAYER_RING{0.55f, 1.0f, 0.6f, 0.55f};
constexpr glm::vec4 TARGET_RING{1.0f, 0.18f, 0.12f, 0.9f};

// The player in teal with a bright range ring; prisoners in orange; the shirts in white; the
// gangsters in dark suits and hats; the bosses a head taller than everyone.
constexpr UnitKind PLAYER{"Player",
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
                          {}};
// One template is built per row, so a new row is enough to add a template. The values are matched
// to the fields of UnitKind by position: a field inserted in the struct must be inserted at the
// same place in each row.
constexpr UnitKind ENEMIES[] = {
    {"Inmate",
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
     {}},
    {"Shirt",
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
     {0.85f, 0.1f, 0.12f, 1.0f}},
    {"Tommy",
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
     {0.75f, 0.1f, 0.1f, 1.0f}},
    {"BossInmate",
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
     {0.12f, 0.12f, 0.12f, 1.0f}},
    {"BossPimp",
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
     {1.0f, 0.82f, 0.15f, 1.0f}},
};

// One piece of a hat, placed above the top of the head (in units of a 1.8 m body).
struct HatPart {
    const char* Name;
    ShapeKind Kind;
    // Measured from the top of the head, not from the head bone. AddHeadwear adds the two and
    // scales both.
    glm::vec3 Offset;
    glm::vec3 Size;
    bool Band; // in the band colour, else the hat's
};
constexpr HatPart FEDORA[] = {
    {"HatBrim", ShapeKind::Box, {0.0f, 0.04f, 0.0f}, {0.46f, 0.03f, 0.46f}, false},
    {"HatBand", ShapeKind::Box, {0.0f, 0.08f, 0.0f}, {0.29f, 0.04f, 0.29f}, true},
    {"HatCrown", ShapeKind::Box, {0.0f, 0.13f, 0.0f}, {0.27f, 0.09f, 0.27f}, false},
};
// Built like the fedora, but with a brim of 0.62 instead of 0.46, which makes the difference
// visible from above.
constexpr HatPart WIDE_HAT[] = {
    {"HatBrim", ShapeKind::Box, {0.0f, 0.04f, 0.0f}, {0.62f, 0.03f, 0.62f}, false},
    {"HatBand", ShapeKind::Box, {0.0f, 0.08f, 0.0f}, {0.3f, 0.05f, 0.3f}, true},
    {"HatCrown", ShapeKind::Box, {0.0f, 0.15f, 0.0f}, {0.28f, 0.12f, 0.28f}, false},
};
constexpr HatPart BEANIE[] = {
    {"Beanie", ShapeKind::Sphere, {0.0f, 0.01f, 0.0f}, {0.29f, 0.29f, 0.29f}, false},
};
// The peak sits at positive z, the way the unit faces, and takes the band colour. The Shirt row
// gives the same red for both, so its cap looks like one piece.
constexpr HatPart CAP[] = {
    {"Cap", ShapeKind::Sphere, {0.0f, 0.01f, 0.0f}, {0.28f, 0.28f, 0.28f}, false},
    {"CapPeak", ShapeKind::Box, {0.0f, -0.02f, 0.16f}, {0.22f, 0.025f, 0.14f}, true},
};

// The span points into the constant tables above, which live as long as the program, so the caller
// may keep it. None and Hair give an empty span, and a loop over it adds nothing.
std::span<const HatPart> HatParts(Headwear hat) {
    switch (hat) {
        case Headwear::Fedora: return FEDORA;
        case Headwear::WideHat: return WIDE_HAT;
        case Headwear::Beanie: return BEANIE;
        case Headwear::Cap: return CAP;
        case Headwear::None:
        case Headwear::Hair: break;
    }
    return {};
}

// Face masks of the player, one colour per mask type.
struct MaskLook {
    // The key UnitView::ShowMask searches by. A mask type without a row here is not found there:
    // it logs an error and leaves the shown mask as it was.
    MaskType Type;
    glm::vec4 Colour;
};
const MaskLook MASKS[] = {
    {MaskType::BoostSpeed, {1.0f, 0.9f, 0.1f, 1.0f}},       {MaskType::BoostShotSpeed, {1.0f, 0.5f, 0.05f, 1.0f}},
    {MaskType::DisableReloading, {0.2f, 0.5f, 1.0f, 1.0f}}, {MaskType::DoubleDamage, {0.95f, 0.1f, 0.1f, 1.0f}},
    {MaskType::BoostAttackRange, {0.2f, 0.9f, 0.3f, 1.0f}}, {MaskType::Immortal, {1.0f, 1.0f, 1.0f, 1.0f}},
};

// One hair object is made per colour, so a colour added here joins the random choice without other
// changes.
const glm::vec4 HAIR_COLOURS[] = {
    {0.35f, 0.2f, 0.1f, 1.0f},
    {0.95f, 0.8f, 0.35f, 1.0f},
    {0.1f, 0.08f, 0.07f, 1.0f},
};

// An arm of the humanoid and where its elbow points (chest space, a 1.8 m body): out and down
// behind the grip, as when holding a gun in both hands.
struct Arm {
    HumanBodyBone Upper;
    HumanBodyBone Lower;
    HumanBodyBone Hand;
    // Scaled by AddAim and used as the position of a hint object under the chest, so the elbow
    // direction turns together with the aiming body.
    glm::vec3 Elbow;
};
constexpr Arm RIGHT_ARM{
    HumanBodyBone::RightUpperArm, HumanBodyBone::RightLowerArm, HumanBodyBone::RightHand, {0.45f, -0.3f, 0.0f}};
// The mirror image of the right arm: positive x is the unit's right side, so just the sign of x
// changes.
constexpr Arm LEFT_ARM{
    HumanBodyBone::LeftUpperArm, HumanBodyBone::LeftLowerArm, HumanBodyBone::LeftHand, {-0.45f, -0.3f, 0.0f}};

// Creates a child object holding one primitive. It adds the shape's description and no renderer,
// so code that needs the MeshRenderer has to run AttachPrimitiveVisuals on the tree first.
GameObject& Shape(Scene& scene, Transform* parent, const std::string& name, ShapeKind kind, glm::vec3 position,
                  glm::vec3 size, glm::vec4 colour) {
    GameObject& object = scene.CreateObject(name, parent);
    object.GetTransform().SetLocalPosition(position);
    object.AddScript<PrimitiveShape>(kind, size, colour);
    return object;
}

// Hair and hats take separate ways: hair makes several spheres of which one is shown later, while
// a hat is put together from its table and is visible at once.
void AddHeadwear(Scene& scene, UnitView& view, Humanoid& humanoid, const UnitKind& kind, float scale) {
    Transform* head = humanoid.Bone(HumanBodyBone::Head);
    // The head bone lies below the top of the head: 0.2 on a 1.8 m body, about 0.29 on one of 2.6
    // m.
    const glm::vec3 top{0.0f, 0.2f * scale, 0.0f};
    if (kind.Hat == Headwear::Hair) {
        // One of the hair colours shows, picked when the unit starts.
        std::vector<GameObject*> hairs;
        for (size_t i = 0; i < std::size(HAIR_COLOURS); ++i) {
            GameObject& hair =
                Shape(scene, head, "Hair" + std::to_string(i), ShapeKind::Sphere,
                      top + glm::vec3(0.0f, 0.0f, -0.02f * scale), glm::vec3(0.28f * scale), HAIR_COLOURS[i]);
            // Each starts hidden. UnitView::Init turns one on, so clones of one template can have
            // different hair.
            hair.SetActive(false);
            hairs.push_back(&hair);
        }
        UnitViewSetup::SetHairs(view, std::move(hairs));
        return;
    }
    for (const HatPart& part : HatParts(kind.Hat)) {
        Shape(scene, head, part.Name, part.Kind, top + part.Offset * scale, part.Size * scale,
              part.Band ? kind.HatBand : kind.HatColour);
    }
}

// Gives the view one preset per mask type. The parts of a mask hang under a common object, so
// switching that object shows or hides face and horns together.
void AddMasks(Scene& scene, UnitView& view, Humanoid& humanoid, bool wearsMasks, float scale) {
    // The empty preset is what lets ShowMask(MaskType::None) work: it is found, matches no object,
    // and the masks of the other presets are switched off. Enemies get it too, so asking them for
    // no mask is not an error.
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
        for (const float side : {-1.0f, 1.0f}) {
            // The sign of side mirrors the horn: x is -0.14 for the left one and 0.14 for the
            // right one, before scaling.
            Shape(scene, &object.GetTransform(), side < 0.0f ? "HornL" : "HornR", ShapeKind::Box,
                  glm::vec3(0.14f * side, 0.1f, -0.08f) * scale, glm::vec3(0.05f, 0.12f, 0.05f) * scale, mask.Colour);
        }
        UnitViewSetup::AddMaskPreset(view, {mask.Type, {&object}});
    }
}

// Particle sizes run from 0.6 of the given size up to the full size: 0.35 gives 0.21 to 0.35. The
// emitter becomes a child of the muzzle and so moves with the gun.
ParticleSystem& MuzzleFlash(Scene& scene, Transform* parent, const std::string& name, float size, int count) {
    ParticleSettings flash = Streaks({count,
                                      {0.04f, 0.08f},
                                      {2.0f, 6.0f},
                                      {size * 0.6f, size},
                                      {1.0f, 0.86f, 0.45f, 1.0f},
                                      {1.0f, 0.4f, 0.1f, 0.0f}},
                                     0.08f, EmitterShape::Cone, 0.0f);
    flash.ConeAngle = 14.0f;
    flash.StretchFactor = 0.05f;
    GameObject& object = scene.CreateObject(name, parent);
    return object.AddScript<ParticleSystem>(flash);
}

// The held copy and the aimed gun use this same box, so the swap between them during a reload or a
// kick does not change the gun's look.
GameObject& GunMesh(Scene& scene, Transform* parent, const std::string& name) {
    return Shape(scene, parent, name, ShapeKind::Box, {0.0f, 0.02f, 0.08f}, {0.07f, 0.11f, 0.3f},
                 {0.16f, 0.16f, 0.18f, 1.0f});
}

// Makes two guns: the aimed one under the chest, which the rig points and the hands reach for, and
// a hidden copy in the right hand for when the clips move the arms. UnitView switches between
// them. Must run before AddAim, which reads the muzzle point and the grips.
WeaponView& BuildWeapon(Scene& scene, Humanoid& humanoid, float scale) {
    Transform* chest = humanoid.Bone(HumanBodyBone::Chest);
    GameObject& holder = scene.CreateObject("Weapon", chest);
    // Held high and close, as when aiming down the sights: both hands reach the grips.
    holder.GetTransform().SetLocalPosition(glm::vec3(0.1f, 0.18f, 0.0f) * scale);
    // Scaling the holder scales what hangs below it, so the offsets further down are plain 1.8 m
    // values. The muzzle at z 0.24 ends up about 0.35 ahead on a 2.6 m boss. Multiplying them by
    // scale as well would apply it twice.
    holder.GetTransform().SetLocalScale(glm::vec3(scale));
    WeaponView& weapon = holder.AddScript<WeaponView>();

    GameObject& point = scene.CreateObject("WeaponPoint", &holder.GetTransform());
    // Mesh, muzzle and grips are children of the animated object: when a clip moves the gun, the
    // flash and the hands' targets move with it.
    GameObject& gun = scene.CreateObject("Gun", &point.GetTransform());
    auto& gunAnimator = gun.AddScript<AnimationController>(WeaponAnimationController());
    auto& gunSender = gun.AddScript<AnimationEventsSender>();
    GameObject& gunMesh = GunMesh(scene, &gun.GetTransform(), "GunMesh");
    GameObject& muzzlePoint = scene.CreateObject("Muzzle", &gun.GetTransform());
    muzzlePoint.GetTransform().SetLocalPosition({0.0f, 0.05f, 0.24f});
    auto& muzzle = muzzlePoint.AddScript<Muzzle>();
    ParticleSystem& small = MuzzleFlash(scene, &muzzlePoint.GetTransform(), "FlashSmall", 0.35f, 6);
    ParticleSystem& big = MuzzleFlash(scene, &muzzlePoint.GetTransform(), "FlashBig", 0.6f, 10);
    // The presets share two emitters: several weapon types point at the same flash instead of
    // owning one each. Types in neither list, such as the melee weapons, get no preset.
    for (const ItemType type : {ItemType::Gun, ItemType::Uzi, ItemType::AutomaticRifle}) {
        muzzle.AddPreset({type, {&small}});
    }
    for (const ItemType type : {ItemType::Magnum, ItemType::Shotgun}) {
        muzzle.AddPreset({type, {&big}});
    }
    // The grips are left at the gun's origin here. They must stay below the gun, or the hands
    // would lose it when it is animated.
    GameObject& rightHand = scene.CreateObject("RightHandTarget", &gun.GetTransform());
    GameObject& leftHand = scene.CreateObject("LeftHandTarget", &gun.GetTransform());

    // The copy in the hand, for moments without aiming.
    Transform* hand = humanoid.Socket(Humanoid::RIGHT_HAND_SOCKET);
    // Hangs on the hand socket, so it follows the hand in whatever clip is playing, unlike the
    // aimed gun, which follows the chest.
    GameObject& fake = scene.CreateObject("FakeGun", hand);
    fake.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject& fakeMesh = GunMesh(scene, &fake.GetTransform(), "FakeGunMesh");
    fake.SetActive(false);

    // Has to come before the GetScript<MeshRenderer> calls below, because GunMesh adds just a
    // shape. BuildUnit makes the same call for the whole unit, but too late for these parts.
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

// Builds the ring at size one and leaves its real size to the transform's scale: BuildUnit sets it
// for enemies and UnitView::ShowPlayerCycle for the player.
ParticleSystem& Ring(Scene& scene, Transform* parent, glm::vec4 colour) {
    ParticleSettings ring = GroundRings(colour, 1.0f, 1.0f, 1.0f, 2);
    ring.Looping = true;
    ring.ColorOverLifeEnd = {1.0f, 1.0f, 1.0f, 1.0f};
    // One ring per loop is enough: together with Looping it keeps a single circle on the ground
    // instead of several on top of each other.
    ring.Bursts[0] = {0.0f, 1};
    ring.Blend = BlendMode::Alpha;
    // Simulated in local space, the ring follows the unit as it walks and takes the scale of its
    // object.
    ring.WorldSpace = false;
    GameObject& object = scene.CreateObject("Cycle", parent);
    object.GetTransform().SetLocalPosition({0.0f, 0.04f, 0.0f});
    return object.AddScript<ParticleSystem>(ring);
}

ParticleSystem& HealthEffect(Scene& scene, Transform* parent, float scale) {
    ParticleSettings heal = Burst({14,
                                   {0.6f, 1.0f},
                                   {0.8f, 1.8f},
                                   {0.18f * scale, 0.3f * scale},
                                   {0.35f, 1.0f, 0.45f, 1.0f},
                                   {0.6f, 1.0f, 0.6f, 0.0f}},
                                  0.6f, EmitterShape::Hemisphere);
    // A second, smaller puff after a quarter of a second. Both bursts together make 14 + 8 = 22
    // particles, which stays under the cap of 24 set below.
    heal.Bursts[1] = {0.25f, 8};
    heal.ShapeRadius = 0.45f * scale;
    // Gravity points up here, so the particles rise along the body instead of falling.
    heal.Gravity = {0.0f, 1.5f, 0.0f};
    heal.MaxParticles = 24;
    GameObject& object = scene.CreateObject("HealthEffect", parent);
    object.GetTransform().SetLocalPosition({0.0f, 0.3f * scale, 0.0f});
    return object.AddScript<ParticleSystem>(heal);
}

// The aiming rig bends spine and chest so the muzzle points at the target; after it, each arm
// reaches for its grip on the aimed gun.
void AddAim(Scene& scene, GameObject& root, UnitView& view, Humanoid& humanoid, WeaponView& weapon, float scale) {
    Transform* spine = humanoid.Bone(HumanBodyBone::Spine);
    Transform* chest = humanoid.Bone(HumanBodyBone::Chest);
    Rig& rig = root.AddScript<Rig>();
    // The spine takes part of the turn and the chest has full weight, so the bend is spread over
    // the body instead of breaking at one joint.
    rig.AddConstraint(*spine, 0.35f);
    rig.AddConstraint(*chest, 1.0f);
    // The rig aims with the muzzle point, not with a bone: the gun sits beside the middle of the
    // chest, and aiming the chest itself would send shots past the target.
    rig.SetAimTransform(weapon.Point);
    GameObject& aimTarget = scene.CreateObject("AimTarget", &root.GetTransform());
    // A resting target straight ahead at about chest height: 1.2 up for a 1.8 m body and about
    // 1.73 up for one of 2.6 m.
    aimTarget.GetTransform().SetLocalPosition({0.0f, 1.2f * scale, 5.0f});
    WeaponIK& ik = root.AddScript<WeaponIK>();
    ik.Setup(&aimTarget.GetTransform(), weapon.Point, &rig, {spine, chest});
    UnitViewSetup::SetRig(view, &rig);
    UnitViewSetup::SetWeaponIK(view, &ik);

    // Both arms get the same setup and differ in bones, grip and elbow. The grips come from the
    // WeaponView, so it has to be wired before this runs.
    const auto reach = [&](const Arm& arm, Transform* grip, const char* elbowName) -> TwoBoneReach& {
        GameObject& elbow = scene.CreateObject(elbowName, chest);
        elbow.GetTransform().SetLocalPosition(arm.Elbow * scale);
        TwoBoneReach& bones = root.AddScript<TwoBoneReach>();
        bones.SetBones(*humanoid.Bone(arm.Upper), *humanoid.Bone(arm.Lower), *humanoid.Bone(arm.Hand));
        bones.SetTarget(grip);
        bones.SetHint(&elbow.GetTransform());
        // The grips' turns are set for another hand's axes: the hands only take their place.
        bones.MatchRotation = false;
        return bones;
    };
    TwoBoneReach& right = reach(RIGHT_ARM, weapon.RightHandTarget(), "RightElbowHint");
    TwoBoneReach& left = reach(LEFT_ARM, weapon.LeftHandTarget(), "LeftElbowHint");
    // The view keeps both reaches to blend them together with the rig: hands still held to the
    // aimed gun would spoil the reload and kick clips.
    UnitViewSetup::SetHandReaches(view, &right, &left);
}

// The player's body is pushed by physics and steered by velocity; an enemy walks on the
// navigation mesh. The store player has neither.
void AddMovement(GameObject& root, UnitView& view, Role role, const Ragdoll* ragdoll, float height, float scale) {
    if (role == Role::Player) {
        root.SetLayer(PhysicsLayers::PLAYER_BODY);
        auto& capsule = root.AddScript<CapsuleCollider>(0.35f, height);
        // The root lies at the feet, so the centre is lifted by half the height: 0.9 for the 1.8 m
        // player. Centred on the root, the capsule would sink halfway into the floor.
        capsule.SetCenter({0.0f, height * 0.5f, 0.0f});
        // One group with the limbs: the body and its own hit colliders never push each other.
        if (ragdoll && !ragdoll->Colliders().empty()) {
            capsule.SetIgnoreGroup(ragdoll->Colliders().front()->IgnoreGroup());
        }
        auto& physicsBody = root.AddScript<Rigidbody>(70.0f, false);
        // Contacts may push the body but not tip it over. Turning is left to
        // UnitView::SetRotation.
        physicsBody.SetFreezeRotation(true);
        UnitViewSetup::SetCapsuleCollider(view, &capsule);
    } else if (role == Role::Enemy) {
        auto& agent = root.AddScript<NavMeshAgent>();
        // Bigger enemies keep more distance to walls: 0.35 for a 1.8 m unit, about 0.51 for the
        // 2.6 m boss.
        agent.SetRadius(0.35f * scale);
        agent.SetUpdateRotation(true);
        UnitViewSetup::SetAgent(view, &agent);
    }
}

// Assembles one template from top to bottom and adds it to the set at the very end, when its parts
// are wired. The role decides what is left out: the menu copy has no ragdoll and no movement, and
// an enemy has no masks to wear.
void BuildUnit(TemplateSet& set, const UnitKind& kind, Role role) {
    Scene& scene = set.GetScene();
    const bool store = role == Role::StorePlayer;
    // The menu copy counts as a player as well: it gets the player's unit type, masks and ring
    // colour. StoreVersion is what tells the two apart later.
    const bool player = role != Role::Enemy;
    GameObject& root = set.NewTemplate(store ? "StorePlayer" : kind.Name);
    UnitView& view = root.AddScript<UnitView>();
    view.StoreVersion = store;
    view.Type = player ? UnitType::Player : UnitType::EnemyBase;
    view.EnemyType = kind.Enemy;
    view.WeaponClass = kind.WeaponClass;
    view.WeaponType = kind.WeaponType;
    const float scale = kind.Height / BASE_HEIGHT;

    HumanoidStyle style;
    style.Name = "Body";
    style.Height = kind.Height;
    style.Skin = kind.Skin;
    style.Shirt = kind.Shirt;
    style.Trousers = kind.Trousers;
    style.Shoes = kind.Shoes;
    Humanoid& humanoid = Humanoid::Build(scene, &root.GetTransform(), style);
    GameObject& body = *humanoid.Owner();
    // UnitView::Init looks for an AnimationController below the root and plays the body's states
    // on it. The gun carries another one further down, so the body's must stay the first one
    // found.
    body.AddScript<AnimationController>(HumanoidAnimationController());
    view.AnimationEventsSender = &body.AddScript<AnimationEventsSender>();

    // Sockets first: each socket's attach point is its first child, the held copy of the weapon.
    WeaponView& weapon = BuildWeapon(scene, humanoid, scale);
    humanoid.Socket(Humanoid::RIGHT_HAND_SOCKET)->Owner().AddScript<MeshSocket>(SocketId::RightHand);
    humanoid.Socket(Humanoid::SPINE_SOCKET)->Owner().AddScript<MeshSocket>(SocketId::Spine);
    // Comes after both MeshSocket scripts are added, since it maps the sockets that exist at that
    // moment.
    body.AddScript<MeshSockets>().MapSockets();

    AddHeadwear(scene, view, humanoid, kind, scale);
    AddMasks(scene, view, humanoid, player, scale);

    // The store player only stands on the menu: no hit colliders, no body, no ragdoll.
    Ragdoll* ragdoll = store ? nullptr : &Ragdoll::Build(humanoid, PhysicsLayers::UNIT_HIT);
    if (ragdoll) {
        for (Collider* collider : ragdoll->Colliders()) {
            // Each limb gets a listener, so a hit on it can be passed to the unit.
            // UnitView::StartMe tells the listeners which unit that is.
            collider->Owner()->AddScript<CollisionListener>();
        }
        UnitViewSetup::SetBodies(view, ragdoll->Bodies());
        UnitViewSetup::SetMainBody(view, ragdoll->MainBody());
    }

    AddAim(scene, root, view, humanoid, weapon, scale);
    GameObject& bulletPoint = scene.CreateObject("BulletPoint", humanoid.Bone(HumanBodyBone::Chest));
    bulletPoint.GetTransform().SetLocalPosition({0.0f, 0.08f * scale, 0.0f});
    UnitViewSetup::SetBulletPoint(view, &bulletPoint.GetTransform());
    UnitViewSetup::SetRightHand(view, humanoid.Socket(Humanoid::RIGHT_HAND_SOCKET));

    ParticleSystem& ring = Ring(scene, &root.GetTransform(), player ? PLAYER_RING : TARGET_RING);
    if (!player) {
        // An enemy's ring stays hidden until ShowEnemyCycle marks it as the target. Its size is
        // fixed here: 1.6 for a 1.8 m unit and about 2.3 for the 2.6 m boss.
        ring.Owner()->SetActive(false);
        ring.GetTransform()->SetLocalScale(glm::vec3(1.6f * scale));
    }
    UnitViewSetup::SetCycle(view, &ring);
    UnitViewSetup::SetHealthEffect(view, &HealthEffect(scene, &root.GetTransform(), scale));
    // The bar floats 0.45 above the head whatever the size of the unit: at 2.25 for the player, at
    // 3.05 for the tallest boss.
    UnitViewSetup::SetHealthBarOffset(view, {0.0f, kind.Height + 0.45f, 0.0f});

    // The ragdoll is null for the menu copy, and AddMovement then adds nothing for that role.
    AddMovement(root, view, role, ragdoll, kind.Height, scale);
    UnitViewSetup::SetBehaviour(view, UnitBehaviour::Stay);
    if (store) {
        // The menu camera turns around the store player with a drag.
        UnitViewSetup::SetScrollCameraView(
            view, &ScrollCameraView::BuildPivot(scene, root.GetTransform(), kind.Height * 0.6f));
    }

    // Comes after the last shape is added and before the materials are collected: CollectMaterials
    // finds renderers, not shapes, and would miss parts that have none yet.
    AttachPrimitiveVisuals(root);
    UnitViewSetup::CollectMaterials(view, body);
    set.Add(view);
}

} // namespace

void BuildUnitTemplates(TemplateSet& set) {
    // The PLAYER row is built twice, once for battle and once for the menu, so a change to it
    // shows in both.
    BuildUnit(set, PLAYER, Role::Player);
    BuildUnit(set, PLAYER, Role::StorePlayer);
    for (const UnitKind& kind : ENEMIES) {
        BuildUnit(set, kind, Role::Enemy);
    }
}

} // namespace maskfire
