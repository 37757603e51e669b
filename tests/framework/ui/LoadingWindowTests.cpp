/*
 * Checks a loading window in its two modes: showing a fraction it is given, and imitating progress
 * over a set time. Build makes the window with its slider and passes in the curves that shape the
 * imitation. The tests then call UpdateMe by hand with chosen time steps instead of running engine
 * frames, and read the result from the slider.
 */
#include "framework/tools/Random.h"
#include "framework/ui/LoadingWindow.h"
#include "platform/ui/UiSlider.h"
#include "tests/framework/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace maskfire::test {
namespace {

class LoadingWindowTest : public UiFixture {
protected:
    // Each call replaces `slider`, so after a second Build the field belongs to the newer window.
    LoadingWindow& Build(std::vector<KeyframeCurve> curves) {
        LoadingWindow& window = Window<LoadingWindow>("Loading", false);
        slider = &Element("Slider", window.Owner()).AddScript<UiSlider>();
        window.Setup(slider, nullptr, std::move(curves));
        return window;
    }
    UiSlider* slider = nullptr;
};

TEST_F(LoadingWindowTest, ShowsAGivenFractionAndLeavesItWithoutAnImitation) {
    LoadingWindow& window = Build({});
    window.Open(0.3f); // not initialised yet: Open does it
    EXPECT_FALSE(window.IsNotInitialized());
    EXPECT_TRUE(window.IsOpened());
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
    window.UpdateMe(5.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.3f);
    EXPECT_TRUE(window.IsOpened());
    window.UpdateProgress(0.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.6f);
}

TEST_F(LoadingWindowTest, ImitationFollowsItsCurveAndClosesInTheFirstUpdatePastItsTime) {
    LoadingWindow& window = Build({KeyframeCurve({{0.0f, 0.0f}, {0.5f, 0.8f}, {1.0f, 1.0f}})});
    window.Open(0.7f);
    window.EmulateLoading(2.0f);
    // The imitation starts from the beginning of its curve, dropping the 0.7 shown by Open.
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    struct Step {
        float Delta;
        float Slider;
    };
    // Elapsed time over 2 seconds is looked up on the curve: 0.5 s is 0.25, halfway to the key at
    // 0.5, giving 0.4; 1.5 s is 0.75, giving 0.9; 2 s is 1. Reaching exactly 2 seconds does not
    // close the window yet.
    for (const Step step : {Step{0.5f, 0.4f}, Step{1.0f, 0.9f}, Step{0.5f, 1.0f}}) {
        window.UpdateMe(step.Delta);
        EXPECT_FLOAT_EQ(slider->Value(), step.Slider);
        EXPECT_TRUE(window.IsOpened()) << "2 seconds have not passed";
    }
    window.UpdateMe(0.01f);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_FALSE(window.Emulating());

    // Opened again to show a fraction, it stays open: the finished imitation is over.
    window.Open(0.5f);
    window.UpdateMe(1.0f);
    EXPECT_TRUE(window.IsOpened());
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

TEST_F(LoadingWindowTest, EachImitationTakesOneOfTheCurvesAtRandom) {
    // A curve with one key is constant, so the slider's value tells which curve was picked.
    LoadingWindow& window = Build({KeyframeCurve({{0.0f, 0.2f}}), KeyframeCurve({{0.0f, 0.7f}})});
    std::set<float> shown;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        Random::Seed(seed);
        window.EmulateLoading(1.0f);
        window.UpdateMe(0.5f);
        shown.insert(slider->Value());
    }
    EXPECT_EQ(shown, (std::set<float>{0.2f, 0.7f}));

    // Without curves the slider runs straight with the time.
    LoadingWindow& plain = Build({});
    // The window was never opened by the test; the imitation opens it. One second of four then
    // gives 0.25.
    plain.EmulateLoading(4.0f);
    EXPECT_TRUE(plain.IsOpened());
    plain.UpdateMe(1.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
}

} // namespace
} // namespace maskfire::test
