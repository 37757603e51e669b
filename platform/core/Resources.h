#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace maskfire {

// Resources by path: the path is the key ("Maps/loc-3", "GameBalance"). Each asset type has one
// loader that turns a path into an object, usually from a file below the content directory.
// Loaded assets are cached and shared; a failed load is not cached, so it is tried again.
class Resources {
public:
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    static void SetContentDirectory(std::filesystem::path directory);
    static const std::filesystem::path& ContentDirectory();

    template <typename T>
    static void RegisterLoader(Loader<T> loader) {
        Loaders()[std::type_index(typeid(T))] = [loader = std::move(loader)](const std::string& path) {
            return std::static_pointer_cast<void>(loader(path));
        };
    }

    template <typename T>
    static bool HasLoader() {
        return Loaders().contains(std::type_index(typeid(T)));
    }

    // Places a ready object at a path, as if it had been loaded from there.
    template <typename T>
    static void Add(const std::string& path, std::shared_ptr<T> asset) {
        Cache()[{std::type_index(typeid(T)), path}] = std::move(asset);
    }

    // The asset of type T at `path`, or none when there is no loader or the load fails.
    template <typename T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadUntyped(std::type_index(typeid(T)), path));
    }

    static void Unload(const std::string& path);
    // Forgets cached assets and loaders; tests start from nothing.
    static void Reset();

private:
    using Key = std::pair<std::type_index, std::string>;
    static std::shared_ptr<void> LoadUntyped(std::type_index type, const std::string& path);
    static std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>& Loaders();
    static std::map<Key, std::shared_ptr<void>>& Cache();
};

} // namespace maskfire
