/*
 * Builds a still scene by hand that shows the renderer's features together: a merged level mesh,
 * simple units, particles, a trail, a line, world-space bars and a screen panel. The builder
 * creates the objects and passes the few that change to a director script. From then on the
 * director does the moving: its Update sets the bullet, the aim line and the enemy's blink from
 * one clock, and its LateUpdate redraws the bars and the panel from scratch. The scene owns the
 * objects; the director holds plain pointers to them and must not outlive them.
 */
#include "app/showcase/Showcase.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/EffectTextures.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/WorldCanvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sprites/SpriteRegistry.h"
#include "platform/text/TextRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>

namespace maskfire {
namespace {

// The walls are placed from these two, but the floor's loops in BuildLevel have 5 and 8 written
// out, so a change here needs one there.
constexpr float ROOM_HALF_WIDTH = 5.0f;
constexpr float ROOM_HALF_DEPTH = 8.0f;

// Takes 0xRRGGBB and returns opaque colour channels from 0 to 1: 0xFFD860 becomes 1.0, 0.847,
// 0.376 with alpha 1.
glm::vec4 Rgb(int hex) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, 1.0f};
}

// The scale applies first and the translation after it, so the position is not scaled. With a unit
// box, `size` is then directly the box's size in the world.
glm::mat4 Placed(glm::vec3 position, glm::vec3 size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), position), size);
}

// Floor tiles in two shades, walls around and inside, and a few crates: one merged mesh.
void BuildLevel(Scene& scene) {
    // Three parts, one for each material: 0 is the floor, 1 the walls, 2 the crates. The material
    // array at the end has to keep this order.
    MeshMerger merger(3);
    const Mesh tile = Primitives::MakeBox(glm::vec3(1.0f));
    for (int x = -5; x < 5; ++x) {
        for (int z = -8; z < 8; ++z) {
            // Neighbouring tiles differ by one in x + z, which gives a checkerboard. The lowest
            // bit also works for negative sums: -5 + -8 = -13 is odd and takes the darker shade.
            const float shade = ((x + z) & 1) ? 0.93f : 1.0f;
            // Tiles are a little smaller than their cell, which leaves a 0.02 gap as a joint.
            // Centred at -0.05 and 0.1 thick, they have their top at height 0, where the units
            // stand.
            merger.Add(tile, Placed({x + 0.5f, -0.05f, z + 0.5f}, {0.98f, 0.1f, 0.98f}), 0,
                       glm::vec4(shade, shade, shade, 1.0f));
        }
    }
    const auto wall = [&](glm::vec3 center, glm::vec3 size) { merger.Add(tile, Placed(center, size), 1); };
    // Shifting the centre by half the thickness puts the inner face exactly on the room's edge.
    // The extra unit of length covers the corners where the side walls end.
    wall({0.0f, 0.6f, ROOM_HALF_DEPTH + 0.25f}, {2.0f * ROOM_HALF_WIDTH + 1.0f, 1.2f, 0.5f});
    wall({0.0f, 0.6f, -ROOM_HALF_DEPTH - 0.25f}, {2.0f * ROOM_HALF_WIDTH + 1.0f, 1.2f, 0.5f});
    wall({ROOM_HALF_WIDTH + 0.25f, 0.6f, 0.0f}, {0.5f, 1.2f, 2.0f * ROOM_HALF_DEPTH});
    wall({-ROOM_HALF_WIDTH - 0.25f, 0.6f, 0.0f}, {0.5f, 1.2f, 2.0f * ROOM_HALF_DEPTH});
    // The inner walls: this one runs from the left edge to the middle, x from -5 to 0, and the
    // next one along z from -5 to -2.
    wall({-2.5f, 0.6f, 1.5f}, {5.0f, 1.2f, 0.5f});
    wall({3.2f, 0.6f, -3.5f}, {0.5f, 1.2f, 3.0f});
    for (const glm::vec3 crate :
         {glm::vec3(3.6f, 0.4f, 5.8f), glm::vec3(2.8f, 0.4f, 6.6f), glm::vec3(-4.0f, 0.4f, -6.5f)}) {
        merger.Add(tile, Placed(crate, glm::vec3(0.8f)), 2);
    }
    auto mesh = std::make_shared<Mesh>(merger.Build());
    GameObject& level = scene.CreateObject("Level");
    MeshRenderer& renderer = level.AddScript<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    const std::array<Material, 3> materials = {Material::Lit(Rgb(0x8F9AA6)), Material::Lit(Rgb(0x4A5368)),
                                               Material::Lit(Rgb(0xB07A45))};
    renderer.SetSharedMaterials(materials);
}

// The parts of a unit that are needed after it is built: the root for its place, the body for
// swapping materials, the muzzle for the flash and the bullet's start.
struct Unit {
    GameObject* Root = nullptr;
    MeshRenderer* Body = nullptr;
    GameObject* Muzzle = nullptr;
};

// The root stands on the floor and carries the other parts as children, so moving or turning it
// moves the whole unit. The front is local +z, where the visor, the gun and the muzzle are.
Unit BuildUnit(Scene& scene, const char* name, glm::vec3 position, float yaw, glm::vec4 color) {
    Unit unit;
    unit.Root = &scene.CreateObject(name);
    unit.Root->GetTransform().SetPosition(position);
    unit.Root->GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    unit.Root->AddScript<BlobShadow>(0.7f, 0.5f);
    GameObject& body = scene.CreateObject("Body", &unit.Root->GetTransform());
    body.GetTransform().SetLocalPosition({0.0f, 0.8f, 0.0f});
    body.GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    unit.Body = &body.AddScript<MeshRenderer>(Primitives::Capsule(), Material::Lit(color));
    GameObject& head = scene.CreateObject("Visor", &unit.Root->GetTransform());
    head.GetTransform().SetLocalPosition({0.0f, 1.25f, 0.28f});
    head.GetTransform().SetLocalScale({0.5f, 0.16f, 0.2f});
    head.AddScript<MeshRenderer>(Primitives::Box(), Material::Lit(Rgb(0x20242C)));
    GameObject& gun = scene.CreateObject("Gun", &unit.Root->GetTransform());
    gun.GetTransform().SetLocalPosition({0.3f, 0.85f, 0.55f});
    gun.GetTransform().SetLocalScale({0.14f, 0.16f, 0.7f});
    gun.AddScript<MeshRenderer>(Primitives::Box(), Material::Lit(Rgb(0x2B2E33)));
    // A child of the root and not of the gun: the gun's uneven scale would otherwise stretch
    // everything attached here. It sits just past the barrel, which ends at 0.55 + 0.35 = 0.9.
    unit.Muzzle = &scene.CreateObject("Muzzle", &unit.Root->GetTransform());
    unit.Muzzle->GetTransform().SetLocalPosition({0.3f, 0.85f, 0.95f});
    return unit;
}

// Two systems on the same 0.3 second loop: fast streaks in a narrow cone and a soft glow that
// hardly moves. As children of the muzzle they follow the unit's aim. The streaks' system is
// returned, the glow's is not.
ParticleSystem& MuzzleFlash(Scene& scene, GameObject& muzzle) {
    GameObject& object = scene.CreateObject("MuzzleFlash", &muzzle.GetTransform());
    ParticleSettings flash;
    flash.Duration = 0.3f;
    flash.Looping = true;
    flash.PlayOnEnable = true;
    // Seven streaks at the start of each loop. They live 0.16 seconds at most, less than the loop,
    // so bursts do not overlap and the limit of 16 is not reached.
    flash.Bursts[0] = {0.0f, 7};
    flash.Lifetime = {0.08f, 0.16f};
    flash.Speed = {5.0f, 9.0f};
    flash.Size = {0.14f, 0.24f};
    flash.Shape = EmitterShape::Cone;
    flash.ConeAngle = 14.0f;
    flash.StartColor = Rgb(0xFFD860);
    flash.ColorOverLifeEnd = {1.0f, 0.5f, 0.2f, 0.0f};
    flash.RenderMode = ParticleRenderMode::Stretched;
    flash.StretchFactor = 0.05f;
    flash.Texture = &EffectTextures::Streak();
    flash.MaxParticles = 16;
    flash.Seed = 7;
    ParticleSystem& system = object.AddScript<ParticleSystem>(flash);
    GameObject& glow = scene.CreateObject("Glow", &muzzle.GetTransform());
    ParticleSettings core;
    core.Duration = 0.3f;
    core.Looping = true;
    core.PlayOnEnable = true;
    core.Bursts[0] = {0.0f, 2};
    core.Lifetime = {0.12f, 0.14f};
    core.Speed = {0.0f, 0.2f};
    core.Size = {0.7f, 0.9f};
    core.SizeOverLifeEnd = 0.4f;
    core.StartColor = Rgb(0xFFE9A0);
    core.MaxParticles = 4;
    glow.AddScript<ParticleSystem>(core);
    return system;
}

// Layers four systems under one root. The times of their bursts set the sequence: fire, sparks and
// ring at 0.45 seconds, smoke just after at 0.5.
void Explosion(Scene& scene, glm::vec3 position) {
    GameObject& root = scene.CreateObject("Explosion");
    root.GetTransform().SetPosition(position);
    // Takes the settings by value and sets the shared timing on the copy. The same duration for
    // all four is what keeps the layers in step from loop to loop.
    const auto add = [&](const char* name, ParticleSettings settings) {
        settings.Duration = 1.5f;
        settings.Looping = true;
        settings.PlayOnEnable = true;
        scene.CreateObject(name, &root.GetTransform()).AddScript<ParticleSystem>(settings);
    };
    ParticleSettings smoke;
    // Smoke can live 1.4 seconds, so the last of it hangs on until 1.9, into the next loop but
    // gone before the next burst at 2.0. The 14 particles thus stay below the limit of 20.
    smoke.Bursts[0] = {0.5f, 14};
    smoke.Lifetime = {0.9f, 1.4f};
    smoke.Speed = {0.6f, 1.6f};
    smoke.Size = {0.9f, 1.5f};
    smoke.SizeOverLifeEnd = 2.2f;
    smoke.Shape = EmitterShape::Hemisphere;
    smoke.ShapeRadius = 0.4f;
    smoke.StartColor = {0.25f, 0.24f, 0.24f, 0.75f};
    smoke.ColorOverLifeEnd = {1.0f, 1.0f, 1.0f, 0.0f};
    smoke.Blend = BlendMode::Alpha;
    smoke.Drag = 1.5f;
    smoke.MaxParticles = 20;
    smoke.Seed = 3;
    add("Smoke", smoke);
    ParticleSettings fire;
    fire.Bursts[0] = {0.45f, 24};
    fire.Lifetime = {0.35f, 0.7f};
    fire.Speed = {1.5f, 4.0f};
    fire.Size = {0.6f, 1.1f};
    // Flames start below their own size and swell beyond it: one of size 1.0 grows from 0.6 to 1.4
    // while it fades out.
    fire.SizeOverLifeStart = 0.6f;
    fire.SizeOverLifeEnd = 1.4f;
    fire.Shape = EmitterShape::Hemisphere;
    fire.StartColor = Rgb(0xFFB040);
    fire.ColorOverLifeEnd = {0.9f, 0.25f, 0.1f, 0.0f};
    fire.Drag = 3.0f;
    fire.MaxParticles = 32;
    fire.Seed = 5;
    add("Fire", fire);
    ParticleSettings sparks;
    sparks.Bursts[0] = {0.45f, 26};
    sparks.Lifetime = {0.3f, 0.7f};
    sparks.Speed = {6.0f, 11.0f};
    sparks.Size = {0.08f, 0.12f};
    sparks.Shape = EmitterShape::Hemisphere;
    // Only the sparks get a pull downwards here, so they fly out in arcs while smoke and fire are
    // slowed by drag.
    sparks.Gravity = {0.0f, -9.0f, 0.0f};
    sparks.StartColor = Rgb(0xFFF0B0);
    sparks.RenderMode = ParticleRenderMode::Stretched;
    sparks.Texture = &EffectTextures::Streak();
    sparks.MaxParticles = 32;
    sparks.Seed = 9;
    add("Sparks", sparks);
    ParticleSettings ring;
    // A single particle that stands still and grows to five times its size, from 0.8 to 4.0, lying
    // flat: this reads as a shock wave along the floor.
    ring.Bursts[0] = {0.45f, 1};
    ring.Lifetime = {0.6f, 0.6f};
    ring.Speed = {0.0f, 0.0f};
    ring.Size = {0.8f, 0.8f};
    ring.SizeOverLifeEnd = 5.0f;
    ring.Shape = EmitterShape::Point;
    ring.StartColor = Rgb(0xFFC870);
    ring.RenderMode = ParticleRenderMode::Horizontal;
    ring.Texture = &EffectTextures::Ring();
    ring.MaxParticles = 2;
    add("Ring", ring);
}

// Moves the bullet, blinks the hit enemy, keeps the aim line and bars current, and draws the
// screen panel each frame.
class ShowcaseDirector : public Script {
public:
    // The units are copied, but they hold only pointers, so the copies refer to the same scene
    // objects as the builder's.
    ShowcaseDirector(Unit player, Unit target, GameObject* bullet, LineRenderer* aim, WorldCanvas* playerBar,
                     WorldCanvas* enemyBar)
        : _player(player), _target(target), _bullet(bullet), _aim(aim), _playerBar(playerBar), _enemyBar(enemyBar) {
        ReceiveEngineUpdates();
    }

protected:
    void Update(float deltaTime) override {
        _time += deltaTime;
        // A bullet flying from the player to the target, again and again.
        const glm::vec3 from = _player.Muzzle->GetTransform().Position();
        // Aims 0.85 above the target's feet, the same height as the muzzle, so the bullet flies
        // level.
        const glm::vec3 to = _target.Root->GetTransform().Position() + glm::vec3(0.0f, 0.85f, 0.0f);
        // Share of the current flight, from 0 up to 1, restarting each 0.6 seconds: at 1.5 seconds
        // the remainder is 0.3, so the bullet is half way through its flight.
        const float travel = std::fmod(_time, 0.6f) / 0.6f;
        // The flight begins a quarter of the way along the line, clear of the muzzle flash; half
        // way through, the bullet is at 0.625 of the distance.
        _bullet->GetTransform().SetPosition(from + (to - from) * (0.25f + 0.75f * travel));
        const glm::vec3 points[2] = {from, to};
        _aim->SetPositions(points);
        // The hit enemy blinks white a moment after each bullet lands.
        const bool blink = travel < 0.12f;
        // Acts only when the wanted state differs from the body's, so materials are swapped once
        // and restored once per flight. The blink takes the first 0.072 seconds of a flight, right
        // after the previous bullet arrived.
        if (blink != _target.Body->MaterialsSwapped()) {
            if (blink) {
                const Material white = Material::Glowing(glm::vec4(1.0f));
                _target.Body->SwapMaterials(std::span(&white, 1));
            } else {
                _target.Body->RestoreMaterials();
            }
        }
    }

    // The player's bar is fixed at 0.85, while the enemy's swings between 0.35 and 0.55 with the
    // clock that Update advances.
    void LateUpdate() override {
        DrawBar(*_playerBar, 0.85f, Rgb(0x4CD964));
        DrawBar(*_enemyBar, 0.45f + 0.1f * std::cos(_time), Rgb(0xFF4B4B));
        DrawPanel();
    }

private:
    // Clears first, since the list would otherwise keep the last frame's rectangles. The
    // coordinates are centred on the canvas, with a rim of 4 around the fill. `fill` is expected
    // between 0 and 1 and is not clamped: 0.5 fills from -48 to 0.
    static void DrawBar(WorldCanvas& canvas, float fill, glm::vec4 color) {
        DrawList2D& list = canvas.List();
        list.Clear();
        list.AddRect({{-52.0f, -9.0f}, {52.0f, 9.0f}}, {0.05f, 0.05f, 0.07f, 0.9f});
        list.AddRect({{-48.0f, -5.0f}, {-48.0f + 96.0f * fill, 5.0f}}, color);
    }

    void DrawPanel() {
        DrawList2D& screen = RenderRegistry::ScreenDrawList();
        screen.Clear(); // the renderer clears after drawing; a headless run has no renderer
        const glm::vec2 size = Camera::ScreenSize();
        const SpriteRegistry& sprites = SpriteRegistry::Instance();
        TextRenderer& text = TextRenderer::Instance();
        // Heights count upwards from the bottom edge, so the upper strip is measured down from the
        // screen's height. The size is read each frame, and the layout follows when it changes.
        const float top = size.y;
        screen.AddRect({{0.0f, top - 86.0f}, {size.x, top}}, {0.06f, 0.07f, 0.1f, 0.78f});
        screen.AddRect({{14.0f, top - 74.0f}, {76.0f, top - 12.0f}}, glm::vec4(1.0f), &sprites.Get("Soft"));
        TextStyle money;
        money.Size = 34.0f;
        money.Bold = true;
        money.Alignment = TextAlignment::Left;
        text.Draw(screen, "1250", {{84.0f, top - 80.0f}, {260.0f, top - 8.0f}}, money);
        screen.AddRect({{size.x - 76.0f, top - 74.0f}, {size.x - 14.0f, top - 12.0f}}, glm::vec4(1.0f),
                       &sprites.Get("mask_damage"));
        TextStyle area;
        area.Size = 26.0f;
        area.Alignment = TextAlignment::Center;
        // The area label is centred over the full width, between the money on the left and the
        // mask icon on the right; the colour tag tints only the number.
        text.Draw(screen, "AREA <color=#FFD24A>1-3</color>", {{0.0f, top - 80.0f}, {size.x, top - 8.0f}}, area);

        // The hint box keeps 40 from the left, right and bottom edges and is 110 high. Its icon
        // ends at 86 from the box's left side and the text begins at 100.
        const Rect2D hint{{40.0f, 40.0f}, {size.x - 40.0f, 150.0f}};
        screen.AddRect(hint, {0.06f, 0.07f, 0.1f, 0.7f});
        screen.AddRect({{hint.Min.x + 12.0f, hint.Min.y + 18.0f}, {hint.Min.x + 86.0f, hint.Min.y + 92.0f}},
                       glm::vec4(1.0f), &sprites.Get("finger"));
        TextStyle tip;
        tip.Size = 24.0f;
        tip.Alignment = TextAlignment::Left;
        text.Draw(screen, "Drag anywhere to move. Your hero aims and fires by itself.",
                  {{hint.Min.x + 100.0f, hint.Min.y + 10.0f}, {hint.Max.x - 12.0f, hint.Max.y - 10.0f}}, tip);
        // Stars 46 wide at steps of 50, which leaves gaps of 4, hanging 4 below the upper strip.
        // The first two are lit and the third is grey.
        for (int i = 0; i < 3; ++i) {
            const float x = size.x * 0.5f - 75.0f + 50.0f * static_cast<float>(i);
            screen.AddRect({{x, top - 136.0f}, {x + 46.0f, top - 90.0f}}, glm::vec4(1.0f),
                           &sprites.Get(i < 2 ? "star" : "star_grey"));
        }
    }

    Unit _player;
    Unit _target;
    GameObject* _bullet;
    LineRenderer* _aim;
    WorldCanvas* _playerBar;
    WorldCanvas* _enemyBar;
    float _time = 0.0f;
};

// Hangs the canvas above the unit's head as a child, so that it goes where the unit goes. It is
// empty until the director draws into it.
WorldCanvas& Bar(Scene& scene, GameObject& unit) {
    GameObject& object = scene.CreateObject("Bar", &unit.GetTransform());
    object.GetTransform().SetLocalPosition({0.0f, 2.2f, 0.0f});
    return object.AddScript<WorldCanvas>();
}

} // namespace

// The order matters at the end: the director comes last because it takes the units, the bullet,
// the aim line and both bars that are made before it.
void BuildShowcase(Engine& engine) {
    Scene& scene = engine.GetScene();
    BuildLevel(scene);

    const Unit player = BuildUnit(scene, "Player", {-1.2f, 0.0f, -3.5f}, 35.0f, Rgb(0x3D8BFF));
    const Unit target = BuildUnit(scene, "Enemy", {1.6f, 0.0f, 0.6f}, 215.0f, Rgb(0xE8453C));
    // The remaining three units are scenery: their handles are dropped, and nothing moves them
    // afterwards.
    BuildUnit(scene, "Enemy", {-3.2f, 0.0f, 4.6f}, 150.0f, Rgb(0xF39C2B));
    BuildUnit(scene, "Enemy", {2.4f, 0.0f, 5.0f}, 200.0f, Rgb(0x9B59D0));
    BuildUnit(scene, "Ally", {-3.6f, 0.0f, -1.2f}, 60.0f, Rgb(0x2ECC8F));

    // Aim the player's gun at the target.
    const glm::vec3 toTarget = target.Root->GetTransform().Position() - player.Root->GetTransform().Position();
    // Replaces the yaw given above with the exact direction. Both units stand at height 0, so the
    // turn has no tilt: (2.8, 0, 4.1) is about 34 degrees. They must not share a position, as a
    // zero vector cannot be normalized.
    player.Root->GetTransform().SetRotation(Transform::LookRotation(glm::normalize(toTarget)));
    MuzzleFlash(scene, *player.Muzzle);
    Explosion(scene, {1.4f, 0.2f, -5.6f});

    GameObject& bullet = scene.CreateObject("Bullet");
    bullet.GetTransform().SetLocalScale(glm::vec3(0.16f));
    bullet.AddScript<MeshRenderer>(Primitives::Sphere(), Material::Glowing(Rgb(0xFFE27A)));
    TrailRenderer& trail = bullet.AddScript<TrailRenderer>(32);
    trail.Time = 0.18f;
    trail.MinVertexDistance = 0.05f;
    trail.StartWidth = 0.16f;
    trail.StartColor = Rgb(0xFFE27A);
    trail.EndColor = {1.0f, 0.5f, 0.2f, 0.0f};

    GameObject& aimObject = scene.CreateObject("Aim");
    LineRenderer& aim = aimObject.AddScript<LineRenderer>();
    aim.StartWidth = 0.05f;
    aim.EndWidth = 0.05f;
    aim.StartColor = {1.0f, 0.3f, 0.3f, 0.55f};
    aim.EndColor = {1.0f, 0.3f, 0.3f, 0.0f};
    // Has to match the two points, muzzle and target, that the director writes each frame.
    aim.SetPositionCount(2);

    WorldCanvas& playerBar = Bar(scene, *player.Root);
    WorldCanvas& enemyBar = Bar(scene, *target.Root);

    GameObject& cameraObject = scene.CreateObject("MainCamera");
    Camera& camera = cameraObject.AddScript<Camera>();
    camera.ClearColor = Rgb(0x1B1E26);
    GameObject& rigObject = scene.CreateObject("FollowCamera");
    VirtualCamera& rig = rigObject.AddScript<VirtualCamera>();
    rig.SetOutput(&camera);
    GameObject& focus = scene.CreateObject("Focus");
    // A fixed point near the room's middle is followed instead of the player, so the whole room
    // stays framed.
    focus.GetTransform().SetPosition({0.0f, 0.0f, -0.6f});
    rig.SetFollow(&focus);
    // High above and a little behind the focus: 17 up against 6.5 back looks down at roughly 69
    // degrees.
    rig.FollowOffset = {0.0f, 17.0f, -6.5f};
    rig.FieldOfView = 52.0f;
    // Comes after the target, the offset and the field of view are set, so the first frame already
    // shows the final framing.
    rig.SnapToTarget();

    GameObject& director = scene.CreateObject("Director");
    director.AddScript<ShowcaseDirector>(player, target, &bullet, &aim, &playerBar, &enemyBar);
}

} // namespace maskfire
