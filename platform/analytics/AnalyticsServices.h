#pragma once

#include "platform/analytics/AnalyticsEventStore.h"
#include "platform/analytics/AttributionClient.h"
#include "platform/analytics/DesignAnalytics.h"
#include "platform/analytics/EventAnalytics.h"
#include "platform/core/Engine.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace maskfire {

// The analytics clients of one run over one event store in the data directory, as an engine
// system: each frame it delivers the first client's dependency check and writes the batch
// now and then, so a crash loses little. Add it to the engine at start-up:
//     engine.AddSystem(std::make_unique<AnalyticsServices>(dataDir));
class AnalyticsServices : public EngineSystem {
public:
    // Unscaled seconds between background writes of a partial batch.
    static constexpr float FLUSH_INTERVAL = 5.0f;

    explicit AnalyticsServices(const std::filesystem::path& dataDir);
    ~AnalyticsServices() override;

    static AnalyticsServices* Current();

    AnalyticsEventStore& Store() { return *_store; }
    EventAnalytics& Events() { return _events; }
    DesignAnalytics& Design() { return _design; }
    // The attribution client for `apiKey`; asking with another key replaces the client.
    AttributionClient& GetAttributionClient(std::string_view apiKey);

    void Update(float deltaTime) override;
    // Explicit frame step for runs without an engine.
    void Step(float unscaledDeltaTime);

private:
    std::unique_ptr<AnalyticsEventStore> _store;
    EventAnalytics _events;
    DesignAnalytics _design;
    std::unique_ptr<AttributionClient> _attribution;
    float _sinceFlush = 0.0f;
};

} // namespace maskfire
