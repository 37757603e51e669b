/*
 * Tests event delivery through the static AppEventsProvider, through a bare Event and through the
 * change event of FlagsContainer. The provider outlives a single test, so its tests run in a
 * fixture that resets it on both sides; the others build a local event or container. Handlers
 * append what they receive to vectors that are compared whole, so a wrong order or an extra call
 * fails a test just as a wrong value does.
 */
#include "framework/tools/AppEventsProvider.h"
#include "framework/tools/FlagsContainer.h"
#include "framework/tools/GameFlag.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace maskfire {
namespace {

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override { AppEventsProvider::Reset(); }
    // The test bodies leave subscriptions behind that point at their own locals, so the provider
    // has to be reset before another test raises an event.
    void TearDown() override { AppEventsProvider::Reset(); }
};

struct Listener {
    std::vector<int32_t> Seen;
    bool LeaveOnFirst = false;
    void OnAction(const EnumValue& type, const EventParameters&) {
        Seen.push_back(type.Value);
        // Here the subscription is removed while the raise that called it is still running. The
        // same member function and object that were given to Subscribe identify it.
        if (LeaveOnFirst) {
            AppEventsProvider::Action.Unsubscribe<&Listener::OnAction>(this);
        }
    }
};

TEST_F(EventsTest, RaisingWithoutSubscribersRecordsTheLastEvent) {
    EXPECT_TRUE(AppEventsProvider::LastEvent().Empty);
    AppEventsProvider::TriggerEvent(GameEvents::LevelStart, {int32_t{4}});
    const auto& last = AppEventsProvider::LastEvent();
    EXPECT_FALSE(last.Empty);
    EXPECT_TRUE(last.Type.Is<GameEvents>());
    EXPECT_EQ(last.Type.As<GameEvents>(), GameEvents::LevelStart);
    // The at call throws if no parameter was stored and std::get throws if it holds another type,
    // so either mistake fails the test too.
    EXPECT_EQ(std::get<int32_t>(last.Parameters.at(0)), 4);
}

TEST_F(EventsTest, AHandlerLeavingDuringARaiseStillLetsTheOthersRun) {
    Listener leaving{{}, true};
    Listener staying;
    // The leaving listener goes first, so the list changes before the second listener has had its
    // turn. A raise that walked the live list by index could then skip that second listener.
    AppEventsProvider::Action.Subscribe<&Listener::OnAction>(&leaving);
    AppEventsProvider::Action.Subscribe<&Listener::OnAction>(&staying);
    AppEventsProvider::TriggerEvent(GameEvents::LevelStart);
    AppEventsProvider::TriggerEvent(GameEvents::LevelComplete);
    // LevelStart has the value 15 and LevelComplete 16: the first listener sees just the raise in
    // which it left, the second sees both.
    EXPECT_EQ(leaving.Seen, (std::vector<int32_t>{15}));
    EXPECT_EQ(staying.Seen, (std::vector<int32_t>{15, 16}));
}

// Changes made during raises, again and again (the way shots leave their owner's list): each
// raise sees the list as it was when it began, and changes outside raises apply at once.
TEST(EventTest, ChangesDuringAndBetweenRaisesKeepEachRaisesList) {
    Event<int> event;
    std::vector<std::pair<int, int>> calls; // (listener, value)
    // Only the addresses of these elements matter, as subscriber keys; their values are not read.
    int keys[3] = {0, 1, 2};
    const auto join = [&](int listener) {
        // The listener number is captured by value because the parameter is gone when the handler
        // runs, while calls is shared by reference.
        event.Subscribe(&keys[listener], [&calls, listener](int value) { calls.emplace_back(listener, value); });
    };
    join(0);
    join(1);
    // Listener 2 joins during every raise and leaves during the next one.
    event.Subscribe(
        &keys[0],
        [&](int value) {
            // Value 0 adds listener 2, but that raise has its list already, so the first call is
            // {2, 1}. Value 1 removes it, yet it still gets that call because it was in the list
            // when the raise began. It therefore appears for 1, 3 and 5 and not for 0, 2 and 4.
            if (value % 2 == 0) {
                join(2);
            } else {
                event.Unsubscribe(&keys[2]);
            }
        },
        &keys[1]);
    for (int value = 0; value < 6; ++value) {
        event(value);
    }
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {0, 3},
                                                       {1, 3}, {2, 3}, {0, 4}, {1, 4}, {0, 5}, {1, 5}, {2, 5}};
    EXPECT_EQ(calls, expected);
    // The last value, 5, is odd, so listener 2 has left again. Listeners 0 and 1 and the toggling
    // handler remain, and taking two away leaves one.
    EXPECT_EQ(event.Count(), 3u);
    event.Unsubscribe(&keys[1]);
    event.Unsubscribe(&keys[0]);
    EXPECT_EQ(event.Count(), 1u) << "outside a raise a change applies at once";
}

TEST_F(EventsTest, NestedRaisesAreDeliveredDepthFirst) {
    std::vector<int32_t> order;
    int token = 0;
    AppEventsProvider::Action.Subscribe(&token, [&order](const EnumValue& type, const EventParameters&) {
        order.push_back(type.Value);
        // Only LevelComplete raises again, so the inner Timer event ends the recursion.
        if (type.As<GameEvents>() == GameEvents::LevelComplete) {
            AppEventsProvider::TriggerEvent(GameEvents::Timer);
        }
    });
    AppEventsProvider::TriggerEvent(GameEvents::LevelComplete);
    EXPECT_EQ(order, (std::vector<int32_t>{16, 2}));
    // The inner event is still the last one after the outer raise has returned, so the record must
    // be written before the handlers are called, not after.
    EXPECT_EQ(AppEventsProvider::LastEvent().Type.As<GameEvents>(), GameEvents::Timer);
}

using FlagEvents = std::vector<std::pair<GameFlag, bool>>;

// Pairs a container with a log of its changes. The handler captures this, so the object must stay
// where it was built for as long as the subscription lives.
struct FlagsFixture {
    FlagsContainer<GameFlag> Flags;
    FlagEvents Events;
    FlagsFixture() {
        Flags.ChangedEvent.Subscribe(this, [this](GameFlag flag, bool active) { Events.emplace_back(flag, active); });
    }
};

TEST(FlagsContainerTest, CopyFromAndClearRaiseOneEventPerDeclaredFlagThatChanges) {
    struct Case {
        int32_t Start;
        int32_t Source; // -1: Clear()
        int32_t Result;
        FlagEvents Events;
    };
    // Events come one per changed bit, lower flag first. Going from 3 to 2 drops bit 1 and keeps
    // bit 2, so only FirstSession is reported; going from 2 to 2 reports nothing.
    const std::vector<Case> cases{
        {0, 3, 3, {{GameFlag::FirstSession, true}, {GameFlag::ShotTutorial, true}}},
        {3, 2, 2, {{GameFlag::FirstSession, false}}},
        {3, -1, 0, {{GameFlag::FirstSession, false}, {GameFlag::ShotTutorial, false}}},
        {2, 2, 2, {}},
        {0, 8 | 2, 2, {{GameFlag::ShotTutorial, true}}}, // undeclared bits are not copied
    };
    for (const Case& c : cases) {
        FlagsFixture f;
        // Writing the field directly sets the start state without raising an event, so the log
        // holds only what the call under test causes.
        f.Flags._flagsValue = c.Start;
        if (c.Source < 0) {
            f.Flags.Clear();
        } else {
            f.Flags.CopyFrom(static_cast<GameFlag>(c.Source));
        }
        EXPECT_EQ(f.Flags.IntValue(), c.Result) << c.Start << " <- " << c.Source;
        EXPECT_EQ(f.Events, c.Events) << c.Start << " <- " << c.Source;
    }
}

TEST(FlagsContainerTest, SetAndClearOfCombinedFlags) {
    FlagsFixture f;
    f.Flags.Set(GameFlag::FirstSession);
    f.Flags.Set(GameFlag::ShotTutorial);
    // InventoryTutorial is made of both single flags, 1 and 2, and Has requires all of its bits.
    EXPECT_TRUE(f.Flags.Has(GameFlag::InventoryTutorial));
    f.Events.clear();
    f.Flags.Set(GameFlag::InventoryTutorial); // fully set already
    EXPECT_TRUE(f.Events.empty());

    f.Flags.Clear(GameFlag::ShotTutorial);
    EXPECT_EQ(f.Flags.IntValue(), 1);
    // Only bit 1 is left of the combination. Clear acts on a combined flag only when it is wholly
    // set, so the value stays 1 and no second event appears.
    f.Flags.Clear(GameFlag::InventoryTutorial); // only partly set
    EXPECT_EQ(f.Flags.IntValue(), 1);
    EXPECT_EQ(f.Events, (FlagEvents{{GameFlag::ShotTutorial, false}}));
    // None has no bits to require, so Has is true for it whatever is set. HasAny needs just one
    // shared bit, here bit 1.
    EXPECT_TRUE(f.Flags.Has(GameFlag::None));
    EXPECT_TRUE(f.Flags.HasAny(GameFlag::InventoryTutorial));
}

} // namespace
} // namespace maskfire
