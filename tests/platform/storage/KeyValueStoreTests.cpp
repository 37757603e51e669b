/*
 * Runs the key-value store against real SQLite files in temporary directories and checks what a
 * later opening finds. SetString, DeleteKey and DeleteAll change what the store returns at once,
 * but the file changes only when Flush succeeds, and a failed Flush keeps the changes pending.
 * Opening sorts the file into a StoreState: damaged files are renamed and replaced, while busy,
 * read-only or unreachable ones are left where they are and the store is not Usable. The directory
 * lock and the engine system through which the store is reached are covered at the end.
 */
#include "platform/core/Log.h"
#include "platform/storage/DataDirLock.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <random>
#include <string>

namespace maskfire {
namespace {

namespace fs = std::filesystem;

// Looks at the names directly in dir, not in subfolders; the tests use it both to find the renamed
// file and to show that nothing was renamed.
std::vector<fs::path> MovedAsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(KeyValueStore, FlushedValuesSurviveReopeningAndUnflushedOnesDoNot) {
    test::TempDir dir;
    {
        KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path() / "nested");
        store.SetString("snapshot", "{\"Version\":0}");
        store.SetString("settings", "old");
        store.SetString("IsAppRated", "");
        ASSERT_TRUE(store.Flush());
        // From here on nothing is flushed: the store itself shows the new value and the deletion,
        // but the reopened file has to hold the state of the Flush before.
        store.SetString("settings", "new, never flushed");
        store.SetString("unflushed", "x");
        store.DeleteKey("snapshot");
        EXPECT_FALSE(store.HasKey("snapshot"));
        EXPECT_EQ(store.GetString("settings"), "new, never flushed");
    }
    KeyValueStore reopened = KeyValueStore::OpenInDataDir(dir.Path() / "nested");
    EXPECT_EQ(reopened.GetString("snapshot"), "{\"Version\":0}");
    EXPECT_EQ(reopened.GetString("settings"), "old");
    EXPECT_TRUE(reopened.HasKey("IsAppRated")); // an empty value still exists
    EXPECT_EQ(reopened.GetString("IsAppRated", "fallback"), "");
    EXPECT_FALSE(reopened.HasKey("unflushed"));
    EXPECT_EQ(reopened.GetString("unflushed", "fallback"), "fallback");
    EXPECT_TRUE(reopened.MovedAsideFile().empty());
}

TEST(KeyValueStore, DeletionsAndClearingAreFlushedToo) {
    test::TempDir dir;
    {
        KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
        store.SetString("a", "1");
        store.SetString("b", "2");
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("a");
        store.DeleteKey("never-there");
        ASSERT_TRUE(store.Flush());
    }
    {
        KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b"), "2");
        // Clearing and setting fall into one Flush, and the order counts: b has to go while c, set
        // afterwards, has to stay.
        store.DeleteAll();
        store.SetString("c", "3");
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("c"), "3");
}

TEST(KeyValueStore, KeysAndValuesAreDataNotSql) {
    test::TempDir dir;
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL; it
    // has to come back unchanged as key and as value.
    const std::string hostile = "x'); DROP TABLE kv; --";
    const std::string binaryish = std::string("line1\nline2\t\"quoted\" \xc3\xa9");
    {
        KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
        store.SetString(hostile, hostile);
        store.SetString("other", binaryish);
        ASSERT_TRUE(store.Flush());
    }
    KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
    EXPECT_EQ(store.GetString(hostile), hostile);
    EXPECT_EQ(store.GetString("other"), binaryish);
}

TEST(KeyValueStore, DamagedFileIsMovedAsideReportedAndReplacedByAnEmptyStore) {
    struct Case {
        const char* Name;
        std::string Contents;
    };
    std::string badHeader(4096, '\0');
    // The literal has 15 characters and replaces 16, so the string shrinks to 4095 bytes and byte
    // 15 is one of the zeros that follow, which completes the 16-byte magic.
    badHeader.replace(0, 16, "SQLite format 3");
    // Byte 16 is 0x78 and byte 17 is 0, a page size of 30720, which is no power of two, so SQLite
    // rejects the header although the magic fits.
    badHeader[16] = 'x'; // page size bytes garbage
    const Case cases[] = {
        {"text file", "this is not a database at all, just some words\n"},
        {"garbage after a valid magic", badHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TempDir dir;
        const fs::path file = dir.Path() / KeyValueStore::FILE_NAME;
        std::ofstream(file, std::ios::binary) << c.Contents;

        LogCapture log;
        KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        ASSERT_FALSE(store.MovedAsideFile().empty());
        const auto moved = MovedAsideFiles(dir.Path());
        ASSERT_EQ(moved.size(), 1u);
        std::ifstream kept(moved[0], std::ios::binary);
        const std::string keptContents((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(keptContents, c.Contents);

        EXPECT_FALSE(store.HasKey("snapshot"));
        store.SetString("snapshot", "fresh");
        ASSERT_TRUE(store.Flush());
        KeyValueStore reopened = KeyValueStore::OpenInDataDir(dir.Path());
        EXPECT_EQ(reopened.GetString("snapshot"), "fresh");
    }
}

TEST(KeyValueStore, FileWithAForeignTableLayoutIsMovedAside) {
    test::TempDir dir;
    {
        // The block closes this connection before the store opens the file. SQLite finds nothing
        // wrong with such a file; it is the kv table with other columns that makes it unusable
        // here.
        SqliteDatabase db;
        std::string error;
        ASSERT_TRUE(db.Open(dir.Path() / KeyValueStore::FILE_NAME, error)) << error;
        ASSERT_TRUE(db.Execute("CREATE TABLE kv (something INTEGER)", error)) << error;
    }
    LogCapture log;
    KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(MovedAsideFiles(dir.Path()).size(), 1u);
    store.SetString("k", "v");
    EXPECT_TRUE(store.Flush());
}

TEST(KeyValueStore, FailedFlushKeepsChangesPendingAndReportsFailure) {
    test::TempDir dir;
    KeyValueStore store(dir.Path() / KeyValueStore::FILE_NAME, 10);
    store.SetString("a", "1");
    ASSERT_TRUE(store.Flush());

    // Another connection holds the write lock, so the flush cannot begin.
    SqliteDatabase other;
    std::string error;
    ASSERT_TRUE(other.Open(store.File(), error)) << error;
    sqlite3_busy_timeout(other.Handle(), 0);
    // BEGIN IMMEDIATE takes the write lock without writing anything, so the store can't start its
    // own transaction until the ROLLBACK.
    ASSERT_TRUE(other.Execute("BEGIN IMMEDIATE", error)) << error;

    store.SetString("a", "2");
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    EXPECT_TRUE(store.HasPendingChanges());
    ASSERT_TRUE(other.Execute("ROLLBACK", error)) << error;
    EXPECT_TRUE(store.Flush());
    KeyValueStore reopened = KeyValueStore::OpenInDataDir(dir.Path());
    EXPECT_EQ(reopened.GetString("a"), "2");
}

// A child process flushes a run of consistent states and is killed at a random moment; the
// file must always reopen to one whole flushed state, never a mix of two.
TEST(KeyValueStore, KilledWhileFlushingReopensToAFlushedState) {
    // With about 2000 bytes for each of the 24 keys a generation is some 48 KB, spread over many
    // pages, which gives the kill a chance to land in the middle of a write.
    constexpr int KEYS = 24;
    std::mt19937 random(12345);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        test::TempDir dir;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in the endless loop until it is killed or leaves through _exit, which
        // skips the destructors and the gtest code copied from the parent. Codes 3 and 4 tell a
        // failed Flush from a failed pipe write.
        if (child == 0) {
            close(pipeFds[0]);
            KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
            const std::string padding(2000, 'p');
            for (int generation = 1;; ++generation) {
                for (int k = 0; k < KEYS; ++k) {
                    store.SetString("key" + std::to_string(k), std::to_string(generation) + padding);
                }
                store.SetString("generation", std::to_string(generation));
                if (!store.Flush()) {
                    _exit(3);
                }
                // The byte goes out only after Flush has returned true, so each one read by the
                // parent stands for a finished flush.
                const char tick = 'f';
                if (write(pipeFds[1], &tick, 1) != 1) {
                    _exit(4);
                }
            }
        }
        // While the parent held a write end, read would block for good after the child's death
        // instead of returning 0.
        close(pipeFds[1]);
        const int waitFor = 1 + static_cast<int>(random() % 40);
        int confirmed = 0;
        char tick = 0;
        while (confirmed < waitFor && read(pipeFds[0], &tick, 1) == 1) {
            ++confirmed;
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so its locks are released before the store opens the
        // file.
        waitpid(child, &status, 0);
        close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with " << WEXITSTATUS(status);
        ASSERT_EQ(confirmed, waitFor);

        LogCapture log;
        KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        const int generation = std::stoi(store.GetString("generation", "0"));
        // The child may have finished more flushes before the signal arrived, so with 12 confirmed
        // the file may hold 13 but not 11.
        EXPECT_GE(generation, confirmed);
        for (int k = 0; k < KEYS; ++k) {
            const std::string value = store.GetString("key" + std::to_string(k));
            // Cuts the value at the padding, 13ppp giving 13, and compares it with the generation
            // key, which was written in the same flush.
            EXPECT_EQ(value.substr(0, value.find('p')), std::to_string(generation)) << "key" << k;
        }
    }
}

// The extended codes carry the basic one in the low byte, SQLITE_BUSY_SNAPSHOT being 517 = 2 * 256
// + 5, and must land in the same class. A full disk or an I/O error counts as Unusable and not as
// damage, so the file stays in place.
TEST(KeyValueStore, SqliteResultsAreClassifiedSoThatOnlyDamageMovesAFileAside) {
    const struct {
        int Code;
        SqliteFailure Failure;
    } cases[] = {
        {SQLITE_OK, SqliteFailure::None},
        {SQLITE_CORRUPT, SqliteFailure::Damaged},
        {SQLITE_NOTADB, SqliteFailure::Damaged},
        {SQLITE_BUSY, SqliteFailure::Busy},
        {SQLITE_BUSY_SNAPSHOT, SqliteFailure::Busy},
        {SQLITE_LOCKED, SqliteFailure::Busy},
        {SQLITE_READONLY, SqliteFailure::ReadOnly},
        {SQLITE_READONLY_DBMOVED, SqliteFailure::ReadOnly},
        {SQLITE_PERM, SqliteFailure::ReadOnly},
        {SQLITE_CANTOPEN, SqliteFailure::Unusable},
        {SQLITE_IOERR, SqliteFailure::Unusable},
        {SQLITE_FULL, SqliteFailure::Unusable},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassifySqliteResult(c.Code), c.Failure) << sqlite3_errstr(c.Code);
    }
}

TEST(KeyValueStore, AStoreHeldByAnotherProgramIsLeftAloneAndNotUsed) {
    test::TempDir dir;
    const fs::path file = dir.Path() / KeyValueStore::FILE_NAME;
    {
        KeyValueStore store(file);
        store.SetString("snapshot", "progress");
        ASSERT_TRUE(store.Flush());
    }
    // Another program keeps the file locked for itself.
    SqliteDatabase other;
    std::string error;
    ASSERT_TRUE(other.Open(file, error)) << error;
    // In this mode a connection keeps its file locks beyond the end of a transaction, which is why
    // Close follows the COMMIT before the file is opened again.
    ASSERT_TRUE(other.Execute("PRAGMA locking_mode=EXCLUSIVE", error)) << error;
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE", error)) << error;
    ASSERT_TRUE(other.Execute("UPDATE kv SET value = value", error)) << error;
    {
        LogCapture log;
        KeyValueStore store(file, 20);
        EXPECT_EQ(store.State(), StoreState::Busy);
        EXPECT_FALSE(store.Usable());
        EXPECT_NE(store.Problem().find("in use by another program"), std::string::npos) << store.Problem();
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(store.MovedAsideFile().empty());
    }
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
    ASSERT_TRUE(other.Execute("COMMIT", error)) << error;
    other.Close();
    KeyValueStore reopened(file);
    EXPECT_EQ(reopened.State(), StoreState::Opened);
    EXPECT_EQ(reopened.GetString("snapshot"), "progress");
}

TEST(KeyValueStore, AStoreThatCannotBeWrittenIsLeftAloneAndNotUsed) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file permissions do not bind root";
    }
    test::TempDir dir;
    const fs::path file = dir.Path() / KeyValueStore::FILE_NAME;
    {
        KeyValueStore store(file);
        store.SetString("snapshot", "progress");
        ASSERT_TRUE(store.Flush());
    }
    // The owner loses the right to write, yet the file can still be read; it counts as ReadOnly,
    // not as damaged, and stays under its name.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    KeyValueStore store(file);
    EXPECT_EQ(store.State(), StoreState::ReadOnly);
    EXPECT_FALSE(store.Usable());
    EXPECT_TRUE(MovedAsideFiles(dir.Path()).empty());
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(KeyValueStore, OpeningStatesTellANewInstallFromALostStore) {
    test::TempDir dir;
    {
        KeyValueStore fresh = KeyValueStore::OpenInDataDir(dir.Path());
        // A missing file is a new install: Created comes without a Problem, unlike the empty file
        // below, which is usable too but logs an error.
        EXPECT_EQ(fresh.State(), StoreState::Created);
        EXPECT_TRUE(fresh.Problem().empty());
        fresh.SetString("k", "v");
        ASSERT_TRUE(fresh.Flush());
    }
    EXPECT_EQ(KeyValueStore::OpenInDataDir(dir.Path()).State(), StoreState::Opened);

    // A zero-byte file is what is left when the store was lost: said so, then started afresh.
    test::TempDir emptied;
    std::ofstream(emptied.Path() / KeyValueStore::FILE_NAME).close();
    LogCapture log;
    KeyValueStore store = KeyValueStore::OpenInDataDir(emptied.Path());
    EXPECT_EQ(store.State(), StoreState::EmptyFile);
    EXPECT_TRUE(store.Usable());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(store.Problem().find("empty (0 bytes)"), std::string::npos) << store.Problem();
    store.SetString("k", "v");
    EXPECT_TRUE(store.Flush());

    // A folder that cannot exist: nothing is moved, nothing is used.
    test::TempDir blocked;
    std::ofstream(blocked.Path() / "file").close();
    // The parent of this path is a regular file, so the directory can't be made.
    KeyValueStore unreachable(blocked.Path() / "file" / KeyValueStore::FILE_NAME);
    EXPECT_EQ(unreachable.State(), StoreState::Unusable);
    EXPECT_FALSE(unreachable.Usable());
}

TEST(KeyValueStore, AFailedFlushReportsTheErrorOfTheStatementThatFailed) {
    test::TempDir dir;
    KeyValueStore store = KeyValueStore::OpenInDataDir(dir.Path());
    // The row has to be in the file, because the trigger fires only for a row that is really
    // deleted.
    store.SetString("a", "1");
    ASSERT_TRUE(store.Flush());
    {
        SqliteDatabase other;
        std::string error;
        ASSERT_TRUE(other.Open(store.File(), error)) << error;
        ASSERT_TRUE(
            other.Execute("CREATE TRIGGER keep BEFORE DELETE ON kv BEGIN SELECT RAISE(ABORT, 'kept by a "
                          "trigger'); END",
                          error))
            << error;
    }
    store.DeleteAll();
    LogCapture log;
    EXPECT_FALSE(store.Flush());
    // SQLite keeps the message of the latest call on a connection, so the text has to be taken
    // before a rollback or other statement replaces it.
    EXPECT_NE(store.LastFlushError().find("kept by a trigger"), std::string::npos) << store.LastFlushError();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept by a trigger"));
    EXPECT_TRUE(store.HasPendingChanges());
}

TEST(DataDirLock, OneRunAtATimeHoldsADataDirectory) {
    test::TempDir dir;
    DataDirLock first;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir.Path() / "data", error)) << error;
    DataDirLock second;
    // A second object is refused even within one process, and gets the lock once the first has
    // released it.
    EXPECT_FALSE(second.Acquire(dir.Path() / "data", error));
    EXPECT_NE(error.find("another maskfire is already running"), std::string::npos) << error;
    first.Release();
    EXPECT_TRUE(second.Acquire(dir.Path() / "data", error)) << error;

    std::ofstream(dir.Path() / "file").close();
    DataDirLock blocked;
    EXPECT_FALSE(blocked.Acquire(dir.Path() / "file" / "data", error));
    EXPECT_NE(error.find("can't be created"), std::string::npos) << error;
}

class StorageSystemTest : public test::EngineFixture {};

TEST_F(StorageSystemTest, TheEnginesStoreIsReachableAndLivesInTheDataDirectory) {
    test::TempDir dir;
    // No store can be reached until the system has been added, so callers have to allow for null.
    EXPECT_EQ(StorageSystem::CurrentStore(), nullptr);
    GetEngine().AddSystem(std::make_unique<StorageSystem>(dir.Path()));
    KeyValueStore* store = StorageSystem::CurrentStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->File(), dir.Path() / KeyValueStore::FILE_NAME);
    store->SetString("settings", "{}");
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(fs::exists(dir.Path() / KeyValueStore::FILE_NAME));
}

} // namespace
} // namespace maskfire
