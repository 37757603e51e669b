/*
 * Evaluates a progression directly from the level instead of stepping through the levels before
 * it. The level is capped and turned into a step count, the linear or the geometric formula is
 * applied, and the result goes through the shared rounding rules.
 */
#include "game/model/balance/Progression.h"

#include "game/model/balance/MathModel.h"
#include "game/model/numbers/Rounding.h"

#include <cmath>

namespace maskfire {
namespace {

// The geometric formula divides by K1 - 1, so a K1 of about 1 has to take the linear branch.
bool IsLinear(float k1) {
    return std::fabs(k1 - 1.0f) < 1e-6f;
}

// A float raised to a float power, computed in double and narrowed, as the engine's float power does.
float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

} // namespace

// Level 1 gives 0 steps and so the plain base; with a cap of 10, level 15 gives 9.
float Progression::EffectiveN(int32_t level) const {
    const int32_t effective = (LevelCap > 0 && level > LevelCap) ? LevelCap : level;
    return static_cast<float>(effective - 1);
}

// Digits of 1 or more win over dontRound, which only holds back rounding to a whole number.
double Progression::Rounded(double v, bool dontRound) const {
    if (!Round) {
        return v;
    }
    if (Digits >= 1) {
        return Rounding::HalfAwayFromZero(v, Digits);
    }
    if (dontRound) {
        return v;
    }
    return Rounding::HalfEven(v);
}

double Progression::GetValue(int32_t level, bool dontRound) const {
    const float n = EffectiveN(level);
    float v = 0.0f;
    if (IsLinear(K1)) {
        v = Base + K2 * n;
    } else {
        const float p = PowF(K1, n);
        // With Base 10, K1 2, K2 3 and level 3, p is 4 and the result 40 + 9 = 49, the same as
        // stepping 10, 23, 49.
        v = Base * p + (p - 1.0f) * K2 * (1.0f / (K1 - 1.0f));
    }
    return Rounded(static_cast<double>(v), dontRound);
}

double Progression::GetValue(int32_t level, double value, bool dontRound) const {
    const float n = EffectiveN(level);
    double v = 0.0;
    if (IsLinear(K1)) {
        v = static_cast<double>(K2 * n) + value;
    } else {
        const float p = PowF(K1, n);
        // The passed base is multiplied in double, so a large value is not narrowed to float.
        v = static_cast<double>(p) * value + static_cast<double>(K2 * (p - 1.0f) * (1.0f / (K1 - 1.0f)));
    }
    return Rounded(v, dontRound);
}

double Progression::GetRoundedValue(int32_t level) const {
    return MathModel::GetRoundedValue(GetValue(level, false));
}

} // namespace maskfire
