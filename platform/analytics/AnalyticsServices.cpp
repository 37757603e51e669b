/*
 * Ties the analytics clients to one shared event store and drives them each frame. The clients
 * keep references to the store, so it is the first member: built before them and destroyed after
 * them.
 */
#include "platform/analytics/AnalyticsServices.h"

namespace maskfire {

AnalyticsServices::AnalyticsServices(const std::filesystem::path& dataDir)
    : _store(std::make_unique<AnalyticsEventStore>(AnalyticsEventStore::FileIn(dataDir))),
      _events(*_store),
      _design(*_store) {}

AnalyticsServices::~AnalyticsServices() {
    _events.WaitForDependencyCheck();
    _store->Flush();
}

AnalyticsServices* AnalyticsServices::Current() {
    return Engine::Exists() ? Engine::Current().GetSystem<AnalyticsServices>() : nullptr;
}

AttributionClient& AnalyticsServices::GetAttributionClient(std::string_view apiKey) {
    if (!_attribution || _attribution->ApiKey() != apiKey) {
        // A replaced client is destroyed, so references to it from earlier calls end here, and the
        // new one must be connected again.
        _attribution = std::make_unique<AttributionClient>(*_store, std::string(apiKey));
    }
    return *_attribution;
}

void AnalyticsServices::Update(float deltaTime) {
    (void)deltaTime; // game time stops when paused; the store must not
    Step(Engine::Exists() ? Engine::Current().GetClock().UnscaledDeltaTime() : 0.0f);
}

void AnalyticsServices::Step(float unscaledDeltaTime) {
    _events.Update();
    _sinceFlush += unscaledDeltaTime;
    if (_sinceFlush >= FLUSH_INTERVAL) {
        // Starts again from zero, dropping any excess: a 12-second frame causes one write, not
        // two.
        _sinceFlush = 0.0f;
        _store->Flush();
    }
}

} // namespace maskfire
