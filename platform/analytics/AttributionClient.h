#pragma once

#include "platform/analytics/AnalyticsEventStore.h"

#include <string>
#include <string_view>

namespace maskfire {

// The install-attribution client: obtained for the application's API key, connected once,
// then sends named events. Events sent while not connected are refused with a warning.
class AttributionClient {
public:
    static constexpr const char* CLIENT = "attribution";

    AttributionClient(AnalyticsEventStore& store, std::string apiKey);

    // Fails (logged, key masked) when the key is not 32 upper-case letters or digits.
    bool Connect();
    bool IsConnected() const { return _connected; }
    const std::string& ApiKey() const { return _apiKey; }

    void SendEvent(std::string_view name, const Json& parameters = Json::object());

private:
    AnalyticsEventStore& _store;
    std::string _apiKey;
    bool _connected = false;
};

} // namespace maskfire
