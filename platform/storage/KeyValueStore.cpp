#include "platform/storage/KeyValueStore.h"

#include "platform/core/Log.h"

#include <system_error>
#include <utility>

namespace maskfire {

KeyValueStore KeyValueStore::OpenInDataDir(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Log::Error("Can`t create data directory {}: {}", dataDir.string(), ec.message());
    }
    return KeyValueStore(dataDir / FILE_NAME);
}

KeyValueStore::KeyValueStore(std::filesystem::path file) : _file(std::move(file)) {
    std::string error;
    if (OpenFile(error)) {
        return;
    }
    std::string moveError;
    _movedAside = MoveDatabaseAside(_file, moveError);
    if (!_movedAside.empty()) {
        Log::Error("Store file {} is damaged ({}); moved aside to {}, starting with an empty store", _file.string(),
                   error, _movedAside.string());
    } else if (!moveError.empty()) {
        Log::Error("Store file {} is damaged ({}) and can`t be moved aside ({}); values are kept for this run only",
                   _file.string(), error, moveError);
        return;
    } else {
        Log::Error("Can`t open store file {}: {}", _file.string(), error);
    }
    _values.clear();
    if (!OpenFile(error)) {
        Log::Error("Can`t create store file {}: {}; values are kept for this run only", _file.string(), error);
    }
}

bool KeyValueStore::OpenFile(std::string& error) {
    if (!_db.Open(_file, error)) {
        return false;
    }
    if (!_db.Execute("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)", error) ||
        !LoadAll(error)) {
        _db.Close();
        return false;
    }
    return true;
}

bool KeyValueStore::LoadAll(std::string& error) {
    _values.clear();
    SqliteStatement select = _db.Prepare("SELECT key, value FROM kv");
    if (!select.Valid()) {
        error = _db.LastError();
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = select.Step()) == SQLITE_ROW) {
        _values.emplace(select.ColumnText(0), select.ColumnText(1));
    }
    if (rc != SQLITE_DONE) {
        error = _db.LastError();
        return false;
    }
    return true;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return _values.find(key) != _values.end();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    const auto found = _values.find(key);
    return found != _values.end() ? found->second : std::string(fallback);
}

std::optional<std::string> KeyValueStore::Find(std::string_view key) const {
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return std::nullopt;
    }
    return found->second;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    _values.insert_or_assign(std::string(key), std::string(value));
    _pending.insert_or_assign(std::string(key), std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
    _pending.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
    _values.clear();
    _pending.clear();
    _clearAll = true;
}

bool KeyValueStore::Flush() {
    if (!HasPendingChanges()) {
        return true;
    }
    if (!_db.IsOpen()) {
        Log::Error("Can`t flush the store: no store file");
        return false;
    }
    std::string error;
    if (!_db.Execute("BEGIN IMMEDIATE", error)) {
        Log::Error("Can`t flush the store {}: {}", _file.string(), error);
        return false;
    }
    bool ok = !_clearAll || _db.Execute("DELETE FROM kv", error);
    SqliteStatement upsert = _db.Prepare(
        "INSERT INTO kv (key, value) VALUES (?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    SqliteStatement erase = _db.Prepare("DELETE FROM kv WHERE key = ?1");
    ok = ok && upsert.Valid() && erase.Valid();
    for (auto it = _pending.begin(); ok && it != _pending.end(); ++it) {
        SqliteStatement& statement = it->second ? upsert : erase;
        ok = statement.Bind(1, std::string_view(it->first)) &&
             (!it->second || statement.Bind(2, std::string_view(*it->second))) && statement.Step() == SQLITE_DONE &&
             statement.Reset();
    }
    if (!ok) {
        error = _db.LastError();
    }
    upsert = SqliteStatement();
    erase = SqliteStatement();
    if (ok && _db.Execute("COMMIT", error)) {
        _pending.clear();
        _clearAll = false;
        return true;
    }
    std::string ignored;
    _db.Execute("ROLLBACK", ignored);
    Log::Error("Can`t flush the store {}: {}", _file.string(), error);
    return false;
}

} // namespace maskfire
