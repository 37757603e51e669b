/*
 * Exercises the layer between the operating system's window and the game: controller and scripted
 * input, pausing on lost focus, the saved window placement and the full-screen keys. Input tests
 * feed events or script lines into an Input and read its state back, with BeginFrame marking where
 * one frame's presses end. The placement tests write real files in a temporary directory and check
 * both the values and the error text. The last test drives a hidden window through SDL's own event
 * queue, so what it pushes takes the same path as real events.
 */
#include "platform/core/Clock.h"
#include "platform/core/Input.h"
#include "platform/window/FocusPause.h"
#include "platform/window/Gamepad.h"
#include "platform/window/Window.h"
#include "platform/window/WindowPlacement.h"
#include "tests/support/TempDir.h"

#include <SDL2/SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace maskfire::test {
namespace {

TEST(GamepadTest, StickHasARoundDeadZoneAndYUp) {
    EXPECT_EQ(Gamepad::StickFromAxes(0, 0), glm::vec2(0.0f));
    // The length counts, not each axis: sqrt(5000² + 3000²) is about 5831, or 0.18 of full travel,
    // which still falls inside the dead zone.
    EXPECT_EQ(Gamepad::StickFromAxes(5000, -3000), glm::vec2(0.0f)) << "a resting stick drifts a little";
    const glm::vec2 forward = Gamepad::StickFromAxes(0, -32768);
    EXPECT_NEAR(forward.x, 0.0f, 1e-6f);
    EXPECT_NEAR(forward.y, 1.0f, 1e-6f) << "pushed away from the player is up";
    const glm::vec2 right = Gamepad::StickFromAxes(32767, 0);
    EXPECT_NEAR(right.x, 1.0f, 1e-6f);
    // With a linear rescale, 0.6 giving 0.5 means a dead zone of 0.2: (0.6 - 0.2) / (1 - 0.2) =
    // 0.5. Changing the dead zone changes this expected value.
    const glm::vec2 half = Gamepad::StickFromAxes(static_cast<int16_t>(32767 * 0.6f), 0);
    EXPECT_NEAR(half.x, 0.5f, 1e-3f) << "the travel past the dead zone is rescaled";
    // The raw length here is about 1.41 and has to be cut to 1. SDL's vertical axis grows
    // downwards, so a positive raw y comes out negative.
    const glm::vec2 corner = Gamepad::StickFromAxes(32767, 32767);
    EXPECT_NEAR(glm::length(corner), 1.0f, 1e-5f) << "a square gate's corner is no faster";
    EXPECT_LT(corner.y, 0.0f);
}

TEST(GamepadTest, AVirtualControllerSteersAndPressesStart) {
    Gamepad gamepad;
    gamepad.Open();
    // Attached after Open, so the controller is found through its device event, as one plugged in
    // during play would be. A negative index means SDL cannot make virtual devices here.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        GTEST_SKIP() << "no virtual controllers here: " << SDL_GetError();
    }
    Input input;
    const auto pump = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            gamepad.Handle(event, input);
        }
    };
    // Delivers the device-added event, on which the gamepad connects.
    pump();
    ASSERT_TRUE(gamepad.Connected());
    // SDL finds a joystick by instance ID only once it is open, so this lookup has to follow the
    // pump above and also shows that the gamepad opened the device.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 0);
    // Virtual axis and button values turn into events only when SDL updates its joysticks; without
    // this call the pump would find nothing new.
    SDL_JoystickUpdate();
    pump();
    EXPECT_NEAR(input.Stick().x, -1.0f, 1e-3f);
    EXPECT_NEAR(input.Stick().y, 0.0f, 1e-3f);

    input.BeginFrame();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickUpdate();
    pump();
    EXPECT_TRUE(input.GamepadButtonDown(GamepadButton::Start));
    input.BeginFrame();
    EXPECT_FALSE(input.GamepadButtonDown(GamepadButton::Start)) << "a press lasts one frame";
    EXPECT_NEAR(input.Stick().x, -1.0f, 1e-3f) << "the stick holds";

    // Detaching takes the device index, not the instance ID. The stick was still held at -1, so
    // the zero below must come from handling the removal and not from an axis event.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_FALSE(gamepad.Connected());
    EXPECT_EQ(input.Stick(), glm::vec2(0.0f)) << "a controller pulled out stops steering";
    gamepad.Close();
}

TEST(ScriptedInputTest, StickAndControllerButtonLines) {
    ScriptedInput script;
    std::string error;
    // Each line starts with the frame it belongs to. The stick line of frame 3 has to hold through
    // frame 4, which only presses a button, until frame 9 centres it.
    ASSERT_TRUE(script.Parse("3 stick 0.5 -1\n4 pad start\n9 stick 0 0\n", "run.txt", error)) << error;
    Input input;
    script.Feed(3, input);
    EXPECT_EQ(input.Stick(), glm::vec2(0.5f, -1.0f));
    input.BeginFrame();
    script.Feed(4, input);
    EXPECT_TRUE(input.GamepadButtonDown(GamepadButton::Start));
    EXPECT_EQ(input.Stick(), glm::vec2(0.5f, -1.0f));
    input.BeginFrame();
    script.Feed(9, input);
    EXPECT_EQ(input.Stick(), glm::vec2(0.0f));

    // Stick values outside -1 to 1 are refused. The nan row matters because nan < -1 and nan > 1
    // are both false, so a plain range test would let it in. The commented row shows that comment
    // lines count towards the reported line number.
    const std::pair<const char*, const char*> broken[] = {
        {"1 stick 2 0", "run.txt:1: expected a stick"},
        {"1 stick nan 0", "run.txt:1: expected a stick"},
        {"# fine\n2 stick 0.5", "run.txt:2: expected a stick"},
        {"1 pad select", "run.txt:1: unknown controller button"},
        {"1 pad", "run.txt:1: unknown controller button"},
    };
    for (const auto& [text, message] : broken) {
        ScriptedInput bad;
        std::string problem;
        EXPECT_FALSE(bad.Parse(text, "run.txt", problem)) << text;
        // rfind with position 0 matches only at the start, so the message must begin with the file
        // and line but may go on after the expected text.
        EXPECT_EQ(problem.rfind(message, 0), 0u) << text << " gave " << problem;
    }
}

TEST(FocusPauseTest, TheBackgroundPausesAndTheFrontResumesUnlessThePlayerPaused) {
    Clock clock;
    FocusPause pause;
    pause.Update(false, clock);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    // A second update in the background must not take the paused scale of 0 for the one to
    // restore, or the clock would stay stopped after the focus returns.
    pause.Update(false, clock);
    pause.Update(true, clock);
    EXPECT_EQ(clock.TimeScale(), 1.0f);
    EXPECT_FALSE(pause.PausedByFocus());

    clock.SetTimeScale(0.0f); // the player's pause window
    pause.Update(false, clock);
    pause.Update(true, clock);
    EXPECT_EQ(clock.TimeScale(), 0.0f) << "the player's pause holds";

    clock.SetTimeScale(0.5f); // slow motion is kept as it was
    pause.Update(false, clock);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    pause.Update(true, clock);
    EXPECT_EQ(clock.TimeScale(), 0.5f);
}

TEST(WindowPlacementTest, RoundTripAndAbsentFile) {
    TempDir dir;
    const auto file = dir.Path() / WindowPlacement::FILE_NAME;
    std::string error;
    EXPECT_FALSE(WindowPlacement::Load(file, error));
    // An empty result with an empty error is how a caller tells a first run from a damaged file.
    EXPECT_TRUE(error.empty()) << "no file is no error";

    // The negative x is deliberate: a window on a monitor left of the main one has such a
    // position, and it must survive the round trip.
    const WindowPlacement placed{-1200, 80, 600, 1000, true};
    ASSERT_TRUE(placed.Save(file, error)) << error;
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    const auto read = WindowPlacement::Load(file, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->X, -1200);
    EXPECT_EQ(read->Y, 80);
    EXPECT_EQ(read->Width, 600);
    EXPECT_EQ(read->Height, 1000);
    EXPECT_TRUE(read->Fullscreen);
}

TEST(WindowPlacementTest, DamagedFilesAreReportedByFileLineAndField) {
    // Each row breaks one rule: syntax, top-level type, a required field, a width that is too
    // small, a whole number, the 32-bit range and a real boolean. The first row has its mistake
    // after a line break, so the reported line must be 2.
    const std::pair<const char*, const char*> cases[] = {
        {"{\"x\": 1,\n \"y\": }", "line 2"},
        {"[1, 2]", "expected an object"},
        {R"({"x": 1, "y": 2, "width": 540})", "missing field \"height\""},
        {R"({"x": 1, "y": 2, "width": 20, "height": 960})", "field \"width\""},
        {R"({"x": 1, "y": 2.5, "width": 540, "height": 960})", "field \"y\""},
        {R"({"x": 1, "y": 2, "width": 540, "height": 99999999999})", "field \"height\""},
        {R"({"x": 1, "y": 2, "width": 540, "height": 960, "fullscreen": 1})", "field \"fullscreen\""},
    };
    TempDir dir;
    const auto file = dir.Path() / WindowPlacement::FILE_NAME;
    for (const auto& [text, message] : cases) {
        // The temporary stream truncates the previous case's text and closes at the end of this
        // statement, so Load sees the complete new content.
        std::ofstream(file) << text;
        std::string error;
        EXPECT_FALSE(WindowPlacement::Load(file, error)) << text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave " << error;
    }
}

TEST(WindowTest, FullScreenKeys) {
    // F toggles without Ctrl or Alt, and Enter only with Alt. Num Lock is a state and not a held
    // key, so it must not block F, while an added Shift does stop Alt+Enter.
    const struct {
        int32_t Key;
        uint16_t Modifiers;
        bool Toggles;
    } cases[] = {
        {SDLK_f, KMOD_NONE, true},       {SDLK_f, KMOD_LCTRL, false},
        {SDLK_f, KMOD_LALT, false},      {SDLK_RETURN, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_RALT, true},  {SDLK_KP_ENTER, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_NONE, false}, {SDLK_g, KMOD_NONE, false},
        {SDLK_f, KMOD_NUM, true},        {SDLK_RETURN, KMOD_LALT | KMOD_LSHIFT, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Window::IsFullscreenToggle(c.Key, c.Modifiers), c.Toggles) << c.Key << " " << c.Modifiers;
    }
}

// An offscreen window: focus events reach the window, and a drag in progress ends with the focus.
TEST(WindowTest, FocusFollowsWindowEvents) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned. Afterwards the pointer
    // serves only to tell an unset variable from one that was set.
    const std::string saved = previous ? previous : "";
    // SDL picks its video driver when video starts, so this has to come before the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    {
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver keeps a few allocations past its unloading at exit; they are not ours.
        __lsan::ScopedDisabler driverAllocations;
#endif
        // The enclosing block ends the window's life before the variable is put back below.
        Window window;
        std::string error;
        WindowSettings settings;
        settings.Visible = false;
        if (!window.Open(settings, error)) {
            GTEST_SKIP() << error;
        }
        Input input;
        EXPECT_TRUE(window.Focused());
        input.PressPointer({10.0f, 10.0f});
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&event);
        input.BeginFrame();
        EXPECT_TRUE(window.PollEvents(input));
        EXPECT_FALSE(window.Focused());
        EXPECT_FALSE(input.PointerHeld()) << "the drag ended with the focus";

        // SDL_PushEvent copies the event into its queue, so the same struct can be changed and
        // pushed again.
        event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        SDL_PushEvent(&event);
        EXPECT_TRUE(window.PollEvents(input));
        EXPECT_TRUE(window.Focused());
        EXPECT_FALSE(window.Placement().Fullscreen);

        // F goes full screen and on to the game as a key; the windowed size is kept for next time.
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_f;
        SDL_PushEvent(&key);
        input.BeginFrame();
        EXPECT_TRUE(window.PollEvents(input));
        EXPECT_TRUE(input.KeyDown(KeyCode::F));
        // The full-screen checks run only if the switch took effect, since a video driver may not
        // support it. The key press itself is expected either way.
        if (window.IsFullscreen()) {
            const WindowPlacement placement = window.Placement();
            EXPECT_TRUE(placement.Fullscreen);
            // While full screen, the placement still reports the windowed size and not the size of
            // the screen.
            EXPECT_EQ(placement.Width, settings.Width);
            EXPECT_EQ(placement.Height, settings.Height);
            key.key.keysym.sym = SDLK_RETURN;
            key.key.keysym.mod = KMOD_LALT;
            SDL_PushEvent(&key);
            EXPECT_TRUE(window.PollEvents(input));
            EXPECT_FALSE(window.IsFullscreen());
        }
        EXPECT_EQ(window.Placement().Width, settings.Width);
    }
    if (previous) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
}

} // namespace
} // namespace maskfire::test
