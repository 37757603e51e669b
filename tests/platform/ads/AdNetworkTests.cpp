/*
 * Drives an ad network with simulated time and pointer input and checks which callbacks arrive, in
 * what order and on which frame. The main fixture builds the network on first use, turns its
 * callbacks into lines of text and steps it by hand, so a test compares a list of strings after a
 * known number of frames. A network needs a key and initialisation before it loads, and an ad must
 * be loaded before it is shown; the fixture's helpers take these steps in that order. Two tests
 * run the network inside the engine, for pausing and draw order, and the last two read settings
 * from configuration.
 */
#include "platform/ads/AdNetwork.h"
#include "platform/config/AccountSettings.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/render/RenderRegistry.h"
#include "platform/text/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace maskfire {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// The ids are written in lower case on purpose: the same text with upper-case letters is refused
// as malformed.
const std::string REWARDED = "10ca100000000001";
const std::string INTERSTITIAL = "10ca100000000002";
const std::string BANNER = "10ca100000000003";

// Rounds instead of truncating, because FRAME is an inexact float: 0.5 s must give 30 frames, and
// a quotient just under 30 would otherwise lose one and shift the tests that check an exact frame.
int FramesFor(float seconds) {
    return static_cast<int>(std::lround(seconds / FRAME));
}

// Drives a network frame by frame and writes every callback down as text, in order.
class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Device is reached through static calls, so what one test leaves there would reach the
        // next. It is reset both before and after a test.
        Device::Reset();
        // These values fix the frame counts used below: 30 frames to load, 300 for the rewarded
        // countdown and 180 for the interstitial one.
        _settings.LoadLatency = 0.5f;
        _settings.RewardedCountdown = 5.0f;
        _settings.InterstitialCountdown = 3.0f;
        // With AutoClose off the overlay stays up after its countdown until a tap closes it, so
        // tests decide when the ad ends.
        _settings.AutoClose = false;
    }
    void TearDown() override { Device::Reset(); }

    // Builds the network on the first call and hooks up the recorders. A test that needs other
    // settings changes _settings before that call, or resets _network first to get a fresh one; on
    // a running network the tests change Settings() instead.
    AdNetwork& Network() {
        if (!_network) {
            _network = std::make_unique<AdNetwork>(_settings);
            Record(_network->RewardedCallbacks(), "rewarded");
            Record(_network->InterstitialCallbacks(), "interstitial");
            BannerCallbacks& banner = _network->BannerAdCallbacks();
            banner.OnLoaded = [this](const AdInfo&) { _events.push_back("banner loaded"); };
            banner.OnLoadFailed = [this](const std::string&, AdErrorCode code) {
                // The code is written as a number, so a load without fill reads "banner load
                // failed 204" in the expected lists.
                _events.push_back(fmt::format("banner load failed {}", static_cast<int>(code)));
            };
            banner.OnClicked = [this](const AdInfo&) { _events.push_back("banner clicked"); };
        }
        return *_network;
    }
    // Replaces the callbacks of one full-screen format with lambdas that append a line to _events.
    // The kind is captured by value because the lambdas outlive this call.
    void Record(FullscreenAdCallbacks& callbacks, std::string kind) {
        callbacks.OnLoaded = [this, kind](const AdInfo& info) {
            EXPECT_EQ(info.NetworkName, "house");
            _events.push_back(kind + " loaded");
        };
        callbacks.OnLoadFailed = [this, kind](const std::string&, AdErrorCode code) {
            _events.push_back(fmt::format("{} load failed {}", kind, static_cast<int>(code)));
        };
        callbacks.OnDisplayed = [this, kind](const AdInfo&) { _events.push_back(kind + " displayed"); };
        callbacks.OnDisplayFailed = [this, kind](const AdInfo&, AdErrorCode code) {
            _events.push_back(fmt::format("{} display failed {}", kind, static_cast<int>(code)));
        };
        callbacks.OnClicked = [this, kind](const AdInfo&) { _events.push_back(kind + " clicked"); };
        callbacks.OnHidden = [this, kind](const AdInfo&) { _events.push_back(kind + " hidden"); };
        // Hooked for interstitials too, so a reward given for one by mistake would add a line and
        // break the exact comparisons.
        callbacks.OnRewardReceived = [this, kind](const AdInfo&, const AdReward& reward) {
            EXPECT_GT(reward.Amount, 0);
            _events.push_back(kind + " reward");
        };
    }
    // Brings the network to the state where it accepts load requests, then empties _events so that
    // tests start without the "initialized" line. A failed ASSERT here leaves just this helper;
    // the calling test runs on.
    void Initialized() {
        Network().SetSdkKey(AccountSettings::Defaults().AdSdkKey);
        Network().Initialize([this] { _events.push_back("initialized"); });
        // Initialisation completes in a step, not inside Initialize, so one frame must pass before
        // the check.
        Frames(1);
        ASSERT_TRUE(Network().IsInitialized());
        _events.clear();
    }
    // Advances the network by a number of frames with the pointer left alone. A new input frame
    // begins before the step, the same order as in Press and Release.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _input.BeginFrame();
            Network().Step(FRAME, &_input);
        }
    }
    // Uses up one frame of network time, as Release does. A Tap therefore moves countdowns and
    // latencies on by two frames, which matters to tests that count exactly.
    void Press(glm::vec2 at) {
        _input.BeginFrame();
        _input.PressPointer(at);
        Network().Step(FRAME, &_input);
    }
    void Release(glm::vec2 at) {
        _input.BeginFrame();
        _input.ReleasePointer(at);
        Network().Step(FRAME, &_input);
    }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // Loads and shows a rewarded ad; returns with the overlay up.
    void ShowLoadedRewarded() {
        Network().LoadRewardedAd(REWARDED);
        Frames(FramesFor(_settings.LoadLatency));
        ASSERT_TRUE(Network().IsRewardedAdReady(REWARDED));
        Network().ShowRewardedAd(REWARDED);
        // The step that puts the overlay up already counts towards the countdown: on return 1 of
        // the 300 frames is gone, and the tests below allow for it.
        Frames(1);
        ASSERT_TRUE(Network().IsShowingFullscreenAd());
    }
    // Asks the network for its current screen size, so the rectangles a test taps are the ones the
    // network checks hits against.
    HouseAdOverlayLayout Layout() { return HouseAdOverlayLayout::For(Network().ScreenSize()); }
    static glm::vec2 Centre(const Rect2D& rect) { return (rect.Min + rect.Max) * 0.5f; }
    using Events = std::vector<std::string>;

    AdNetworkSettings _settings;
    std::unique_ptr<AdNetwork> _network;
    Input _input;
    // What the callbacks reported, oldest first. Tests compare the whole list, so an unexpected
    // extra callback fails them as surely as a missing one.
    Events _events;
};

TEST_F(AdNetworkTest, InitialisesOnTheNextFrameOnlyWithAWellFormedKey) {
    Network().SetSdkKey("not-a-key");
    {
        // The capture covers just this Initialize call, so the single error counted is the one
        // about the key. Its text must not repeat the key itself.
        LogCapture log;
        Network().Initialize([this] { _events.push_back("initialized"); });
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_FALSE(log.Contains(LogLevel::Error, "not-a-key"));
    }
    Frames(3);
    EXPECT_FALSE(Network().IsInitialized());
    // A network that isn't initialised answers a load request with failure -5 instead of staying
    // silent, so a caller waiting for an outcome gets one.
    Network().LoadRewardedAd(REWARDED);
    Frames(1);
    EXPECT_EQ(_events, Events({"rewarded load failed -5"}));

    _events.clear();
    // The refused key is not final: the same network takes a well-formed one and initialises.
    Network().SetSdkKey(AccountSettings::Defaults().AdSdkKey);
    Network().Initialize([this] { _events.push_back("initialized"); });
    EXPECT_TRUE(_events.empty()); // never synchronously
    Frames(1);
    EXPECT_EQ(_events, Events({"initialized"}));
}

TEST_F(AdNetworkTest, LoadOutcomesArriveAfterTheLatency) {
    struct Case {
        const char* Name;
        float FillRate;
        float LoadFailureRate;
        bool Offline;
        const char* Outcome;
    };
    const Case cases[] = {
        {"filled", 1.0f, 0.0f, false, "rewarded loaded"},
        {"no fill", 0.0f, 0.0f, false, "rewarded load failed 204"},
        {"injected failure", 1.0f, 1.0f, false, "rewarded load failed -1001"},
        {"offline", 1.0f, 0.0f, true, "rewarded load failed -1009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drops the network of the previous case, so that Initialized builds a new one from the
        // rates set below.
        _network.reset();
        _settings.FillRate = c.FillRate;
        _settings.LoadFailureRate = c.LoadFailureRate;
        Device::SetOffline(c.Offline);
        Initialized();
        Network().LoadRewardedAd(REWARDED);
        Network().LoadRewardedAd(REWARDED); // a second request while loading changes nothing
        // With a latency of 0.5 s, 29 frames must bring nothing and the 30th must bring the
        // outcome. Failures wait out the same latency as a successful load, and the repeated
        // request above adds no second line.
        Frames(FramesFor(_settings.LoadLatency) - 1);
        EXPECT_TRUE(_events.empty());
        Frames(1);
        EXPECT_EQ(_events, Events({c.Outcome}));
        // Works out readiness from the row of the table: the ad is ready in the "filled" case and
        // in none of the other three.
        EXPECT_EQ(Network().IsRewardedAdReady(REWARDED), c.FillRate > 0.0f && c.LoadFailureRate == 0.0f && !c.Offline);
        Device::SetOffline(false);
    }
}

TEST_F(AdNetworkTest, MalformedOrMismatchedUnitsFailToLoad) {
    Initialized();
    LogCapture log;
    Network().LoadRewardedAd("10CA100000000001"); // upper case
    // This has to come before the next request, since it is what ties the id to the interstitial
    // format. The request itself is valid; its outcome isn't in the list below because one frame
    // is far short of the 30 it needs.
    Network().LoadInterstitial(INTERSTITIAL);
    Network().LoadRewardedAd(INTERSTITIAL); // already an interstitial unit
    Frames(1);
    EXPECT_EQ(_events, Events({"rewarded load failed -2", "rewarded load failed -2"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

// Goes through three reasons for a failed display, told apart by code: -24 when nothing is loaded,
// -23 for an injected failure and -25 while another full-screen ad is up.
TEST_F(AdNetworkTest, DisplayFailures) {
    Initialized();
    Network().ShowRewardedAd(REWARDED); // nothing loaded
    Frames(1);
    EXPECT_EQ(_events, Events({"rewarded display failed -24"}));

    _events.clear();
    // The network already exists, so the rate is changed through its own settings and not through
    // the fixture's copy.
    Network().Settings().DisplayFailureRate = 1.0f;
    Network().LoadRewardedAd(REWARDED);
    Frames(FramesFor(_settings.LoadLatency));
    Network().ShowRewardedAd(REWARDED);
    Frames(1);
    EXPECT_EQ(_events, Events({"rewarded loaded", "rewarded display failed -23"}));
    EXPECT_FALSE(Network().IsShowingFullscreenAd());
    EXPECT_FALSE(Network().IsRewardedAdReady(REWARDED)); // spent: load again

    _events.clear();
    Network().Settings().DisplayFailureRate = 0.0f;
    Network().LoadRewardedAd(REWARDED);
    Network().LoadInterstitial(INTERSTITIAL);
    Frames(FramesFor(_settings.LoadLatency));
    Network().ShowRewardedAd(REWARDED);
    Network().ShowInterstitial(INTERSTITIAL); // one full-screen ad at a time
    Frames(1);
    EXPECT_EQ(_events, Events({"rewarded loaded", "interstitial loaded", "rewarded displayed",
                               "interstitial display failed -25"}));
    // An ad turned away because another one is showing keeps its load and can be shown later,
    // unlike the ad above that failed while being displayed.
    EXPECT_TRUE(Network().IsInterstitialReady(INTERSTITIAL));
}

TEST_F(AdNetworkTest, ClosingEarlyGivesNoReward) {
    Initialized();
    ShowLoadedRewarded();
    // Two seconds are 120 of the 300 countdown frames, so the tap closes the ad before the reward
    // is due.
    Frames(FramesFor(2.0f));
    Tap(Centre(Layout().CloseButton));
    // Runs 600 more frames, well past the point where the countdown would have ended, to show that
    // no late reward follows the close.
    Frames(FramesFor(10.0f));
    EXPECT_EQ(_events, Events({"rewarded loaded", "rewarded displayed", "rewarded hidden"}));
    EXPECT_FALSE(Network().IsShowingFullscreenAd());
    EXPECT_FALSE(Network().IsRewardedAdReady(REWARDED));
}

TEST_F(AdNetworkTest, RewardAtTheEndOfTheCountdownThenClose) {
    Initialized();
    ShowLoadedRewarded();
    _events.clear();
    // The countdown takes 300 frames: 1 went by in ShowLoadedRewarded, 298 pass here without an
    // event, and the next one is number 300, which brings the reward.
    Frames(FramesFor(_settings.RewardedCountdown) - 2); // one frame went by with the display
    EXPECT_TRUE(_events.empty());
    Frames(1);
    EXPECT_EQ(_events, Events({"rewarded reward"}));
    EXPECT_TRUE(Network().IsShowingFullscreenAd()); // waits for the player to close it
    // Half a second of waiting after the reward neither closes the ad nor gives the reward a
    // second time.
    Frames(30);
    Tap(Centre(Layout().CloseButton));
    EXPECT_EQ(_events, Events({"rewarded reward", "rewarded hidden"}));
}

TEST_F(AdNetworkTest, TapsOnTheAdAreClicksAndASlidPressIsNothing) {
    Initialized();
    ShowLoadedRewarded();
    _events.clear();
    const HouseAdOverlayLayout layout = Layout();
    // A tap on the panel reports a click and opens one address through Device, but leaves the ad
    // up.
    Tap(Centre(layout.Panel));
    EXPECT_EQ(_events, Events({"rewarded clicked"}));
    EXPECT_TRUE(Network().IsShowingFullscreenAd());
    ASSERT_EQ(Device::OpenedUrls().size(), 1u);
    EXPECT_TRUE(Device::IsOpenableUrl(Device::OpenedUrls()[0]));

    // Press and release must land on the same target to count. Sliding from the close button to
    // the panel doesn't click, and sliding the other way doesn't close.
    Press(Centre(layout.CloseButton));
    Release(Centre(layout.Panel)); // slid off the button
    Press(Centre(layout.Panel));
    Release(Centre(layout.CloseButton));
    Tap(layout.Screen.Max - glm::vec2(1.0f, 1.0f) * 2.0f); // the corner, outside both
    EXPECT_EQ(_events, Events({"rewarded clicked"}));
    EXPECT_TRUE(Network().IsShowingFullscreenAd());

    // The interface beneath gets the pointer nowhere while the overlay shows, its corners included.
    for (const glm::vec2 at :
         {Centre(layout.Panel), Centre(layout.CloseButton), layout.Screen.Min + 1.0f, layout.Screen.Max - 1.0f}) {
        EXPECT_TRUE(Network().Covers(at)) << at.x << "," << at.y;
    }
    Tap(Centre(layout.CloseButton));
    EXPECT_FALSE(Network().Covers(Centre(layout.Panel)));
}

// With AutoClose on, the ad hides itself when the countdown ends, with no pointer input. The
// length is counted in steps, so the run doesn't depend on the wall clock.
TEST_F(AdNetworkTest, HeadlessRunsCloseAfterTheCountdownInGameFrames) {
    _settings.AutoClose = true;
    Initialized();
    ShowLoadedRewarded();
    // Loading goes on beneath the overlay: this ad is ready after 30 frames, long before the
    // reward at frame 300, hence the order in the list below.
    Network().LoadInterstitial(INTERSTITIAL);
    _events.clear();
    // Starts at 1 for the frame ShowLoadedRewarded spent with the overlay up. The limit of 10000
    // makes an overlay that won't close fail the test instead of hanging it.
    int frames = 1;
    while (Network().IsShowingFullscreenAd() && frames < 10000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, FramesFor(_settings.RewardedCountdown));
    EXPECT_EQ(_events, Events({"interstitial loaded", "rewarded reward", "rewarded hidden"}));

    _events.clear();
    Network().ShowInterstitial(INTERSTITIAL);
    // The 180 frames include the one that displays the ad. An interstitial ends with "hidden" and
    // brings no reward line.
    Frames(FramesFor(_settings.InterstitialCountdown));
    EXPECT_EQ(_events, Events({"interstitial displayed", "interstitial hidden"}));
}

TEST_F(AdNetworkTest, CallbacksMayRequestTheNextAdFromInsideTheCallback) {
    Initialized();
    // Takes the place of the recorder's OnHidden and asks for the same unit again while the
    // network is still closing the ad. The new request must survive the rest of that close, so a
    // second "loaded" has to follow 30 frames later.
    Network().RewardedCallbacks().OnHidden = [this](const AdInfo& info) {
        _events.push_back("hidden, reloading");
        Network().LoadRewardedAd(info.AdUnitId);
    };
    ShowLoadedRewarded();
    Tap(Centre(Layout().CloseButton));
    Frames(FramesFor(_settings.LoadLatency));
    EXPECT_EQ(_events, Events({"rewarded loaded", "rewarded displayed", "hidden, reloading", "rewarded loaded"}));
    EXPECT_TRUE(Network().IsRewardedAdReady(REWARDED));
}

TEST_F(AdNetworkTest, BannerIsAStripAtTheBottomCentreOnItsBackground) {
    Initialized();
    // Creating a banner starts its load, with no separate request. ShowBanner may come before the
    // load is done; the banner then appears once it has loaded.
    Network().CreateBanner(BANNER, BannerPosition::BottomCenter);
    Network().SetBannerBackgroundColor(BANNER, {0.0f, 0.0f, 0.0f, 1.0f});
    Network().ShowBanner(BANNER);
    DrawList2D list;
    Network().Draw(list);
    EXPECT_TRUE(list.Quads().empty()); // not loaded yet
    Frames(FramesFor(_settings.LoadLatency));
    EXPECT_EQ(_events, Events({"banner loaded"}));
    ASSERT_TRUE(Network().IsBannerVisible(BANNER));

    Network().Draw(list);
    ASSERT_GE(list.Quads().size(), 2u);
    // Order in the list is drawing order: the background strip comes first and the creative goes
    // on top of it. Corner 0 is the lower left and corner 2 the upper right, with y growing
    // upwards, so the strip covers the bottom 75 units of a screen 540 wide.
    const Quad2D& strip = list.Quads()[0];
    EXPECT_EQ(strip.Color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(strip.Corners[0], glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(strip.Corners[2], glm::vec2(540.0f, 75.0f));
    const Quad2D& creative = list.Quads()[1];
    // The left and right edges of a centred quad add up to the screen width whatever its own width
    // is: edges at 100 and 440, for example, also give 540.
    EXPECT_FLOAT_EQ(creative.Corners[0].x + creative.Corners[2].x, 540.0f); // centred
    EXPECT_FLOAT_EQ(creative.Corners[0].y, 0.0f);

    // At y = 30 the tap is inside the strip, which ends at 75; the next one at y = 300 is above it
    // and must not count as a click.
    Tap({270.0f, 30.0f});
    Tap({270.0f, 300.0f}); // the game's area
    EXPECT_EQ(_events, Events({"banner loaded", "banner clicked"}));

    Network().HideBanner(BANNER);
    // Draw adds to the list it is given, so the quads of the earlier draw have to go before an
    // empty list can prove anything.
    list.Clear();
    Network().Draw(list);
    EXPECT_TRUE(list.Quads().empty());
}

TEST_F(AdNetworkTest, BannerRetriesAfterAFailedLoad) {
    _settings.FillRate = 0.0f;
    _settings.BannerRetryDelay = 2.0f;
    Initialized();
    Network().CreateBanner(BANNER, BannerPosition::BottomCenter);
    Frames(FramesFor(_settings.LoadLatency));
    EXPECT_EQ(_events, Events({"banner load failed 204"}));
    Network().Settings().FillRate = 1.0f;
    // The banner asks again without being told to: 2 s of retry delay and 0.5 s of load latency
    // make 150 frames. Fill is switched on before the retry, so the second attempt succeeds.
    Frames(FramesFor(_settings.BannerRetryDelay + _settings.LoadLatency));
    EXPECT_EQ(_events, Events({"banner load failed 204", "banner loaded"}));
}

TEST_F(AdNetworkTest, OverlayDrawsACountdownBarThatShrinksAndHandsTextToTheTextLayer) {
    Initialized();
    std::vector<std::string> texts;
    // Takes the labels as plain strings in place of drawing them. The list keeps growing over the
    // draws, so the tests look for a label in it and don't compare the whole list.
    Network().SetTextDrawer(
        [&](DrawList2D&, std::string_view text, const Rect2D&, float, glm::vec4) { texts.emplace_back(text); });
    ShowLoadedRewarded();
    const HouseAdOverlayLayout layout = Layout();
    // Draws the overlay into a new list and measures the countdown bar: the quad that starts at
    // the track's corner but ends short of its right edge. The second condition passes over a quad
    // as wide as the track. Gives 0 when no such quad is drawn.
    const auto barWidth = [&] {
        DrawList2D list;
        Network().Draw(list);
        EXPECT_EQ(list.Quads()[0].Corners[2], layout.Screen.Max); // full-screen backdrop first
        for (const Quad2D& quad : list.Quads()) {
            if (quad.Corners[0] == layout.CountdownTrack.Min && quad.Corners[2].x < layout.CountdownTrack.Max.x) {
                return quad.Corners[2].x - quad.Corners[0].x;
            }
        }
        return 0.0f;
    };
    const float early = barWidth();
    // One frame in, about 4.98 s remain and the label reads "5", so the seconds are rounded up.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "5"), texts.end());
    Frames(FramesFor(2.5f));
    const float middle = barWidth();
    EXPECT_GT(early, middle);
    // After 1 + 150 of 300 frames the share left is 149/300, about 0.497, which the tolerance of
    // 0.02 admits. The 2.48 s left show as "3".
    EXPECT_NEAR(middle / layout.CountdownTrack.Size().x, 0.5f, 0.02f);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3"), texts.end());
    // Brings the total to 331 frames, past the end of the countdown. The overlay is still drawn,
    // since AutoClose is off, but the bar is gone.
    Frames(FramesFor(3.0f));
    EXPECT_EQ(barWidth(), 0.0f);

    // The close button lies above the tap area, inside the screen.
    EXPECT_GE(layout.CloseButton.Min.y, layout.Panel.Max.y);
    EXPECT_LE(layout.CloseButton.Max.x, layout.Screen.Max.x);
    EXPECT_LE(layout.CloseButton.Max.y, layout.Screen.Max.y);
}

TEST_F(AdNetworkTest, LabelsGoThroughTheTextLayerByDefaultAndFollowTheScreenSize) {
    Initialized();
    ShowLoadedRewarded();
    DrawList2D shapesOnly;
    // Without a text drawer the labels are left out, which gives the number of plain shapes to
    // compare with further down.
    Network().SetTextDrawer(nullptr);
    Network().Draw(shapesOnly, {1080.0f, 1920.0f});
    EXPECT_EQ(shapesOnly.Quads()[0].Corners[2], glm::vec2(1080.0f, 1920.0f));
    // Hits follow the drawn size: the close button of the larger screen closes the ad.
    Tap(Centre(HouseAdOverlayLayout::For({1080.0f, 1920.0f}).CloseButton));
    EXPECT_FALSE(Network().IsShowingFullscreenAd());

    // A new network has the default text drawer again, and showing the ad the same way puts it at
    // the same point of the countdown as the first one.
    _network.reset();
    Initialized();
    ShowLoadedRewarded();
    DrawList2D withText;
    Network().Draw(withText);
    size_t glyphs = 0;
    for (const Quad2D& quad : withText.Quads()) {
        // Glyphs are the quads that carry a texture, which separates text from the overlay's plain
        // shapes.
        glyphs += quad.Texture ? 1 : 0;
    }
    // Glyph quads need a font on the machine, so the check is skipped where there is none.
    if (TextRenderer::Instance().FontAvailable()) {
        EXPECT_GT(glyphs, 10u);
        EXPECT_EQ(withText.Quads().size(), shapesOnly.Quads().size() + glyphs);
    }
}

// For tests where the network runs as a system of the engine and time comes from Tick, not from
// direct Step calls.
class AdNetworkEngineTest : public test::EngineFixture {};

TEST_F(AdNetworkEngineTest, RunsOnUnscaledTimeWhileTheGameIsPaused) {
    AdNetworkSettings settings;
    settings.AutoClose = true;
    settings.LoadLatency = 0.0f;
    settings.RewardedCountdown = 1.0f;
    auto& network = GetEngine().AddSystem(std::make_unique<AdNetwork>(settings));
    EXPECT_EQ(AdNetwork::Current(), &network);
    std::vector<std::string> events;
    network.RewardedCallbacks().OnRewardReceived = [&](const AdInfo&, const AdReward&) { events.push_back("reward"); };
    network.RewardedCallbacks().OnHidden = [&](const AdInfo&) { events.push_back("hidden"); };
    network.SetSdkKey(AccountSettings::Defaults().AdSdkKey);
    network.Initialize(nullptr);
    Tick();
    network.LoadRewardedAd(REWARDED);
    Tick();
    ASSERT_TRUE(network.IsRewardedAdReady(REWARDED));
    // Stops game time before the ad is shown. The 60 ticks below still run the 1 s countdown to
    // its end, so the ad can't freeze together with the paused game.
    GetEngine().GetClock().SetTimeScale(0.0f);
    network.ShowRewardedAd(REWARDED);
    Tick(60);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "hidden"}));
}

TEST_F(AdNetworkEngineTest, RenderedFramesPutTheAdOnTopOfTheInterface) {
    Screen::Reset();
    auto& ui = GetEngine().AddSystem(std::make_unique<UiSystem>());
    AdNetworkSettings settings;
    settings.LoadLatency = 0.0f;
    // Keeps the overlay up for the rest of the test, however many ticks pass.
    settings.AutoClose = false;
    auto& network = GetEngine().AddSystem(std::make_unique<AdNetwork>(settings));
    network.SetSdkKey(AccountSettings::Defaults().AdSdkKey);
    network.Initialize(nullptr);
    Tick();
    network.LoadInterstitial(INTERSTITIAL);
    Tick();
    network.ShowInterstitial(INTERSTITIAL);
    Tick();
    DrawList2D& frame = RenderRegistry::ScreenDrawList();
    frame.Clear();
    EXPECT_TRUE(frame.Quads().empty()); // headless: nothing drawn
    // The ticks up to here ran headless; from now on the systems also fill the screen draw list.
    GetEngine().SetRendering(true);
    // A button of the interface, drawn before the ad.
    GameObject& canvas = GetScene().CreateObject("canvas");
    canvas.AddScript<RectTransform>();
    canvas.AddScript<Canvas>();
    GameObject& button = GetScene().CreateObject("button", &canvas.GetTransform());
    button.AddScript<RectTransform>();
    button.AddScript<UiImage>();
    Tick();
    // Quad 0 belongs to the button's image and quad 1 is the ad's backdrop. Later quads cover
    // earlier ones, so this order is what keeps the ad above the interface.
    ASSERT_GT(frame.Quads().size(), 1u);
    EXPECT_EQ(frame.Quads()[1].Corners[2], Screen::Size()) << "the ad's backdrop follows the interface";
    frame.Clear(); // what the renderer does after drawing
    Tick();
    const size_t perFrame = frame.Quads().size();
    frame.Clear();
    Tick();
    // Two cleared frames in a row must hold the same number of quads; a system that drew twice or
    // kept old quads would change the count.
    EXPECT_EQ(frame.Quads().size(), perFrame);
    (void)ui;
}

TEST(AdNetworkSettings, ReadFromTheConfigFileAndEnvironment) {
    // Stands in for the process environment: one usable number and one value that isn't a number,
    // so the test doesn't depend on the machine's own variables.
    const auto environment = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "MASKFIRE_AD_FILL_RATE") {
            return "0.25";
        }
        if (std::string(name) == "MASKFIRE_AD_LOAD_LATENCY") {
            return "soon";
        }
        return std::nullopt;
    };
    {
        LogCapture log;
        const AdNetworkSettings settings = AdNetworkSettings::FromConfig(
            ConfigFile::FromText(R"({"Ads": {"LoadLatency": 2, "DisplayFailureRate": 3, "Seed": 9}})", "config.json",
                                 environment),
            true);
        // The environment supplies the fill rate. Its unusable latency is logged and the 2 from
        // the file stands; the 3 for DisplayFailureRate costs just that key, as Seed still
        // arrives. That makes the two errors counted below.
        EXPECT_FLOAT_EQ(settings.FillRate, 0.25f);
        EXPECT_FLOAT_EQ(settings.LoadLatency, 2.0f);
        EXPECT_FLOAT_EQ(settings.DisplayFailureRate, 0.0f); // out of range: default
        EXPECT_EQ(settings.Seed, 9u);
        EXPECT_TRUE(settings.AutoClose);
        EXPECT_EQ(log.Count(LogLevel::Error), 2u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "config.json: Ads.DisplayFailureRate: 3 is outside 0..1"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "MASKFIRE_AD_LOAD_LATENCY"));
    }
    LogCapture log;
    // A value of the wrong type weighs more than one out of range: the whole section is lost,
    // including its AutoClose of true, so the false passed as the last argument applies.
    const AdNetworkSettings settings = AdNetworkSettings::FromConfig(
        ConfigFile::FromText(R"({"Ads": {"FillRate": "high", "AutoClose": true}})", "config.json",
                             [](const char*) -> std::optional<std::string> { return std::nullopt; }),
        false);
    EXPECT_FALSE(settings.AutoClose); // a bad section is dropped whole
    EXPECT_TRUE(log.Contains(LogLevel::Error, "config.json: Ads.FillRate: expected a number, found string"));
}

TEST(AdNetworkSettings, TheDataDirectorysConfigurationShapesTheNetwork) {
    test::TempDir dir;
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(dir.Path() / ConfigFile::FILE_NAME) << R"({"Ads": {"RewardedCountdown": 12.5}})";
    EXPECT_FLOAT_EQ(AdNetwork::FromDataDir(dir.Path(), false)->Settings().RewardedCountdown, 12.5f);
    EXPECT_FALSE(AdNetwork::FromDataDir(dir.Path(), false)->Settings().AutoClose);
    EXPECT_TRUE(AdNetwork::FromDataDir(dir.Path(), true)->Settings().AutoClose);
}

} // namespace
} // namespace maskfire
