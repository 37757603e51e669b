// Platform services: the ad network's frame (steady state allocates nothing), the store's
// flush (one durable transaction), record serialization and the analytics event store.

#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsEventStore.h"
#include "platform/config/AccountSettings.h"
#include "platform/serialization/JsonSerializer.h"
#include "platform/storage/KeyValueStore.h"

#include "bench/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace maskfire {
namespace {

struct ScratchDir {
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "maskfire-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::abort();
        }
        Path = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    std::filesystem::path Path;
};

AdNetwork& ShowingNetwork(AdNetwork& network) {
    const std::string rewarded = AccountSettings::Defaults().RewardedAdUnitId;
    const std::string banner = AccountSettings::Defaults().BannerAdUnitId;
    network.SetSdkKey(AccountSettings::Defaults().AdSdkKey);
    network.Initialize(nullptr);
    network.Step(0.0f, nullptr);
    network.LoadRewardedAd(rewarded);
    network.CreateBanner(banner, BannerPosition::BottomCenter);
    network.ShowBanner(banner);
    network.Step(1.0f, nullptr);
    network.ShowRewardedAd(rewarded);
    network.Step(0.0f, nullptr);
    return network;
}

// A frame with the banner and a rewarded overlay up: step, pointer, draw.
void BM_AdOverlayFrame(benchmark::State& state) {
    AdNetworkSettings settings;
    settings.LoadLatency = 0.0f;
    settings.RewardedCountdown = 1e9f; // stays up for the whole run
    settings.AutoClose = false;
    AdNetwork network(settings);
    ShowingNetwork(network);
    Input input;
    DrawList2D list;
    network.Draw(list); // warm-up: the list's capacity
    const size_t before = bench::Allocations();
    for (auto _ : state) {
        input.BeginFrame();
        input.MovePointer({10.0f, 10.0f});
        network.Step(1.0f / 60.0f, &input);
        list.Clear();
        network.Draw(list);
        benchmark::DoNotOptimize(list.Quads().data());
    }
    state.counters["allocations_per_frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                                                                 static_cast<double>(state.iterations()));
    state.counters["quads"] = static_cast<double>(list.Quads().size());
}
BENCHMARK(BM_AdOverlayFrame);

// Writing a ~20 kB snapshot and flushing it: one transaction with a full sync.
void BM_KeyValueStoreFlush(benchmark::State& state) {
    ScratchDir dir;
    KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path);
    const std::string snapshot(20000, 's');
    int64_t generation = 0;
    for (auto _ : state) {
        store.SetString("snapshot", snapshot + std::to_string(++generation));
        store.SetString("settings", R"({"_muteMusic":false,"_muteSound":false,"_vibration":false})");
        benchmark::DoNotOptimize(store.Flush());
    }
}
BENCHMARK(BM_KeyValueStoreFlush)->Unit(benchmark::kMicrosecond);

struct Param {
    static void DescribeJson(JsonFieldTable<Param>& fields) {
        fields.Field("_sourceValue", &Param::_sourceValue)
            .Field("_value", &Param::_value)
            .Field("_boostK", &Param::_boostK)
            .Field("_type", &Param::_type)
            .Field("_level", &Param::_level);
    }
    float _sourceValue = 0.1f;
    float _value = 0.1f;
    float _boostK = 1.0f;
    int32_t _type = 5;
    int32_t _level = 1;
};
struct Inventory {
    static void DescribeJson(JsonFieldTable<Inventory>& fields) { fields.Field("_params", &Inventory::_params); }
    std::vector<Param> _params = std::vector<Param>(200);
};

// A 200-parameter record written to text and read back: the save's serialization cost.
void BM_JsonRecordRoundTrip(benchmark::State& state) {
    Inventory inventory;
    for (auto _ : state) {
        const std::string text = ToJsonText(inventory);
        Inventory read;
        benchmark::DoNotOptimize(FromJsonText(text, read).Ok());
    }
}
BENCHMARK(BM_JsonRecordRoundTrip)->Unit(benchmark::kMicrosecond);

// Events appended one by one; every BATCH_SIZE-th append writes the batch.
void BM_EventStoreAppend(benchmark::State& state) {
    ScratchDir dir;
    AnalyticsEventStore store(AnalyticsEventStore::FileIn(dir.Path));
    const Json parameters = {{"0003", 1}};
    for (auto _ : state) {
        store.Append("analytics", "level_start", parameters);
    }
    store.Flush();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventStoreAppend)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
