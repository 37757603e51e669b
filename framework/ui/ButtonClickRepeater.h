#pragma once

#include "framework/ui/BaseUIBehaviour.h"

#include <memory>

namespace maskfire {

class BaseButton;

// Repeats the click of the button beside it while the button is held: the first repeat after
// _firstDelay, then one each time the button's interactable flag is set again.
class ButtonClickRepeater : public BaseUIBehaviour {
public:
    enum class State : int32_t {
        WaitingForInitialization = 0,
        Waiting = 1,
        WaitingFirstDelay = 2,
        WaitingRepeatDelay = 3,
        Disabled = 4,
    };

    ButtonClickRepeater() { ReceiveEngineUpdates(); }
    ButtonClickRepeater(const ButtonClickRepeater& other)
        : BaseUIBehaviour(other), _firstDelay(other._firstDelay), _repeatDelay(other._repeatDelay) {
        ReceiveEngineUpdates();
    }
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    bool Break = false;
    float LeftDelay() const { return _leftDelay; }
    State GetState() const { return _state; }
    void Reset() { Break = true; }
    void SetDelays(float first, float repeat) {
        _firstDelay = first;
        _repeatDelay = repeat;
    }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update(float deltaTime) override;

private:
    void OnInteractableChanged();
    void StartRepeat();
    void EndRepeat();

    float _firstDelay = 0.8f;
    float _repeatDelay = 0.2f;
    BaseButton* _baseButton = nullptr;
    State _state = State::WaitingForInitialization;
    float _leftDelay = 0.0f;
};

} // namespace maskfire
