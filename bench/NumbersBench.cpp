// The per-frame use of numbers: timers advanced with the frame time (mask timers, loot boxes,
// sound repeat delays) and parameters changed by hits. Counts heap allocations in the measured
// loop to show the steady state allocates nothing, including looped completions.

#include "game/model/numbers/GameParam.h"
#include "game/model/numbers/GameProgress.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace maskfire {
namespace {

void BM_TimersPerFrame(benchmark::State& state) {
    std::vector<std::unique_ptr<GameProgress>> timers;
    int completions = 0;
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto timer =
            std::make_unique<GameProgress>(GameParamType::Timer, 0.5f + 0.01f * static_cast<float>(i % 50), true);
        timer->CompletedEvent.Subscribe(&completions, [&completions] { ++completions; });
        timers.push_back(std::move(timer));
    }
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        for (const auto& timer : timers) {
            timer->Change(0.016f, true);
        }
    }
    state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                                 static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_TimersPerFrame)->Arg(100)->Arg(1000);

void BM_HitPoints(benchmark::State& state) {
    GameParam hp(GameParamType::MaxHp, 1000.0f);
    int redraws = 0;
    hp.UpdatedEvent.Subscribe(&redraws, [&redraws] { ++redraws; });
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        hp.Change(-1.0f);
        if (hp.Value() <= 0.0f) {
            hp.SetValue(1000.0f);
        }
    }
    state.counters["allocations_per_iteration"] = benchmark::Counter(
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(redraws);
}
BENCHMARK(BM_HitPoints);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
