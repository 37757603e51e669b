#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace maskfire {

// An RGBA8 picture in main memory: generated sprites, glyph atlases, screenshots, readable
// pixels for hit tests. Row 0 is the bottom row, matching the screen's bottom-left origin.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // Width * Height * 4

    Image() = default;
    Image(int width, int height) : Width(width), Height(height), Pixels(static_cast<size_t>(width * height * 4), 0) {}

    bool Empty() const { return Width <= 0 || Height <= 0; }
    glm::u8vec4 At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
        return {Pixels[i], Pixels[i + 1], Pixels[i + 2], Pixels[i + 3]};
    }
    void Set(int x, int y, glm::u8vec4 color) {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)) * 4;
        Pixels[i] = color.r;
        Pixels[i + 1] = color.g;
        Pixels[i + 2] = color.b;
        Pixels[i + 3] = color.a;
    }
};

} // namespace maskfire
