/*
 * Loads assets by type and path: the cache answers first, then the type's loader runs and a
 * non-null result is stored. Cache, loaders and content directory are function-local statics,
 * built on first use, so other static initializers can already call in.
 */
#include "platform/core/Resources.h"

namespace maskfire {
namespace {

std::filesystem::path& ContentDirectoryStorage() {
    static std::filesystem::path directory = "content";
    return directory;
}

} // namespace

void Resources::SetContentDirectory(std::filesystem::path directory) {
    ContentDirectoryStorage() = std::move(directory);
}

const std::filesystem::path& Resources::ContentDirectory() {
    return ContentDirectoryStorage();
}

std::shared_ptr<void> Resources::LoadUntyped(std::type_index type, const std::string& path) {
    auto& cache = Cache();
    const auto cached = cache.find({type, path});
    if (cached != cache.end()) {
        return cached->second;
    }
    const auto loader = Loaders().find(type);
    if (loader == Loaders().end()) {
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(path);
    if (asset) {
        // Stored only after the loader returns, so a loader may load other assets meanwhile.
        cache[{type, path}] = asset;
    }
    return asset;
}

void Resources::Unload(const std::string& path) {
    // Drops the path under every type; holders of the shared pointer keep their object.
    std::erase_if(Cache(), [&path](const auto& entry) { return entry.first.second == path; });
}

void Resources::Reset() {
    Cache().clear();
    Loaders().clear();
}

std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Resources::Loaders() {
    static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> loaders;
    return loaders;
}

std::map<Resources::Key, std::shared_ptr<void>>& Resources::Cache() {
    static std::map<Key, std::shared_ptr<void>> cache;
    return cache;
}

} // namespace maskfire
