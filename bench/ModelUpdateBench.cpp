// The per-frame fan-out of the model tree: registry walk, containers, components; against the
// same components' work in a plain loop of virtual calls (what the fan-out costs over the work).
// Counts heap allocations during the measured loop to show the steady state allocates nothing.

#include "framework/model/Models.h"
#include "framework/model/ModelsContainer.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace maskfire {
namespace {

class Steering : public BaseComponent {
public:
    using BaseComponent::BaseComponent;
    void Update(float deltaTime) override { Heading += deltaTime; }
    float Heading = 0.0f;
};
class Attack : public BaseComponent {
public:
    using BaseComponent::BaseComponent;
    void Update(float deltaTime) override { Cooldown = Cooldown > deltaTime ? Cooldown - deltaTime : 1.0f; }
    float Cooldown = 1.0f;
};

class Unit : public BaseModel {
public:
    BaseModel& Init() override {
        AddComponent(std::make_shared<Attack>(*this));
        AddComponent(std::make_shared<Steering>(*this));
        return *this;
    }
};

class Units : public ModelsContainer<Unit> {};
class Clock : public BaseModel {
public:
    void Update(float deltaTime) override { Time += deltaTime; }
    double Time = 0.0;
};

// 10,000 models updated the way registered models are: each runs its components by index.
void BM_ModelFanOut(benchmark::State& state) {
    Models::Clear();
    Models::Add<Clock>(false, true);
    Units* units = Models::Add<Units>(false, true);
    for (int64_t i = 0; i < state.range(0); ++i) {
        units->Create(true);
    }
    Models::Start();

    Models::Update(0.016f); // warm-up frame
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        Models::Update(0.016f);
    }
    const size_t allocations = bench::Allocations() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["ns_per_model_update"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Models::Clear();
}
BENCHMARK(BM_ModelFanOut)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The yardstick: the two components of each model as separate heap objects, made in the same
// order, each updated by one virtual call from one flat list.
class Part {
public:
    virtual ~Part() = default;
    virtual void Update(float deltaTime) = 0;
};
class SteeringPart final : public Part {
public:
    void Update(float deltaTime) override { Heading += deltaTime; }
    float Heading = 0.0f;
};
class AttackPart final : public Part {
public:
    void Update(float deltaTime) override { Cooldown = Cooldown > deltaTime ? Cooldown - deltaTime : 1.0f; }
    float Cooldown = 1.0f;
};

void BM_PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<Part>> parts;
    for (int64_t i = 0; i < state.range(0); ++i) {
        parts.push_back(std::make_unique<AttackPart>());
        parts.push_back(std::make_unique<SteeringPart>());
    }
    const auto update = [&parts] {
        for (const auto& part : parts) {
            part->Update(0.016f);
        }
    };
    update();
    for (auto _ : state) {
        update();
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_model_update"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainVirtualLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
