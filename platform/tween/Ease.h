#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace maskfire {

// The standard easing curves: normalized time 0..1 to progress (0 at the start, 1 at the end;
// Back and Elastic overshoot in between).
enum class Ease : int32_t {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InElastic = 22,
    OutElastic = 23,
    InOutElastic = 24,
    InBack = 25,
    OutBack = 26,
    InOutBack = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

constexpr int32_t EASE_COUNT = 31;

// Progress at normalized time t (clamped to 0..1).
float EvaluateEase(Ease ease, float t);

// "OutQuad" -> Ease::OutQuad; none for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

} // namespace maskfire
