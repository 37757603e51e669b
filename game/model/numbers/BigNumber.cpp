/*
 * Keeps a source value and an effective one, which is the source times the boost factor when set
 * and moves with plain deltas afterwards. Blocked changes are dropped without an event.
 */
#include "game/model/numbers/BigNumber.h"

#include "game/model/numbers/Rounding.h"

#include <cmath>

namespace maskfire {

void BigNumber::Init(float value) {
    if (!_startValueSet) {
        _startValue = value;
        // Init(0) leaves the start value open for the next call.
        _startValueSet = value > 0.0f;
    }
    _sourceValue = value;
    _value = _boostK * value;
}

std::string BigNumber::ToString() const {
    return FloatText(_value);
}

void BigNumber::SetValue(float value) {
    if (_blockChanges) {
        return;
    }
    if (!_startValueSet) {
        _startValue = value;
        _startValueSet = true;
    }
    _sourceValue = value;
    _value = _boostK * value;
    UpdatedEvent();
}

void BigNumber::Change(float delta) {
    if (_blockChanges) {
        return;
    }
    // With a boost of 2, setting 5 gives source 5 and value 10; a change of 3 then gives 8 and 13.
    _delta = delta;
    _sourceValue += delta;
    _value += delta; // the boost factor applies to set values, not to deltas
    UpdatedEvent();
}

void BigNumber::CopyFrom(const BigNumber& source) {
    // Negated so that a NaN difference counts as a change.
    if (!(std::fabs(_sourceValue - source._sourceValue) < 1e-6f)) {
        SetValue(source._sourceValue);
    }
}

int32_t BigNumber::IntValue() const {
    return Rounding::RoundToInt(static_cast<double>(_value));
}

int32_t BigNumber::BoostK() const {
    return Rounding::TruncToInt(static_cast<double>(_boostK));
}

} // namespace maskfire
