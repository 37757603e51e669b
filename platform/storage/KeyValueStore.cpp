/*
 * Keeps string pairs in memory and saves them to a SQLite table. The constructor opens the file,
 * creates the table and loads its rows into _values, from which reads are then answered. Edits
 * change _values at once and are also noted in _pending and _clearAll, which Flush replays in one
 * transaction. If opening finds damage, the file is renamed and opening is tried once more; other
 * failures end in Refuse, which leaves an empty map with a state and a message.
 */
#include "platform/storage/KeyValueStore.h"

#include "platform/core/Log.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

namespace maskfire {

KeyValueStore KeyValueStore::OpenInDataDir(const std::filesystem::path& dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        // Only logged: whether the file can be opened in the constructor decides the store's
        // state.
        Log::Error("Can`t create data directory {}: {}", dataDir.string(), ec.message());
    }
    return KeyValueStore(dataDir / FILE_NAME);
}

KeyValueStore::KeyValueStore(std::filesystem::path file, int busyTimeoutMs) : _file(std::move(file)) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(_file, ec);
    if (existed && std::filesystem::is_regular_file(_file, ec) && std::filesystem::file_size(_file, ec) == 0 && !ec) {
        // SQLite takes an empty file for a new database; a new install has no file at all.
        _state = StoreState::EmptyFile;
        _problem = fmt::format("store file {} is empty (0 bytes): the saved progress is lost", _file.string());
        Log::Error("Store file {} is empty (0 bytes); starting with an empty store", _file.string());
    } else if (!existed) {
        // A file with content takes neither branch, so _state keeps its default, Opened. The state
        // set here is provisional, as a failed open below replaces it.
        _state = StoreState::Created;
    }
    std::string error;
    SqliteFailure failure = SqliteFailure::None;
    if (OpenFile(busyTimeoutMs, error, failure)) {
        return;
    }
    // Only Damaged leaves this switch and reaches the rename below. The other cases return, so a
    // file that is merely busy or read-only keeps its name.
    switch (failure) {
        case SqliteFailure::Damaged: break;
        case SqliteFailure::Busy:
            Refuse(StoreState::Busy,
                   fmt::format("store file {} is in use by another program ({})", _file.string(), error));
            return;
        case SqliteFailure::ReadOnly:
            Refuse(StoreState::ReadOnly, fmt::format("store file {} can't be written ({})", _file.string(), error));
            return;
        // A failure without a reason is treated as unusable, so it can't cause a file to be moved.
        case SqliteFailure::None:
        case SqliteFailure::Unusable:
            Refuse(StoreState::Unusable, fmt::format("store file {} can't be opened ({})", _file.string(), error));
            return;
    }
    std::string moveError;
    _movedAside = MoveDatabaseAside(_file, moveError);
    if (_movedAside.empty()) {
        Refuse(StoreState::Unusable, fmt::format("store file {} is damaged ({}) and can't be moved aside ({})",
                                                 _file.string(), error, moveError));
        return;
    }
    _state = StoreState::MovedAside;
    _problem = fmt::format("store file {} was damaged ({}); it was moved aside to {}", _file.string(), error,
                           _movedAside.string());
    Log::Error("Store file {} is damaged ({}); moved aside to {}, starting with an empty store", _file.string(), error,
               _movedAside.string());
    // Loading may have stopped partway through the damaged table, so the rows read so far are
    // dropped.
    _values.clear();
    // The old name is free now, so this creates a new file. A second failure of whatever kind ends
    // as Unusable, so files are not moved aside in a loop. On success the state stays MovedAside
    // and _problem keeps its message.
    if (!OpenFile(busyTimeoutMs, error, failure)) {
        Refuse(StoreState::Unusable, fmt::format("store file {} can't be created ({})", _file.string(), error));
    }
}

// Ends an open that can't go on. The connection is already closed by then, so Usable() is false;
// edits still work in memory, but Flush fails.
void KeyValueStore::Refuse(StoreState state, std::string problem) {
    _state = state;
    _problem = std::move(problem);
    _values.clear();
    Log::Error("The store can't be used: {}", _problem);
}

// Each false return leaves the connection closed with `failure` set. The constructor relies on
// both: it picks its branch by `failure` and renames the file only once nothing here has it open.
bool KeyValueStore::OpenFile(int busyTimeoutMs, std::string& error, SqliteFailure& failure) {
    if (!_db.Open(_file, error, busyTimeoutMs)) {
        failure = _db.Failure();
        return false;
    }
    if (!_db.Execute("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)", error)) {
        failure = _db.Failure();
        _db.Close();
        return false;
    }
    if (!LoadAll(error, failure)) {
        _db.Close();
        return false;
    }
    return true;
}

bool KeyValueStore::LoadAll(std::string& error, SqliteFailure& failure) {
    _values.clear();
    SqliteStatement select = _db.Prepare("SELECT key, value FROM kv");
    if (!select.Valid()) {
        // A table of ours always has these columns: a file that holds another layout is not our store.
        const int rc = sqlite3_errcode(_db.Handle());
        // The low byte is the primary result code. If kv exists without a value column, CREATE
        // TABLE IF NOT EXISTS leaves it alone, and this SELECT then fails with SQLITE_ERROR, which
        // counts as damage.
        failure = (rc & 0xff) == SQLITE_ERROR ? SqliteFailure::Damaged : ClassifySqliteResult(rc);
        error = _db.LastError();
        return false;
    }
    int rc = SQLITE_ROW;
    while ((rc = select.Step()) == SQLITE_ROW) {
        // The views point into SQLite's memory and last only until the next Step, so the map makes
        // its own strings.
        _values.emplace(select.ColumnText(0), select.ColumnText(1));
    }
    // Only SQLITE_DONE means that the whole table was read; another code stopped the loop early.
    if (rc != SQLITE_DONE) {
        failure = ClassifySqliteResult(rc);
        error = _db.LastError();
        return false;
    }
    return true;
}

std::vector<std::string> KeyValueStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys;
    // The map is sorted, so matching keys stand together. With keys "a.1", "a.2" and "b", the
    // prefix "a." starts at "a.1" and stops at "b". An empty prefix gives every key.
    for (auto it = _values.lower_bound(prefix); it != _values.end() && it->first.starts_with(prefix); ++it) {
        keys.push_back(it->first);
    }
    return keys;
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
    // One entry per key: a later change replaces an earlier one, so Flush writes just the last.
    _pending.insert_or_assign(std::string(key), std::string(value));
}

void KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = _values.find(key);
    if (found != _values.end()) {
        _values.erase(found);
    }
    // Noted even when the key is not in _values; deleting a row that doesn't exist is no error in
    // SQL.
    _pending.insert_or_assign(std::string(key), std::nullopt);
}

void KeyValueStore::DeleteAll() {
    _values.clear();
    // Earlier edits are moot after a wipe. Those made from now on gather in _pending and are
    // written after the table is emptied.
    _pending.clear();
    _clearAll = true;
}

bool KeyValueStore::Flush() {
    if (!HasPendingChanges()) {
        return true;
    }
    if (!_db.IsOpen()) {
        _flushError = "no store file";
        Log::Error("Can`t flush the store: no store file");
        return false;
    }
    std::string error;
    // Pending changes are forgotten only after COMMIT succeeded, so a failed flush can be repeated
    // in full.
    if (WriteChanges(error)) {
        _pending.clear();
        _clearAll = false;
        _flushError.clear();
        return true;
    }
    std::string ignored;
    // Its result is ignored, because there is nothing to roll back when BEGIN itself failed.
    // `error` already holds the first cause.
    _db.Execute("ROLLBACK", ignored);
    _flushError = error;
    Log::Error("Can`t flush the store {}: {}", _file.string(), error);
    return false;
}

bool KeyValueStore::WriteChanges(std::string& error) {
    // Each failure's text is taken where it happens: a later statement replaces the connection's.
    if (!_db.Execute("BEGIN IMMEDIATE", error) || (_clearAll && !_db.Execute("DELETE FROM kv", error))) {
        return false;
    }
    SqliteStatement upsert = _db.Prepare(
        "INSERT INTO kv (key, value) VALUES (?1, ?2) "
        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!upsert.Valid()) {
        error = _db.LastError();
        return false;
    }
    SqliteStatement erase = _db.Prepare("DELETE FROM kv WHERE key = ?1");
    if (!erase.Valid()) {
        error = _db.LastError();
        return false;
    }
    for (const auto& [key, value] : _pending) {
        SqliteStatement& statement = value ? upsert : erase;
        // A deletion has no second parameter, so only an upsert binds the value.
        const bool written = statement.Bind(1, std::string_view(key)) &&
                             (!value || statement.Bind(2, std::string_view(*value))) && statement.Step() == SQLITE_DONE;
        if (!written) {
            error = _db.LastError();
            return false;
        }
        // SQLite refuses new bindings on a statement that was stepped and not reset.
        statement.Reset();
    }
    upsert = SqliteStatement();
    erase = SqliteStatement();
    return _db.Execute("COMMIT", error);
}

} // namespace maskfire
