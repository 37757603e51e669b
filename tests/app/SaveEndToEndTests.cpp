#include "platform/storage/KeyValueStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

namespace maskfire {
namespace {

using Json = nlohmann::ordered_json;

struct RunResult {
    int ExitCode = -1;
    std::string Output;
};

// The real executable on `data`, with its output captured; `prefix` goes before the command
// (a timeout that stops or kills it, for example).
RunResult RunGame(const std::filesystem::path& data, const std::string& arguments, const std::string& prefix = "") {
    const char* binary = std::getenv("MASKFIRE_BINARY");
    if (!binary) {
        return {};
    }
    const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " + prefix + " '" + std::string(binary) +
                                "' --headless --offline --seed 11 --data-dir '" + data.string() + "' " + arguments +
                                " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        result.Output += buffer.data();
    }
    const int status = pclose(pipe);
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// The game running in the background on `data` with its output read as it comes, so that a
// signal can be sent at a known moment of the run rather than after a guessed time.
class BackgroundGame {
public:
    explicit BackgroundGame(const std::filesystem::path& data) {
        const char* binary = std::getenv("MASKFIRE_BINARY");
        int pipeEnds[2] = {-1, -1};
        if (!binary || pipe(pipeEnds) != 0) {
            return;
        }
        _pid = fork();
        if (_pid == 0) {
            dup2(pipeEnds[1], STDOUT_FILENO);
            dup2(pipeEnds[1], STDERR_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            const std::string dataDir = data.string();
            execl(binary, binary, "--headless", "--offline", "--seed", "11", "--log-level", "debug", "--data-dir",
                  dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        _output = fdopen(pipeEnds[0], "r");
    }
    ~BackgroundGame() {
        if (_pid > 0 && !_finished) {
            kill(_pid, SIGKILL);
            Finish();
        }
    }
    BackgroundGame(const BackgroundGame&) = delete;
    BackgroundGame& operator=(const BackgroundGame&) = delete;

    // Reads the output until a line holds `text`; false when the game ends first.
    bool WaitFor(const std::string& text) {
        std::array<char, 4096> line{};
        while (_output && fgets(line.data(), static_cast<int>(line.size()), _output)) {
            Output += line.data();
            if (std::string_view(line.data()).find(text) != std::string_view::npos) {
                return true;
            }
        }
        return false;
    }
    void Signal(int signal) const {
        if (_pid > 0) {
            kill(_pid, signal);
        }
    }
    // Reads the rest of the output and waits for the end: the exit code, or -signal.
    int Finish() {
        WaitFor("\n\n\n"); // never a whole line: reads to the end
        if (_output) {
            fclose(_output);
            _output = nullptr;
        }
        _finished = true;
        int status = 0;
        if (_pid <= 0 || waitpid(_pid, &status, 0) != _pid) {
            return -1000;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

    std::string Output;

private:
    pid_t _pid = -1;
    FILE* _output = nullptr;
    bool _finished = false;
};

// What a player would miss if it were lost: where they are, their money and their items.
struct Progress {
    int Region = 0;
    double Soft = 0.0;
    Json Items;
    bool operator==(const Progress&) const = default;
};

constexpr int SOFT_TYPE = 1; // the soft currency's parameter type in the saved text

// The stored snapshot read the way the game writes it; none when missing or unreadable.
std::optional<Json> ReadSnapshot(const std::filesystem::path& data) {
    const KeyValueStore store = KeyValueStore::OpenInDataDir(data);
    const std::optional<std::string> text = store.Find("snapshot");
    if (!text) {
        return std::nullopt;
    }
    Json snapshot = Json::parse(*text, nullptr, false);
    if (snapshot.is_discarded() || !snapshot.is_object()) {
        return std::nullopt;
    }
    return snapshot;
}

Json& CurrentData(Json& game) {
    return game.at("_datas").back();
}

std::optional<Progress> ReadProgress(const std::filesystem::path& data) {
    const std::optional<Json> snapshot = ReadSnapshot(data);
    if (!snapshot) {
        return std::nullopt;
    }
    Json game = Json::parse(snapshot->value("_gameStr", ""), nullptr, false);
    const Json items = Json::parse(snapshot->value("_itemsStr", ""), nullptr, false);
    if (game.is_discarded() || items.is_discarded() || game.value("_datas", Json::array()).empty()) {
        return std::nullopt;
    }
    Progress progress;
    const Json& current = CurrentData(game);
    progress.Region = current.value("_region", 0);
    for (const Json& param : current.at("_params")) {
        if (param.value("_type", -1) == SOFT_TYPE) {
            progress.Soft = param.value("_value", 0.0);
        }
    }
    progress.Items = items.value("_items", Json::array());
    return progress;
}

// Moves the stored progress on to `region` with `soft` money, as finished levels would have.
void WriteProgress(const std::filesystem::path& data, int region, double soft) {
    std::optional<Json> snapshot = ReadSnapshot(data);
    ASSERT_TRUE(snapshot);
    Json game = Json::parse(snapshot->value("_gameStr", ""));
    Json& current = CurrentData(game);
    current["_region"] = region;
    for (Json& param : current.at("_params")) {
        if (param.value("_type", -1) == SOFT_TYPE) {
            param["_value"] = soft;
            param["_sourceValue"] = soft;
        }
    }
    (*snapshot)["_gameStr"] = game.dump();
    KeyValueStore store = KeyValueStore::OpenInDataDir(data);
    store.SetString("snapshot", snapshot->dump());
    ASSERT_TRUE(store.Flush());
}

bool Contains(const std::string& output, const std::string& text) {
    return output.find(text) != std::string::npos;
}
bool Contains(const RunResult& run, const std::string& text) {
    return Contains(run.Output, text);
}

TEST(SaveEndToEndTest, ClosingOrKillingTheGameDuringALevelKeepsWhatTheLastSaveHeld) {
    test::TempDir data;
    const RunResult first = RunGame(data.Path(), "--frames 20");
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    EXPECT_TRUE(Contains(first, "No saved progress: a new game")) << first.Output;
    const std::optional<Progress> fresh = ReadProgress(data.Path());
    ASSERT_TRUE(fresh) << "the loading save of a new game";
    EXPECT_EQ(fresh->Region, 1);
    WriteProgress(data.Path(), 3, 777.0);

    // Closed (a terminal's interrupt or the desktop's quit) in the middle of the level.
    {
        BackgroundGame closed(data.Path());
        ASSERT_TRUE(closed.WaitFor("Progress loaded: region 3, soft 777")) << closed.Output;
        ASSERT_TRUE(closed.WaitFor("Game updates begin")) << closed.Output;
        closed.Signal(SIGTERM);
        EXPECT_EQ(closed.Finish(), 0) << closed.Output;
        EXPECT_TRUE(Contains(closed.Output, "Interrupted at frame")) << closed.Output;
    }
    std::optional<Progress> after = ReadProgress(data.Path());
    ASSERT_TRUE(after) << "the snapshot must stay readable";
    EXPECT_EQ(after->Region, 3);
    EXPECT_EQ(after->Soft, 777.0);
    EXPECT_EQ(after->Items, fresh->Items);

    // Closed while it is still starting: the run ends the ordinary way, before any frame.
    {
        BackgroundGame starting(data.Path());
        ASSERT_TRUE(starting.WaitFor("Running headless")) << starting.Output;
        starting.Signal(SIGTERM);
        EXPECT_EQ(starting.Finish(), 0) << starting.Output;
        EXPECT_TRUE(Contains(starting.Output, "Interrupted at frame 1")) << starting.Output;
    }
    after = ReadProgress(data.Path());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->Region, 3);

    // Killed outright: nothing runs on the way out, and the save is whole all the same.
    {
        BackgroundGame killed(data.Path());
        ASSERT_TRUE(killed.WaitFor("Game updates begin")) << killed.Output;
        killed.Signal(SIGKILL);
        EXPECT_EQ(killed.Finish(), -SIGKILL);
    }
    after = ReadProgress(data.Path());
    ASSERT_TRUE(after) << "the snapshot must stay readable";
    EXPECT_EQ(after->Region, 3);
    EXPECT_EQ(after->Soft, 777.0);
    const RunResult again = RunGame(data.Path(), "--frames 20");
    EXPECT_EQ(again.ExitCode, 0) << again.Output;
    EXPECT_TRUE(Contains(again, "Progress loaded: region 3, soft 777")) << again.Output;
}

// Writes `text` under `key` of the data folder's store.
void WriteKey(const std::filesystem::path& data, const std::string& key, const std::string& text) {
    KeyValueStore store = KeyValueStore::OpenInDataDir(data);
    store.SetString(key, text);
    ASSERT_TRUE(store.Flush());
}

TEST(SaveEndToEndTest, ADamagedSnapshotStartsFromTheBackupOrElseFromANewGame) {
    test::TempDir data;
    ASSERT_EQ(RunGame(data.Path(), "--frames 20").ExitCode, 0);
    WriteProgress(data.Path(), 4, 1234.0);
    const std::optional<Json> good = ReadSnapshot(data.Path());
    ASSERT_TRUE(good);
    const std::string text = good->dump();
    WriteKey(data.Path(), "snapshot_backup", text);
    // Cut off in the middle, as a disk that filled up would leave it.
    WriteKey(data.Path(), "snapshot", text.substr(0, text.size() / 2));

    const RunResult restored = RunGame(data.Path(), "--frames 20");
    EXPECT_EQ(restored.ExitCode, 0) << restored.Output;
    EXPECT_TRUE(Contains(restored, "can't be read")) << restored.Output;
    EXPECT_TRUE(Contains(restored, "Progress loaded: region 4, soft 1234")) << restored.Output;
    std::optional<Progress> after = ReadProgress(data.Path());
    ASSERT_TRUE(after) << "the loading save writes the restored progress back";
    EXPECT_EQ(after->Region, 4);
    EXPECT_EQ(after->Soft, 1234.0);

    // Both damaged: the player is told and a new game begins rather than none.
    WriteKey(data.Path(), "snapshot", "{\"Version\":0,\"_gameStr\":\"{\"");
    WriteKey(data.Path(), "snapshot_backup", "not json at all");
    const RunResult fresh = RunGame(data.Path(), "--frames 20");
    EXPECT_EQ(fresh.ExitCode, 0) << fresh.Output;
    EXPECT_TRUE(Contains(fresh, "can't be read")) << fresh.Output;
    EXPECT_FALSE(Contains(fresh, "Progress loaded")) << fresh.Output;
    after = ReadProgress(data.Path());
    ASSERT_TRUE(after) << "the new game is saved whole";
    EXPECT_EQ(after->Region, 1);
}

TEST(SaveEndToEndTest, TheFirstLevelPlayedToItsEndCarriesItsProgressIntoTheNextRun) {
    test::TempDir data;
    const std::string play =
        "--frames 800 --log-level debug --input '" + (test::SourceDir() / "tools" / "play-level1.input").string() + "'";
    const RunResult first = RunGame(data.Path(), play);
    ASSERT_EQ(first.ExitCode, 0) << first.Output;
    ASSERT_TRUE(Contains(first, "Saved on region 2")) << "the script must finish the level\n" << first.Output;
    const std::optional<Progress> played = ReadProgress(data.Path());
    ASSERT_TRUE(played);
    EXPECT_EQ(played->Region, 2);
    EXPECT_GT(played->Soft, 100.0) << "the level's money was collected";
    ASSERT_FALSE(played->Items.empty());

    const std::string loaded = "Progress loaded: region 2, soft " + std::to_string(static_cast<int>(played->Soft)) +
                               ", " + std::to_string(played->Items.size()) + " items";
    const RunResult second = RunGame(data.Path(), "--frames 20");
    EXPECT_EQ(second.ExitCode, 0) << second.Output;
    EXPECT_TRUE(Contains(second, loaded)) << second.Output;
    std::optional<Progress> after = ReadProgress(data.Path());
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, *played) << "the second run's loading save writes back what it loaded";

    // The same with the snapshot damaged after a backup of it was taken.
    const std::optional<Json> snapshot = ReadSnapshot(data.Path());
    ASSERT_TRUE(snapshot);
    WriteKey(data.Path(), "snapshot_backup", snapshot->dump());
    WriteKey(data.Path(), "snapshot", snapshot->dump().substr(0, 200));
    const RunResult third = RunGame(data.Path(), "--frames 20");
    EXPECT_EQ(third.ExitCode, 0) << third.Output;
    EXPECT_TRUE(Contains(third, "can't be read")) << third.Output;
    EXPECT_TRUE(Contains(third, loaded)) << third.Output;
    after = ReadProgress(data.Path());
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, *played);
}

} // namespace
} // namespace maskfire
