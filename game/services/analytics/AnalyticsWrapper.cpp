/*
 * Builds a map sorted by key from an argument list, so the order of the pairs is lost.
 */
#include "game/services/analytics/AnalyticsWrapper.h"

#include "platform/core/Log.h"

namespace maskfire {

std::optional<std::map<std::string, AnalyticsValue>> AnalyticsWrapper::ToDictionary(const AnalyticsArgs& args) {
    std::map<std::string, AnalyticsValue> dictionary;
    for (const auto& [key, value] : args) {
        // One repeated key discards the whole map, even pairs already added.
        if (!dictionary.emplace(key, value).second) {
            Log::Error("An item with the same key has already been added. Key: {}", key);
            return std::nullopt;
        }
    }
    return dictionary;
}

} // namespace maskfire
