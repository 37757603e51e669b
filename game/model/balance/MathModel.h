#pragma once

#include "framework/model/BaseModel.h"
#include "game/model/balance/GameBalance.h"
#include "game/model/numbers/GameParam.h"

#include <cstdint>
#include <utility>

namespace maskfire {

// Evaluates the balance's progressions by parameter type.
class MathModel : public BaseModel {
public:
    BaseModel& Init() override;

    // At the parameter's own level, whatever `forNextLevel` says; 0 with a logged error when the
    // progression is missing. A rounded progression always yields an integer here.
    static double GetValue(const GameParam& param, bool forNextLevel);
    static double GetValue(GameParamType type, int32_t level);

    // (value, 0) below 1000, else (value / 1000^k, k) with the mantissa in [1, 1000).
    static std::pair<double, int32_t> GetMantissaAndExp(double value);
    // Keeps the whole part of the mantissa: 1,234,567 -> 1,000,000; 45,678 -> 45,000.
    static double GetRoundedValue(double value);

    static const GameBalance* Balance() { return _balance; }
    // Forgets the balance (a new run).
    static void Reset() { _balance = nullptr; }

private:
    static inline const GameBalance* _balance = nullptr;
    GameParam _fish; // carried, never set or read
};

} // namespace maskfire
