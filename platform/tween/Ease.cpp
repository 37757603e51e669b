/*
 * Turns a curve id and a normalized time into progress with one closed formula per curve, and
 * converts ids to names and back. EvaluateEase clamps the time first, so each formula may rely on
 * 0..1, and the three bounce cases share one piecewise helper. Both name functions use a single
 * table indexed by the enum's integer value, so the enum, the table and EASE_COUNT must change
 * together. Nothing here keeps state between calls.
 */
#include "platform/tween/Ease.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace maskfire {
namespace {

constexpr float BACK = 1.70158f;
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four parabolas of equal steepness, each shifted to its own low point and raised so that
// neighbours meet at 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1, and the second starts
// at 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float N = 7.5625f;
    constexpr float D = 2.75f;
    if (t < 1.0f / D) {
        return N * t * t;
    }
    if (t < 2.0f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}

// Must stay in enum order. A missing entry would still compile and leave an empty name at the end.
constexpr std::array<std::string_view, EASE_COUNT> NAMES = {
    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
    "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};

} // namespace

float EvaluateEase(Ease ease, float t) {
    // Besides limiting the result, this keeps the square roots of the Circ curves from going
    // negative, which would yield NaN.
    t = std::clamp(t, 0.0f, 1.0f);
    const float pi = glm::pi<float>();
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * pi * 0.5f);
        case Ease::OutSine: return std::sin(t * pi * 0.5f);
        case Ease::InOutSine: return -0.5f * (std::cos(pi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The halves meet at 0.5. For t = 0.75 the base is 0.5, its square halved is 0.125, and
        // the result is 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) * 0.5f;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) * 0.5f;
        // The power alone gives 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) * 0.5f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) * 0.5f;
        case Ease::InElastic: {
            // At t = 0 the formula leaves a residue of about -0.0005, so the ends bypass it.
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            const float c = 2.0f * pi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            const float c = 2.0f * pi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f) {
                return t;
            }
            const float c = 2.0f * pi / 4.5f;
            // At t = 0.5 the sine argument is -1.125 * 80 degrees = -90 degrees, so both branches
            // give 0.5 and join without a step.
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) * 0.5f + 1.0f;
        }
        // Negative until t reaches BACK / (BACK + 1), about 0.63, then climbs to exactly 1.
        case Ease::InBack: return (BACK + 1.0f) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (BACK + 1.0f) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((BACK_IN_OUT + 1.0f) * 2.0f * t - BACK_IN_OUT)) * 0.5f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((BACK_IN_OUT + 1.0f) * (t * 2.0f - 2.0f) + BACK_IN_OUT) +
                          2.0f) *
                             0.5f;
        // The Out curve run backwards in time and flipped in value.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (int32_t i = 0; i < EASE_COUNT; ++i) {
        // Exact, case-sensitive match.
        if (NAMES[static_cast<size_t>(i)] == name) {
            return static_cast<Ease>(i);
        }
    }
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto index = static_cast<int32_t>(ease);
    // The range check comes before the lookup, so an id cast from a bad integer yields an empty
    // view.
    return index >= 0 && index < EASE_COUNT ? NAMES[static_cast<size_t>(index)] : std::string_view{};
}

} // namespace maskfire
