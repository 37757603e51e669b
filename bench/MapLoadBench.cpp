// Loading the largest level map, as a level start does: reading its text file, building its scene
// template (merged floor and wall meshes, the colliders, and the units, drops, loot boxes, door and
// exit copied from the game's templates) and baking its navigation mesh. Each part alone, then the
// three together. The content folder is MASKFIRE_CONTENT_DIR, else the source tree's.

#include "framework/tools/TemplateRegistry.h"
#include "game/content/GameAssets.h"
#include "game/session/MapBuilder.h"
#include "game/session/MapData.h"
#include "game/session/MapLoader.h"
#include "game/session/MapView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/navigation/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace maskfire {
namespace {

std::filesystem::path ContentDir() {
    if (const char* dir = std::getenv("MASKFIRE_CONTENT_DIR"); dir && *dir) {
        return dir;
    }
    return std::filesystem::path(MASKFIRE_SOURCE_DIR) / "content";
}

struct LargestMap {
    std::filesystem::path File;
    std::string Text;
    MapData Map;
};

// The map of most cells among the shipped ones.
const LargestMap& Largest() {
    static const LargestMap largest = [] {
        LargestMap best;
        for (int id = 1; std::filesystem::exists(MapLoader::MapFile(ContentDir(), id)); ++id) {
            const std::filesystem::path file = MapLoader::MapFile(ContentDir(), id);
            std::ifstream in(file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::vector<MapIssue> issues;
            const std::optional<MapData> map = MapData::Parse(text.str(), file, issues);
            if (map && map->Width * map->Height > best.Map.Width * best.Map.Height) {
                best = {file, text.str(), *map};
            }
        }
        return best;
    }();
    return largest;
}

std::string Label(const LargestMap& largest) {
    return fmt::format("{} {}x{}, {} enemies", largest.File.filename().string(), largest.Map.Width, largest.Map.Height,
                       largest.Map.Enemies.size());
}

// A fresh engine on the shipped content with the game's templates indexed.
class GameScene {
public:
    GameScene() {
        Log::SetLevel(LogLevel::Warning);
        Resources::Reset();
        TemplateRegistry::Reset();
        Resources::SetContentDirectory(ContentDir());
        RegisterGameAssets();
        _engine = std::make_unique<Engine>();
        TemplateRegistry::Instance();
        GameObject& holder = _engine->GetScene().CreateObject(MapLoader::HOLDER_NAME);
        holder.SetActive(false);
        _holder = &holder.GetTransform();
    }
    ~GameScene() {
        _engine.reset();
        TemplateRegistry::Reset();
        ResetGameAssets();
        Resources::Reset();
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    MapView* Build(const MapData& map) { return MapBuilder::Build(map, "Largest", _engine->GetScene(), *_holder); }
    // Destroyed objects go at the end of a frame.
    void Remove(MapView* view) {
        if (view) {
            _engine->GetScene().Destroy(view->Owner());
        }
        _time += 1.0 / 60.0;
        _engine->Tick(1.0f / 60.0f, _time);
    }

private:
    std::unique_ptr<Engine> _engine;
    Transform* _holder = nullptr;
    double _time = 0.0;
};

void BM_MapParse(benchmark::State& state) {
    const LargestMap& largest = Largest();
    std::vector<MapIssue> issues;
    for (auto _ : state) {
        issues.clear();
        std::optional<MapData> map = MapData::Parse(largest.Text, largest.File, issues);
        benchmark::DoNotOptimize(map);
    }
    state.SetLabel(Label(largest));
}

void BM_MapBuild(benchmark::State& state) {
    const LargestMap& largest = Largest();
    GameScene scene;
    for (auto _ : state) {
        MapView* view = scene.Build(largest.Map);
        benchmark::DoNotOptimize(view);
        state.PauseTiming();
        scene.Remove(view);
        state.ResumeTiming();
    }
    state.SetLabel(Label(largest));
}

void BM_MapNavigationBake(benchmark::State& state) {
    const LargestMap& largest = Largest();
    const NavMeshSource source = MapBuilder::NavigationSource(largest.Map);
    const NavMeshSettings settings = MapBuilder::NavigationSettings();
    std::string error;
    for (auto _ : state) {
        NavMesh mesh;
        if (!mesh.Bake(source, settings, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(mesh);
    }
    state.SetLabel(Label(largest));
}

// The whole load: the file read from disk, parsed, built and its navigation baked.
void BM_MapLoad(benchmark::State& state) {
    const LargestMap& largest = Largest();
    GameScene scene;
    const NavMeshSettings settings = MapBuilder::NavigationSettings();
    std::string error;
    for (auto _ : state) {
        std::vector<MapIssue> issues;
        const std::optional<MapData> map = MapData::Load(largest.File, issues);
        if (!map) {
            state.SkipWithError("the map can't be read");
            break;
        }
        MapView* view = scene.Build(*map);
        NavMesh mesh;
        if (!mesh.Bake(view->Navigation(), settings, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(mesh);
        state.PauseTiming();
        scene.Remove(view);
        state.ResumeTiming();
    }
    state.SetLabel(Label(largest));
}

BENCHMARK(BM_MapParse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapNavigationBake)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace maskfire

BENCHMARK_MAIN();
