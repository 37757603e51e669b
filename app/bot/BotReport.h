#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace maskfire {

class BotWorld;
struct EnumValue;

enum class BotOutcome : int32_t { Playing = 0, Won = 1, Lost = 2, TimedOut = 3 };

// One level as the bot saw it played.
struct BotLevel {
    int32_t Index = 0; // 1 for the first level of the run
    int32_t Region = 0;
    int32_t Map = 0;
    int32_t FakeLevel = 0; // replays of the last map
    std::string MapName;
    BotOutcome Outcome = BotOutcome::Playing;
    int64_t StartFrame = 0;
    int64_t EndFrame = 0;
    int32_t Kills = 0;
    int32_t Enemies = 0;
    double Damage = 0.0;
    int32_t Money = 0;      // as the result screen counts it
    int32_t Experience = 0; // as the result screen counts it
};

// Watches the levels of a run from region `first` to `last` and writes one line per level to
// `out` when its result is known: region, map, result, game time, enemies killed, damage taken,
// money and experience earned; at the end a summary. It reads what a player sees (the result
// screen's numbers, the units' health bars) and hears the game's level events. A level that runs
// longer than the time limit of game time is a time-out. Everything it counts comes from frames,
// so the same inputs give the same lines.
class BotReport {
public:
    static constexpr double TIME_LIMIT_SECONDS = 600.0;
    // Frames allowed after the last result for the next level to come up (its save).
    static constexpr int64_t WIND_DOWN_FRAMES = 600;
    // Frames the result of a lost level stays up before the run ends (its picture).
    static constexpr int64_t FAILURE_FRAMES = 90;

    // Game time with no level under way (menus, result, windows) after which the level that was
    // due counts as timed out, so that a flow that stalls ends the run instead of hanging it.
    static constexpr double IDLE_LIMIT_SECONDS = 120.0;

    // Every this many levels played the log tells the process's resident memory (soaks).
    static constexpr int32_t MEMORY_EVERY = 50;

    // `keepGoing`: a lost level is restarted and counts as played, instead of ending the run.
    BotReport(int32_t first, int32_t last, float frameTime, std::ostream& out,
              double timeLimitSeconds = TIME_LIMIT_SECONDS, bool keepGoing = false);
    ~BotReport();
    BotReport(const BotReport&) = delete;
    BotReport& operator=(const BotReport&) = delete;

    // How many levels apart the memory lines come (a short soak measures more often).
    void SetMemoryEvery(int32_t levels) { _memoryEvery = levels > 0 ? levels : MEMORY_EVERY; }

    // After each frame.
    void Observe(const BotWorld& world, int64_t frame);

    // The run has its answer: every level won (and the next one come up), or one lost.
    bool Finished() const { return _finished; }
    // A level was lost or timed out: nothing more is to be played.
    bool Failed() const { return _failed; }
    // 0 when every level of the range was won.
    int ExitCode() const;
    // The closing line; a run that stopped early says so.
    void PrintSummary();

    const BotLevel& Current() const { return _level; }
    bool LevelUnderway() const { return _underway; }
    int32_t LevelCount() const { return _last - _first + 1; }

private:
    void OnGameEvent(const EnumValue& type);
    // `cameUp`: the level was under way (its kills and income are read); otherwise it never came up.
    void Conclude(const BotWorld& world, int64_t frame, bool cameUp = true);
    void PrintLine() const;

    int32_t _first = 1;
    int32_t _last = 1;
    float _frameTime = 1.0f / 60.0f;
    double _timeLimit = TIME_LIMIT_SECONDS;
    std::ostream& _out;

    BotLevel _level;
    bool _underway = false;
    BotOutcome _heard = BotOutcome::Playing; // the level event of the last frame
    int32_t _lastGeneration = -1;
    double _lastHp = 0.0;
    int32_t _won = 0;
    int32_t _played = 0;
    bool _keepGoing = false;
    int32_t _memoryEvery = MEMORY_EVERY;
    int64_t _idleSince = 0; // the frame since which no level has been under way
    bool _anyFailure = false;
    int64_t _gameFrames = 0;
    bool _finished = false;
    bool _failed = false;
    int64_t _lastResultFrame = -1;
    int64_t _finishAt = -1;
    BotLevel _failure;
};

} // namespace maskfire
