/*
 * Steps the scene and the systems through each frame in a fixed order, advancing the clock first
 * because the later stages take its clamped, scaled delta.
 */
#include "platform/core/Engine.h"

#include <cassert>

namespace maskfire {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : _scene(std::make_unique<Scene>()) {
    assert(g_current == nullptr && "one engine at a time");
    g_current = this;
}

Engine::~Engine() {
    // Scripts of the scene may still talk to systems while they are destroyed.
    _scene.reset();
    // Removes the last added first, so a system can still use those added before it while it is
    // destroyed.
    while (!_systems.empty()) {
        _systems.pop_back();
    }
    g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::Exists() {
    return g_current != nullptr;
}

void Engine::Tick(float unscaledDeltaTime, double realtimeSinceStartup) {
    _clock.Advance(unscaledDeltaTime, realtimeSinceStartup);
    const float deltaTime = _clock.DeltaTime();

    _fixedAccumulator += deltaTime;
    // The remainder carries over: a 0.05 s frame gives two steps and leaves about 0.01 for the
    // next. At time scale 0 nothing is added and no step runs.
    while (_fixedAccumulator >= Clock::FIXED_DELTA_TIME) {
        _fixedAccumulator -= Clock::FIXED_DELTA_TIME;
        for (const auto& entry : _systems) {
            entry.System->FixedUpdate(Clock::FIXED_DELTA_TIME);
        }
    }

    _scene->Update(deltaTime);
    for (const auto& entry : _systems) {
        entry.System->Update(deltaTime);
    }
    _scene->LateUpdate();
    for (const auto& entry : _systems) {
        entry.System->LateUpdate(deltaTime);
    }
    if (_rendering) {
        for (const auto& entry : _systems) {
            entry.System->Render();
        }
    }
    _scene->EndFrame(deltaTime);
}

} // namespace maskfire
