#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace maskfire {

// A prepared statement; values are always bound, never spliced into the SQL text.
class SqliteStatement {
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Valid() const { return _statement != nullptr; }

    // Parameters count from 1, as in SQLite.
    bool Bind(int index, std::string_view text);
    bool Bind(int index, int64_t value);
    bool Bind(int index, double value);

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step();
    bool Reset();

    std::string_view ColumnText(int column) const;
    int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;

private:
    sqlite3_stmt* _statement = nullptr;
};

// Why a database could not be used. Only a damaged file may be moved aside: a busy or
// read-only file is healthy and belongs to someone else for now.
enum class SqliteFailure : int32_t {
    None = 0,
    Damaged = 1,  // corrupt, not a database, or failing the integrity check
    Busy = 2,     // locked by another connection past the busy timeout
    ReadOnly = 3, // the file or its folder cannot be written
    Unusable = 4, // cannot be opened or used for another reason (missing folder, I/O error)
};

// The failure an SQLite result code stands for.
SqliteFailure ClassifySqliteResult(int resultCode);

// One SQLite connection. Opening checks the file is a sound database, so callers can tell
// a damaged file from a missing one and move it aside.
class SqliteDatabase {
public:
    // Another reader or writer (a report, a crashed run's leftover lock) is waited for this long.
    static constexpr int BUSY_TIMEOUT_MS = 2000;

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens read-write (creating the file), switches to a write-ahead log with full sync and
    // runs an integrity check. Returns false with `error` filled when the file is unusable;
    // Failure() then says why.
    bool Open(const std::filesystem::path& file, std::string& error, int busyTimeoutMs = BUSY_TIMEOUT_MS);
    // Read-only, no integrity check; for reports.
    bool OpenReadOnly(const std::filesystem::path& file, std::string& error);
    void Close();

    bool IsOpen() const { return _db != nullptr; }
    // Why the last Open or Execute failed; None after a success.
    SqliteFailure Failure() const { return _failure; }
    // For a caller that finds the file's contents are not its own layout.
    void MarkDamaged() { _failure = SqliteFailure::Damaged; }
    sqlite3* Handle() const { return _db; }

    // Runs SQL without parameters (schema, pragmas, transactions).
    bool Execute(const char* sql, std::string& error);
    SqliteStatement Prepare(std::string_view sql) const { return SqliteStatement(_db, sql); }
    std::string LastError() const;

private:
    bool FailOpen(SqliteFailure failure, std::string message, std::string& error);

    sqlite3* _db = nullptr;
    SqliteFailure _failure = SqliteFailure::None;
};

// Renames a damaged database (and its log files) to "<name>.damaged-<UTC time>" next to it,
// so nothing is lost. Returns the new path of the main file, empty when it did not exist.
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::string& error);

} // namespace maskfire
