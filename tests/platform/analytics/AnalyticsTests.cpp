/*
 * Checks how events travel from three clients into one SQLite store and back out as a report. A
 * client checks an event and appends it to the store, which holds it in memory until a batch is
 * full, a flush is due or the store is destroyed; tests that rely on the last of these close the
 * writer in an inner scope before reading the file. The analytics client's dependency check runs
 * on a worker thread but is delivered by a step, so tests wait for the worker and then step. Other
 * tests cover damaged and locked files.
 */
#include "platform/analytics/AnalyticsReport.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/config/AccountSettings.h"
#include "platform/core/Log.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

namespace maskfire {
namespace {

using Stored = std::tuple<std::string, std::string, std::string>;

// Opens the file through a store of its own, so it sees what has been written and not what another
// store still holds in memory. The time is left out, which lets tests compare whole lists exactly.
std::vector<Stored> StoredEvents(const std::filesystem::path& dataDir) {
    AnalyticsEventStore store(AnalyticsEventStore::FileIn(dataDir));
    std::vector<Stored> events;
    for (const auto& event : store.ReadAll()) {
        events.emplace_back(event.Client, event.Name, event.Parameters);
    }
    return events;
}

// A well-formed key, which Connect accepts; the key test below uses one that it refuses.
const std::string API_KEY = AccountSettings::Defaults().AttributionApiKey;

TEST(Analytics, EventsBeforeTheFirstClientIsReadyAreDroppedForThatClientOnly) {
    test::TempDir dir;
    {
        AnalyticsServices services(dir.Path());
        services.Design().Initialize("0.1.0");
        AttributionClient& attribution = services.GetAttributionClient(API_KEY);
        ASSERT_TRUE(attribution.Connect());

        // Dropped, because the analytics client isn't ready yet. The design and attribution
        // clients were started above, so their two events are kept.
        services.Events().LogEvent("game_start");
        services.Design().AddDesignEvent("early:event");
        attribution.SendEvent("level_start");

        int completions = 0;
        DependencyStatus status = DependencyStatus::UnavailableOther;
        const std::thread::id mainThread = std::this_thread::get_id();
        services.Events().CheckAndFixDependenciesAsync([&](DependencyStatus result) {
            ++completions;
            status = result;
            // The check runs on a worker, but its completion must arrive on the thread that calls
            // Step, so callers need no locking.
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
        });
        // Waiting here rules out a race: the worker is known to be done, so a client that isn't
        // ready can just mean that the result awaits a step.
        services.Events().WaitForDependencyCheck();
        // Finished on the worker, but not delivered until the next frame.
        EXPECT_FALSE(services.Events().IsReady());
        services.Events().LogEvent("still_early");
        EXPECT_EQ(completions, 0);

        services.Step(1.0f / 60.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(status, DependencyStatus::Available);
        EXPECT_TRUE(services.Events().IsReady());
        // The two are "game_start" and "still_early"; the second shows that a finished but
        // undelivered check doesn't open the client.
        EXPECT_EQ(services.Events().DroppedCount(), 2);

        services.Events().LogEvent("level_start", "0003", 1);
        services.Events().LogEvent("banner_start");
        services.Step(1.0f / 60.0f);
        // The completion runs once: a further step doesn't deliver it again.
        EXPECT_EQ(completions, 1);
    }
    const std::vector<Stored> expected = {
        {"design", "early:event", R"({"build":"0.1.0"})"},
        {"attribution", "level_start", "{}"},
        {"analytics", "level_start", R"({"0003":1})"},
        {"analytics", "banner_start", "{}"},
    };
    // The services are gone by now, so their pending events have been written. The three clients
    // share one store, and the events come back in the order they were logged.
    EXPECT_EQ(StoredEvents(dir.Path()), expected);
}

// Runs the services as a system of the engine, for what depends on its frames and clock.
class AnalyticsEngineTest : public test::EngineFixture {};

TEST_F(AnalyticsEngineTest, CompletionArrivesInAFrameUpdateEvenWhilePaused) {
    test::TempDir dir;
    auto& services = GetEngine().AddSystem(std::make_unique<AnalyticsServices>(dir.Path()));
    EXPECT_EQ(AnalyticsServices::Current(), &services);
    // Game time stands still for the rest of the test, so what happens below is driven by unscaled
    // time.
    GetEngine().GetClock().SetTimeScale(0.0f);
    bool completed = false;
    services.Events().CheckAndFixDependenciesAsync([&](DependencyStatus) { completed = true; });
    services.Events().WaitForDependencyCheck();
    EXPECT_FALSE(completed);
    Tick();
    EXPECT_TRUE(completed);
    services.Events().LogEvent("rv_showed", "AddSoftMaskWindow", 1);
    EXPECT_EQ(services.Store().PendingCount(), 1u);
    // At 60 ticks a second this covers one flush interval. The extra tick makes up for the cast
    // dropping a fraction and for rounding in the summed time.
    Tick(static_cast<int>(AnalyticsServices::FLUSH_INTERVAL * 60.0f) + 1); // unscaled time drives the write
    EXPECT_EQ(services.Store().PendingCount(), 0u);
}

TEST(Analytics, StoreWritesInBatchesOnExplicitFlushAndAtShutdown) {
    test::TempDir dir;
    {
        AnalyticsEventStore store(AnalyticsEventStore::FileIn(dir.Path()));
        // Appends one event fewer than a batch: a BATCH_SIZE of 4 would give i = 0, 1, 2. The file
        // must still be empty after that, and the next event fills the batch and writes it.
        for (size_t i = 0; i + 1 < AnalyticsEventStore::BATCH_SIZE; ++i) {
            store.Append("design", "e", Json::object());
        }
        EXPECT_TRUE(StoredEvents(dir.Path()).empty());
        store.Append("design", "e", Json::object());
        EXPECT_EQ(store.PendingCount(), 0u);
        EXPECT_EQ(StoredEvents(dir.Path()).size(), AnalyticsEventStore::BATCH_SIZE);
        store.Append("attribution", "explicit", Json::object());
        // Writes a batch that isn't full, here a single event.
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(StoredEvents(dir.Path()).size(), AnalyticsEventStore::BATCH_SIZE + 1);
        // Left pending on purpose: leaving the scope destroys the store, which has to write it.
        // That makes a full batch plus two in the file.
        store.Append("analytics", "at_shutdown", Json{{"x", 1}});
    }
    const auto events = StoredEvents(dir.Path());
    ASSERT_EQ(events.size(), AnalyticsEventStore::BATCH_SIZE + 2);
    EXPECT_EQ(events.back(), Stored("analytics", "at_shutdown", R"({"x":1})"));

    AnalyticsEventStore store(AnalyticsEventStore::FileIn(dir.Path()));
    const auto all = store.ReadAll();
    // A value this large rules out a time counted from the start of the program.
    EXPECT_GT(all.front().Time, 1.7e9); // seconds since the epoch
    EXPECT_LE(all.front().Time, all.back().Time);
}

TEST(Analytics, InvalidNamesAndUnreadyClientsAreRefused) {
    test::TempDir dir;
    {
        AnalyticsServices services(dir.Path());
        LogCapture log;
        services.Design().AddDesignEvent("before:init");
        services.GetAttributionClient(API_KEY).SendEvent("before_connect");
        // Neither client has been started, so both events are refused with a warning and do not
        // show up in the stored list below.
        EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

        services.Design().Initialize("1");
        // Refused in turn: an empty name, an empty part between colons, six parts, a character
        // that isn't allowed and a line break.
        for (const char* bad : {"", "a::b", "a:b:c:d:e:f", "semi;colon", "new\nline"}) {
            services.Design().AddDesignEvent(bad);
        }
        services.Design().AddDesignEvent("ads:rewarded:shown", 2.5);
        services.Design().AddProgressionEvent(ProgressionStatus::Start, "0007");
        services.Design().AddProgressionEvent(ProgressionStatus::Complete, "area1", "0007", {}, 1200);
        // The third part is given without the second. It is refused, not stored with the parts
        // moved up.
        services.Design().AddProgressionEvent(ProgressionStatus::Fail, "area1", {}, "0007"); // gap
        services.Design().AddProgressionEvent(ProgressionStatus::Undefined, "0007");

        services.Events().CheckAndFixDependenciesAsync(nullptr);
        services.Events().WaitForDependencyCheck();
        // A step of zero length is enough to deliver the finished check, so the names below are
        // refused for what they are and not because the client isn't ready.
        services.Step(0.0f);
        services.Events().LogEvent("has space");
        // The event name is fine here; the hyphen in the parameter's name is enough to refuse the
        // event.
        services.Events().LogEvent("rv_error", "bad-name", 1);
        services.Events().LogEvent(std::string(41, 'x'));
    }
    // Refused events leave no trace. A progression event's name joins the status and the given
    // parts with colons, and the parts and score are repeated as parameters.
    const std::vector<Stored> expected = {
        {"design", "ads:rewarded:shown", R"({"build":"1","value":2.5})"},
        {"design", "Start:0007", R"({"build":"1","status":"Start","progression01":"0007"})"},
        {"design", "Complete:area1:0007",
         R"({"build":"1","status":"Complete","progression01":"area1","progression02":"0007","score":1200})"},
    };
    EXPECT_EQ(StoredEvents(dir.Path()), expected);
}

TEST(Analytics, AttributionClientNeedsAWellFormedKeyAndNeverLogsIt) {
    test::TempDir dir;
    AnalyticsServices services(dir.Path());
    const std::string wrong = "lowercase-is-not-an-attribution-key";
    LogCapture log;
    AttributionClient& client = services.GetAttributionClient(wrong);
    EXPECT_FALSE(client.Connect());
    EXPECT_FALSE(client.IsConnected());
    // Goes through the captured lines of every level, since the key must not appear in a warning
    // or debug line either.
    for (const LogLine& line : log.Lines()) {
        EXPECT_EQ(line.Text.find(wrong), std::string::npos) << line.Text;
    }
    // A bad key doesn't settle the matter: asking again with a well-formed one gives a client that
    // connects.
    AttributionClient& replaced = services.GetAttributionClient(API_KEY);
    EXPECT_TRUE(replaced.Connect());
    EXPECT_TRUE(replaced.IsConnected());
}

TEST(Analytics, DamagedEventStoreIsMovedAsideAndANewOneStarted) {
    test::TempDir dir;
    // Plain text in place of a database, so the file exists but can't be opened as SQLite.
    std::ofstream(AnalyticsEventStore::FileIn(dir.Path())) << "not sqlite";
    LogCapture log;
    {
        AnalyticsEventStore store(AnalyticsEventStore::FileIn(dir.Path()));
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        // After one logged error the store works on a new file, so events from this run are still
        // kept on disk.
        EXPECT_TRUE(store.Persistent());
        store.Append("design", "after", Json::object());
    }
    EXPECT_EQ(StoredEvents(dir.Path()).size(), 1u);
    int asides = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        // Exactly one file may carry the damaged prefix. StoredEvents has opened the store again
        // by now, so this also shows that the new file wasn't taken for a damaged one.
        asides += entry.path().filename().string().starts_with("analytics.sqlite3.damaged-") ? 1 : 0;
    }
    EXPECT_EQ(asides, 1);
}

// A locked file is healthy, so it must stay in place with its events; the store goes without a
// file for the time being.
TEST(Analytics, AnEventStoreHeldByAnotherProgramIsNotMovedAside) {
    test::TempDir dir;
    const std::filesystem::path file = AnalyticsEventStore::FileIn(dir.Path());
    {
        // Creates a valid file with one event. The other connection needs its events table, and
        // the event is looked for at the end.
        AnalyticsEventStore store(file);
        store.Append("design", "before", Json::object());
    }
    SqliteDatabase other;
    std::string error;
    ASSERT_TRUE(other.Open(file, error)) << error;
    // In this mode SQLite keeps its locks after a transaction ends, until the connection is
    // closed.
    ASSERT_TRUE(other.Execute("PRAGMA locking_mode=EXCLUSIVE", error)) << error;
    ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE", error)) << error;
    // Matches no rows, so the transaction runs a write statement without changing the stored
    // event.
    ASSERT_TRUE(other.Execute("DELETE FROM events WHERE 0", error)) << error;
    {
        LogCapture log;
        AnalyticsEventStore store(file, 20);
        // The store reports that it can't keep events on disk and logs one error, but it can still
        // be constructed.
        EXPECT_FALSE(store.Persistent());
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    }
    ASSERT_TRUE(other.Execute("COMMIT", error)) << error;
    // COMMIT alone wouldn't release the file in exclusive locking mode; it has to be closed before
    // StoredEvents can read it.
    other.Close();
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    }
    EXPECT_EQ(StoredEvents(dir.Path()).size(), 1u);
}

TEST(AnalyticsReport, CountsEventsPerClientAndNameThenListsThemInOrder) {
    test::TempDir dir;
    {
        AnalyticsEventStore store(AnalyticsEventStore::FileIn(dir.Path()));
        // Three equal events have to become one row with a count of 3, yet stay three separate
        // lines in the ordered list.
        for (int i = 0; i < 3; ++i) {
            store.Append("analytics", "level_start", Json{{"0001", 1}});
        }
        store.Append("analytics", "rv_showed", Json::object());
        store.Append("attribution", "level_start", Json::object());
        store.Append("design", "Start:0001", Json::object());
    }
    std::ostringstream out;
    EXPECT_EQ(RunAnalyticsReport(dir.Path(), out), 0);
    // The text is compared exactly, column widths included. Each client's rows end in its own sum,
    // 3 + 1 = 4 for analytics, and the total is 4 + 1 + 1 = 6.
    const std::string expected = "Analytics events in " + AnalyticsEventStore::FileIn(dir.Path()).string() +
                                 "\n"
                                 "client       event          count\n"
                                 "analytics    level_start        3\n"
                                 "analytics    rv_showed          1\n"
                                 "analytics    (all)              4\n"
                                 "attribution  level_start        1\n"
                                 "attribution  (all)              1\n"
                                 "design       Start:0001         1\n"
                                 "design       (all)              1\n"
                                 "total 6\n"
                                 "in the order they happened:\n"
                                 "     1  analytics    level_start  {\"0001\":1}\n"
                                 "     2  analytics    level_start  {\"0001\":1}\n"
                                 "     3  analytics    level_start  {\"0001\":1}\n"
                                 "     4  analytics    rv_showed    {}\n"
                                 "     5  attribution  level_start  {}\n"
                                 "     6  design       Start:0001   {}\n";
    EXPECT_EQ(out.str(), expected);
}

TEST(AnalyticsReport, MissingAndDamagedStores) {
    test::TempDir dir;
    std::ostringstream missing;
    // Having no store yet isn't an error: the report says so and returns 0, whereas the damaged
    // file below gives 1.
    EXPECT_EQ(RunAnalyticsReport(dir.Path(), missing), 0);
    EXPECT_NE(missing.str().find("No analytics events"), std::string::npos);

    std::ofstream(AnalyticsEventStore::FileIn(dir.Path())) << "garbage, not a database";
    std::ostringstream damaged;
    EXPECT_EQ(RunAnalyticsReport(dir.Path(), damaged), 1);
    EXPECT_NE(damaged.str().find("Can`t read"), std::string::npos);
    // A report only reads: the damaged file is left where it is.
    EXPECT_TRUE(std::filesystem::exists(AnalyticsEventStore::FileIn(dir.Path())));
}

} // namespace
} // namespace maskfire
