#pragma once

#include "framework/model/Models.h"
#include "game/session/LoaderModel.h"
#include "game/session/MainGame.h"
#include "platform/core/Engine.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>

namespace maskfire {
class Script;
}

namespace maskfire::test {

// The real game scene on the shipped content: a fresh engine with the game's systems, a fresh
// data folder, the MainGame scene and its loader run to Finished (the first level started).
// Frames step with a fixed time; the pointer and keys are fed like a player's.
class GameFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    // The loader finishes on frame 12; a few spare frames catch a loader that stalls.
    static constexpr int MAX_LOADING_FRAMES = 60;

    void SetUp() override;
    void TearDown() override;

    // Builds the scene and steps until the loader has finished; false when it never does.
    // Tests that need a save in the store before the start write it first, then call this.
    // The player has seen both tutorials: neither the shooting hint that holds a new game's first
    // level nor the inventory walk-through starts.
    bool StartGame(uint32_t seed = 1);
    // The same for a first-time player: the tutorials come as they come in the game.
    bool StartGameWithTutorials(uint32_t seed = 1);

    // One frame each, with whatever the pointer and keys did in it.
    void Tick(int frames = 1, float deltaTime = FRAME);
    // A press at `from`, moves toward `to` over `frames` frames, holding there for `holdFrames`,
    // then a release. Screen pixels, origin bottom-left.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, int holdFrames = 0);
    void PressPointer(glm::vec2 at);
    void MovePointer(glm::vec2 at);
    void ReleasePointer(glm::vec2 at);
    // A press and release at the middle of an element, a frame each, as a finger makes them:
    // whatever covers the element takes the tap.
    void Tap(const Script& target);
    // A controller button pressed in the next frame.
    void PressGamepadButton(GamepadButton button) { _pendingButton = button; }

    template <typename T>
    T* Get() const {
        return Models::Get<T>();
    }
    Engine& GetEngine() { return *_engine; }
    Scene& GetScene() { return _engine->GetScene(); }
    MainGame* Game() const { return _mainGame; }
    LoaderModel* Loader() const { return _mainGame ? _mainGame->Loader() : nullptr; }
    const TempDir& DataDir() const { return _data; }

private:
    bool Load(uint32_t seed, bool seenTutorials);

    // Pointer events wait for the next frame: a frame begins by clearing the last one's.
    enum class PointerEvent : int32_t { None = 0, Press = 1, Move = 2, Release = 3 };
    void Queue(PointerEvent event, glm::vec2 at);

    TempDir _data;
    std::unique_ptr<Engine> _engine;
    MainGame* _mainGame = nullptr;
    double _realtime = 0.0;
    struct Pending {
        PointerEvent Event = PointerEvent::None;
        glm::vec2 At{0.0f};
    };
    static constexpr int MAX_PENDING = 8;
    Pending _pending[MAX_PENDING];
    int _pendingCount = 0;
    GamepadButton _pendingButton = GamepadButton::None;
};

} // namespace maskfire::test
