#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

namespace maskfire::test {

// A patch of one colour found in a picture, in pixels from the top-left.
struct Patch {
    int Left = 0;
    int Top = 0;
    int Right = 0; // inclusive
    int Bottom = 0;
    int Pixels = 0;
    int CenterX() const { return (Left + Right) / 2; }
    int CenterY() const { return (Top + Bottom) / 2; }
    int Width() const { return Right - Left + 1; }
    int Height() const { return Bottom - Top + 1; }
};

// A screenshot read back, to find the game's buttons by their colour as a player's eye would.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels; // RGBA rows from the top

    static std::optional<Picture> Read(const std::filesystem::path& path);

    bool IsNear(int x, int y, std::array<int, 3> rgb) const;
    // Pixels near `rgb` in the box of half side `half` around (x, y) (from the top-left).
    int CountNear(int x, int y, int half, std::array<int, 3> rgb) const;
    // The largest 4-connected patch of pixels near `rgb`; none when it has fewer than `minPixels`.
    std::optional<Patch> LargestPatch(std::array<int, 3> rgb, int minPixels) const;
};

} // namespace maskfire::test
