/*
 * Builds new images from existing ones by rotating, filling or resampling, leaving the source as
 * it was. ToTexture2D returns a sprite's pixels as they are or, when a size is given, passes them
 * through Resize.
 */
#include "framework/tools/TextureExtensionMethods.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire::EngineExtensionMethods {

Image CopyAndRotate(const Image& texture) {
    Image rotated(texture.Height, texture.Width);
    for (int i = 0; i < texture.Width; ++i) {
        for (int j = 0; j < texture.Height; ++j) {
            // Source columns, taken from the last to the first, become rows of the copy: in a 3 ×
            // 2 image, pixel (2, 0) lands at (0, 0) and pixel (0, 0) at (0, 2).
            rotated.Set(j, i, texture.At(texture.Width - 1 - i, j));
        }
    }
    return rotated;
}

Image CopyAndColorize(const Image& texture, glm::vec4 color) {
    Image filled(texture.Width, texture.Height);
    const auto channel = [](float value) {
        // Clamped first because a byte cannot hold more than 255: 1.2 would give 306 and wrap to
        // 50. Rounding turns 0.5 into 128.
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    const glm::u8vec4 pixel{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
    for (int y = 0; y < filled.Height; ++y) {
        for (int x = 0; x < filled.Width; ++x) {
            filled.Set(x, y, pixel);
        }
    }
    return filled;
}

Image Resize(const Image& texture, int width, int height) {
    Image resized(std::max(width, 0), std::max(height, 0));
    // Returns before the divisions by width and height; negative sizes have already become 0.
    if (texture.Empty() || resized.Empty()) {
        return resized;
    }
    // Pixel centres map onto pixel centres, as a filtered draw into a target of the new size.
    const float scaleX = static_cast<float>(texture.Width) / static_cast<float>(width);
    const float scaleY = static_cast<float>(texture.Height) / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        // Shrinking 4 rows to 2 gives 0.5 and 2.5, halfway between two source rows. Enlarging 2
        // rows to 4 gives -0.25 for the first and 1.25 for the last, which the clamp brings to 0
        // and 1.
        const float sy =
            std::clamp((static_cast<float>(y) + 0.5f) * scaleY - 0.5f, 0.0f, static_cast<float>(texture.Height - 1));
        // The clamp keeps sy from being negative, so the cast rounds down; y1 stops at the last
        // row to stay inside the picture.
        const int y0 = static_cast<int>(sy);
        const int y1 = std::min(y0 + 1, texture.Height - 1);
        const float ty = sy - static_cast<float>(y0);
        for (int x = 0; x < width; ++x) {
            const float sx =
                std::clamp((static_cast<float>(x) + 0.5f) * scaleX - 0.5f, 0.0f, static_cast<float>(texture.Width - 1));
            const int x0 = static_cast<int>(sx);
            const int x1 = std::min(x0 + 1, texture.Width - 1);
            const float tx = sx - static_cast<float>(x0);
            const glm::vec4 top = glm::mix(glm::vec4(texture.At(x0, y0)), glm::vec4(texture.At(x1, y0)), tx);
            const glm::vec4 bottom = glm::mix(glm::vec4(texture.At(x0, y1)), glm::vec4(texture.At(x1, y1)), tx);
            // Blending is done in floats and rounded once here, since the cast to bytes alone
            // would drop the fraction.
            resized.Set(x, y, glm::u8vec4(glm::round(glm::mix(top, bottom, ty))));
        }
    }
    return resized;
}

std::optional<Image> ToTexture2D(const Texture2D* sprite, std::optional<glm::vec2> size) {
    if (!sprite) {
        return std::nullopt;
    }
    if (!size) {
        return sprite->Pixels;
    }
    // The casts drop fractions: a width of 10.9 becomes 10.
    return Resize(sprite->Pixels, static_cast<int>(size->x), static_cast<int>(size->y));
}

} // namespace maskfire::EngineExtensionMethods
