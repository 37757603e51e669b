/*
 * Runs the whole game without a window for tests. SetUp builds the engine and its systems, then
 * Load creates the main scene and steps frames until the loader reports Finished. Pointer and
 * gamepad input is not applied at once: it waits in a small queue that the next Tick replays
 * between clearing the old input and stepping the engine. Tap and Drag are built from these queued
 * events and the Ticks between them, so they advance game time as they run.
 */
#include "tests/game/support/GameFixture.h"

#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/Pool.h"
#include "framework/tools/Random.h"
#include "framework/tools/TemplateRegistry.h"
#include "framework/ui/BaseButton.h"
#include "framework/ui/GameUI.h"
#include "game/content/GameAssets.h"
#include "game/session/GameModel.h"
#include "game/session/GameSave.h"
#include "game/session/GameSettings.h"
#include "game/session/RunState.h"
#include "game/tutorial/TutorialModel.h"
#include "game/tutorial/TutorialWindow.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StorageSystem.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace maskfire::test {

void GameFixture::SetUp() {
    // Clears what an earlier test may have left in the run's global state before anything is built
    // on it.
    ResetRunState();
    Resources::SetContentDirectory(SourceDir() / "content");
    RegisterGameAssets();
    InitLocalization("en");
    Device::SetOffline(true);
    // The systems of a headless run, in the order the game steps them.
    _engine = std::make_unique<Engine>();
    _engine->AddSystem(std::make_unique<StorageSystem>(_data.Path()));
    _engine->AddSystem(std::make_unique<PhysicsWorld>());
    _engine->AddSystem(std::make_unique<NavigationWorld>());
    _engine->AddSystem(std::make_unique<AnimationSystem>());
    _engine->AddSystem(std::make_unique<TweenSystem>());
    _engine->AddSystem(std::make_unique<UiSystem>());
    _engine->AddSystem(AdNetwork::FromDataDir(_data.Path(), true));
    _engine->AddSystem(std::make_unique<AnalyticsServices>(_data.Path()));
}

void GameFixture::TearDown() {
    // The scene belongs to the engine, so this pointer would dangle once the engine is gone.
    _mainGame = nullptr;
    _engine.reset();
    ResetRunState();
    Device::Reset();
}

bool GameFixture::StartGame(uint32_t seed) {
    if (!Load(seed, true)) {
        return false;
    }
    // A save written by the test may bring its own flags: the hint is then closed as a player would.
    TutorialModel* tutorial = Models::Get<TutorialModel>();
    if (tutorial && tutorial->IsActive() && tutorial->Window() && tutorial->Window()->Continue()) {
        Tick(); // a step is not finished in the frame it started in
        tutorial->Window()->Continue()->SimulateClick();
    }
    return true;
}

bool GameFixture::StartGameWithTutorials(uint32_t seed) {
    return Load(seed, false);
}

bool GameFixture::Load(uint32_t seed, bool seenTutorials) {
    // Seeded before the scene is created, so that random draws made while building it repeat for
    // the same seed too.
    Random::Seed(seed);
    _mainGame = &MainGame::CreateScene(GetScene());
    for (int frame = 0; frame < MAX_LOADING_FRAMES; ++frame) {
        Tick();
        if (Loader() && Loader()->State() == LoaderState::Finished) {
            return true;
        }
        // Before the first level starts, so that the frames of a run stay those of the game.
        GameModel* game = Models::Get<GameModel>();
        // The model may not exist in the first frames, so this is tried after each frame until the
        // loader finishes.
        if (seenTutorials && game) {
            game->Flags.Set(GameFlag::InventoryTutorial); // both tutorials' bits
        }
    }
    return false;
}

void GameFixture::Tick(int frames, float deltaTime) {
    for (int i = 0; i < frames; ++i) {
        Input& input = _engine->GetInput();
        // Clears the previous frame's events, so it has to come before the queued ones are
        // replayed.
        input.BeginFrame();
        for (int p = 0; p < _pendingCount; ++p) {
            const Pending& pending = _pending[p];
            switch (pending.Event) {
                case PointerEvent::Press: input.PressPointer(pending.At); break;
                case PointerEvent::Move: input.MovePointer(pending.At); break;
                case PointerEvent::Release: input.ReleasePointer(pending.At); break;
                case PointerEvent::None: break;
            }
        }
        // Emptied inside the loop: with several frames, the first one gets the input and the
        // others run without new events.
        _pendingCount = 0;
        if (_pendingButton != GamepadButton::None) {
            input.PressGamepadButton(_pendingButton);
            _pendingButton = GamepadButton::None;
        }
        _realtime += deltaTime;
        _engine->Tick(deltaTime, _realtime);
    }
}

void GameFixture::Queue(PointerEvent event, glm::vec2 at) {
    if (_pendingCount == MAX_PENDING) {
        // Tick empties the queue, so a ninth event lands in slot 0 instead of past the end. It
        // also moves the game on by one frame.
        Tick(); // more events than a frame takes: the rest go to the next one
    }
    _pending[_pendingCount++] = {event, at};
}

void GameFixture::PressPointer(glm::vec2 at) {
    Queue(PointerEvent::Press, at);
}

void GameFixture::MovePointer(glm::vec2 at) {
    Queue(PointerEvent::Move, at);
}

void GameFixture::ReleasePointer(glm::vec2 at) {
    Queue(PointerEvent::Release, at);
}

void GameFixture::Tap(const Script& target) {
    const RectTransform* rect = target.Owner()->GetScript<RectTransform>();
    ASSERT_NE(rect, nullptr);
    const auto corners = rect->Geometry().ScreenCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre even for a turned
    // element.
    const glm::vec2 middle = (corners[0] + corners[2]) * 0.5f;
    PressPointer(middle);
    Tick();
    ReleasePointer(middle);
    Tick();
}

void GameFixture::Drag(glm::vec2 from, glm::vec2 to, int frames, int holdFrames) {
    PressPointer(from);
    Tick();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 makes the last move land exactly on `to`. With `frames` at 0 the loop is
        // skipped and nothing is divided by zero. The whole gesture takes `frames` + `holdFrames`
        // + 2 frames.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        MovePointer(from + (to - from) * t);
        Tick();
    }
    Tick(holdFrames);
    ReleasePointer(to);
    Tick();
}

} // namespace maskfire::test
