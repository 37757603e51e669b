/*
 * Checks rotation, tinting, resizing and sprite copies on images small enough to work out each
 * pixel by hand.
 */
#include "framework/tools/TextureExtensionMethods.h"

#include <gtest/gtest.h>

namespace maskfire {
namespace {

// Stores each pixel's x in red and y in green, so a moved pixel tells where it came from. The
// casts keep this unique for sides up to 256.
Image Numbered(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Set(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
        }
    }
    return image;
}

TEST(TextureExtensionsTest, RotationSwapsTheSidesAndMovesEveryPixel) {
    const Image source = Numbered(3, 2);
    const Image rotated = EngineExtensionMethods::CopyAndRotate(source);
    ASSERT_EQ(rotated.Width, 2);
    ASSERT_EQ(rotated.Height, 3);
    for (int i = 0; i < source.Width; ++i) {
        for (int j = 0; j < source.Height; ++j) {
            // For example, rotated (0, 0) comes from source (2, 0), and rotated (1, 2) from source
            // (0, 1).
            EXPECT_EQ(rotated.At(j, i), source.At(source.Width - 1 - i, j));
        }
    }
}

TEST(TextureExtensionsTest, ColorizeResizeAndSpriteCopies) {
    const Image red = EngineExtensionMethods::CopyAndColorize(Numbered(4, 4), {1, 0, 0, 1});
    // The source pixel had red 3, so the tint replaces the colour and does not multiply it.
    EXPECT_EQ(red.At(3, 2), glm::u8vec4(255, 0, 0, 255));

    Image gradient(2, 1);
    gradient.Set(0, 0, {0, 0, 0, 255});
    gradient.Set(1, 0, {200, 0, 0, 255});
    // Sampling goes by pixel centres: target 1 maps to (1 + 0.5) / 2 - 0.5 = 0.25, giving 50, and
    // target 2 to 0.75, giving 150. The outer two fall beyond the ends and are clamped.
    const Image wide = EngineExtensionMethods::Resize(gradient, 4, 1);
    EXPECT_EQ(wide.At(0, 0).r, 0);
    EXPECT_EQ(wide.At(1, 0).r, 50);
    EXPECT_EQ(wide.At(2, 0).r, 150);
    EXPECT_EQ(wide.At(3, 0).r, 200);

    EXPECT_FALSE(EngineExtensionMethods::ToTexture2D(nullptr).has_value());
    Texture2D sprite;
    sprite.Pixels = Numbered(8, 4);
    // Fractional sizes are cut, not rounded: 4.9 by 2.2 gives 4 by 2.
    const auto copy = EngineExtensionMethods::ToTexture2D(&sprite, glm::vec2(4.9f, 2.2f));
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->Width, 4);
    EXPECT_EQ(copy->Height, 2);
}

} // namespace
} // namespace maskfire
