/*
 * Rounds doubles to whole numbers or decimals and narrows them to 32-bit integers. RoundToInt
 * chains HalfEven into TruncToInt, which then only has to clamp.
 */
#include "game/model/numbers/Rounding.h"

#include <cmath>
#include <limits>

namespace maskfire::Rounding {

double HalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double floor = std::floor(value);
    // The floor goes down for negatives too: -2.5 has floor -3 and diff 0.5, and -3 is odd, so the
    // tie gives -2.
    const double diff = value - floor;
    if (diff < 0.5) {
        return floor;
    }
    if (diff > 0.5) {
        return floor + 1.0;
    }
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

double HalfAwayFromZero(double value, int digits) {
    if (!std::isfinite(value) || digits <= 0) {
        return digits <= 0 ? std::round(value) : value;
    }
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    // 1e300 with 10 digits overflows here and comes back unchanged.
    if (!std::isfinite(scaled)) {
        return value;
    }
    // The decimal rounding works on the widened value as it is, so 1.005f (1.00499999...) gives 1.0.
    return std::round(scaled) / scale;
}

int32_t TruncToInt(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    // Both clamps must precede the cast, which is undefined for values outside the int32_t range.
    if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(truncated);
}

int32_t RoundToInt(double value) {
    return TruncToInt(HalfEven(value));
}

} // namespace maskfire::Rounding
