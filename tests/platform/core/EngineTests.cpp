/*
 * Tests how time advances and in which order a frame runs. The clock is fed steps by hand, while
 * the engine test has two Recorder systems and a Ticking script write into one shared log and
 * compares it with the expected sequence. Fixed steps come first, then updates and late updates,
 * with scripts ahead of systems in both, and rendering last when switched on. The engine is
 * reachable as the current one only while it lives.
 */
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace maskfire {
namespace {

TEST(ClockTest, ScaledTimePausesUnscaledAndRealTimeRunOn) {
    Clock clock;
    clock.Advance(0.016f, 0.016);
    clock.SetTimeScale(0.0f);
    clock.Advance(0.016f, 0.032);
    clock.SetTimeScale(2.0f);
    clock.Advance(0.01f, 0.042);
    // The three steps scale to 0.016, 0 and 0.02, while unscaled they add up to 0.042. The delta
    // is that of the last step alone.
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.01f);
    EXPECT_NEAR(clock.Time(), 0.016f + 0.02f, 1e-6f);
    EXPECT_NEAR(clock.UnscaledTime(), 0.042f, 1e-6f);
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 0.042);
    EXPECT_EQ(clock.FrameCount(), 3);

    // A stalled frame steps at most MAX_DELTA_TIME of game and interface time, but real time
    // since start is what the caller measured.
    clock.SetTimeScale(1.0f);
    clock.Advance(2.5f, 2.542);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), Clock::MAX_DELTA_TIME);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), Clock::MAX_DELTA_TIME);
    EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 2.542);
    clock.Advance(-1.0f, 2.6);
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0.0f) << "time never runs backwards";
    // A negative scale is clamped to 0, so it acts as a pause and not as a rewind.
    clock.SetTimeScale(-3.0f);
    EXPECT_EQ(clock.TimeScale(), 0.0f);
}

// Writes what it is stepped with into a shared log.
class Recorder : public EngineSystem {
public:
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(&log) {}
    // std::to_string writes six decimals; the first four characters turn 0.020000 into 0.02, which
    // hides float rounding from the text comparison.
    void FixedUpdate(float step) override { _log->push_back(_name + " fixed " + std::to_string(step).substr(0, 4)); }
    void Update(float) override { _log->push_back(_name + " update"); }
    void LateUpdate(float) override { _log->push_back(_name + " late"); }
    void Render() override { _log->push_back(_name + " render"); }

private:
    std::string _name;
    std::vector<std::string>* _log;
};

class Ticking : public Script {
public:
    explicit Ticking(std::vector<std::string>& log) : _log(&log) { ReceiveEngineUpdates(); }
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

protected:
    void Update(float) override { _log->push_back("script update"); }
    void LateUpdate() override { _log->push_back("script late"); }

private:
    std::vector<std::string>* _log;
};

TEST(EngineTest, AFrameRunsFixedStepsThenScriptsAndSystemsInOrder) {
    // Declared before the engine and so destroyed after it, because the systems and the script
    // keep pointers to this log.
    std::vector<std::string> log;
    Engine engine;
    EXPECT_TRUE(Engine::Exists());
    EXPECT_EQ(&Engine::Current(), &engine);
    engine.AddSystem(std::make_unique<Recorder>("physics", log));
    engine.AddSystem(std::make_unique<Recorder>("render", log));
    engine.GetScene().CreateObject("Ticker").AddScript<Ticking>(log);
    EXPECT_NE(engine.GetSystem<Recorder>(), nullptr);

    engine.Tick(0.05f, 0.05); // two fixed steps of 0.02, 0.01 carried over
    // Both systems finish one fixed step before the next begins, and they run in the order in
    // which they were added.
    const std::vector<std::string> frame = {
        "physics fixed 0.02", "render fixed 0.02", "physics fixed 0.02", "render fixed 0.02", "script update",
        "physics update",     "render update",     "script late",        "physics late",      "render late"};
    EXPECT_EQ(log, frame);

    log.clear();
    engine.SetRendering(true);
    engine.Tick(0.01f, 0.06); // the carried 0.01 makes a step
    EXPECT_EQ(log.front(), "physics fixed 0.02");
    EXPECT_EQ(log.back(), "render render");
    // Each system must render once per frame; the check before this one shows only what came last.
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics render"), 1);

    log.clear();
    engine.GetClock().SetTimeScale(0.0f);
    // Fixed steps are fed by scaled time: 0.05 times 0 adds nothing to the carried remainder,
    // while real time still moves on to 0.11.
    engine.Tick(0.05f, 0.11);
    EXPECT_EQ(std::count(log.begin(), log.end(), "physics fixed 0.02"), 0) << "a paused game takes no fixed steps";
    EXPECT_DOUBLE_EQ(engine.GetClock().RealtimeSinceStartup(), 0.11);
}

TEST(EngineTest, NoEngineOutsideItsLifetime) {
    EXPECT_FALSE(Engine::Exists());
    {
        // The inner scope ends the engine's life before the last check, which shows that its
        // destructor clears the current engine.
        Engine engine;
        EXPECT_TRUE(Engine::Exists());
    }
    EXPECT_FALSE(Engine::Exists());
}

} // namespace
} // namespace maskfire
