/*
 * Maps a scene name to its enum value and builds the chosen scene in an engine. Three of the
 * scenes are handed straight to their own builders. The motion scene is put together here: a spark
 * pool is made first, its burst is passed to the motion builder as a callback, and then come the
 * primitive visuals and the camera.
 */
#include "app/showcase/ShowcaseScenes.h"

#include "app/showcase/FightShowcase.h"
#include "app/showcase/MotionShowcase.h"
#include "app/showcase/Showcase.h"
#include "app/showcase/UiShowcase.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/render/PrimitiveVisuals.h"

#include <vector>

namespace maskfire {
namespace {

// Sparks where the attack's event lands, from a small pool of emitters.
class SparkPool {
public:
    explicit SparkPool(Scene& scene) {
        ParticleSettings sparks;
        sparks.Lifetime = {0.2f, 0.45f};
        sparks.Speed = {2.5f, 5.5f};
        sparks.Size = {0.12f, 0.22f};
        sparks.StartColor = {1.0f, 0.85f, 0.4f, 1.0f};
        sparks.ColorOverLifeEnd = {1.0f, 0.35f, 0.1f, 0.0f};
        sparks.Gravity = {0.0f, -6.0f, 0.0f};
        // Room for one whole burst of 18, but not for two at once (36).
        sparks.MaxParticles = 24;
        for (int i = 0; i < 4; ++i) {
            _emitters.push_back(&scene.CreateObject("Sparks").AddScript<ParticleSystem>(sparks));
        }
    }
    void Burst(glm::vec3 at) {
        ParticleSystem& emitter = *_emitters[_next];
        // Emitters take turns 0, 1, 2, 3, 0, so a burst moves the one used longest ago and leaves
        // the latest sparks where they are.
        _next = (_next + 1) % _emitters.size();
        emitter.GetTransform()->SetPosition(at);
        emitter.Emit(18);
    }

private:
    std::vector<ParticleSystem*> _emitters;
    size_t _next = 0;
};

void TopDownCamera(Scene& scene, glm::vec3 focusAt, glm::vec3 offset) {
    Camera& camera = scene.CreateObject("MainCamera").AddScript<Camera>();
    VirtualCamera& rig = scene.CreateObject("FollowCamera").AddScript<VirtualCamera>();
    rig.SetOutput(&camera);
    GameObject& focus = scene.CreateObject("Focus");
    focus.GetTransform().SetPosition(focusAt);
    rig.SetFollow(&focus);
    rig.FollowOffset = offset;
    // Snaps last, once the target and offset it depends on are set.
    rig.SnapToTarget();
}

void BuildMotion(Engine& engine) {
    Scene& scene = engine.GetScene();
    // Shared with the callback, which outlives this function. The pool only borrows its emitters
    // from the scene, so the callback must not run after they are gone.
    auto sparks = std::make_shared<SparkPool>(scene);
    BuildMotionShowcase(engine, nullptr, [sparks](glm::vec3 at) { sparks->Burst(at); });
    // Loops over a copy of the roots, so that objects added while visuals are attached cannot
    // invalidate the iteration.
    for (GameObject* root : std::vector<GameObject*>(scene.Roots())) {
        AttachPrimitiveVisuals(*root);
    }
    TopDownCamera(scene, {0.0f, 0.0f, 1.0f}, {0.0f, 30.0f, -5.0f});
}

} // namespace

// Matches the exact lower-case name; on an unknown one it returns false and leaves scene
// unchanged.
bool ParseShowcaseScene(std::string_view name, ShowcaseScene& scene) {
    if (name == "world") {
        scene = ShowcaseScene::World;
    } else if (name == "motion") {
        scene = ShowcaseScene::Motion;
    } else if (name == "interface") {
        scene = ShowcaseScene::Interface;
    } else if (name == "fight") {
        scene = ShowcaseScene::Fight;
    } else {
        return false;
    }
    return true;
}

void BuildShowcaseScene(ShowcaseScene scene, Engine& engine) {
    switch (scene) {
        case ShowcaseScene::World: BuildShowcase(engine); break;
        case ShowcaseScene::Motion: BuildMotion(engine); break;
        case ShowcaseScene::Interface: BuildUiShowcase(engine); break;
        case ShowcaseScene::Fight: BuildFightShowcase(engine); break;
    }
}

} // namespace maskfire
