/*
 * Records named events once a dependency check has been delivered. The check runs on a worker
 * thread, which leaves its result in atomics; Update picks it up on the main thread, makes the
 * client ready and calls the callback. From then on LogEvent checks names and passes events to the
 * store, and events refused before or after that point are counted.
 */
#include "platform/analytics/EventAnalytics.h"

#include "platform/core/Log.h"

#include <sqlite3.h>

namespace maskfire {
namespace {

// What the client needs to run: a thread-safe SQLite and a readable event store.
DependencyStatus CheckDependencies(const std::filesystem::path& storeFile) {
    // Zero means SQLite was built without its mutexes, and the worker below uses a connection of
    // its own while the main thread may be using the store's.
    if (sqlite3_threadsafe() == 0) {
        return DependencyStatus::UnavailableDisabled;
    }
    SqliteDatabase db;
    std::string error;
    if (!db.OpenReadOnly(storeFile, error) || !db.Prepare("SELECT count(*) FROM events").Valid()) {
        return DependencyStatus::UnavailableOther;
    }
    return DependencyStatus::Available;
}

} // namespace

EventAnalytics::EventAnalytics(AnalyticsEventStore& store) : _store(store), _storeFile(store.File()) {}

EventAnalytics::~EventAnalytics() {
    WaitForDependencyCheck();
}

void EventAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> completed) {
    if (_checkRunning) {
        return;
    }
    WaitForDependencyCheck(); // an earlier, delivered check
    _checkRunning = true;
    _completed = std::move(completed);
    // Must be cleared before the thread starts: a flag left over from an earlier check would let
    // Update deliver too soon.
    _checkFinished = false;
    // The path is copied into the thread, but the results go through `this`, so the destructor has
    // to join the worker before the members go away.
    _worker = std::thread([this, file = _storeFile] {
        _checkResult = CheckDependencies(file);
        // Set last, so that when Update sees the flag the result is already in place.
        _checkFinished = true;
    });
}

void EventAnalytics::Update() {
    if (!_checkRunning || !_checkFinished) {
        return;
    }
    WaitForDependencyCheck();
    _checkRunning = false;
    // Set whatever the result: an unavailable dependency is logged and reported, but events are
    // accepted from now on.
    _ready = true;
    const DependencyStatus status = _checkResult;
    if (status != DependencyStatus::Available) {
        Log::Warning("Analytics dependencies unavailable ({})", static_cast<int32_t>(status));
    }
    // The callback is moved out before it runs, so it can start a new check without its own
    // callback being overwritten or cleared.
    auto completed = std::move(_completed);
    _completed = nullptr;
    if (completed) {
        completed(status);
    }
}

void EventAnalytics::WaitForDependencyCheck() {
    // After a join the thread is no longer joinable, so repeated calls, such as one at shutdown
    // and one from the destructor, do nothing more.
    if (_worker.joinable()) {
        _worker.join();
    }
}

bool EventAnalytics::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > MAX_NAME_LENGTH) {
        return false;
    }
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

void EventAnalytics::LogEvent(std::string_view name) {
    Record(name, Json::object());
}

void EventAnalytics::LogEvent(std::string_view name, std::string_view parameterName, int64_t value) {
    if (!IsValidName(parameterName)) {
        Log::Warning("Analytics event {} dropped: bad parameter name", name);
        // Returns without reaching Record, so the event is counted as dropped once.
        ++_dropped;
        return;
    }
    Json parameters = Json::object();
    parameters[std::string(parameterName)] = value;
    Record(name, parameters);
}

void EventAnalytics::Record(std::string_view name, const Json& parameters) {
    if (!_ready) {
        ++_dropped;
        Log::Debug("Analytics not ready; event {} dropped", name);
        return;
    }
    if (!IsValidName(name)) {
        ++_dropped;
        Log::Warning("Analytics event dropped: bad event name");
        return;
    }
    _store.Append(CLIENT, name, parameters);
}

} // namespace maskfire
