#pragma once

#include "platform/serialization/JsonText.h"
#include "platform/storage/SqliteDatabase.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// The local event store of the analytics clients: `analytics.sqlite3` in the data
// directory, one row per event (time, client, event name, parameters as JSON). Events are
// batched in memory and written in one transaction when the batch is full, on Flush() and
// when the store goes away. Main thread only.
class AnalyticsEventStore {
public:
    static constexpr const char* FILE_NAME = "analytics.sqlite3";
    static constexpr size_t BATCH_SIZE = 32;
    // If the file keeps failing, the oldest unwritten events go first.
    static constexpr size_t MAX_PENDING = 4096;

    struct Event {
        double Time = 0.0; // seconds since the Unix epoch
        std::string Client;
        std::string Name;
        std::string Parameters; // JSON object text
    };

    explicit AnalyticsEventStore(std::filesystem::path file, int busyTimeoutMs = SqliteDatabase::BUSY_TIMEOUT_MS);
    static std::filesystem::path FileIn(const std::filesystem::path& dataDir) { return dataDir / FILE_NAME; }
    ~AnalyticsEventStore();
    AnalyticsEventStore(const AnalyticsEventStore&) = delete;
    AnalyticsEventStore& operator=(const AnalyticsEventStore&) = delete;

    void Append(std::string_view client, std::string_view name, const Json& parameters);
    bool Flush();
    size_t PendingCount() const { return _pending.size(); }

    // Every written event in the order of writing (pending ones are not included).
    std::vector<Event> ReadAll() const;
    const std::filesystem::path& File() const { return _file; }
    bool Persistent() const { return _db.IsOpen(); }

private:
    bool OpenFile(std::string& error, int busyTimeoutMs);

    std::filesystem::path _file;
    SqliteDatabase _db;
    std::vector<Event> _pending;
};

} // namespace maskfire
