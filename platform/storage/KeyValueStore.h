#pragma once

#include "platform/storage/SqliteDatabase.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace maskfire {

// The persistent key-value store of strings. Values live in memory until Flush(), which
// writes every change since the last flush in one transaction, so a crash or a kill leaves
// the file at the old or the new state. A file that cannot be opened or is damaged is moved
// aside (never deleted), reported, and the store starts empty.
class KeyValueStore {
public:
    static constexpr const char* FILE_NAME = "store.sqlite3";

    // Opens `<dataDir>/store.sqlite3`, creating the directory when needed.
    static KeyValueStore OpenInDataDir(const std::filesystem::path& dataDir);

    explicit KeyValueStore(std::filesystem::path file);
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

    // Writes pending changes. On failure they stay pending (logged) and the file keeps its
    // previous state; returns false.
    bool Flush();
    bool HasPendingChanges() const { return !_pending.empty() || _clearAll; }

    const std::filesystem::path& File() const { return _file; }
    // Where a damaged file went when this store was opened; empty if nothing was moved.
    const std::filesystem::path& MovedAsideFile() const { return _movedAside; }
    // False when no file could be used at all: values then live for this run only.
    bool Persistent() const { return _db.IsOpen(); }

private:
    bool OpenFile(std::string& error);
    bool LoadAll(std::string& error);

    std::filesystem::path _file;
    std::filesystem::path _movedAside;
    SqliteDatabase _db;
    std::map<std::string, std::string, std::less<>> _values;
    // Changes since the last flush: a value, or none for a deletion.
    std::map<std::string, std::optional<std::string>, std::less<>> _pending;
    bool _clearAll = false;
};

} // namespace maskfire
