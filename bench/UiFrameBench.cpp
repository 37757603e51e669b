// Per-frame cost of the interface: layout, pointer hit tests and the draw list over a screen
// of widgets, and the tween step over running tweens. Counts heap allocations in the measured
// loop to show the steady state allocates nothing.

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace maskfire {
namespace {

void Report(benchmark::State& state, size_t before) {
    const size_t allocations = bench::Allocations() - before;
    state.counters["allocations_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}

// A grid of buttons (image, control, label) with the pointer moving over them every frame.
void BM_InterfaceFrame(benchmark::State& state) {
    auto engine = std::make_unique<Engine>();
    UiSystem& ui = engine->AddSystem(std::make_unique<UiSystem>());
    Scene& scene = engine->GetScene();
    GameObject& root = scene.CreateObject("Canvas");
    root.AddScript<RectTransform>();
    root.AddScript<Canvas>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject& button = scene.CreateObject("Button", &root.GetTransform());
        auto& rect = button.AddScript<RectTransform>();
        rect.SetSizeDelta({90.0f, 60.0f});
        rect.SetAnchoredPosition(
            {static_cast<float>(i % 10) * 100.0f - 450.0f, static_cast<float>(i / 10) * 70.0f - 800.0f});
        button.AddScript<UiImage>();
        button.AddScript<UiButton>().OnClick.AddListener([] {});
        GameObject& label = scene.CreateObject("Label", &button.GetTransform());
        label.AddScript<RectTransform>().SetSizeDelta({90.0f, 60.0f});
        label.AddScript<UiText>().SetValue("Go " + std::to_string(i % 10));
    }
    double realtime = 0.0;
    int frame = 0;
    auto step = [&] {
        Input& input = engine->GetInput();
        input.BeginFrame();
        const float x = static_cast<float>((frame * 7) % 540);
        if (frame % 30 == 0) {
            input.PressPointer({x, 480.0f});
        } else if (frame % 30 == 5) {
            input.ReleasePointer({x, 480.0f});
        } else {
            input.MovePointer({x, 480.0f});
        }
        ++frame;
        realtime += 1.0 / 60.0;
        engine->Tick(1.0f / 60.0f, realtime);
        ui.BuildDrawList();
    };
    for (int i = 0; i < 60; ++i) {
        step(); // warm-up: glyph atlases, list capacities
    }
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        step();
    }
    Report(state, before);
    engine.reset();
}
BENCHMARK(BM_InterfaceFrame)->Arg(50)->Arg(200);

// Running tweens of every kind advanced once per frame.
void BM_TweenStep(benchmark::State& state) {
    auto engine = std::make_unique<Engine>();
    TweenService& tweens = TweenService::Instance();
    tweens.Reset();
    Scene& scene = engine->GetScene();
    float sink = 0.0f;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& t = scene.CreateObject("T").GetTransform();
        switch (i % 4) {
            case 0: tweens.Move(t, {1.0f, 2.0f, 3.0f}, 1e6f); break;
            case 1: tweens.Scale(t, glm::vec3(2.0f), 1e6f).SetUpdate(TweenUpdateType::Manual, true); break;
            case 2: tweens.Jump(t, {5.0f, 0.0f, 0.0f}, 1.0f, 3, 1e6f); break;
            default: tweens.Float(0.0f, 1.0f, 1e6f, [&sink](float v) { sink = v; }).SetEase(Ease::InOutSine); break;
        }
    }
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        tweens.ManualUpdate(1.0f / 60.0f, 1.0f / 60.0f);
    }
    Report(state, before);
    benchmark::DoNotOptimize(sink);
    tweens.Reset();
    engine.reset();
}
BENCHMARK(BM_TweenStep)->Arg(100)->Arg(1000);

// Short tweens made and finished every frame: the pool is reused, only callbacks may allocate.
void BM_TweenChurn(benchmark::State& state) {
    TweenService& tweens = TweenService::Instance();
    tweens.Reset();
    float sink = 0.0f;
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            tweens.Float(0.0f, 1.0f, 0.01f, [&sink](float v) { sink += v; });
        }
        tweens.Update(0.02f, 0.02f);
    }
    Report(state, before);
    benchmark::DoNotOptimize(sink);
    tweens.Reset();
}
BENCHMARK(BM_TweenChurn);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
