#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/scene/Scene.h"

#include <memory>
#include <typeindex>
#include <vector>

namespace maskfire {

// A service of the engine stepped by the frame loop (physics, animation, rendering...).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Fixed steps of Clock::FIXED_DELTA_TIME in game time, before the scripts' Update.
    virtual void FixedUpdate(float fixedDeltaTime) { (void)fixedDeltaTime; }
    // After the scripts' Update.
    virtual void Update(float deltaTime) { (void)deltaTime; }
    // After the scripts' LateUpdate.
    virtual void LateUpdate(float deltaTime) { (void)deltaTime; }
    virtual void Render() {}
};

// The engine of one run: scene, clock, input and systems. One exists at a time; it is
// reachable as Engine::Current() so scripts need no wiring (service locator).
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    Scene& GetScene() { return *_scene; }
    Clock& GetClock() { return _clock; }
    Input& GetInput() { return _input; }

    // Systems are stepped in the order they were added, and destroyed after the scene.
    template <typename T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& added = *system;
        _systems.push_back({std::type_index(typeid(T)), std::move(system)});
        return added;
    }
    template <typename T>
    T* GetSystem() const {
        for (const auto& entry : _systems) {
            if (entry.Type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.System.get());
            }
        }
        return nullptr;
    }

    // One frame: fixed steps, updates, drawing (when rendering is on), end-of-frame destroys.
    // Input for the frame must have been fed after Input::BeginFrame.
    void Tick(float unscaledDeltaTime, double realtimeSinceStartup);

    // Headless runs never draw; a window or an offscreen surface turns this on.
    void SetRendering(bool rendering) { _rendering = rendering; }
    bool Rendering() const { return _rendering; }

private:
    struct SystemEntry {
        std::type_index Type;
        std::unique_ptr<EngineSystem> System;
    };

    Clock _clock;
    Input _input;
    std::vector<SystemEntry> _systems;
    std::unique_ptr<Scene> _scene;
    float _fixedAccumulator = 0.0f;
    bool _rendering = false;
};

} // namespace maskfire
