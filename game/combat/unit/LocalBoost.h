#pragma once

#include "framework/model/BaseModel.h"
#include "framework/tools/Event.h"
#include "game/model/numbers/GameParam.h"
#include "platform/tween/Tween.h"

#include <memory>

namespace maskfire {

// Multiplies one parameter for a while and puts back exactly the values it saw when it began.
// Boosts on one parameter stack multiplicatively; stopping them newest first unwinds the stack.
class LocalBoost : public BaseModel {
public:
    // Applies at once: the value (and the start value when `boostStartValue`) times `k`. With
    // `time` > 0 the boost stops by itself after that many seconds of game time; -1 lasts
    // until StopBoost.
    LocalBoost(std::shared_ptr<GameParam> param, float k, float time, bool boostStartValue);
    ~LocalBoost() override;

    // Multiplies the boosted value once more; StopBoost still restores the values of creation.
    void Amplify(float k);
    // Kills the timer, restores value and start value, raises OnEnd. A second call does nothing.
    void StopBoost();

    bool Running() const { return _running; }
    GameParam& Param() const { return *_param; }
    float LastValue() const { return _lastValue; }
    float LastStartValue() const { return _lastStartValue; }

    Event<LocalBoost&> OnEnd;

private:
    std::shared_ptr<GameParam> _param;
    float _lastValue = 0.0f;
    float _lastStartValue = 0.0f;
    TweenHandle _tween;
    bool _running = true;
};

} // namespace maskfire
