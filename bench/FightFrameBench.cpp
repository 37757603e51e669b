// One frame of the whole game in a 50-enemy fight (bench/FightScene.h), split into logic, physics,
// navigation and animation. Allocations are counted at malloc while the measured frames run;
// MASKFIRE_TRACE_ALLOCATIONS=N prints the call stacks of the first N of them.

#include "bench/AllocationCounter.h"
#include "bench/FightScene.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace maskfire {
namespace {

void BM_FiftyEnemyFightFrame(benchmark::State& state) {
    bench::FightScene fight(bench::FightSize{50, 200});
    if (!fight.Ready()) {
        state.SkipWithError("the game did not load");
        return;
    }
    // Warm-up: the enemies close in and open fire, reloads come round, pools and scratch lists
    // reach their working sizes.
    for (int i = 0; i < 1800; ++i) {
        fight.Frame();
    }
    fight.ResetTimes();
    const bool trace = bench::TraceAllocationsIfAsked();
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        fight.Frame();
    }
    const size_t allocations = bench::Allocations() - before;
    if (trace) {
        bench::PrintAllocationTraces(STDERR_FILENO);
    }
    const auto frames = static_cast<double>(state.iterations());
    auto perFrame = [frames](double seconds) { return benchmark::Counter(seconds * 1e6 / frames); };
    state.counters["logic_us"] = perFrame(fight.Logic);
    state.counters["physics_us"] = perFrame(fight.Physics);
    state.counters["navigation_us"] = perFrame(fight.Navigation);
    state.counters["animation_us"] = perFrame(fight.Animation);
    state.counters["other_us"] = perFrame(fight.Other);
    state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["enemies_attacking"] = benchmark::Counter(static_cast<double>(fight.Attacking()));
    state.counters["shots_in_flight"] = benchmark::Counter(static_cast<double>(fight.ShotsInFlight()));
    state.counters["frames_with_shots"] =
        benchmark::Counter(static_cast<double>(fight.ShotFrames) / static_cast<double>(fight.Frames));
    state.counters["player_standing"] = benchmark::Counter(fight.PlayerStanding() ? 1.0 : 0.0);
}

BENCHMARK(BM_FiftyEnemyFightFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
