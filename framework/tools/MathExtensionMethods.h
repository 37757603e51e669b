#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <cmath>

namespace maskfire {

namespace MathExtensionMethods {

inline constexpr float PRECISION = 1e-6f;

inline bool EqualTo(float a, float b, float precision = PRECISION) {
    return std::abs(a - b) < precision;
}

// Game numbers are float products (14.5 x 1.0759 ...) widened to double for display: shown to
// the hundredth, as a designer reads them, so 15.6f is "15.6" and not "15.599998474121094", and
// 12 stays "12".
inline double ShownHundredths(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace MathExtensionMethods

namespace VectorExtensionMethods {

inline glm::vec2 Divide(glm::vec2 vec, float value) {
    return vec / value;
}
inline glm::vec2 Multiply(glm::vec2 vec, float value) {
    return vec * value;
}
inline glm::vec2 Ceil(glm::vec2 vec) {
    return glm::ceil(vec);
}

} // namespace VectorExtensionMethods

} // namespace maskfire
