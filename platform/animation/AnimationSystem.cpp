/*
 * Steps the registered animation scripts: controllers and players in Update, rigs and reaches in
 * LateUpdate. Controllers and players reach it through Find to add and remove themselves as they
 * are enabled and disabled, and the constructor collects scripts enabled earlier. Their
 * _registered flag must match the lists, because they remove themselves only when it is set.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/animation/Rig.h"
#include "platform/animation/TwoBoneReach.h"

namespace maskfire {

AnimationSystem::AnimationSystem() {
    if (!Engine::Exists()) {
        return;
    }
    // Scripts enabled before the system existed.
    const Scene& scene = Engine::Current().GetScene();
    std::vector<AnimationController*> controllers;
    scene.FindScripts(controllers);
    for (AnimationController* controller : controllers) {
        // Inactive scripts are left out; a controller or player among them registers itself in
        // OnEnable. For active ones that call has already passed, so flag and list are set here
        // together.
        if (controller->IsActiveAndEnabled()) {
            controller->_registered = true;
            _controllers.Add(*controller);
        }
    }
    std::vector<AnimationPlayer*> players;
    scene.FindScripts(players);
    for (AnimationPlayer* player : players) {
        if (player->IsActiveAndEnabled()) {
            player->_registered = true;
            _players.Add(*player);
        }
    }
    std::vector<Rig*> rigs;
    scene.FindScripts(rigs);
    for (Rig* rig : rigs) {
        if (rig->IsActiveAndEnabled()) {
            rig->_registered = true;
            _rigs.Add(*rig);
        }
    }
    std::vector<TwoBoneReach*> reaches;
    scene.FindScripts(reaches);
    for (TwoBoneReach* reach : reaches) {
        if (reach->IsActiveAndEnabled()) {
            reach->_registered = true;
            _reaches.Add(*reach);
        }
    }
}

AnimationSystem::~AnimationSystem() = default;

// Null without an engine, so callers test the result before use.
AnimationSystem* AnimationSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Update(float deltaTime) {
    // Scripts marked unscaled get real time and keep moving while the game's time scale is 0.
    // Without an engine clock, both kinds get deltaTime.
    const float unscaled = Engine::Exists() ? Engine::Current().GetClock().UnscaledDeltaTime() : deltaTime;
    _controllers.ForEach(
        [&](AnimationController& controller) { controller.Advance(controller.UnscaledTime() ? unscaled : deltaTime); });
    _players.ForEach([&](AnimationPlayer& player) { player.Advance(player.UnscaledTime() ? unscaled : deltaTime); });
}

void AnimationSystem::LateUpdate(float deltaTime) {
    (void)deltaTime;
    // The rigs are all solved before the first reach, so a reach starts from what the rigs left.
    _rigs.ForEach([](Rig& rig) { rig.Solve(); });
    _reaches.ForEach([](TwoBoneReach& reach) { reach.Solve(); });
}

} // namespace maskfire
