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
