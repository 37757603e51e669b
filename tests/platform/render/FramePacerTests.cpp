/*
 * Checks frame pacing against a hand-driven clock: the pacer reads time and sleeps through
 * callbacks into FakeTime, so no real time passes and the sums come out exact to rounding.
 */
#include "platform/render/FramePacer.h"

#include <gtest/gtest.h>

namespace maskfire::test {
namespace {

struct FakeTime {
    double Now = 100.0;
    double Slept = 0.0;
    FramePacer Pacer(int rate) {
        // Both callbacks capture this, so a FakeTime has to outlive its pacer and stay where it
        // is.
        return FramePacer(
            rate, [this] { return Now; },
            [this](double seconds) {
                Slept += seconds;
                Now += seconds;
            });
    }
};

TEST(FramePacerTest, SleepsOutTheRestOfEachFrame) {
    FakeTime time;
    FramePacer pacer = time.Pacer(50);
    pacer.Wait();
    time.Now += 0.005; // a quick frame
    EXPECT_NEAR(pacer.Wait(), 0.02, 1e-9);
    EXPECT_NEAR(time.Slept, 0.015, 1e-9);
    time.Now += 0.019;
    EXPECT_NEAR(pacer.Wait(), 0.02, 1e-9);
}

TEST(FramePacerTest, LateFramesDoNotBurstAndZeroMeansUnpaced) {
    FakeTime time;
    FramePacer pacer = time.Pacer(60);
    pacer.Wait();
    time.Now += 0.5; // a long stall
    EXPECT_NEAR(pacer.Wait(), 0.5, 1e-9);
    const double slept = time.Slept;
    time.Now += 0.001;
    pacer.Wait();
    // A 60 Hz frame with 0.001 s spent leaves about 0.0157 s to sleep; catching up after the stall
    // would sleep nothing.
    EXPECT_GT(time.Slept, slept + 0.01) << "the next frame is paced again, not rushed";
    pacer.SetTargetFrameRate(0);
    const double before = time.Slept;
    time.Now += 0.001;
    EXPECT_NEAR(pacer.Wait(), 0.001 + (time.Slept - before), 1e-9);
    EXPECT_EQ(time.Slept, before);
}

} // namespace
} // namespace maskfire::test
