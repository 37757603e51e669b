/*
 * Decides frame by frame whether a picture is due and returns its path, taking none itself. Flags
 * let each moment through once per level, and a call returns at most one path. The result is
 * checked first, since it comes when play is over.
 */
#include "app/bot/BotPictures.h"

#include "app/bot/BotReport.h"
#include "app/bot/BotWorld.h"

#include <fmt/format.h>

#include <utility>

namespace maskfire {

BotPictures::BotPictures(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path BotPictures::File(int32_t level, const char* moment) const {
    // Level 3 at its start gives level-03-start.png.
    return _folder / fmt::format("level-{:02}-{}.png", level, moment);
}

std::optional<std::filesystem::path> BotPictures::Wanted(const BotWorld& world, const BotReport& report, int64_t frame,
                                                         bool resultPressed) {
    const int32_t level = report.Current().Index;
    if (level != _level) {
        _level = level;
        _playingSince = -1;
        _startTaken = _fightTaken = _resultTaken = false;
    }
    if (resultPressed && !_resultTaken) {
        _resultTaken = true;
        return File(level, "result");
    }
    // A lost level's result is not pressed: it is photographed once it has come up.
    const BotLevel& current = report.Current();
    // The equality needs a call on that exact frame: a level lost at frame 300 is taken at 375.
    if (!_resultTaken && current.Outcome != BotOutcome::Playing && current.Outcome != BotOutcome::Won &&
        frame - current.EndFrame == RESULT_DELAY) {
        _resultTaken = true;
        return File(level, "result");
    }
    if (!report.LevelUnderway() || !world.Playing()) {
        return std::nullopt;
    }
    // Set once per level, so frames spent out of play later still count.
    if (_playingSince < 0) {
        _playingSince = frame;
    }
    if (!_startTaken && frame - _playingSince >= START_DELAY) {
        _startTaken = true;
        return File(level, "start");
    }
    // Waits for the start picture, even if an enemy falls sooner.
    if (_startTaken && !_fightTaken && (world.EnemiesDead() > 0 || frame - _playingSince >= FIGHT_FALLBACK)) {
        _fightTaken = true;
        return File(level, "fight");
    }
    return std::nullopt;
}

} // namespace maskfire
