/*
 * Follows game events from the bus through AnalyticsModel to its wrappers and on to the stored
 * events of the analytics clients. The first tests need no engine and compare translations or the
 * calls noted by recording wrappers. The later ones run the model with its own wrappers over
 * AnalyticsServices in a temporary folder. There the order matters: StartModel first, then events
 * that are held until BecomeReady delivers the dependency check, then Written to read what was
 * stored.
 */
#include "framework/tools/AppEventsProvider.h"
#include "game/services/ads/AdTypes.h"
#include "game/services/analytics/AnalyticsModel.h"
#include "game/services/analytics/DesignAnalyticsWrapper.h"
#include "game/services/analytics/EventAnalyticsWrapper.h"
#include "platform/analytics/AnalyticsServices.h"
#include "platform/config/AccountSettings.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace maskfire {
namespace {

// Turns a value into text that also shows its type: the number 42 becomes "#42" and the string
// "42" stays "42". The final std::get throws if the variant holds something other than the three
// types handled here.
std::string ValueText(const AnalyticsValue& value) {
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? "true" : "false";
    }
    if (const auto* number = std::get_if<int32_t>(&value)) {
        return fmt::format("#{}", *number); // marks a number apart from digits in a text
    }
    return std::get<std::string>(value);
}

// Lists the arguments in the order given, so the comparisons check order too. The brackets make a
// space inside a key visible, as in "[24h_count ]".
std::string Describe(const std::string& name, const AnalyticsArgs& args) {
    std::string text = name + ":";
    for (const auto& [key, value] : args) {
        text += " [" + key + "]=" + ValueText(value);
    }
    return text;
}

// Writes down what the model hands a wrapper.
class RecordingWrapper : public AnalyticsWrapper {
public:
    // Several wrappers share one log, which shows the order of calls between them. The log is held
    // by reference and must outlive the wrappers.
    RecordingWrapper(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void SendEvent(const std::string& eventType, const AnalyticsArgs& args) override {
        _log.push_back(_name + " send " + Describe(eventType, args));
    }
    void Init() override { _log.push_back(_name + " init"); }
    void CustomEventProcess(const EnumValue& eventType, const EventParameters& parameters) override {
        // Notes the number of parameters and not their values, for example "first raw Rate_us (1
        // args)".
        _log.push_back(
            fmt::format("{} raw {} ({} args)", _name, AnalyticsModel::GetEventName(eventType), parameters.size()));
    }

private:
    std::string _name;
    std::vector<std::string>& _log;
};

// Shares the name LevelStart with GameEvents but is another enum type. It proves that events are
// matched by their type as well, not by name or number alone.
enum class OtherEvents : int32_t { LevelStart = 15 };

TEST(AnalyticsModel, TranslatesTheEventsOfTheTableWithTheirParameters) {
    const AnalyticsModel model;
    struct Case {
        GameEvents Event;
        EventParameters Parameters;
        std::string Expected; // empty: no translation
    };
    // PlayTime needs an integer: a string or an empty list gives no translation. Rate_us passes on
    // an integer or a bool as it is. Timer and Timer24 turn their numbers into text, hence "3" and
    // not "#3". LevelStart and RewardVideoAvailable are not in the table.
    const std::vector<Case> cases = {
        {GameEvents::PlayTime, {int32_t{42}}, "PlayTime: [firstSession]=false [time]=#42"},
        {GameEvents::PlayTime, {std::string("42")}, ""},
        {GameEvents::PlayTime, {}, ""},
        {GameEvents::Timer, {int32_t{3}, int32_t{7}}, "Timer: [time]=3 [session]=7"},
        {GameEvents::Timer24,
         {int32_t{1}, int32_t{90}, int32_t{4}},
         "Timer24: [24h_count ]=1 [24h_time]=90 [24h_sessions ]=4"},
        {GameEvents::VideoAdError,
         {EnumValue::Of(AdType::AddSoftMaskWindow)},
         "video_ads_available: [ad_type]=rewarded [placement]=AddSoftMaskWindow [result]=true [connection]=true"},
        {GameEvents::VideoAdStarted,
         {EnumValue::Of(AdType::LoseWindow)},
         "video_ads_started: [ad_type]=rewarded [placement]=LoseWindow [result]=true [connection]=true"},
        {GameEvents::VideoAdShowed,
         {EnumValue::Of(AdType::Interstitial)},
         "video_ads_watch: [ad_type]=rewarded [placement]=Interstitial [result]=true [connection]=true"},
        {GameEvents::Rate_us, {int32_t{5}}, "RateGame: [Stars]=5"},
        {GameEvents::Rate_us, {int32_t{0}}, "RateGame: [Stars]=0"},
        {GameEvents::Rate_us, {true}, "RateGame: [Stars]=true"},
        {GameEvents::LevelStart, {int32_t{3}}, ""},
        {GameEvents::RewardVideoAvailable, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AnalyticsModel::GetEventName(EnumValue::Of(c.Event)));
        const auto translation = model.Translate(EnumValue::Of(c.Event), c.Parameters);
        // A missing translation is compared as an empty string, which is how the table marks it.
        EXPECT_EQ(translation ? Describe(translation->Name, translation->Args) : std::string(), c.Expected);
    }
    EXPECT_FALSE(model.Translate(EnumValue::Of(OtherEvents::LevelStart), {int32_t{3}}));
}

TEST(AnalyticsModel, HearsTheBusAndHandsEveryEventToEachWrapperInOrder) {
    AppEventsProvider::Reset();
    // Declared outside the block because the wrappers write to it until the model is destroyed,
    // and it is read after that.
    std::vector<std::string> log;
    {
        AnalyticsModel model;
        std::vector<std::unique_ptr<AnalyticsWrapper>> wrappers;
        wrappers.push_back(std::make_unique<RecordingWrapper>("first", log));
        wrappers.push_back(std::make_unique<RecordingWrapper>("second", log));
        model.UseWrappers(std::move(wrappers));
        model.Start();
        AppEventsProvider::TriggerEvent(GameEvents::Rate_us, {int32_t{4}});
        AppEventsProvider::TriggerEvent(GameEvents::LevelStart, {int32_t{3}});
        AppEventsProvider::TriggerEvent(EnumValue::Of(OtherEvents::LevelStart), {});
    }
    // Gone models hear nothing.
    AppEventsProvider::TriggerEvent(GameEvents::LevelStart, {int32_t{4}});
    // A translated event first goes to both wrappers through SendEvent and then to both again in
    // raw form, so Rate_us gives four lines. An event without a translation gives just the two raw
    // ones. The event of the foreign enum is named by its number, 15.
    EXPECT_EQ(log, std::vector<std::string>({
                       "first init",
                       "second init",
                       "first send RateGame: [Stars]=4",
                       "second send RateGame: [Stars]=4",
                       "first raw Rate_us (1 args)",
                       "second raw Rate_us (1 args)",
                       "first raw LevelStart (1 args)",
                       "second raw LevelStart (1 args)",
                       "first raw 15 (0 args)",
                       "second raw 15 (0 args)",
                   }));
    AppEventsProvider::Reset();
}

TEST(AnalyticsWrapper, ToDictionaryRefusesARepeatedKey) {
    const auto dictionary = AnalyticsWrapper::ToDictionary({{"a", int32_t{1}}, {"b", std::string("x")}});
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->size(), 2u);
    const LogCapture capture;
    // The same key twice is refused even though the values differ: the result is empty and the
    // error names the key.
    EXPECT_FALSE(AnalyticsWrapper::ToDictionary({{"a", int32_t{1}}, {"a", int32_t{2}}}));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Key: a"));
}

// The model with its real wrappers over the clients of a run.
class AnalyticsServicesTest : public test::EngineFixture {
protected:
    using Stored = std::tuple<std::string, std::string, std::string>;

    void SetUp() override {
        AppEventsProvider::Reset();
        AccountSettings::SetCurrent(AccountSettings::Defaults());
        _services = &GetEngine().AddSystem(std::make_unique<AnalyticsServices>(ServicesDir()));
    }
    // Virtual so that a derived fixture can offer another folder. SetUp calls it after
    // construction, when the override is already in effect.
    virtual std::filesystem::path ServicesDir() { return _dir.Path(); }
    void TearDown() override {
        // The model and its wrappers go before the engine that holds the services they send to.
        _model.reset();
        EngineFixture::TearDown();
        AppEventsProvider::Reset();
    }
    // The events of `client` written so far.
    std::vector<Stored> Written(const std::string& client) {
        // Flushing first makes events that are still buffered part of what ReadAll returns.
        _services->Store().Flush();
        std::vector<Stored> events;
        for (const auto& event : _services->Store().ReadAll()) {
            if (event.Client == client) {
                events.emplace_back(event.Client, event.Name, event.Parameters);
            }
        }
        return events;
    }
    void StartModel() {
        // No wrappers are set here, so the model starts with its own.
        _model = std::make_unique<AnalyticsModel>();
        _model->Start();
    }
    void BecomeReady() {
        // Waiting alone would leave the wrapper holding its events; the frame after it is what
        // makes the wrapper ready.
        _services->Events().WaitForDependencyCheck();
        Tick();
    }

    test::TempDir _dir;
    // Borrowed: the engine owns the services.
    AnalyticsServices* _services = nullptr;
    std::unique_ptr<AnalyticsModel> _model;
};

TEST_F(AnalyticsServicesTest, RawEventsReachTheirClientsAsTheTableSays) {
    StartModel();
    AppEventsProvider::TriggerEvent(GameEvents::LevelStart, {int32_t{1}}); // before the check: held
    BecomeReady();
    // As a rule the first parameter becomes the stored key with the value 1, so {"Load", 204} is
    // stored as {"Load":1}. A purchase uses its fourth parameter, "pack_1", instead.
    const std::vector<std::pair<GameEvents, EventParameters>> raised = {
        {GameEvents::LevelStart, {int32_t{3}}},
        {GameEvents::LevelComplete, {int32_t{12345}}},
        {GameEvents::LevelFail, {int32_t{7}}},
        {GameEvents::RewardVideoAdShowed, {EnumValue::Of(AdType::AddSoftMaskWindow)}},
        {GameEvents::InterstitialVideoAdShowed, {EnumValue::Of(AdType::Interstitial)}},
        {GameEvents::RewardVideoAdError, {std::string("Load"), int32_t{204}}},
        {GameEvents::InterstitialVideoAdError, {std::string("Display"), int32_t{-23}}},
        {GameEvents::InterstitialVideoAdStarted, {EnumValue::Of(AdType::Interstitial), int32_t{0}}},
        {GameEvents::RewardVideoAdStarted, {EnumValue::Of(AdType::LoseWindow), int32_t{0}}},
        {GameEvents::GameStart, {}},
        {GameEvents::InAppPurchased,
         {std::string("USD"), std::string("0.99"), std::string("1"), std::string("pack_1"), std::string("t-1")}},
        {GameEvents::BannerStart, {}},
        {GameEvents::CloseReward, {}},
        {GameEvents::Rate_us, {int32_t{5}}},
        {GameEvents::Timer, {int32_t{1}, int32_t{2}}},
        {GameEvents::RewardVideoAvailable, {EnumValue::Of(AdVideoType::Reward)}},
    };
    // Sixteen events are raised here, and Rate_us, Timer and RewardVideoAvailable leave nothing in
    // the store. The other thirteen and the one held earlier make the fourteen expected lines.
    for (const auto& [event, parameters] : raised) {
        AppEventsProvider::TriggerEvent(event, parameters);
    }
    // The foreign LevelStart must not be stored: no line for level 9 is expected.
    AppEventsProvider::TriggerEvent(EnumValue::Of(OtherEvents::LevelStart), {int32_t{9}});

    const std::string client = EventAnalytics::CLIENT;
    // Level numbers are padded to at least four digits: 3 becomes "0003", while 12345 is kept
    // whole.
    EXPECT_EQ(Written(client), std::vector<Stored>({
                                   {client, "level_start", R"({"0001":1})"},
                                   {client, "level_start", R"({"0003":1})"},
                                   {client, "level_finish", R"({"12345":1})"},
                                   {client, "level_fail", R"({"0007":1})"},
                                   {client, "rv_showed", R"({"AddSoftMaskWindow":1})"},
                                   {client, "int_showed", R"({"Interstitial":1})"},
                                   {client, "rv_error", R"({"Load":1})"},
                                   {client, "int_error", R"({"Display":1})"},
                                   {client, "int_started", R"({"Interstitial":1})"},
                                   {client, "rv_started", R"({"LoseWindow":1})"},
                                   {client, "game_start", "{}"},
                                   {client, "in_app_purchased", R"({"pack_1":1})"},
                                   {client, "banner_start", "{}"},
                                   {client, "rew_closed", "{}"},
                               }));
    // Both level starts went to the attribution client: it was ready from the start.
    const std::string attribution = AttributionClient::CLIENT;
    // This client receives the level starts alone, and without the level number.
    EXPECT_EQ(Written(attribution),
              std::vector<Stored>({{attribution, "level_start", "{}"}, {attribution, "level_start", "{}"}}));
    EXPECT_TRUE(_services->Design().IsInitialized());
}

TEST_F(AnalyticsServicesTest, EventsBeforeTheCheckAnswersAreSentInOrderOnceItDoes) {
    StartModel();
    AppEventsProvider::TriggerEvent(GameEvents::GameStart);
    AppEventsProvider::TriggerEvent(GameEvents::BannerStart);
    AppEventsProvider::TriggerEvent(GameEvents::LevelStart, {int32_t{1}});
    // The worker has answered, but the answer is delivered only by the next frame.
    _services->Events().WaitForDependencyCheck();
    EXPECT_TRUE(Written(EventAnalytics::CLIENT).empty());
    Tick();
    // Raised when the client is ready, so it is sent directly and must still land behind the three
    // held events.
    AppEventsProvider::TriggerEvent(GameEvents::LevelComplete, {int32_t{1}});

    const std::string client = EventAnalytics::CLIENT;
    EXPECT_EQ(Written(client), std::vector<Stored>({
                                   {client, "game_start", "{}"},
                                   {client, "banner_start", "{}"},
                                   {client, "level_start", R"({"0001":1})"},
                                   {client, "level_finish", R"({"0001":1})"},
                               }));
}

TEST_F(AnalyticsServicesTest, HoldsABoundedNumberOfEventsAndSaysHowManyItDropped) {
    StartModel();
    // Three more than can be held. If MAX_HELD were 100, levels 1 to 100 would be kept and 101 to
    // 103 dropped: the earliest events win.
    const int raised = static_cast<int>(EventAnalyticsWrapper::MAX_HELD) + 3;
    for (int level = 1; level <= raised; ++level) {
        AppEventsProvider::TriggerEvent(GameEvents::LevelStart, {int32_t{level}});
    }
    // Capturing starts after the events are raised, because the warning with the count is written
    // when the held events are released, not at each drop.
    const LogCapture capture;
    BecomeReady();

    const std::vector<Stored> written = Written(EventAnalytics::CLIENT);
    ASSERT_EQ(written.size(), EventAnalyticsWrapper::MAX_HELD);
    EXPECT_EQ(std::get<2>(written.front()), R"({"0001":1})");
    // The doubled braces are literal braces for fmt, and the number is padded as the wrapper does
    // it: a level of 100 would give {"0100":1}.
    EXPECT_EQ(std::get<2>(written.back()), fmt::format(R"({{"{:04}":1}})", EventAnalyticsWrapper::MAX_HELD));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "3 events raised before the client was ready dropped"));
}

TEST_F(AnalyticsServicesTest, AHeldParameterTooLongForANameIsStillRefusedByTheClient) {
    StartModel();
    // Five characters over the limit. The second event uses exactly MAX_NAME_LENGTH characters to
    // show that the limit itself is still allowed.
    const std::string longName(EventAnalytics::MAX_NAME_LENGTH + 5, 'a');
    AppEventsProvider::TriggerEvent(GameEvents::RewardVideoAdError, {longName});
    AppEventsProvider::TriggerEvent(GameEvents::RewardVideoAdError,
                                    {longName.substr(0, EventAnalytics::MAX_NAME_LENGTH)});
    BecomeReady();

    const std::string client = EventAnalytics::CLIENT;
    // The long name is refused, not shortened: a single event is stored, and the client counts one
    // drop.
    EXPECT_EQ(
        Written(client),
        std::vector<Stored>(
            {{client, "rv_error", fmt::format(R"({{"{}":1}})", longName.substr(0, EventAnalytics::MAX_NAME_LENGTH))}}));
    EXPECT_EQ(_services->Events().DroppedCount(), 1);
}

// The same, over a data directory the event store cannot be made in: the check answers
// "unavailable".
class UnavailableAnalyticsTest : public AnalyticsServicesTest {
protected:
    std::filesystem::path ServicesDir() override {
        const std::filesystem::path blocked = _dir.Path() / "not-a-folder";
        // A plain file takes the place of the folder, so no directory can be made at that path.
        // The temporary stream closes the file at the end of the statement, before the path is
        // used.
        std::ofstream(blocked) << "x";
        return blocked;
    }
};

TEST_F(UnavailableAnalyticsTest, HeldEventsAreDroppedWithOneLineAndLaterOnesGoNowhere) {
    StartModel();
    AppEventsProvider::TriggerEvent(GameEvents::GameStart);
    AppEventsProvider::TriggerEvent(GameEvents::LevelStart, {int32_t{1}});
    // Starts before the check is delivered, since that is when the held events are dropped and the
    // warning is written.
    const LogCapture capture;
    BecomeReady();
    AppEventsProvider::TriggerEvent(GameEvents::LevelComplete, {int32_t{1}});

    // Relies on the event wrapper being first in the model's list. With another order the cast
    // gives null and the assertion stops the test.
    const auto* wrapper = dynamic_cast<const EventAnalyticsWrapper*>(_model->Wrappers().front().get());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_FALSE(wrapper->IsReady());
    // Covers LevelComplete as well: once the client is known to be unavailable, a new event is
    // neither held nor counted.
    EXPECT_EQ(wrapper->HeldCount(), 0u);
    size_t lines = 0;
    // Counts matching lines, because Contains would also pass if the message were written once per
    // held event.
    for (const LogLine& line : capture.Lines()) {
        lines += line.Text.find("held events dropped") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(lines, 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Event analytics unavailable: 2 held events dropped"));
    EXPECT_EQ(_services->Events().DroppedCount(), 0); // none reached the client
}

TEST_F(AnalyticsServicesTest, FirstSessionOnlyWritesADebugLine) {
    StartModel();
    // The client is made ready first, so an empty store means that FirstSession is not sent, and
    // not that it is still held.
    BecomeReady();
    const LogCapture capture;
    AppEventsProvider::TriggerEvent(GameEvents::FirstSession);
    EXPECT_TRUE(capture.Contains(LogLevel::Debug, "0"));
    EXPECT_TRUE(Written(EventAnalytics::CLIENT).empty());
}

} // namespace
} // namespace maskfire
