#pragma once

#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>

namespace maskfire::test {

// A fresh engine per test, stepped with a fixed frame time. The engine goes away in TearDown,
// while members of a derived fixture still live.
class EngineFixture : public ::testing::Test {
protected:
    void TearDown() override { _engine.reset(); }

    static constexpr float FRAME = 1.0f / 60.0f;

    void Tick(int frames = 1, float deltaTime = FRAME) {
        for (int i = 0; i < frames; ++i) {
            _engine->GetInput().BeginFrame();
            _realtime += deltaTime;
            _engine->Tick(deltaTime, _realtime);
        }
    }
    Scene& GetScene() { return _engine->GetScene(); }
    Engine& GetEngine() { return *_engine; }

    std::unique_ptr<Engine> _engine = std::make_unique<Engine>();
    double _realtime = 0.0;
};

} // namespace maskfire::test
