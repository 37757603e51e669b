#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace maskfire {

class BotReport;
class BotWorld;

// When the bot's run is photographed: each level's start (the first moments of play), a moment
// in the fight (the first enemy down, else a while into it) and its result screen (when the
// result's button is pressed). The picture files are named by level and moment.
class BotPictures {
public:
    // Frames after the start of play for the start picture, and for the fight picture when no
    // enemy has fallen by then.
    static constexpr int64_t START_DELAY = 20;
    static constexpr int64_t FIGHT_FALLBACK = 900;
    static constexpr int64_t RESULT_DELAY = 75;

    explicit BotPictures(std::filesystem::path folder);

    // The file to photograph this frame, if any. `resultPressed`: the bot presses the result's
    // button now.
    std::optional<std::filesystem::path> Wanted(const BotWorld& world, const BotReport& report, int64_t frame,
                                                bool resultPressed);

private:
    std::filesystem::path File(int32_t level, const char* moment) const;

    std::filesystem::path _folder;
    int32_t _level = 0;
    int64_t _playingSince = -1;
    bool _startTaken = false;
    bool _fightTaken = false;
    bool _resultTaken = false;
};

} // namespace maskfire
