/*
 * Turns the frames of a bot run into one result line per level, a closing summary and an exit
 * code. Game events only set `_heard`; Observe, called after each frame, opens a level record when
 * the map generation changes, adds up the health lost and closes the record through Conclude on a
 * result, a time limit or a long idle stretch. Conclude then lets the run go on or schedules its
 * end. Times are frame counts multiplied by the fixed frame time, so the wall clock plays no part.
 */
#include "app/bot/BotReport.h"

#include "app/bot/BotWorld.h"
#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "game/model/drop/IncomeLoot.h"
#include "game/session/GameModel.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>

namespace maskfire {
namespace {

const char* OutcomeText(BotOutcome outcome) {
    switch (outcome) {
        case BotOutcome::Won: return "won";
        case BotOutcome::Lost: return "lost";
        case BotOutcome::TimedOut: return "timed out";
        case BotOutcome::Playing: break;
    }
    return "unfinished";
}

std::string MapText(const BotLevel& level) {
    std::string text = fmt::format("map {} \"{}\"", level.Map, level.MapName);
    if (level.FakeLevel > 0) {
        text += fmt::format(" (replay {})", level.FakeLevel);
    }
    return text;
}

// The process's resident memory from the kernel's account of it; 0 where there is none.
int64_t ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // With position 0, rfind is a starts-with test. The 6 skips the label, and atoll passes
        // over the blanks and stops at the unit: "VmRSS:   1234 kB" gives 1234.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::atoll(line.c_str() + 6);
        }
    }
    return 0;
}

} // namespace

BotReport::BotReport(int32_t first, int32_t last, float frameTime, std::ostream& out, double timeLimitSeconds,
                     bool keepGoing)
    : _first(first),
      _last(last),
      _frameTime(frameTime),
      _timeLimit(timeLimitSeconds),
      _out(out),
      _keepGoing(keepGoing) {
    // The lambda holds `this`, so the destructor has to unsubscribe under the same key before the
    // object goes.
    AppEventsProvider::Action.Subscribe(this,
                                        [this](const EnumValue& type, const EventParameters&) { OnGameEvent(type); });
}

BotReport::~BotReport() {
    AppEventsProvider::Action.Unsubscribe(this);
}

void BotReport::OnGameEvent(const EnumValue& type) {
    if (!type.Is<GameEvents>()) {
        return;
    }
    if (type.As<GameEvents>() == GameEvents::LevelComplete) {
        _heard = BotOutcome::Won;
    } else if (type.As<GameEvents>() == GameEvents::LevelFail) {
        _heard = BotOutcome::Lost;
    }
}

void BotReport::Observe(const BotWorld& world, int64_t frame) {
    if (_finished) {
        return;
    }
    // After a failure nothing more is counted; a level lost at frame 1000 ends the run at frame
    // 1090.
    if (_finishAt >= 0) {
        _finished = frame >= _finishAt;
        return;
    }
    const GameModel* game = Models::Get<GameModel>();
    // The generation is compared, not the map number, so the same map coming up again still opens
    // a fresh record when its generation has moved on.
    if (world.HasLevel() && world.MapGeneration() != _lastGeneration) {
        _lastGeneration = world.MapGeneration();
        if (_lastResultFrame >= 0 && _played >= LevelCount()) {
            _finished = true; // the level after the last one has come up: its save is written
            return;
        }
        _level = BotLevel{};
        _level.Index = _played + 1;
        _level.Region = game ? game->GetCurrentRegion() : 0;
        _level.Map = world.MapId();
        _level.FakeLevel = game ? game->FakeLevelID() : 0;
        _level.MapName = world.MapName();
        _level.StartFrame = frame;
        _underway = true;
        // An event left from the level before would otherwise conclude this one on its first
        // frame. `_lastHp` restarts below for a like reason: a lower starting health is not
        // damage.
        _heard = BotOutcome::Playing;
        _lastHp = world.Player().Hp;
    }
    // The fallback when no further level comes up after the last result.
    if (_lastResultFrame >= 0 && _played >= LevelCount() && frame - _lastResultFrame > WIND_DOWN_FRAMES) {
        _finished = true;
        return;
    }
    if (!_underway) {
        // At 60 frames a second the limit is passed after 7200 idle frames. The record made here
        // starts and ends on the same frame, so it adds no game time, and its time-out ends the
        // run even with `_keepGoing`.
        if (static_cast<double>(frame - _idleSince) * _frameTime > IDLE_LIMIT_SECONDS) {
            _level = BotLevel{};
            _level.Index = _played + 1;
            _level.Region = game ? game->GetCurrentRegion() : 0;
            _level.MapName = "no level came up";
            _level.StartFrame = frame;
            _level.Outcome = BotOutcome::TimedOut;
            Conclude(world, frame, false);
        }
        return;
    }
    // Damage is health lost, whatever heals it later.
    const double hp = world.Player().Hp;
    // Only falls are added: health going 100, 70, 90, 60 makes 60 damage. This comes before the
    // result check so that the hit that ends a level is still counted.
    if (hp < _lastHp) {
        _level.Damage += _lastHp - hp;
    }
    _lastHp = hp;
    // The result is looked at before the time limit, so a win heard on the frame that passes the
    // limit stays a win.
    if (_heard != BotOutcome::Playing) {
        _level.Outcome = _heard;
        Conclude(world, frame);
        return;
    }
    if (static_cast<double>(frame - _level.StartFrame) * _frameTime > _timeLimit) {
        _level.Outcome = BotOutcome::TimedOut;
        Conclude(world, frame);
    }
}

void BotReport::Conclude(const BotWorld& world, int64_t frame, bool cameUp) {
    _underway = false;
    _idleSince = frame;
    _level.EndFrame = frame;
    if (cameUp) {
        _level.Kills = world.EnemiesDead();
        _level.Enemies = world.EnemiesTotal();
    }
    const GameModel* game = Models::Get<GameModel>();
    if (const IncomeLoot* income = cameUp && game ? game->IncomeLoot() : nullptr) {
        _level.Money = income->Soft();
        _level.Experience = income->Experience();
    }
    // Only frames inside levels are summed; the menus between them stay out of the summary's game
    // time.
    _gameFrames += _level.EndFrame - _level.StartFrame;
    PrintLine();
    ++_played;
    if (_played % _memoryEvery == 0) {
        Log::Info("Bot: {} levels played, resident memory {} KiB", _played, ResidentKiB());
    }
    const bool won = _level.Outcome == BotOutcome::Won;
    if (won) {
        // Only the first failure is kept for the summary, also when the run goes on after it.
        ++_won;
    } else if (!_anyFailure) {
        _anyFailure = true;
        _failure = _level;
    }
    // A time-out leaves the level running: there is no result to go on from.
    if (won || (_keepGoing && _level.Outcome == BotOutcome::Lost)) {
        // `_lastResultFrame` is set only once the whole range is played; Observe then waits for
        // the next level or the wind-down.
        if (_played >= LevelCount()) {
            _lastResultFrame = frame;
        }
        return;
    }
    _failed = true;
    _finishAt = frame + FAILURE_FRAMES;
}

void BotReport::PrintLine() const {
    const double seconds = static_cast<double>(_level.EndFrame - _level.StartFrame) * _frameTime;
    _out << fmt::format(
        "level {:>2}  region {:>2}  {:<28} {:<9}  time {:>6.1f} s  kills {:>2}/{:<2}  damage {:>4.0f}  "
        "money +{:<4}  exp +{}\n",
        _level.Index, _level.Region, MapText(_level), OutcomeText(_level.Outcome), seconds, _level.Kills,
        _level.Enemies, _level.Damage, _level.Money, _level.Experience);
    _out.flush();
}

int BotReport::ExitCode() const {
    // With `_keepGoing` a run can play its full count and still return 1, since one lost level
    // sets `_anyFailure`.
    return !_anyFailure && _won >= LevelCount() ? 0 : 1;
}

void BotReport::PrintSummary() {
    const double seconds = static_cast<double>(_gameFrames) * _frameTime;
    if (_anyFailure) {
        _out << fmt::format("bot: FAILED on level {} (region {}, {}): {}; {} of {} levels won, {:.1f} s of game time\n",
                            _failure.Index, _failure.Region, MapText(_failure), OutcomeText(_failure.Outcome), _won,
                            _played, seconds);
    } else if (_won >= LevelCount()) {
        _out << fmt::format("bot: all {} levels won (regions {}-{}), {:.1f} s of game time\n", LevelCount(), _first,
                            _last, seconds);
    } else {
        // Reached without any failure recorded, so the level named is the one after those played.
        _out << fmt::format("bot: FAILED: stopped on level {} (region {}) before its end; {} of {} levels won\n",
                            _played + 1, _level.Region, _won, LevelCount());
    }
    _out.flush();
}

} // namespace maskfire
