#pragma once

#include "framework/import/TableFields.h"
#include "game/model/numbers/GameParamType.h"

#include <cstdint>

namespace maskfire {

// Level-dependent growth: v(1) = Base, v(L+1) = K1 * v(L) + K2, in closed form, with an optional
// level cap and rounding. The arithmetic runs in 32-bit floats and widens at the end, so the
// numbers match the designer's sheet exactly.
struct Progression {
    GameParamType Type = GameParamType::None;
    float Base = 0.0f;
    float K1 = 0.0f;
    float K2 = 0.0f;
    int32_t LevelCap = 0; // 0 or less: no cap
    bool Round = false;
    int32_t Digits = 0;

    double GetValue(int32_t level, bool dontRound) const;
    // The same formula with `value` as the base.
    double GetValue(int32_t level, double value, bool dontRound) const;
    double GetRoundedValue(int32_t level) const;

    static const FieldTable<Progression>& Fields() {
        static const FieldTable<Progression> table{
            Field("Type", &Progression::Type),
            Field("Base", &Progression::Base),
            Field("K1", &Progression::K1),
            Field("K2", &Progression::K2),
            Field("LevelCap", &Progression::LevelCap),
            Field("Round", &Progression::Round),
            Field("Digits", &Progression::Digits),
        };
        return table;
    }

private:
    double Rounded(double v, bool dontRound) const;
    float EffectiveN(int32_t level) const;
};

} // namespace maskfire
