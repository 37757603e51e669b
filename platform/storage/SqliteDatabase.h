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

// One SQLite connection. Opening checks the file is a sound database, so callers can tell
// a damaged file from a missing one and move it aside.
class SqliteDatabase {
public:
    // Only this process writes our files; a short wait covers a report reading meanwhile.
    static constexpr int BUSY_TIMEOUT_MS = 250;

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(SqliteDatabase&& other) noexcept;
    SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens read-write (creating the file), switches to a write-ahead log with full sync and
    // runs an integrity check. Returns false with `error` filled when the file is unusable.
    bool Open(const std::filesystem::path& file, std::string& error);
    // Read-only, no integrity check; for reports.
    bool OpenReadOnly(const std::filesystem::path& file, std::string& error);
    void Close();

    bool IsOpen() const { return _db != nullptr; }
    sqlite3* Handle() const { return _db; }

    // Runs SQL without parameters (schema, pragmas, transactions).
    bool Execute(const char* sql, std::string& error);
    SqliteStatement Prepare(std::string_view sql) const { return SqliteStatement(_db, sql); }
    std::string LastError() const;

private:
    sqlite3* _db = nullptr;
};

// Renames a damaged database (and its log files) to "<name>.damaged-<UTC time>" next to it,
// so nothing is lost. Returns the new path of the main file, empty when it did not exist.
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::string& error);

} // namespace maskfire
