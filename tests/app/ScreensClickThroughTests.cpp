#include "platform/storage/KeyValueStore.h"
#include "tests/app/support/Picture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace maskfire {
namespace {

using Json = nlohmann::ordered_json;
using test::Picture;

// The real executable drawing offscreen on `data`, fed the taps of `script`, photographed at
// `frame`. The exit code; the output goes to `output`.
int RunWithTaps(const std::filesystem::path& data, const std::filesystem::path& script,
                const std::filesystem::path& picture, int frame, std::string& output) {
    const char* binary = std::getenv("MASKFIRE_BINARY");
    if (!binary) {
        return -1;
    }
    const std::string command = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen '" + std::string(binary) +
                                "' --offline --seed 5 --lang en --device None --data-dir '" + data.string() +
                                "' --input '" + script.string() + "' --screenshot '" + picture.string() +
                                "' --screenshot-frame " + std::to_string(frame) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return -1;
    }
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Moves the stored game on to `region`, past the tutorial level that starts by itself and past
// both tutorials (their flags, 3 in the saved form).
void MoveToRegion(const std::filesystem::path& data, int region) {
    KeyValueStore store = KeyValueStore::OpenInDataDir(data);
    const std::optional<std::string> text = store.Find("snapshot");
    ASSERT_TRUE(text);
    Json snapshot = Json::parse(*text);
    Json game = Json::parse(snapshot.value("_gameStr", ""));
    game.at("_datas").back()["_region"] = region;
    game["_serializedFlags"] = 3;
    snapshot["_gameStr"] = game.dump();
    store.SetString("snapshot", snapshot.dump());
    ASSERT_TRUE(store.Flush());
}

// The interface theme's button colours, as drawn.
constexpr std::array<int, 3> GREEN{61, 189, 97};
constexpr std::array<int, 3> BLUE{64, 133, 235};
constexpr std::array<int, 3> ORANGE{250, 158, 46};

// Where the buttons of a 540 x 960 window without a device's safe area are, from the top-left,
// and a point of each away from its caption, where only the button's colour is drawn.
constexpr int PLAY_X = 270, PLAY_Y = 720, PLAY_SAMPLE_X = 160;
constexpr int PAUSE_X = 45, PAUSE_Y = 42;
constexpr int BANNER_SAMPLE_X = 130, BANNER_Y = 415;
constexpr int RESUME_X = 270, RESUME_Y = 537, RESUME_SAMPLE_X = 160;
constexpr int BADGE_X = 50, BADGE_Y = 47; // the menu's orange player level badge
// The inventory button's left end, above the ad banner's strip (the bottom 75 pixels).
constexpr int INVENTORY_SAMPLE_X = 60, INVENTORY_Y = 820;

// A tap in the script's screen pixels (origin bottom-left).
std::string Tap(int frame, int x, int yFromTop) {
    const int y = 960 - yFromTop;
    return std::to_string(frame) + " down " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 2) + " up " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

class ScreensClickThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("MASKFIRE_BINARY")) {
            GTEST_SKIP() << "MASKFIRE_BINARY is not set";
        }
        std::string output;
        // A first short run writes the new game's save; then the game is moved past the tutorial.
        ASSERT_EQ(RunWithTaps(_data.Path(), Script(""), _data.Path() / "first.png", 20, output), 0) << output;
        MoveToRegion(_data.Path(), 2);
    }
    std::filesystem::path Script(const std::string& taps) {
        const std::filesystem::path path = _data.Path() / "taps.txt";
        std::ofstream(path) << taps;
        return path;
    }
    Picture Photograph(const std::string& taps, int frame) {
        std::string output;
        const std::filesystem::path path = _data.Path() / "shot.png";
        EXPECT_EQ(RunWithTaps(_data.Path(), Script(taps), path, frame, output), 0) << output;
        std::optional<Picture> picture = Picture::Read(path);
        EXPECT_TRUE(picture) << output;
        return picture ? *picture : Picture{};
    }
    static constexpr int BOX = 20;               // half a side of the sampled boxes
    static constexpr int FILLED = BOX * BOX * 2; // half of a box

    test::TempDir _data;
};

TEST_F(ScreensClickThroughTest, PlayThenPauseThenResumeByTappingTheScreen) {
    // The menu waits with its play button.
    const Picture menu = Photograph("", 60);
    EXPECT_GT(menu.CountNear(PLAY_SAMPLE_X, PLAY_Y, BOX, GREEN), FILLED);
    EXPECT_GT(menu.CountNear(INVENTORY_SAMPLE_X, INVENTORY_Y, BOX, BLUE), FILLED);
    EXPECT_LT(menu.CountNear(BANNER_SAMPLE_X, BANNER_Y, BOX, BLUE), FILLED);

    // Play, then the in-level window's pause button: the pause screen is up.
    const std::string toPause = Tap(50, PLAY_X, PLAY_Y) + Tap(100, PAUSE_X, PAUSE_Y);
    const Picture paused = Photograph(toPause, 150);
    EXPECT_LT(paused.CountNear(PLAY_SAMPLE_X, PLAY_Y, BOX, GREEN), FILLED);
    EXPECT_GT(paused.CountNear(BANNER_SAMPLE_X, BANNER_Y, BOX, BLUE), FILLED);
    EXPECT_GT(paused.CountNear(RESUME_SAMPLE_X, RESUME_Y, BOX, GREEN), FILLED);

    // Resume closes it again, and the menu stays away.
    const Picture resumed = Photograph(toPause + Tap(150, RESUME_X, RESUME_Y), 200);
    EXPECT_LT(resumed.CountNear(BANNER_SAMPLE_X, BANNER_Y, BOX, BLUE), FILLED);
    EXPECT_LT(resumed.CountNear(RESUME_SAMPLE_X, RESUME_Y, BOX, GREEN), FILLED);
    EXPECT_LT(resumed.CountNear(PLAY_SAMPLE_X, PLAY_Y, BOX, GREEN), FILLED);
}

// A drag across the menu's free middle, in the script's screen pixels (origin bottom-left).
std::string DragAcross(int frame, int fromX, int toX, int yFromTop) {
    const std::string y = " " + std::to_string(960 - yFromTop) + "\n";
    std::string lines = std::to_string(frame) + " down " + std::to_string(fromX) + y;
    constexpr int STEPS = 20;
    for (int step = 1; step <= STEPS; ++step) {
        lines += std::to_string(frame + step) + " move " + std::to_string(fromX + (toX - fromX) * step / STEPS) + y;
    }
    return lines + std::to_string(frame + STEPS + 1) + " up " + std::to_string(toX) + y;
}

// Pixels of the box [left, right) x [top, bottom) that differ clearly between two pictures of the
// same size.
int Changed(const Picture& a, const Picture& b, int left, int top, int right, int bottom) {
    int changed = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const size_t at = (static_cast<size_t>(y) * a.Width + x) * 4;
            int difference = 0;
            for (int channel = 0; channel < 3; ++channel) {
                difference += std::abs(a.Pixels[at + channel] - b.Pixels[at + channel]);
            }
            changed += difference > 60 ? 1 : 0;
        }
    }
    return changed;
}

TEST_F(ScreensClickThroughTest, ADragOnTheMenuTurnsTheSceneBehindItAndLeavesTheMenuAlone) {
    const Picture still = Photograph("", 60);
    const Picture turned = Photograph(DragAcross(20, 170, 370, 480), 60);
    ASSERT_EQ(still.Width, turned.Width);
    ASSERT_EQ(still.Height, turned.Height);
    // The scene between the menu's top panels and its play button is seen from another side.
    constexpr int SCENE_TOP = 290, SCENE_BOTTOM = 670;
    EXPECT_GT(Changed(still, turned, 0, SCENE_TOP, still.Width, SCENE_BOTTOM),
              still.Width * (SCENE_BOTTOM - SCENE_TOP) / 4);
    // The menu stays where it was over the turning scene: its level badge and its play button.
    EXPECT_GT(still.CountNear(BADGE_X, BADGE_Y, BOX, ORANGE), FILLED);
    EXPECT_GT(turned.CountNear(BADGE_X, BADGE_Y, BOX, ORANGE), FILLED);
    EXPECT_GT(turned.CountNear(PLAY_SAMPLE_X, PLAY_Y, BOX, GREEN), FILLED);
}

} // namespace
} // namespace maskfire
