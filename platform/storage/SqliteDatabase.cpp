/*
 * Wraps a SQLite connection and its prepared statements so that handles are released by their
 * owners, and turns result codes into a few kinds of failure. Open sets the connection up and
 * checks the file before it reports success; each of its failures goes through FailOpen, which
 * closes the connection but keeps the reason. Execute records the reason of its own failures,
 * while a caller stepping a statement has to classify the code itself. MoveDatabaseAside works on
 * file names alone and expects the database to be closed.
 */
#include "platform/storage/SqliteDatabase.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

namespace maskfire {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    // The length is passed along, so `sql` needs no terminating zero. A missing connection or bad
    // SQL leaves the statement invalid, which Valid() shows.
    if (db && sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &_statement, nullptr) != SQLITE_OK) {
        _statement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(_statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _statement(std::exchange(other._statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The old statement is finalized first or it would leak; finalizing null does nothing.
        sqlite3_finalize(_statement);
        _statement = std::exchange(other._statement, nullptr);
    }
    return *this;
}

bool SqliteStatement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away
    // before Step.
    return _statement && sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()),
                                           SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, int64_t value) {
    return _statement && sqlite3_bind_int64(_statement, index, value) == SQLITE_OK;
}

bool SqliteStatement::Bind(int index, double value) {
    return _statement && sqlite3_bind_double(_statement, index, value) == SQLITE_OK;
}

int SqliteStatement::Step() {
    return _statement ? sqlite3_step(_statement) : SQLITE_MISUSE;
}

bool SqliteStatement::Reset() {
    if (!_statement) {
        return false;
    }
    // Resetting alone would keep the old values bound, so they are cleared too.
    sqlite3_clear_bindings(_statement);
    // sqlite3_reset repeats the error of the last Step, so false can mean that the step had
    // failed.
    return sqlite3_reset(_statement) == SQLITE_OK;
}

// The view points into SQLite's memory and ends with the next Step, Reset or destruction of the
// statement. A NULL column gives an empty view.
std::string_view SqliteStatement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_statement, column));
    if (!text) {
        return {};
    }
    // The byte count is asked for after the text, since fetching the text may convert the value
    // and change its size.
    return {text, static_cast<size_t>(sqlite3_column_bytes(_statement, column))};
}

int64_t SqliteStatement::ColumnInt(int column) const {
    return sqlite3_column_int64(_statement, column);
}

double SqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(_statement, column);
}

SqliteDatabase::~SqliteDatabase() {
    Close();
}

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : _db(std::exchange(other._db, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
    if (this != &other) {
        Close();
        _db = std::exchange(other._db, nullptr);
    }
    return *this;
}

SqliteFailure ClassifySqliteResult(int resultCode) {
    // Extended codes carry the primary code in their low byte: SQLITE_BUSY_SNAPSHOT is 517, and
    // 517 & 0xff is 5, SQLITE_BUSY.
    switch (resultCode & 0xff) {
        case SQLITE_OK:
        case SQLITE_ROW:
        case SQLITE_DONE: return SqliteFailure::None;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT: return SqliteFailure::Damaged;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return SqliteFailure::Busy;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH: return SqliteFailure::ReadOnly;
        default: return SqliteFailure::Unusable;
    }
}

// `message` is taken by value, so a caller can pass `error` itself or text read from the
// connection that is closed here.
bool SqliteDatabase::FailOpen(SqliteFailure failure, std::string message, std::string& error) {
    error = std::move(message);
    Close();
    _failure = failure;
    return false;
}

bool SqliteDatabase::Open(const std::filesystem::path& file, std::string& error, int busyTimeoutMs) {
    Close();
    _failure = SqliteFailure::None;
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use it at
    // the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (const int rc = sqlite3_open_v2(file.c_str(), &_db, flags, nullptr); rc != SQLITE_OK) {
        const SqliteFailure failure = ClassifySqliteResult(rc);
        // Opening never reads the file: a refusal here is about reaching it, not its contents.
        return FailOpen(failure == SqliteFailure::Damaged ? SqliteFailure::Unusable : failure, LastError(), error);
    }
    sqlite3_busy_timeout(_db, busyTimeoutMs);
    // A file we may not write is opened read-only without a word; say so before anything reads it.
    if (sqlite3_db_readonly(_db, "main") == 1) {
        return FailOpen(SqliteFailure::ReadOnly, "the file can't be written", error);
    }
    // The pragmas read the header, so a file that is not a database fails here.
    if (!Execute("PRAGMA journal_mode=WAL", error) || !Execute("PRAGMA synchronous=FULL", error)) {
        // Execute has just stored the kind of failure in _failure.
        return FailOpen(_failure, error, error);
    }
    SqliteStatement check = Prepare("PRAGMA quick_check");
    // A step that fails is classified by its code, so a lock met during the check counts as Busy
    // and not as damage.
    const int rc = check.Valid() ? check.Step() : sqlite3_errcode(_db);
    if (rc != SQLITE_ROW) {
        std::string message = LastError();
        // The statement is finalized before FailOpen closes the connection: sqlite3_close_v2 keeps
        // a connection alive while statements remain, and the file would stay open.
        check = SqliteStatement();
        return FailOpen(ClassifySqliteResult(rc), std::move(message), error);
    }
    // A row alone is not success: the check returns the single row "ok" or rows that describe
    // problems. Only the first is read.
    if (check.ColumnText(0) != "ok") {
        std::string message = fmt::format("integrity check failed: {}", check.ColumnText(0));
        check = SqliteStatement();
        return FailOpen(SqliteFailure::Damaged, std::move(message), error);
    }
    return true;
}

bool SqliteDatabase::OpenReadOnly(const std::filesystem::path& file, std::string& error) {
    Close();
    // Without the CREATE flag a missing file is an error, so no empty database appears.
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // Read before Close, because the message belongs to the connection, which usually exists
        // even when opening failed.
        error = LastError();
        Close();
        return false;
    }
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    return true;
}

void SqliteDatabase::Close() {
    if (_db) {
        sqlite3_close_v2(_db);
        _db = nullptr;
    }
}

bool SqliteDatabase::Execute(const char* sql, std::string& error) {
    char* message = nullptr;
    if (!_db) {
        error = "database is not open";
        return false;
    }
    if (const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message); rc != SQLITE_OK) {
        // The message is allocated by SQLite and may be null; sqlite3_free accepts both.
        error = message ? message : LastError();
        sqlite3_free(message);
        _failure = ClassifySqliteResult(rc);
        return false;
    }
    _failure = SqliteFailure::None;
    return true;
}

std::string SqliteDatabase::LastError() const {
    return _db ? sqlite3_errmsg(_db) : "out of memory";
}

std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return {};
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%dT%H%M%SZ", &utc);
    fs::path target = file;
    target += fmt::format(".damaged-{}", stamp);
    // The stamp counts whole seconds, so a second file moved within the same second gets "-1" at
    // the end, the next one "-2".
    for (int n = 1; fs::exists(target, ec); ++n) {
        target = file;
        target += fmt::format(".damaged-{}-{}", stamp, n);
    }
    fs::rename(file, target, ec);
    // An empty path with `error` filled means that the rename failed; a file that doesn't exist
    // gives an empty path and leaves `error` alone.
    if (ec) {
        error = ec.message();
        return {};
    }
    // The log files belong to the damaged database; keep them beside it.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path log = file;
        // SQLite finds a log by the database's name plus the suffix. Left here, the old log would
        // stand beside a new database of the same name; renamed this way, it still matches the
        // moved file.
        log += suffix;
        if (fs::exists(log, ec)) {
            fs::path logTarget = target;
            logTarget += suffix;
            fs::rename(log, logTarget, ec);
        }
    }
    return target;
}

} // namespace maskfire
