/*
 * Loads a picture as RGBA bytes and searches it for a colour, either by counting matches in a box
 * or by finding the largest connected patch. Both searches rest on IsNear, so they share one
 * tolerance and ignore alpha.
 */
#include "tests/app/support/Picture.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>

namespace maskfire::test {
namespace {

// Wide enough for the text's anti-aliased edges and the software rasterizer's rounding.
constexpr int TOLERANCE = 20;

} // namespace

std::optional<Picture> Picture::Read(const std::filesystem::path& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument forces four channels whatever the file holds, which the `* 4` in the copy
    // below and in IsNear relies on.
    stbi_uc* data = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    if (!data) {
        return std::nullopt;
    }
    Picture picture{width, height, std::vector<unsigned char>(data, data + static_cast<size_t>(width) * height * 4)};
    stbi_image_free(data);
    return picture;
}

// Each channel must differ by less than TOLERANCE: 19 off matches, 20 does not. The caller keeps x
// and y inside the picture; no check is made here.
bool Picture::IsNear(int x, int y, std::array<int, 3> rgb) const {
    const unsigned char* p = &Pixels[(static_cast<size_t>(y) * Width + x) * 4];
    return std::abs(p[0] - rgb[0]) < TOLERANCE && std::abs(p[1] - rgb[1]) < TOLERANCE &&
           std::abs(p[2] - rgb[2]) < TOLERANCE;
}

// The box is half-open: x = 10 with half = 2 covers columns 8 to 11. It is clipped at the
// picture's edges, so a box wholly outside counts 0.
int Picture::CountNear(int x, int y, int half, std::array<int, 3> rgb) const {
    int count = 0;
    for (int py = std::max(0, y - half); py < std::min(Height, y + half); ++py) {
        for (int px = std::max(0, x - half); px < std::min(Width, x + half); ++px) {
            count += IsNear(px, py, rgb) ? 1 : 0;
        }
    }
    return count;
}

// Flood fill from each unseen matching pixel, with its own stack so that a large patch can't
// exhaust the call stack.
std::optional<Patch> Picture::LargestPatch(std::array<int, 3> rgb, int minPixels) const {
    std::vector<char> seen(static_cast<size_t>(Width) * Height, 0);
    std::vector<int> stack;
    std::optional<Patch> best;
    for (int start = 0; start < Width * Height; ++start) {
        if (seen[start] || !IsNear(start % Width, start / Width, rgb)) {
            continue;
        }
        Patch patch{start % Width, start / Width, start % Width, start / Width, 0};
        seen[start] = 1;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % Width;
            const int y = at / Width;
            ++patch.Pixels;
            patch.Left = std::min(patch.Left, x);
            patch.Right = std::max(patch.Right, x);
            patch.Top = std::min(patch.Top, y);
            patch.Bottom = std::max(patch.Bottom, y);
            const std::array<std::array<int, 2>, 4> next = {{{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
            for (const auto& [nx, ny] : next) {
                // Without this check, x = -1 would index the last pixel of the row above.
                if (nx < 0 || ny < 0 || nx >= Width || ny >= Height) {
                    continue;
                }
                const int index = ny * Width + nx;
                if (!seen[index] && IsNear(nx, ny, rgb)) {
                    // Marked when pushed, not when popped, so a pixel reached from two neighbours
                    // is counted once.
                    seen[index] = 1;
                    stack.push_back(index);
                }
            }
        }
        // Of equal patches the first in row order stays, as only a larger one replaces it.
        if (patch.Pixels >= minPixels && (!best || patch.Pixels > best->Pixels)) {
            best = patch;
        }
    }
    return best;
}

} // namespace maskfire::test
