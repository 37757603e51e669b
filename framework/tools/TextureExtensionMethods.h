#pragma once

#include "platform/render/DrawList2D.h"
#include "platform/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <optional>

namespace maskfire::EngineExtensionMethods {

// A quarter turn: width and height swap; pixel (j, i) of the copy is pixel (width - 1 - i, j).
Image CopyAndRotate(const Image& texture);
// A picture of the same size filled with `color` (components 0..1).
Image CopyAndColorize(const Image& texture, glm::vec4 color);
// The picture resampled to width × height with bilinear filtering.
Image Resize(const Image& texture, int width, int height);
// A copy of a sprite's pixels, resized to `size` when one is given; none for a missing sprite.
std::optional<Image> ToTexture2D(const Texture2D* sprite, std::optional<glm::vec2> size = std::nullopt);

} // namespace maskfire::EngineExtensionMethods
