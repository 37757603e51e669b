#pragma once

#include "platform/serialization/JsonText.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace maskfire {

// The run's configuration file, `<dataDir>/config.json`, together with the environment that
// may override it. A missing file is normal (defaults apply); a damaged one is reported with
// its line and column and ignored. Sections are JSON objects ("Account", "Ads").
class ConfigFile {
public:
    static constexpr const char* FILE_NAME = "config.json";
    using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

    static EnvironmentLookup ProcessEnvironment();
    static ConfigFile Load(const std::filesystem::path& dataDir, EnvironmentLookup environment = ProcessEnvironment());
    // From text, for tests and tools; `sourceName` appears in messages.
    static ConfigFile FromText(std::string_view text, std::string sourceName, EnvironmentLookup environment);

    // The named top-level object, or none when absent (a non-object is reported once).
    const Json* Section(std::string_view name) const;
    std::optional<std::string> Environment(const char* name) const;
    // The name used in messages ("/home/me/.local/share/maskfire/config.json").
    const std::string& SourceName() const { return _sourceName; }

private:
    Json _root = Json::object();
    std::string _sourceName;
    EnvironmentLookup _environment;
};

} // namespace maskfire
