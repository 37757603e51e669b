#pragma once

#include "platform/scene/Object.h"

#include <filesystem>
#include <string>

namespace maskfire {

class MapView;

// A loaded level map: its scene template, built below an inactive holder of the running scene.
// The reference goes empty when that scene goes.
struct MapAsset {
    Ref<MapView> Template;
};

namespace MapLoader {

// Below the content directory: one text file per level, "loc-{id}.map".
inline constexpr const char* MAPS_FOLDER = "maps";
// The holder of the map templates in the running scene.
inline constexpr const char* HOLDER_NAME = "~Maps";

// The file of the map at a resource path ("Maps/loc-3" → <content>/maps/loc-3.map).
std::filesystem::path FileOf(const std::string& resourcePath);
// The file of map `id` in a content directory.
std::filesystem::path MapFile(const std::filesystem::path& contentDir, int id);

// Registers the resource loader of MapAsset: a map file is read, checked and built into a
// template of the running scene. A broken file is reported line by line and loads as none.
void Register();

} // namespace MapLoader

} // namespace maskfire
