#pragma once

#include "framework/tools/EnumTools.h"
#include "framework/tools/Event.h"
#include "game/model/numbers/BigNumber.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {

class GameProgress;

// A current value running towards a target, with Active/Paused/Completed states.
// Subscribes to its numbers by address, so it is neither copied nor moved.
class Progress {
public:
    enum class State : int32_t { None = 0, Active = 1, Completed = 2, Paused = 3 };

    // Completion is checked whenever the target changes.
    Progress(std::shared_ptr<BigNumber> target, bool looped);
    Progress(std::shared_ptr<BigNumber> current, std::shared_ptr<BigNumber> target, bool looped);
    // Only relays the numbers' updates; no completion check is subscribed.
    Progress(std::shared_ptr<BigNumber> current, std::shared_ptr<BigNumber> target);
    Progress(float target, bool looped) : Progress(std::make_shared<BigNumber>(target), looped) {}
    virtual ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    Event<> UpdatedEvent;
    Event<> CompletedEvent;
    Event<State> StateChangedEvent;

    BigNumber& Target() const { return *_target; }
    // Shared handles: SetTargetValue replaces the target, so a holder keeps the number it saw alive.
    const std::shared_ptr<BigNumber>& TargetNumber() const { return _target; }
    const std::shared_ptr<BigNumber>& CurrentNumber() const { return _current; }
    BigNumber& DeltaK() const { return *_deltaK; }
    BigNumber& Current() const { return *_current; }
    float CurrentValue() const { return _current->Value(); }
    float TargetValue() const { return _target->Value(); }
    bool Looped() const { return _looped; }
    State GetState() const { return _state; }
    bool IsCompleted() const { return _state == State::Completed; }
    bool IsPaused() const { return _state == State::Paused; }
    float ProgressValue() const;

    // Subscribes the completion check to the present target once more.
    void UpdateEvent();
    // A new target number; the old one keeps its subscription.
    void SetTargetValue(float target);
    void SetValue(float value, bool update);
    void Change(const BigNumber& delta) { Change(delta.Value(), true); }
    void Change(float delta, bool checkProgress);
    Progress& Pause();
    Progress& Play();
    Progress& Reset();
    void CopyFrom(const Progress& source);

    virtual std::string ToString() const;

    static void DescribeJson(JsonFieldTable<Progress>& fields) {
        fields.Field("_target", &Progress::_target)
            .Field("_current", &Progress::_current)
            .Field("_deltaK", &Progress::_deltaK)
            .Field("_looped", &Progress::_looped)
            .Field("_state", &Progress::_state);
    }

protected:
    // The form a saved progress is read into: zero numbers, multiplier 1, active, no subscription.
    Progress();

private:
    void CheckProgress();
    void RaiseUpdated() { UpdatedEvent(); }
    void SetState(State state);
    void SubscribeCheck(const std::shared_ptr<BigNumber>& number);
    void SubscribeRelay(const std::shared_ptr<BigNumber>& number);

    std::shared_ptr<BigNumber> _target;
    std::shared_ptr<BigNumber> _current;
    std::shared_ptr<BigNumber> _deltaK;
    bool _looped = false;
    State _state = State::Active;

    // Numbers this progress listens to, so the subscriptions die with it.
    struct Subscription {
        std::weak_ptr<BigNumber> Number;
        bool Relay = false;
    };
    std::vector<Subscription> _subscriptions;
};

template <>
struct EnumTraits<Progress::State> {
    static constexpr std::array Values{Progress::State::None, Progress::State::Active, Progress::State::Completed,
                                       Progress::State::Paused};
    static constexpr std::array<std::string_view, 4> Names{"None", "Active", "Completed", "Paused"};
};

} // namespace maskfire
