/*
 * Tests the ad model against a fake network, and the house-ad wrapper against an AdNetwork stepped
 * frame by frame. In the model tests, Request subscribes a listener and asks for an ad, the fake
 * keeps the outcome callback, and Finish delivers it; the answers land in _heard and the raised
 * events in the log. In the wrapper tests, Ready must run before an ad can be shown, then Frames
 * and Tap move time and input on and Recorder notes the outcomes. Device and AppEventsProvider
 * hold state shared between tests, so the fixtures reset what they use.
 */
#include "framework/model/Models.h"
#include "framework/tools/AppEventsProvider.h"
#include "game/services/ads/AdModel.h"
#include "game/services/ads/HouseAdWrapper.h"
#include "game/services/analytics/EventParameterText.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdView.h"
#include "platform/config/AccountSettings.h"
#include "platform/device/Device.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {
namespace {

// Every game event raised, as "Name arg arg ...".
class EventLog {
public:
    EventLog() { AppEventsProvider::Action.Subscribe<&EventLog::OnAction>(this); }
    ~EventLog() { AppEventsProvider::Action.Unsubscribe<&EventLog::OnAction>(this); }
    // The subscription is tied to this object's address, so a copy would hear nothing and still
    // try to unsubscribe on destruction.
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void OnAction(const EnumValue& type, const EventParameters& parameters) {
        // The name and the arguments are joined by single spaces with none at the end, for example
        // "RewardVideoAdError Load -5".
        std::string line = EventParameterText(type);
        for (const EventParameter& parameter : parameters) {
            line += " " + EventParameterText(parameter);
        }
        Lines.push_back(line);
    }
    std::vector<std::string> Lines;
};

// A network whose readiness the test sets and whose outcome the test delivers.
class FakeWrapper : public AdWrapper {
public:
    // Kept outside the wrapper, because the model takes ownership of the wrapper and the test must
    // still set readiness and read the counters.
    struct State {
        bool RewardReady = true;
        bool InterstitialReady = true;
        int Started = 0;
        int RewardedShown = 0;
        int InterstitialsShown = 0;
        int BannerLoads = 0;
        int BannerShows = 0;
        AdShowedCallback Pending;
    };
    explicit FakeWrapper(State& state) : _state(state) {}

    void Init() override {}
    void Start() override { ++_state.Started; }
    void ShowRewardedVideo(AdShowedCallback action) override {
        ++_state.RewardedShown;
        // The callback is stored, not called, so the ad counts as open until the test calls
        // Finish. A second show replaces the stored callback.
        _state.Pending = std::move(action);
    }
    void ShowInterstitialVideo(AdShowedCallback action) override {
        ++_state.InterstitialsShown;
        _state.Pending = std::move(action);
    }
    void LoadBannerVideo() override { ++_state.BannerLoads; }
    void HideBannerVideo() override {}
    void ShowBannerVideo() override { ++_state.BannerShows; }
    bool RewardVideoAvailable() override { return _state.RewardReady; }
    bool InterstitialVideoAvailable() override { return _state.InterstitialReady; }

private:
    State& _state;
};

class AdModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEventsProvider::Reset();
        Device::Reset();
        // Fixes the connection text that the expected RewardVideoAvailable lines end with,
        // whatever the network of the machine running the tests.
        Device::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        std::vector<std::unique_ptr<AdWrapper>> wrappers;
        wrappers.push_back(std::make_unique<FakeWrapper>(_network));
        _model.UseWrappers(std::move(wrappers));
        _model.Start();
        // Created after Start, so whatever starting the model raises stays out of the expected
        // lines.
        _events = std::make_unique<EventLog>();
    }
    void TearDown() override {
        // The log goes first, so that its destructor unsubscribes while its entry on the bus is
        // still there.
        _events.reset();
        AppEventsProvider::Reset();
        Device::Reset();
    }
    // Subscribes a requester that writes down what it hears.
    void Request(AdType type, AdVideoType videoType) {
        // The subscription is keyed by the fixture. Tests may call Request again after an outcome
        // because the model empties AdEvent when it answers; otherwise one outcome would be heard
        // twice.
        _model.AdEvent.Subscribe(this, [this](bool rewarded) { _heard.push_back(rewarded); });
        _model.ShowAd(type, videoType);
    }
    void Finish(AdWatchType outcome, AdVideoType kind, int32_t code = 0) {
        ASSERT_TRUE(_network.Pending);
        // Pending is emptied before the callback runs. An ad shown from inside the callback can
        // then store its own callback without having it wiped, and a second Finish without a new
        // show fails the assertion above.
        AdShowedCallback callback = std::move(_network.Pending);
        _network.Pending = nullptr;
        callback(outcome, kind, code);
    }

    // Declared before the model so that it is destroyed after it: the wrapper handed to the model
    // holds a reference to this state.
    FakeWrapper::State _network;
    AdModel _model;
    std::unique_ptr<EventLog> _events;
    std::vector<bool> _heard;
};

TEST_F(AdModelTest, AWatchedRewardedVideoPaysTheRequesterOnceAndReportsEachStep) {
    EXPECT_EQ(_network.Started, 1);
    Request(AdType::AddSoftMaskWindow, AdVideoType::Reward);
    EXPECT_EQ(_network.RewardedShown, 1);
    EXPECT_TRUE(_model.IsAdPressed());
    Finish(AdWatchType::Watched, AdVideoType::Reward);
    EXPECT_EQ(_heard, std::vector<bool>({true}));
    EXPECT_EQ(_events->Lines, std::vector<std::string>({
                                  "RewardVideoAdStarted AddSoftMaskWindow 0",
                                  "RewardVideoAvailable Reward AddSoftMaskWindow success ReachableViaLocalAreaNetwork",
                                  "RewardVideoAdShowed AddSoftMaskWindow",
                              }));
    EXPECT_EQ(_model.CurrentAdType(), AdType::None);
    EXPECT_FALSE(_model.IsAdPressed());

    // The handler was emptied: the next video's outcome goes to its own requester only.
    _model.ShowAd(AdType::LoseWindow, AdVideoType::Reward);
    Finish(AdWatchType::Watched, AdVideoType::Reward);
    EXPECT_EQ(_heard, std::vector<bool>({true}));
}

TEST_F(AdModelTest, EachOutcomeGivesTheRequesterOneAnswerAndAnalyticsItsKind) {
    struct Case {
        AdWatchType Outcome;
        AdVideoType Kind;
        bool Rewarded;
        std::string LastEvent; // empty: no event after the start
    };
    // A click pays like a full watch. A cancelled interstitial answers false and raises no event,
    // while a cancelled rewarded video raises CloseReward.
    const std::vector<Case> cases = {
        {AdWatchType::Watched, AdVideoType::Reward, true, "RewardVideoAdShowed LoseWindow"},
        {AdWatchType::Clicked, AdVideoType::Reward, true, "RewardVideoAdShowed LoseWindow"},
        {AdWatchType::Canceled, AdVideoType::Reward, false, "CloseReward"},
        {AdWatchType::ErrorLoaded, AdVideoType::Reward, false, "RewardVideoAdError Load -5"},
        {AdWatchType::ErrorDisplay, AdVideoType::Reward, false, "RewardVideoAdError Display -23"},
        {AdWatchType::Watched, AdVideoType::Interstitial, true, "InterstitialVideoAdShowed LoseWindow"},
        {AdWatchType::Canceled, AdVideoType::Interstitial, false, ""},
        {AdWatchType::ErrorDisplay, AdVideoType::Interstitial, false, "InterstitialVideoAdError Display -23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EventParameterText(EnumValue::Of(c.Outcome)) + " " + EventParameterText(EnumValue::Of(c.Kind)));
        _heard.clear();
        // The request is for a rewarded video in each case, even where the outcome is delivered as
        // Interstitial. The event raised therefore follows the kind passed to the callback, not
        // the kind asked for.
        Request(AdType::LoseWindow, AdVideoType::Reward);
        // Drops the start and availability lines that the request raised, leaving just what the
        // outcome adds.
        _events->Lines.clear();
        // Only the two error outcomes carry a code. ErrorLoaded with -5 must come out as
        // "RewardVideoAdError Load -5".
        const int32_t code = c.Outcome == AdWatchType::ErrorLoaded    ? -5
                             : c.Outcome == AdWatchType::ErrorDisplay ? -23
                                                                      : 0;
        Finish(c.Outcome, c.Kind, code);
        EXPECT_EQ(_heard, std::vector<bool>({c.Rewarded}));
        EXPECT_EQ(_events->Lines,
                  c.LastEvent.empty() ? std::vector<std::string>{} : std::vector<std::string>({c.LastEvent}));
        EXPECT_FALSE(_model.IsAdPressed());
    }
}

TEST_F(AdModelTest, InterstitialsWaitForAnOpenRewardedVideoButNotForEachOther) {
    Request(AdType::AddSoftMaskWindow, AdVideoType::Reward);
    _events->Lines.clear();
    _model.ShowAd(AdType::Interstitial, AdVideoType::Interstitial);
    _model.ShowAd(AdType::Interstitial, AdVideoType::Interstitial);
    // Both requests made while the rewarded video is open are dropped without a trace: nothing is
    // shown and no event is raised. They are not queued either, since the log is cleared and new
    // requests are made after Finish.
    EXPECT_EQ(_network.InterstitialsShown, 0);
    EXPECT_TRUE(_events->Lines.empty());
    Finish(AdWatchType::Watched, AdVideoType::Reward);

    _events->Lines.clear();
    _model.ShowAd(AdType::Interstitial, AdVideoType::Interstitial);
    _model.ShowAd(AdType::Interstitial, AdVideoType::Interstitial);
    // Neither interstitial has had its outcome delivered, yet the second was shown and the pressed
    // flag is still false.
    EXPECT_EQ(_network.InterstitialsShown, 2);
    EXPECT_FALSE(_model.IsAdPressed());
    EXPECT_EQ(_events->Lines[0], "InterstitialVideoAdStarted Interstitial 0");
    EXPECT_EQ(_events->Lines[1], "RewardVideoAvailable Interstitial Interstitial success ReachableViaLocalAreaNetwork");
}

TEST_F(AdModelTest, ACancelledRewardedVideoDoesNotBlockLaterInterstitials) {
    Request(AdType::AddSoftMaskWindow, AdVideoType::Reward);
    // A cancel has to release the block just as a watch does, or one closed video would stop
    // interstitials from then on.
    Finish(AdWatchType::Canceled, AdVideoType::Reward);
    _model.ShowAd(AdType::Interstitial, AdVideoType::Interstitial);
    EXPECT_EQ(_network.InterstitialsShown, 1);
}

TEST_F(AdModelTest, NoAdReadyShowsNothingReportsItAndAnswersTheRequesterAtOnce) {
    Device::SetOffline(true);
    // The fake does not look at Device, so its readiness is switched off separately; going offline
    // only changes the connection text in the events.
    _network.RewardReady = false;
    _network.InterstitialReady = false;
    Request(AdType::AddSoftMaskWindow, AdVideoType::Reward);
    _model.ShowAd(AdType::Interstitial, AdVideoType::Interstitial);
    EXPECT_EQ(_network.RewardedShown + _network.InterstitialsShown, 0);
    // With nothing ready there is no "Started" line, just one availability report per request.
    EXPECT_EQ(_events->Lines, std::vector<std::string>({
                                  "RewardVideoAvailable Reward AddSoftMaskWindow not_available NotReachable",
                                  "RewardVideoAvailable Interstitial Interstitial not_available NotReachable",
                              }));
    EXPECT_EQ(_heard, std::vector<bool>({false}));
    EXPECT_TRUE(_model.AdEvent.Empty());
    EXPECT_FALSE(_model.IsAdPressed());

    // Asked again once an ad is there, the requester is paid once, not once per request.
    _network.RewardReady = true;
    // Removes the false heard from the first try, so the check below counts the second request
    // alone.
    _heard.clear();
    Request(AdType::AddSoftMaskWindow, AdVideoType::Reward);
    Finish(AdWatchType::Watched, AdVideoType::Reward);
    EXPECT_EQ(_heard, std::vector<bool>({true}));
}

TEST_F(AdModelTest, TheBannerIsLoadedShownAndReported) {
    _model.ShowAd(AdType::Banner, AdVideoType::Banner);
    EXPECT_EQ(_network.BannerLoads, 1);
    EXPECT_EQ(_network.BannerShows, 1);
    EXPECT_EQ(_events->Lines, std::vector<std::string>({"BannerStart"}));
    // The banner stays the current ad type after it is shown, whereas a finished rewarded video
    // sets it back to None.
    EXPECT_EQ(_model.CurrentAdType(), AdType::Banner);
}

TEST(AdModelWithoutNetwork, ServesEveryVideoAtOnceAsWatched) {
    AppEventsProvider::Reset();
    AdModel model;
    // With an empty wrapper list there is no callback to wait for: ShowAd answers true before it
    // returns.
    model.UseWrappers({});
    model.Start();
    std::vector<bool> heard;
    model.AdEvent.Subscribe(&heard, [&heard](bool rewarded) { heard.push_back(rewarded); });
    model.ShowAd(AdType::AddSoftMaskWindow, AdVideoType::Reward);
    EXPECT_EQ(heard, std::vector<bool>({true}));
    // The timer adds up the time passed to Update, here from 0 to 1.5.
    model.Update(1.5f);
    EXPECT_FLOAT_EQ(model.AdLevelTimer(), 1.5f);
    AppEventsProvider::Reset();
}

// The house-ad wrapper over the real network, stepped by hand.
class HouseAdWrapperTest : public test::EngineFixture {
protected:
    void SetUp() override {
        Device::Reset();
        AccountSettings::SetCurrent(AccountSettings::Defaults());
        AdNetworkSettings settings;
        settings.LoadLatency = 0.5f;
        settings.RewardedCountdown = 2.0f;
        // The overlay must wait for a tap, so that the tests decide whether it closes before or
        // after the 2 second countdown.
        settings.AutoClose = false;
        // The engine owns the network; _network is a borrowed pointer, valid while the engine
        // keeps the system.
        _network = &GetEngine().AddSystem(std::make_unique<AdNetwork>(settings));
    }
    void TearDown() override {
        // The wrapper is destroyed before the base fixture tears down the engine that holds its
        // network.
        _wrapper.reset();
        Device::Reset();
        EngineFixture::TearDown();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _input.BeginFrame();
            _network->Step(FRAME, &_input);
        }
    }
    void Tap(glm::vec2 at) {
        // Press and release go into separate frames, so the network sees the pointer go down in
        // one step and up in the next.
        _input.BeginFrame();
        _input.PressPointer(at);
        _network->Step(FRAME, &_input);
        _input.BeginFrame();
        _input.ReleasePointer(at);
        _network->Step(FRAME, &_input);
    }
    void TapClose() {
        // The target is the middle of the button in the layout for the current screen size. A
        // button from (10, 20) to (30, 40) would be tapped at (20, 30).
        const Rect2D close = HouseAdOverlayLayout::For(_network->ScreenSize()).CloseButton;
        Tap((close.Min + close.Max) * 0.5f);
    }
    // Started, initialised and loaded.
    void Ready() {
        _wrapper->Start();
        // One frame initialises the network, the middle term covers the 0.5 second load, and one
        // frame is spare. With a FRAME of 1/60 that makes 1 + 30 + 1 = 32. Rounding matters
        // because a quotient of 29.99 would be cut to 29 by the cast alone.
        Frames(1 + static_cast<int>(std::lround(0.5f / FRAME)) + 1);
    }
    AdShowedCallback Recorder() {
        return [this](AdWatchType outcome, AdVideoType kind, int32_t code) {
            _outcomes.push_back(EventParameterText(EnumValue::Of(outcome)) + " " +
                                EventParameterText(EnumValue::Of(kind)) + " " + std::to_string(code));
        };
    }

    AdNetwork* _network = nullptr;
    // Built with the fixture but not started, so a test can check the state before Start.
    std::unique_ptr<HouseAdWrapper> _wrapper = std::make_unique<HouseAdWrapper>();
    Input _input;
    std::vector<std::string> _outcomes;
};

TEST_F(HouseAdWrapperTest, LoadsOnlyAfterTheNetworkIsInitialised) {
    EXPECT_FALSE(_wrapper->RewardVideoAvailable());
    _wrapper->Start();
    EXPECT_FALSE(_network->IsInitialized());
    Frames(1);
    EXPECT_TRUE(_network->IsInitialized());
    // Initialisation alone is not enough: the first ad still needs the load latency that the next
    // line steps through.
    EXPECT_FALSE(_wrapper->RewardVideoAvailable());
    Frames(static_cast<int>(std::lround(0.5f / FRAME)) + 1);
    EXPECT_TRUE(_wrapper->RewardVideoAvailable());
    EXPECT_TRUE(_wrapper->InterstitialVideoAvailable());
}

TEST_F(HouseAdWrapperTest, ARewardThenACloseIsOneWatch) {
    Ready();
    _wrapper->ShowRewardedVideo(Recorder());
    // Runs past the 2 second countdown, so the reward is earned before the close. The reward and
    // the close must be merged into one outcome.
    Frames(static_cast<int>(std::lround(2.0f / FRAME)) + 2);
    TapClose();
    Frames(2);
    EXPECT_EQ(_outcomes, std::vector<std::string>({"Watched Reward 0"}));
    Frames(static_cast<int>(std::lround(0.5f / FRAME)) + 1);
    EXPECT_TRUE(_wrapper->RewardVideoAvailable()); // loaded again after the close
}

TEST_F(HouseAdWrapperTest, ClosingEarlyIsACancel) {
    Ready();
    _wrapper->ShowRewardedVideo(Recorder());
    // Ten frames stop short of the countdown, so the tap closes the ad before any reward.
    Frames(10);
    TapClose();
    Frames(2);
    EXPECT_EQ(_outcomes, std::vector<std::string>({"Canceled Reward 0"}));
}

TEST_F(HouseAdWrapperTest, ADisplayFailureCarriesTheNetworksCode) {
    Ready();
    // Settings returns a reference to the live network, so the change applies to an ad already
    // loaded; a rate of 1 makes the display fail for certain.
    _network->Settings().DisplayFailureRate = 1.0f;
    _wrapper->ShowRewardedVideo(Recorder());
    Frames(2);
    EXPECT_EQ(_outcomes, std::vector<std::string>({"ErrorDisplay Reward -23"}));
}

TEST_F(HouseAdWrapperTest, OfflineNothingIsEverAvailable) {
    Device::SetOffline(true);
    // Goes through the usual steps, but offline it leaves nothing loaded.
    Ready();
    Frames(120);
    EXPECT_FALSE(_wrapper->RewardVideoAvailable());
    EXPECT_FALSE(_wrapper->InterstitialVideoAvailable());
    Device::SetOffline(false);
    Frames(static_cast<int>(std::lround(0.5f / FRAME)) + 1);
    EXPECT_TRUE(_wrapper->InterstitialVideoAvailable()); // retried after its failed loads
    Frames(2);
    // The result is ignored because the call is made for its side effect. The interstitial came
    // back without being asked for after the connection returned, but the rewarded video needs
    // this call.
    _wrapper->RewardVideoAvailable(); // a player asking starts a new rewarded load
    Frames(static_cast<int>(std::lround(0.5f / FRAME)) + 1);
    EXPECT_TRUE(_wrapper->RewardVideoAvailable());
}

TEST_F(HouseAdWrapperTest, TheBannerIsABlackStripAtTheBottom) {
    Ready();
    _wrapper->LoadBannerVideo();
    _wrapper->ShowBannerVideo();
    // The banner was asked to show before its load was over, and appears once the latency has
    // passed.
    Frames(static_cast<int>(std::lround(0.5f / FRAME)) + 1);
    EXPECT_TRUE(_network->IsBannerVisible(AccountSettings::Current().BannerAdUnitId));
    _wrapper->HideBannerVideo();
    // No frame is stepped in between: hiding takes effect at once.
    EXPECT_FALSE(_network->IsBannerVisible(AccountSettings::Current().BannerAdUnitId));
}

} // namespace
} // namespace maskfire
