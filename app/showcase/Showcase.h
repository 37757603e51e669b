#pragma once

#include <filesystem>
#include <ostream>

namespace maskfire {

class Engine;

struct ShowcaseOptions {
    bool Headless = false;            // never open a window (no GL, no audio)
    std::filesystem::path Screenshot; // empty: none
    int ScreenshotFrame = 40;         // 1-based frame whose picture is written
    int Frames = 0;                   // frames to run; 0 = until the window closes (or the screenshot is taken)
    int TargetFrameRate = 60;         // pacing of windowed runs
};

// A small lit scene that shows what the engine draws: a walled floor, capsule characters with
// blob shadows, a muzzle flash, an explosion, a bullet trail, an aim line, world-space health
// bars and a screen-space panel with text and icons, seen from above at portrait aspect.
// Works headless too (nothing is drawn then). The explosion repeats every 90 frames and is at
// its height in frames 30 to 60 of each round (a screenshot at frame 40 shows everything).
void BuildShowcase(Engine& engine);

// `maskfire showcase`: builds the scene and runs it in a window (offscreen with
// SDL_VIDEODRIVER=offscreen), or headless. Frames with a screenshot request, and headless ones,
// use a fixed 1/60 s step so the picture is the same on every run. Returns the exit code:
// 0, or 1 when a screenshot was asked for and could not be made (the reason goes to `log`).
int RunShowcase(const ShowcaseOptions& options, std::ostream& log);

} // namespace maskfire
