/*
 * Runs the showcase from its options to an exit code. A window, a renderer and sound are tried in
 * that order, and a failure in one of them is logged and the run goes on without it, unless a
 * screenshot was asked for and there is no renderer. The scene is then built and the engine ticked
 * frame by frame until the frame limit or until the window stops the loop. The result is 1 when
 * the screenshot request is invalid, cannot be met or fails, and 0 otherwise.
 */
#include "app/showcase/Showcase.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Engine.h"
#include "platform/render/FramePacer.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"

#include <memory>
#include <string>

namespace maskfire {
namespace {

constexpr float FIXED_FRAME = 1.0f / 60.0f;

} // namespace

int RunShowcase(const ShowcaseOptions& options, std::ostream& log) {
    const bool wantsPicture = !options.Screenshot.empty();
    if (wantsPicture && options.ScreenshotFrame < 1) {
        log << "screenshot frame must be 1 or more, got " << options.ScreenshotFrame << "\n";
        return 1;
    }
    // The window outlives the engine: the renderer draws into it until the engine goes.
    Window window;
    bool windowed = false;
    if (!options.Headless && Window::DisplayAvailable()) {
        WindowSettings settings;
        settings.Title = "maskfire showcase";
        settings.Visible = !Window::OffscreenDriver();
        std::string error;
        windowed = window.Open(settings, error);
        if (!windowed) {
            log << "no window (" << error << "), running headless\n";
        }
    }
    // Declared after the window, so the early return below also destroys the engine first.
    auto engine = std::make_unique<Engine>();
    RenderSystem* renderer = nullptr;
    if (windowed) {
        std::string error;
        renderer = AttachRenderSystem(*engine, window, error);
        if (!renderer) {
            log << "no OpenGL 3.3 context (" << error << "), running headless\n";
        }
    }
    if (wantsPicture && !renderer) {
        log << "cannot write " << options.Screenshot.string()
            << ": screenshots need a window or SDL_VIDEODRIVER=offscreen\n";
        return 1;
    }
    bool audio = false;
    if (renderer) {
        std::string error;
        audio = AudioDevice::Open(error);
        if (!audio) {
            log << "no sound (" << error << ")\n";
        }
    }

    BuildShowcase(*engine);
    if (audio) {
        AudioSource& music = engine->GetScene().CreateObject("Music").AddScript<AudioSource>();
        music.SetClip(SoundLibrary::Instance().Get("MainTheme"));
        music.SetLoop(true);
        music.SetVolume(0.6f);
        music.Play();
    }

    // A visible window is paced to the target rate on real time; offscreen and headless runs
    // step a fixed frame as fast as they can.
    const bool paced = renderer && !Window::OffscreenDriver();
    // A screenshot run steps 1/60 s even in a visible window, so the engine's step does not depend
    // on how fast the machine draws.
    const bool fixedStep = wantsPicture || !paced;
    int lastFrame = options.Frames;
    // The loop has to reach the screenshot frame: with a screenshot at 40, limits of 0 and 10 both
    // become 40, while 100 stays 100.
    if (wantsPicture && (lastFrame <= 0 || lastFrame < options.ScreenshotFrame)) {
        lastFrame = options.ScreenshotFrame;
    }
    if (!paced && lastFrame <= 0) {
        lastFrame = 600; // nobody can close an invisible window: ten seconds of frames
    }
    FramePacer pacer(paced ? options.TargetFrameRate : 0);
    double realtime = 0.0;
    int result = 0;
    // Only a paced run can still have no limit here; it ends when PollEvents returns false.
    for (int frame = 1; lastFrame <= 0 || frame <= lastFrame; ++frame) {
        Input& input = engine->GetInput();
        input.BeginFrame();
        if (windowed && !window.PollEvents(input)) {
            break;
        }
        const double waited = paced ? pacer.Wait() : 0.0;
        const float step = fixedStep || waited <= 0.0 ? FIXED_FRAME : static_cast<float>(waited);
        realtime += paced && waited > 0.0 ? waited : static_cast<double>(step);
        const bool shoot = wantsPicture && frame == options.ScreenshotFrame;
        if (shoot) {
            // Requested before the tick, because the outcome is read straight after it. The
            // renderer cannot be null here: a picture without one has already returned.
            renderer->RequestScreenshot(options.Screenshot);
        }
        engine->Tick(step, realtime);
        if (shoot) {
            if (renderer->LastScreenshotOk()) {
                log << "screenshot written to " << options.Screenshot.string() << "\n";
            } else {
                log << "screenshot failed: " << renderer->LastScreenshotError() << "\n";
                result = 1;
            }
        }
    }
    // The engine holds the music source and the renderer, so it goes while the audio device and
    // the window still exist.
    engine.reset();
    if (audio) {
        AudioDevice::Close();
    }
    return result;
}

} // namespace maskfire
