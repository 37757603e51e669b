/*
 * Queues analytics events in memory and writes them to a SQLite table in batches. Append fills the
 * queue and calls Flush once it holds a full batch; Flush writes the whole queue in one
 * transaction and empties it only after COMMIT succeeds, so a failed write leaves the events for a
 * later try. If the constructor can't open or replace the file, the database stays closed: events
 * still gather in memory up to the cap, but Flush returns false.
 */
#include "platform/analytics/AnalyticsEventStore.h"

#include "platform/core/Log.h"

#include <chrono>
#include <system_error>

namespace maskfire {

AnalyticsEventStore::AnalyticsEventStore(std::filesystem::path file, int busyTimeoutMs) : _file(std::move(file)) {
    std::error_code ec;
    // The error code is not checked here: if the directory can't be made, opening the file below
    // fails and reports it.
    std::filesystem::create_directories(_file.parent_path(), ec);
    std::string error;
    if (OpenFile(error, busyTimeoutMs)) {
        return;
    }
    // A busy or read-only file is healthy: only a damaged one is moved aside and replaced.
    if (_db.Failure() != SqliteFailure::Damaged) {
        Log::Error("Can`t open event store {}: {}; events are not kept", _file.string(), error);
        return;
    }
    std::string moveError;
    const std::filesystem::path moved = MoveDatabaseAside(_file, moveError);
    if (moved.empty()) {
        Log::Error("Event store {} is damaged ({}) and can`t be moved aside ({}); events are not kept", _file.string(),
                   error, moveError);
        return;
    }
    Log::Error("Event store {} is damaged ({}); moved aside to {}", _file.string(), error, moved.string());
    if (!OpenFile(error, busyTimeoutMs)) {
        Log::Error("Can`t create event store {}: {}; events are not kept", _file.string(), error);
    }
}

AnalyticsEventStore::~AnalyticsEventStore() {
    Flush();
}

bool AnalyticsEventStore::OpenFile(std::string& error, int busyTimeoutMs) {
    if (!_db.Open(_file, error, busyTimeoutMs)) {
        return false;
    }
    // IF NOT EXISTS also succeeds when an `events` table with other columns is already there, so
    // the SELECT below is needed to check the layout.
    if (!_db.Execute("CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, time REAL NOT NULL, "
                     "client TEXT NOT NULL, name TEXT NOT NULL, parameters TEXT NOT NULL)",
                     error)) {
        _db.Close();
        return false;
    }
    if (!_db.Prepare("SELECT time, client, name, parameters FROM events LIMIT 1").Valid()) {
        // Our table always has these columns: a file with another layout is not our store.
        error = _db.LastError();
        // The constructor asks for Failure() after this function has returned; the mark makes it
        // move the file aside instead of giving up.
        _db.MarkDamaged();
        _db.Close();
        return false;
    }
    return true;
}

void AnalyticsEventStore::Append(std::string_view client, std::string_view name, const Json& parameters) {
    if (_pending.size() >= MAX_PENDING) {
        _pending.erase(_pending.begin());
    }
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    _pending.push_back({std::chrono::duration<double>(now).count(), std::string(client), std::string(name),
                        JsonText(parameters.is_null() ? Json::object() : parameters)});
    // The test is >= because a failed Flush leaves the queue longer than a batch; each later
    // Append then tries again.
    if (_pending.size() >= BATCH_SIZE) {
        Flush();
    }
}

bool AnalyticsEventStore::Flush() {
    if (_pending.empty()) {
        return true;
    }
    if (!_db.IsOpen()) {
        return false;
    }
    std::string error;
    // IMMEDIATE takes the write lock at once, so a competing writer is noticed here and not
    // halfway through the inserts.
    if (!_db.Execute("BEGIN IMMEDIATE", error)) {
        Log::Error("Can`t write events to {}: {}", _file.string(), error);
        return false;
    }
    SqliteStatement insert = _db.Prepare("INSERT INTO events (time, client, name, parameters) VALUES (?1, ?2, ?3, ?4)");
    bool ok = insert.Valid();
    for (size_t i = 0; ok && i < _pending.size(); ++i) {
        const Event& event = _pending[i];
        ok = insert.Bind(1, event.Time) && insert.Bind(2, std::string_view(event.Client)) &&
             insert.Bind(3, std::string_view(event.Name)) && insert.Bind(4, std::string_view(event.Parameters)) &&
             insert.Step() == SQLITE_DONE;
        insert.Reset();
    }
    if (!ok) {
        error = _db.LastError(); // read before any other statement replaces it
    }
    insert = SqliteStatement();
    if (ok && _db.Execute("COMMIT", error)) {
        _pending.clear();
        return true;
    }
    std::string ignored;
    // This also runs when COMMIT itself failed. A transaction left open would make the next BEGIN
    // fail. The separate string keeps the first error for the log.
    _db.Execute("ROLLBACK", ignored);
    Log::Error("Can`t write events to {}: {}", _file.string(), error);
    return false;
}

std::vector<AnalyticsEventStore::Event> AnalyticsEventStore::ReadAll() const {
    std::vector<Event> events;
    // Sorted by id and not by time, because the system clock can be set back between events.
    SqliteStatement select = _db.Prepare("SELECT time, client, name, parameters FROM events ORDER BY id");
    while (select.Valid() && select.Step() == SQLITE_ROW) {
        events.push_back({select.ColumnDouble(0), std::string(select.ColumnText(1)), std::string(select.ColumnText(2)),
                          std::string(select.ColumnText(3))});
    }
    return events;
}

} // namespace maskfire
