/*
 * Turns the configuration file into a JSON object plus a lookup for environment variables. Load
 * settles what text to use and FromText does the parsing; whatever goes wrong, the root remains an
 * empty object, so callers simply find no sections and keep their defaults.
 */
#include "platform/config/ConfigFile.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace maskfire {

ConfigFile::EnvironmentLookup ConfigFile::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) {
            return std::nullopt;
        }
        // Copied, so the result doesn't depend on the environment's own storage. A variable set to
        // nothing gives an empty string, not nullopt.
        return std::string(value);
    };
}

ConfigFile ConfigFile::Load(const std::filesystem::path& dataDir, EnvironmentLookup environment) {
    const std::filesystem::path file = dataDir / FILE_NAME;
    std::error_code ec;
    // With the error_code form a failed check doesn't throw but counts as a missing file.
    if (!std::filesystem::exists(file, ec)) {
        return FromText("{}", file.string(), std::move(environment));
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests `in` and not `text`, because streaming an empty file sets the fail state on `text`
    // alone.
    if (!in) {
        Log::Error("{}: can`t read the configuration file; using defaults", file.string());
        return FromText("{}", file.string(), std::move(environment));
    }
    return FromText(text.str(), file.string(), std::move(environment));
}

ConfigFile ConfigFile::FromText(std::string_view text, std::string sourceName, EnvironmentLookup environment) {
    ConfigFile config;
    config._sourceName = std::move(sourceName);
    config._environment = environment ? std::move(environment) : ProcessEnvironment();
    Json root;
    std::string error;
    if (!ParseJsonText(text, root, error)) {
        Log::Error("{}: {}; using defaults", config._sourceName, error);
    } else if (!root.is_object()) {
        Log::Error("{}: expected a JSON object at the top; using defaults", config._sourceName);
    } else {
        config._root = std::move(root);
    }
    return config;
}

// The pointer leads into this ConfigFile's own tree, so it must not outlive the object.
const Json* ConfigFile::Section(std::string_view name) const {
    const auto found = _root.find(name);
    if (found == _root.end()) {
        return nullptr;
    }
    if (!found->is_object()) {
        Log::Error("{}: {}: expected an object, found {}", _sourceName, name, found->type_name());
        return nullptr;
    }
    return &*found;
}

std::optional<std::string> ConfigFile::Environment(const char* name) const {
    return _environment(name);
}

} // namespace maskfire
