/*
 * Turns a resource path into a map file, parses that file into plain map data and has the data
 * built into scene objects that the returned asset refers to. The work happens in the registered
 * callback, so registering needs no engine but loading does.
 */
#include "game/session/MapLoader.h"

#include "game/session/MapBuilder.h"
#include "game/session/MapData.h"
#include "game/session/MapView.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <fmt/format.h>

namespace maskfire::MapLoader {
namespace {

constexpr std::string_view RESOURCE_PREFIX = "Maps/";

// Map templates live below one inactive holder per scene, so they never update, draw or collide.
Transform& Holder(Scene& scene) {
    GameObject* holder = scene.Find(HOLDER_NAME);
    if (!holder) {
        holder = &scene.CreateObject(HOLDER_NAME);
        // Switched off before the caller builds a template below it.
        holder->SetActive(false);
    }
    return holder->GetTransform();
}

} // namespace

std::filesystem::path FileOf(const std::string& resourcePath) {
    std::string name = resourcePath;
    // Tests only the start of the path: "Maps/loc-3" and "loc-3" both end as loc-3.map.
    if (name.rfind(RESOURCE_PREFIX, 0) == 0) {
        name.erase(0, RESOURCE_PREFIX.size());
    }
    return Resources::ContentDirectory() / MAPS_FOLDER / (name + ".map");
}

std::filesystem::path MapFile(const std::filesystem::path& contentDir, int id) {
    // Must keep the same "loc-{}" pattern as MapModel::MapPath, or the two would name different
    // files.
    return contentDir / MAPS_FOLDER / fmt::format("loc-{}.map", id);
}

void Register() {
    Resources::RegisterLoader<MapAsset>([](const std::string& path) -> std::shared_ptr<MapAsset> {
        if (!Engine::Exists()) {
            Log::Error("Maps need a running engine");
            return nullptr;
        }
        const std::filesystem::path file = FileOf(path);
        std::vector<MapIssue> issues;
        const std::optional<MapData> map = MapData::Load(file, issues);
        // Logged before the result is tested, so a rejected map still gives its reasons.
        for (const MapIssue& issue : issues) {
            Log::Error("{}", issue.ToString());
        }
        if (!map) {
            return nullptr;
        }
        Scene& scene = Engine::Current().GetScene();
        const std::string name = file.stem().string();
        MapView* view = MapBuilder::Build(*map, name, scene, Holder(scene));
        Log::Debug("Map {} \"{}\": {}x{} cells, {} enemies", name, map->Name, map->Width, map->Height,
                   map->Enemies.size());
        auto asset = std::make_shared<MapAsset>();
        // The asset can outlive the template; MapModel::InitView checks for an empty reference,
        // unloads the path and loads again.
        asset->Template = Ref<MapView>(view);
        return asset;
    });
}

} // namespace maskfire::MapLoader
