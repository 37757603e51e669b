/*
 * Computes white pictures whose shape lies in the alpha channel alone. Make samples a formula over
 * a square running from -1 to 1 on both axes. Each picture is built on the first call and kept as
 * a static, so later calls return the same object.
 */
#include "platform/render/EffectTextures.h"

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

template <typename Alpha>
Texture2D Make(int size, Alpha alpha) {
    Texture2D texture;
    texture.Pixels = Image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, which keeps the picture symmetric: for size 64, x = 0
            // gives -0.984 and x = 63 gives 0.984.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
            const float a = std::clamp(alpha(u, v), 0.0f, 1.0f);
            texture.Pixels.Set(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * 255.0f))});
        }
    }
    return texture;
}

} // namespace

const Texture2D& EffectTextures::SoftDot() {
    static const Texture2D texture = Make(64, [](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
        // Smoothstep: the slope is zero at the centre and at the rim, so no edge shows.
        return t * t * (3.0f - 2.0f * t);
    });
    return texture;
}

const Texture2D& EffectTextures::Ring() {
    static const Texture2D texture = Make(128, [](float u, float v) {
        const float d = std::sqrt(u * u + v * v);
        // Alpha peaks at distance 0.85 and reaches zero at 0.73 and 0.97, just inside the border.
        return 1.0f - std::abs(d - 0.85f) / 0.12f;
    });
    return texture;
}

const Texture2D& EffectTextures::Streak() {
    static const Texture2D texture = Make(64, [](float u, float v) {
        const float across = std::clamp(1.0f - std::abs(u) * 3.0f, 0.0f, 1.0f);
        const float along = std::clamp(1.0f - std::abs(v), 0.0f, 1.0f);
        // The width fades out at a third of the half-width, while the square root keeps the length
        // bright until near the tips.
        return across * std::sqrt(along);
    });
    return texture;
}

} // namespace maskfire
