#pragma once

#include "platform/analytics/AnalyticsEventStore.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

namespace maskfire {

enum class DependencyStatus : int32_t { Available = 0, UnavailableDisabled = 1, UnavailableOther = 2 };

// The first analytics client: named events with at most one integer parameter. It must first
// check its dependencies, which happens on a worker thread; the result is handed back on the
// main thread at the next Update(), and only from then on is the client ready. Events logged
// before that are dropped: nothing is kept for later.
class EventAnalytics {
public:
    static constexpr const char* CLIENT = "analytics";
    static constexpr size_t MAX_NAME_LENGTH = 40;

    explicit EventAnalytics(AnalyticsEventStore& store);
    ~EventAnalytics();
    EventAnalytics(const EventAnalytics&) = delete;
    EventAnalytics& operator=(const EventAnalytics&) = delete;

    // Starts the check; `completed` runs on the main thread inside a later Update(), whatever
    // the result. A second call while one runs is ignored.
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completed);
    // Main thread, once per frame.
    void Update();
    bool IsReady() const { return _ready; }
    // Blocks until the worker is done (tests and shutdown); delivery still waits for Update().
    void WaitForDependencyCheck();

    void LogEvent(std::string_view name);
    void LogEvent(std::string_view name, std::string_view parameterName, int64_t value);
    int64_t DroppedCount() const { return _dropped; }

    // Letters, digits and '_', 1 to 40 characters.
    static bool IsValidName(std::string_view name);

private:
    void Record(std::string_view name, const Json& parameters);

    AnalyticsEventStore& _store;
    std::filesystem::path _storeFile;
    std::thread _worker;
    std::atomic<bool> _checkFinished{false};
    std::atomic<DependencyStatus> _checkResult{DependencyStatus::UnavailableOther};
    std::function<void(DependencyStatus)> _completed;
    bool _checkRunning = false;
    bool _ready = false;
    int64_t _dropped = 0;
};

} // namespace maskfire
