#pragma once

#include "framework/tools/EnumTools.h"
#include "framework/tools/Event.h"

#include <cstdint>
#include <vector>

namespace maskfire {

// A set of bit flags over a flag enumeration, with a change event and an integer form for saving.
template <typename T>
class FlagsContainer {
public:
    using ChangeFlagDelegate = Event<T, bool>;

    FlagsContainer() : _allValues(EnumTools::GetValues<T>(true)) {
        for (T value : _allValues) {
            _allValuesInt.push_back(static_cast<int32_t>(value));
        }
    }

    ChangeFlagDelegate ChangedEvent;

    T Value() const { return static_cast<T>(_flagsValue); }
    int32_t IntValue() const { return _flagsValue; }

    void Set(T flag) { Set(flag, true); }
    void Clear(T flag) { Set(flag, false); }

    void Set(T flag, bool active) {
        if (Has(flag) == active) {
            return;
        }
        const int32_t bits = static_cast<int32_t>(flag);
        if (active) {
            _flagsValue |= bits;
        } else {
            _flagsValue ^= bits; // all bits of the flag were set
        }
        ChangedEvent(flag, active);
    }

    // Every bit of the flag is set; Has of 0 is true.
    bool Has(T flag) const { return Has(static_cast<int32_t>(flag)); }
    bool Has(int32_t flag) const { return (flag & ~_flagsValue) == 0; }
    bool HasAny(T flag) const { return HasAny(static_cast<int32_t>(flag)); }
    bool HasAny(int32_t flag) const { return (flag & _flagsValue) > 0; }

    // Makes the set equal to `source`, declared flag by declared flag, raising an event for each
    // flag that changes. Bits of no declared value are not copied.
    void CopyFrom(T source) {
        const int32_t s = static_cast<int32_t>(source);
        for (size_t i = 0; i < _allValues.size(); ++i) {
            const int32_t c = _allValuesInt[i];
            const bool wanted = (s & c) == c;
            const bool present = Has(c);
            if (present != wanted) {
                _flagsValue = present ? (_flagsValue ^ c) : (_flagsValue | c);
                ChangedEvent(_allValues[i], wanted);
            }
        }
    }

    // Removes each declared flag that is set, in ascending order; undeclared bits stay.
    void Clear() {
        for (size_t i = 0; i < _allValues.size(); ++i) {
            const int32_t c = _allValuesInt[i];
            if (Has(c)) {
                _flagsValue ^= c;
                ChangedEvent(_allValues[i], false);
            }
        }
    }

    // The serialized field.
    int32_t _flagsValue = 0;

private:
    std::vector<T> _allValues;
    std::vector<int32_t> _allValuesInt;
};

} // namespace maskfire
