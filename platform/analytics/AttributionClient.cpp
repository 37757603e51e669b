/*
 * Checks attribution events and passes them to the shared store under this client's name.
 * Connecting only validates the key and sets a flag, which SendEvent requires before it accepts
 * anything.
 */
#include "platform/analytics/AttributionClient.h"

#include "platform/analytics/EventAnalytics.h"
#include "platform/config/AccountSettings.h"
#include "platform/core/Log.h"

namespace maskfire {

AttributionClient::AttributionClient(AnalyticsEventStore& store, std::string apiKey)
    : _store(store), _apiKey(std::move(apiKey)) {}

bool AttributionClient::Connect() {
    if (!AccountSettings::IsValidAttributionApiKey(_apiKey)) {
        Log::Error("Attribution client can`t connect: API key {} is not 32 upper-case letters or digits",
                   MaskSecret(_apiKey));
        return false;
    }
    // Connecting again still returns true but is not logged twice.
    if (!_connected) {
        _connected = true;
        Log::Info("Attribution client connected with key {}", MaskSecret(_apiKey));
    }
    return true;
}

void AttributionClient::SendEvent(std::string_view name, const Json& parameters) {
    if (!_connected) {
        Log::Warning("Attribution client not connected; event {} dropped", name);
        return;
    }
    // Names follow the same rule as in EventAnalytics. Null parameters are refused here, although
    // the store itself would turn them into an empty object.
    if (!EventAnalytics::IsValidName(name) || !parameters.is_object()) {
        Log::Warning("Attribution event dropped: bad name or parameters");
        return;
    }
    _store.Append(CLIENT, name, parameters);
}

} // namespace maskfire
