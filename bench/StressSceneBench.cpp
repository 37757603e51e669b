// The game at scale and the floor under it.
//
// BM_StressFight: 500 enemies of the shipped templates and 1,000 of their shots in the air
// (bench/FightScene.h), each frame split into logic, physics, navigation and animation, with
// each part's share of the frame.
//
// BM_MotionAgainstFloor/N: the motion stress scene (bench/MotionScene.h: N agents chasing a
// walking target over a baked mesh, 1,000 bullet triggers stopped by walls and units) on the
// engine, and the same scene on Bullet and DetourCrowd alone (bench/MotionFloor.h), stepped
// frame for frame side by side so that both see the same load. Prints the engine's cost as a
// ratio to the floor's: physics, navigation and the two together, and how far the engine's
// agents stand from the floor's (they walk the same crowd, so that stays near zero).
//
// Allocations are counted at malloc while the measured frames run.

#include "bench/FightScene.h"
#include "bench/MotionFloor.h"
#include "bench/MotionScene.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <glm/geometric.hpp>

#include <algorithm>

#include <unistd.h>

namespace maskfire {
namespace {

constexpr int STRESS_ENEMIES = 500;
constexpr size_t STRESS_SHOTS = 1000;
constexpr int FLOOR_BULLETS = 1000;

void BM_StressFight(benchmark::State& state) {
    bench::FightScene fight(bench::FightSize{STRESS_ENEMIES, static_cast<int>(STRESS_SHOTS) + 500});
    if (!fight.Ready()) {
        state.SkipWithError("the game did not load");
        return;
    }
    // Warm-up: the crowd closes in, the shots fill the air, pools reach their working sizes.
    for (int i = 0; i < 300; ++i) {
        fight.Frame(STRESS_SHOTS);
    }
    fight.ResetTimes();
    size_t shots = 0;
    const bool trace = bench::TraceAllocationsIfAsked();
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        fight.Frame(STRESS_SHOTS);
        shots += fight.ShotsInFlight();
    }
    if (trace) {
        bench::PrintAllocationTraces(STDERR_FILENO);
    }
    const size_t allocations = bench::Allocations() - before;
    const auto frames = static_cast<double>(state.iterations());
    const double total = fight.Logic + fight.Physics + fight.Navigation + fight.Animation + fight.Other;
    const auto perFrame = [frames](double seconds) { return benchmark::Counter(seconds * 1e6 / frames); };
    const auto share = [total](double seconds) { return benchmark::Counter(total > 0.0 ? seconds / total : 0.0); };
    state.counters["logic_us"] = perFrame(fight.Logic);
    state.counters["physics_us"] = perFrame(fight.Physics);
    state.counters["navigation_us"] = perFrame(fight.Navigation);
    state.counters["animation_us"] = perFrame(fight.Animation);
    state.counters["other_us"] = perFrame(fight.Other);
    state.counters["logic_share"] = share(fight.Logic);
    state.counters["physics_share"] = share(fight.Physics);
    state.counters["navigation_share"] = share(fight.Navigation);
    state.counters["animation_share"] = share(fight.Animation);
    state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["shots_in_flight"] = benchmark::Counter(static_cast<double>(shots) / frames);
    state.counters["enemies"] = benchmark::Counter(static_cast<double>(fight.Enemies()));
    state.counters["agents_on_mesh"] = benchmark::Counter(static_cast<double>(fight.AgentsOnMesh()));
    state.counters["player_standing"] = benchmark::Counter(fight.PlayerStanding() ? 1.0 : 0.0);
}
BENCHMARK(BM_StressFight)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MotionAgainstFloor(benchmark::State& state) {
    const bench::motion::Layout layout(static_cast<int>(state.range(0)), FLOOR_BULLETS);
    bench::MotionScene engine(layout);
    bench::MotionFloor floor(layout, engine.Mesh(), engine.CrowdCapacity());
    for (int i = 0; i < 300; ++i) { // warm-up: pair caches, manifolds and the crowd settle
        engine.Frame();
        floor.Frame();
    }
    engine.ResetTimes();
    floor.ResetTimes();
    const int64_t hits = engine.Hits();
    const int64_t floorHits = floor.Hits();
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        engine.Frame();
        floor.Frame();
    }
    const size_t allocations = bench::Allocations() - before;
    float drift = 0.0f;
    for (size_t i = 0; i < layout.Agents.size(); ++i) {
        const glm::vec3 ours = engine.AgentPosition(i);
        const glm::vec3 theirs = floor.AgentPosition(i);
        drift = std::max(drift, glm::length(glm::vec2(ours.x - theirs.x, ours.z - theirs.z)));
    }
    const auto frames = static_cast<double>(state.iterations());
    const auto perFrame = [frames](double seconds) { return benchmark::Counter(seconds * 1e6 / frames); };
    const auto ratio = [](double ours, double floorCost) { return benchmark::Counter(ours / floorCost); };
    state.counters["physics_us"] = perFrame(engine.Physics);
    state.counters["navigation_us"] = perFrame(engine.Navigation);
    state.counters["logic_us"] = perFrame(engine.Logic);
    state.counters["floor_physics_us"] = perFrame(floor.Physics);
    state.counters["floor_navigation_us"] = perFrame(floor.Navigation);
    state.counters["physics_ratio"] = ratio(engine.Physics, floor.Physics);
    state.counters["navigation_ratio"] = ratio(engine.Navigation, floor.Navigation);
    state.counters["ratio"] = ratio(engine.Physics + engine.Navigation, floor.Physics + floor.Navigation);
    state.counters["agents_on_mesh"] = benchmark::Counter(static_cast<double>(engine.PlacedAgents()));
    state.counters["agent_drift"] = benchmark::Counter(drift);
    state.counters["hits_per_frame"] = benchmark::Counter(static_cast<double>(engine.Hits() - hits) / frames);
    state.counters["floor_hits_per_frame"] = benchmark::Counter(static_cast<double>(floor.Hits() - floorHits) / frames);
    state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
}
BENCHMARK(BM_MotionAgainstFloor)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
