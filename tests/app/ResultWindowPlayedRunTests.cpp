#include "platform/storage/KeyValueStore.h"
#include "tests/app/support/Picture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace maskfire {
namespace {

using Json = nlohmann::ordered_json;
using test::Patch;
using test::Picture;

// The interface theme's colours as drawn: buttons, and the result banner after a victory or a defeat.
constexpr std::array<int, 3> GREEN{61, 189, 97};
constexpr std::array<int, 3> ORANGE{250, 158, 46};
constexpr std::array<int, 3> RED{219, 66, 61};
constexpr int BUTTON_PIXELS = 4000;  // smaller green patches are price tags and slot bars
constexpr int BANNER_PIXELS = 10000; // a long title leaves less of it

// Parameter types in the saved text.
constexpr int SOFT_TYPE = 1;
constexpr int HARD_TYPE = 20;
constexpr int PLAYER_LEVEL_TYPE = 19;
constexpr double START_SOFT = 100.0; // a new game's money

struct Screen {
    std::string Language;
    std::string Device;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.Language << " on " << screen.Device;
}

struct GameRun {
    int ExitCode = -1;
    std::string Output;
    Picture Shot;
};

// What the result window's button credited, from the game's own log line.
struct Credit {
    int Soft = 0;
    int Hard = 0;
    int Experience = 0;
    int Weapons = 0;
};

constexpr const char* CREDIT_LINE = "Level income credited: ";

int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

std::optional<Credit> ReadCredit(const std::string& output) {
    const size_t at = output.find(CREDIT_LINE);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    Credit credit;
    if (std::sscanf(output.c_str() + at, "Level income credited: soft %d, hard %d, experience %d, %d weapons",
                    &credit.Soft, &credit.Hard, &credit.Experience, &credit.Weapons) != 4) {
        return std::nullopt;
    }
    return credit;
}

// The stored game's current record: region, money, hard currency, experience towards the next level.
struct Saved {
    int Region = 0;
    double Soft = 0.0;
    double Hard = 0.0;
    double Experience = 0.0;
    double ExperienceTarget = 0.0;
};

std::optional<Saved> ReadSaved(const std::filesystem::path& data) {
    const KeyValueStore store = KeyValueStore::OpenInDataDir(data);
    const std::optional<std::string> text = store.Find("snapshot");
    if (!text) {
        return std::nullopt;
    }
    const Json snapshot = Json::parse(*text, nullptr, false);
    if (snapshot.is_discarded()) {
        return std::nullopt;
    }
    const Json game = Json::parse(snapshot.value("_gameStr", ""), nullptr, false);
    if (game.is_discarded() || game.value("_datas", Json::array()).empty()) {
        return std::nullopt;
    }
    const Json& current = game.at("_datas").back();
    Saved saved;
    saved.Region = current.value("_region", 0);
    for (const Json& param : current.value("_params", Json::array())) {
        const int type = param.value("_type", -1);
        if (type == SOFT_TYPE) {
            saved.Soft = param.value("_value", 0.0);
        } else if (type == HARD_TYPE) {
            saved.Hard = param.value("_value", 0.0);
        }
    }
    for (const Json& progress : current.value("_progresses", Json::array())) {
        if (progress.value("_type", -1) == PLAYER_LEVEL_TYPE) {
            saved.Experience = progress.at("_current").value("_value", 0.0);
            saved.ExperienceTarget = progress.at("_target").value("_value", 0.0);
        }
    }
    return saved;
}

// The key lines of the scripted first-level win, without its pointer taps: this test finds the
// result window's button on the screen instead of trusting a fixed place.
std::string KeysOfLevelOneScript() {
    std::ifstream file(test::SourceDir() / "tools" / "play-level1.input");
    std::string keys;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string frame;
        std::string action;
        if ((words >> frame >> action) && frame[0] != '#' && (action == "hold" || action == "release")) {
            keys += line + "\n";
        }
    }
    return keys;
}

// A tap in the middle of `patch`, in the script's screen pixels (origin bottom-left).
std::string TapOn(int frame, const Patch& patch, int screenHeight) {
    const std::string at = std::to_string(patch.CenterX()) + " " + std::to_string(screenHeight - patch.CenterY());
    return std::to_string(frame) + " down " + at + "\n" + std::to_string(frame + 2) + " up " + at + "\n";
}

// Plays a level offscreen with scripted pointer and keys, on the real executable, and looks at
// the result window the level ends on: its button is found on the screen and clicked there.
class ResultWindowPlayedRunTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        if (!std::getenv("MASKFIRE_BINARY")) {
            GTEST_SKIP() << "MASKFIRE_BINARY is not set";
        }
        const Screen& screen = GetParam();
        // Every language and phone takes minutes; the default screen guards the flow in the suite.
        if ((screen.Language != "en" || screen.Device != "None") && !std::getenv("MASKFIRE_ALL_SCREENS")) {
            GTEST_SKIP() << "set MASKFIRE_ALL_SCREENS=1 for every language and phone";
        }
    }

    // A run of `frames` frames on a fresh data folder, photographed at its last frame.
    GameRun Play(const std::string& script, int frames, const std::string& arguments, const std::string& shotName) {
        _folders.push_back(std::make_unique<test::TempDir>());
        const std::filesystem::path& data = _folders.back()->Path();
        const std::filesystem::path input = data / "input.txt";
        std::ofstream(input) << script;
        const std::filesystem::path shot = data / "shot.png";
        const Screen& screen = GetParam();
        const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" +
                                    std::string(std::getenv("MASKFIRE_BINARY")) +
                                    "' --offline --seed 5 --log-level debug --lang " + screen.Language + " --device " +
                                    screen.Device + " --data-dir '" + data.string() + "' --input '" + input.string() +
                                    "' --frames " + std::to_string(frames) + " --screenshot '" + shot.string() +
                                    "' --screenshot-frame " + std::to_string(frames) + " " + arguments + " 2>&1";
        GameRun run;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            return run;
        }
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
            run.Output += buffer.data();
        }
        const int status = pclose(pipe);
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::optional<Picture> picture = Picture::Read(shot);
        EXPECT_TRUE(picture) << run.Output;
        if (picture) {
            run.Shot = std::move(*picture);
        }
        // Kept for looking at when asked.
        if (const char* folder = std::getenv("MASKFIRE_SHOTS_DIR"); folder && picture) {
            std::filesystem::copy_file(
                shot, std::filesystem::path(folder) / (shotName + "-" + screen.Language + "-" + screen.Device + ".png"),
                std::filesystem::copy_options::overwrite_existing);
        }
        _lastData = data;
        return run;
    }

    // The data folder of the last run.
    const std::filesystem::path& LastData() const { return _lastData; }

    // The run ends on the menu of the level the button chose: its play button waits, the result
    // window with its banner is gone.
    static void ExpectMenu(const GameRun& run) {
        EXPECT_TRUE(run.Shot.LargestPatch(GREEN, BUTTON_PIXELS)) << "the menu's play button";
        EXPECT_FALSE(run.Shot.LargestPatch(ORANGE, BANNER_PIXELS)) << "a result banner is still up";
        EXPECT_FALSE(run.Shot.LargestPatch(RED, BANNER_PIXELS)) << "a result banner is still up";
    }

private:
    std::vector<std::unique_ptr<test::TempDir>> _folders;
    std::filesystem::path _lastData;
};

TEST_P(ResultWindowPlayedRunTest, AWonFirstLevelCreditsItsIncomeOnceWhenContinueIsClicked) {
    // The shooting hint holds a new game's first level: its Continue, tapped where it is seen.
    const GameRun hint = Play("", 15, "", "victory-hint");
    const std::optional<Patch> past = hint.Shot.LargestPatch(GREEN, BUTTON_PIXELS);
    ASSERT_TRUE(past) << "the shooting hint's Continue";
    const std::string keys = TapOn(16, *past, hint.Shot.Height) + KeysOfLevelOneScript();
    ASSERT_FALSE(keys.empty());

    // The level won, its loot shown: the victory banner and the button under it.
    const GameRun ended = Play(keys, 690, "", "victory");
    ASSERT_EQ(ended.ExitCode, 0) << ended.Output;
    ASSERT_NE(ended.Output.find("Level 1 complete"), std::string::npos) << ended.Output;
    const std::optional<Patch> banner = ended.Shot.LargestPatch(ORANGE, BANNER_PIXELS);
    const std::optional<Patch> button = ended.Shot.LargestPatch(GREEN, BUTTON_PIXELS);
    ASSERT_TRUE(banner) << "the victory banner";
    ASSERT_TRUE(button) << "the continue button";
    EXPECT_LT(banner->Bottom, button->Top);
    EXPECT_FALSE(ended.Shot.LargestPatch(RED, BANNER_PIXELS));
    EXPECT_EQ(ended.Output.find(CREDIT_LINE), std::string::npos) << "credited before the button was pressed";

    // Continue clicked where it was seen: the income is credited once and region 2's menu comes.
    const GameRun next = Play(keys + TapOn(700, *button, ended.Shot.Height), 770, "", "victory-next");
    ASSERT_EQ(next.ExitCode, 0) << next.Output;
    EXPECT_EQ(Occurrences(next.Output, CREDIT_LINE), 1) << next.Output;
    EXPECT_EQ(next.Output.find("already confirmed"), std::string::npos) << next.Output;
    EXPECT_NE(next.Output.find("Map loc-2 "), std::string::npos) << next.Output;
    EXPECT_NE(next.Output.find("Saved on region 2"), std::string::npos) << next.Output;
    ExpectMenu(next);

    const std::optional<Credit> credit = ReadCredit(next.Output);
    const std::optional<Saved> saved = ReadSaved(LastData());
    ASSERT_TRUE(credit) << next.Output;
    ASSERT_TRUE(saved);
    EXPECT_GT(credit->Soft, 0) << "the level's money was picked up";
    EXPECT_GT(credit->Experience, 0) << "the killed enemies' experience";
    ASSERT_LT(credit->Experience, saved->ExperienceTarget) << "a level-up would hide a double credit";
    EXPECT_EQ(saved->Region, 2);
    EXPECT_EQ(saved->Soft, START_SOFT + credit->Soft);
    EXPECT_EQ(saved->Hard, credit->Hard);
    EXPECT_EQ(saved->Experience, credit->Experience);
}

// Level 10 with its boss: the player walks to the right-hand wall and up it, shoots the Inmate that
// charges in with its crowbar, and falls to the Shirt's shotgun on that side: one kill, then death.
// A played run: moving the gun or the arms moves the muzzle and the limbs that pellets hit, so the
// walk is one whose outcome holds for a few frames either way (turning up at 250-260).
constexpr int DEFEAT_LEVEL = 10;
constexpr const char* DEFEAT_WALK = "80 hold right\n255 release right\n255 hold up\n460 release up\n";

TEST_P(ResultWindowPlayedRunTest, ALostLevelCreditsItsIncomeOnceAndRestartsWhenRestartIsClicked) {
    const std::string level = "--level " + std::to_string(DEFEAT_LEVEL);

    // The shooting hint over the menu of a game that has not seen it, the menu's play button, then
    // the mask offer's continue button (the offer comes from this region on), each tapped where
    // the screen shows it.
    const GameRun hint = Play("", 15, level, "defeat-hint");
    const std::optional<Patch> past = hint.Shot.LargestPatch(GREEN, BUTTON_PIXELS);
    ASSERT_TRUE(past) << "the shooting hint's Continue";
    std::string script = TapOn(16, *past, hint.Shot.Height);
    const GameRun menu = Play(script, 25, level, "defeat-menu");
    ASSERT_EQ(menu.ExitCode, 0) << menu.Output;
    const std::optional<Patch> play = menu.Shot.LargestPatch(GREEN, BUTTON_PIXELS);
    ASSERT_TRUE(play) << "the play button";
    script += TapOn(30, *play, menu.Shot.Height);
    const GameRun offer = Play(script, 55, level, "defeat-masks");
    const std::optional<Patch> skipMask = offer.Shot.LargestPatch(GREEN, BUTTON_PIXELS);
    ASSERT_TRUE(skipMask) << "the mask offer's continue button";
    script += TapOn(60, *skipMask, offer.Shot.Height) + DEFEAT_WALK;

    const GameRun ended = Play(script, 700, level, "defeat");
    ASSERT_EQ(ended.ExitCode, 0) << ended.Output;
    ASSERT_NE(ended.Output.find("Player 0 dies"), std::string::npos) << ended.Output;
    ASSERT_NE(ended.Output.find("Level 10 failed"), std::string::npos) << ended.Output;
    const std::optional<Patch> banner = ended.Shot.LargestPatch(RED, BANNER_PIXELS);
    const std::optional<Patch> button = ended.Shot.LargestPatch(GREEN, BUTTON_PIXELS);
    ASSERT_TRUE(banner) << "the defeat banner";
    ASSERT_TRUE(button) << "the restart button";
    EXPECT_LT(banner->Bottom, button->Top);
    EXPECT_EQ(ended.Output.find(CREDIT_LINE), std::string::npos) << "credited before the button was pressed";

    // Restart clicked where it was seen: the income of the lost level is credited once and the
    // same level's menu comes again.
    const GameRun again = Play(script + TapOn(710, *button, ended.Shot.Height), 780, level, "defeat-restart");
    ASSERT_EQ(again.ExitCode, 0) << again.Output;
    EXPECT_EQ(Occurrences(again.Output, CREDIT_LINE), 1) << again.Output;
    const size_t failed = again.Output.find("Level 10 failed");
    EXPECT_NE(again.Output.find("Saved on region 10", failed), std::string::npos) << "the restart's save\n"
                                                                                  << again.Output;
    EXPECT_EQ(again.Output.find("Saved on region 11"), std::string::npos) << again.Output;
    ExpectMenu(again);

    const std::optional<Credit> credit = ReadCredit(again.Output);
    const std::optional<Saved> saved = ReadSaved(LastData());
    ASSERT_TRUE(credit) << again.Output;
    ASSERT_TRUE(saved);
    EXPECT_GT(credit->Experience, 0) << "the one kill's experience";
    ASSERT_LT(credit->Experience, saved->ExperienceTarget) << "a level-up would hide a double credit";
    EXPECT_EQ(saved->Region, DEFEAT_LEVEL);
    EXPECT_EQ(saved->Soft, START_SOFT + credit->Soft);
    EXPECT_EQ(saved->Hard, credit->Hard);
    EXPECT_EQ(saved->Experience, credit->Experience);
}

INSTANTIATE_TEST_SUITE_P(Screens, ResultWindowPlayedRunTest,
                         ::testing::Values(Screen{"en", "None"}, Screen{"ru", "None"}, Screen{"de", "None"},
                                           Screen{"en", "iPhoneX"}, Screen{"ru", "iPhoneX"}, Screen{"de", "iPhoneX"}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return info.param.Language + "_" + info.param.Device;
                         });

} // namespace
} // namespace maskfire
