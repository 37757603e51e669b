#pragma once

#include "framework/tools/Event.h"
#include "platform/serialization/JsonSerializer.h"

#include <cstdint>
#include <string>

namespace maskfire {

// A changeable quantity: a float with a boost factor, a start value and an update event.
// Objects are shared by reference (listeners hold them), so they are never copied.
class BigNumber {
public:
    BigNumber() = default;
    explicit BigNumber(float value) { Init(value); }
    virtual ~BigNumber() = default;
    BigNumber(const BigNumber&) = delete;
    BigNumber& operator=(const BigNumber&) = delete;

    Event<> UpdatedEvent;

    // Sets start, source and effective value without an event and regardless of BlockChanges.
    void Init(float value);
    void SetStartValue(float value) { _startValue = value; }

    virtual std::string ToString() const;
    virtual void SetValue(float value);
    // Boost factor times `value`; changes nothing.
    virtual float GetValue(float value) const { return _boostK * value; }
    virtual void Change(float delta);
    void Change(const BigNumber& delta) { Change(delta.Value()); }

    // Takes the source's source value when it differs by 1e-6 or more.
    void CopyFrom(const BigNumber& source);

    float StartValue() const { return _startValue; }
    float Value() const { return _value; }
    float Delta() const { return _delta; }
    float SourceValue() const { return _sourceValue; }
    int32_t IntValue() const;
    int32_t BoostK() const;
    bool BlockChanges() const { return _blockChanges; }
    void SetBlockChanges(bool block) { _blockChanges = block; }

    static void DescribeJson(JsonFieldTable<BigNumber>& fields) {
        fields.Field("_sourceValue", &BigNumber::_sourceValue)
            .Field("_value", &BigNumber::_value)
            .Field("_boostK", &BigNumber::_boostK);
    }

private:
    float _sourceValue = 0.0f;
    float _value = 0.0f;
    float _boostK = 1.0f;
    float _delta = 0.0f;
    float _startValue = 0.0f;
    bool _startValueSet = false;
    bool _blockChanges = false;
};

} // namespace maskfire
