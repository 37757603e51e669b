#pragma once

#include <cstdint>

namespace maskfire::Rounding {

// To the nearest integer, ties to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double HalfEven(double value);

// To `digits` decimal places, halves away from zero.
double HalfAwayFromZero(double value, int digits);

// Truncation toward zero into 32 bits, saturating instead of overflowing (NaN gives 0).
int32_t TruncToInt(double value);

// HalfEven into 32 bits, saturating.
int32_t RoundToInt(double value);

} // namespace maskfire::Rounding
