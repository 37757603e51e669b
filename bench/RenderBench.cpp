// Frame cost of the showcase scene: drawn offscreen through the real renderer, and headless.
// Counts heap allocations per frame to show that steady-state frames allocate nothing.
#include "app/showcase/Showcase.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/window/Window.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace maskfire {
namespace {

// Ticks the showcase scene at a fixed 60 Hz step and reports allocations and frame rate, once
// drawn through a hidden window and once with no renderer attached. Both benchmarks build the
// scene and hand their engine to the same loop, which warms it up before measuring.
constexpr float FRAME = 1.0f / 60.0f;
constexpr int WARM_UP_FRAMES = 120;

void RunFrames(benchmark::State& state, Engine& engine) {
    double realtime = 0.0;
    const auto tick = [&] {
        engine.GetInput().BeginFrame();
        realtime += FRAME;
        engine.Tick(FRAME, realtime);
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        tick();
    }
    const size_t before = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        tick();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames));
    // The library divides this by elapsed time: wall time where UseRealTime is set, as in the
    // offscreen run, and CPU time otherwise.
    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

void BM_ShowcaseFrameOffscreen(benchmark::State& state) {
    // Must precede opening the window, when SDL picks its video driver. The final 0 keeps a value
    // already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Window window; // outlives the engine below
    std::string error;
    WindowSettings settings;
    settings.Visible = false;
    if (!window.Open(settings, error)) {
        state.SkipWithError(("no offscreen window: " + error).c_str());
        // SkipWithError only marks the run as failed, so the function must return itself before
        // reaching the measured loop.
        return;
    }
    Engine engine;
    RenderSystem* renderer = AttachRenderSystem(engine, window, error);
    if (!renderer) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    // Set before the first frame, so warm-up already runs with the sample count being measured.
    renderer->Samples = static_cast<int>(state.range(0));
    BuildShowcase(engine);
    RunFrames(state, engine);
    state.counters["draw_calls"] = renderer->Stats().DrawCalls;
}
BENCHMARK(BM_ShowcaseFrameOffscreen)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowcaseFrameHeadless(benchmark::State& state) {
    Engine engine;
    BuildShowcase(engine);
    RunFrames(state, engine);
}
BENCHMARK(BM_ShowcaseFrameHeadless)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
