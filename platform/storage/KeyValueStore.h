#pragma once

#include "platform/storage/SqliteDatabase.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace maskfire {

// How the store's file was found when it was opened.
enum class StoreState : int32_t {
    Opened = 0,     // an existing store, read
    Created = 1,    // no file yet: a new install
    EmptyFile = 2,  // a zero-byte file (reported): started afresh
    MovedAside = 3, // a damaged file, moved aside (reported): started afresh
    Busy = 4,       // held by another program past the busy timeout: not used, not touched
    ReadOnly = 5,   // cannot be written: not used, not touched
    Unusable = 6,   // cannot be opened at all: not used
};

// The persistent key-value store of strings. Values live in memory until Flush(), which
// writes every change since the last flush in one transaction, so a crash or a kill leaves
// the file at the old or the new state. Only a file SQLite finds damaged is moved aside
// (never deleted), reported, and replaced by an empty store; a busy or read-only file is
// left alone and the store is not usable (Usable()), so the caller can stop.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "store.sqlite3";

    // Opens `<dataDir>/store.sqlite3`, creating the directory when needed.
    static KeyValueStore OpenInDataDir(const std::filesystem::path& dataDir);

    explicit KeyValueStore(std::filesystem::path file, int busyTimeoutMs = SqliteDatabase::BUSY_TIMEOUT_MS);
    KeyValueStore(KeyValueStore&&) = default;
    KeyValueStore& operator=(KeyValueStore&&) = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(std::string_view key) const;
    // The stored string, or `fallback` when the key is missing.
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::optional<std::string> Find(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Keys starting with `prefix`, in order.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;

    // Writes pending changes. On failure they stay pending (logged) and the file keeps its
    // previous state; returns false.
    bool Flush();
    bool HasPendingChanges() const { return !_pending.empty() || _clearAll; }
    // Why the last flush failed; empty after a successful one.
    const std::string& LastFlushError() const { return _flushError; }

    const std::filesystem::path& File() const { return _file; }
    // Where a damaged file went when this store was opened; empty if nothing was moved.
    const std::filesystem::path& MovedAsideFile() const { return _movedAside; }
    // False when no file could be used at all: values then live for this run only.
    bool Persistent() const { return _db.IsOpen(); }
    StoreState State() const { return _state; }
    // False when the file is healthy but cannot be used now (busy, read-only) or cannot be
    // opened: playing on would cost the player the saved progress.
    bool Usable() const { return Persistent(); }
    // What went wrong opening the file, for the player; empty when nothing did.
    const std::string& Problem() const { return _problem; }

private:
    bool OpenFile(int busyTimeoutMs, std::string& error, SqliteFailure& failure);
    bool LoadAll(std::string& error, SqliteFailure& failure);
    void Refuse(StoreState state, std::string problem);
    bool WriteChanges(std::string& error);

    std::filesystem::path _file;
    StoreState _state = StoreState::Opened;
    std::string _problem;
    std::string _flushError;
    std::filesystem::path _movedAside;
    SqliteDatabase _db;
    std::map<std::string, std::string, std::less<>> _values;
    // Changes since the last flush: a value, or none for a deletion.
    std::map<std::string, std::optional<std::string>, std::less<>> _pending;
    bool _clearAll = false;
};

} // namespace maskfire
