/*
 * Scales a shared parameter on construction and puts the saved numbers back on stop, whether the
 * timer or a caller asks for it.
 */
#include "game/combat/unit/LocalBoost.h"

#include "platform/tween/TweenService.h"

namespace maskfire {

LocalBoost::LocalBoost(std::shared_ptr<GameParam> param, float k, float time, bool boostStartValue)
    : _param(std::move(param)) {
    _lastValue = _param->Value();
    _lastStartValue = _param->StartValue();
    if (boostStartValue) {
        _param->SetStartValue(_lastStartValue * k);
    }
    // A value of 10 with k = 2 becomes 20; Amplify(1.5) then makes it 30, and stopping restores
    // 10.
    _param->SetValue(_lastValue * k);
    if (time > 0.0f) {
        _tween = TweenService::Instance().DelayedCall(time, [this] { StopBoost(); });
    }
}

LocalBoost::~LocalBoost() {
    // The timer's callback points here.
    _tween.Kill();
}

void LocalBoost::Amplify(float k) {
    if (_running) {
        _param->SetValue(_param->Value() * k);
    }
}

void LocalBoost::StopBoost() {
    if (!_running) {
        return;
    }
    // Cleared first, so a StopBoost call made from an OnEnd handler returns at once.
    _running = false;
    _tween.Kill();
    _param->SetValue(_lastValue);
    _param->SetStartValue(_lastStartValue);
    OnEnd(*this);
}

} // namespace maskfire
