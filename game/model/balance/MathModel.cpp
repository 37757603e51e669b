/*
 * Looks up a progression in the balance by parameter type, evaluates it at a level and rounds the
 * result if the row asks for it. It also splits large numbers into a mantissa and a power of 1000.
 * Init must run first: until then, and after Reset, each lookup logs an error and yields 0.
 */
#include "game/model/balance/MathModel.h"

#include "framework/tools/SingletonAsset.h"
#include "game/model/numbers/Rounding.h"
#include "platform/core/Log.h"

#include <cmath>

namespace maskfire {
namespace {

const Progression* Find(GameParamType type) {
    const GameBalance* balance = MathModel::Balance();
    const Progression* progression = balance != nullptr ? balance->FindProgression(type) : nullptr;
    if (progression == nullptr) {
        Log::Error("Can`t find Progression with Type {}", EnumTools::Name(type));
    }
    return progression;
}

} // namespace

BaseModel& MathModel::Init() {
    _balance = SingletonAsset<GameBalance>::Instance();
    return BaseModel::Init();
}

double MathModel::GetValue(const GameParam& param, bool /*forNextLevel*/) {
    const Progression* progression = Find(param.Type());
    if (progression == nullptr) {
        return 0.0;
    }
    const double value = progression->GetValue(param.Level(), false);
    return progression->Round ? Rounding::HalfEven(value) : value;
}

double MathModel::GetValue(GameParamType type, int32_t level) {
    const Progression* progression = Find(type);
    if (progression == nullptr) {
        return 0.0;
    }
    // Unlike the overload above, this asks for no whole-number rounding and does it on the next
    // line; Digits still applies first, so 3.46 with one digit becomes 3.5 and then 4.
    const double value = progression->GetValue(level, true);
    return progression->Round ? Rounding::HalfEven(value) : value;
}

std::pair<double, int32_t> MathModel::GetMantissaAndExp(double value) {
    // Written as a negation so that NaN also leaves here unscaled, along with negative values.
    if (!(value >= 1000.0)) {
        return {value, 0};
    }
    double limit = 1000.0;
    int32_t k = 0;
    // For 1,234,567 the limit grows to 1e9 with k = 2, and dividing by 1e6 gives 1.234567. The
    // finite check ends the loop for an infinite value, where the comparison alone would hold
    // forever.
    while (limit <= value && std::isfinite(limit)) {
        limit *= 1000.0;
        ++k;
    }
    return {value / (limit / 1000.0), k};
}

double MathModel::GetRoundedValue(double value) {
    const auto [mantissa, k] = GetMantissaAndExp(value);
    const float scale = static_cast<float>(std::pow(1000.0, static_cast<double>(k)));
    return static_cast<double>(scale * static_cast<float>(Rounding::TruncToInt(mantissa)));
}

} // namespace maskfire
