#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace maskfire {

// Where the player left the game's window: its position and size while windowed, and whether
// it was full screen. Kept as a small JSON file in the data folder.
struct WindowPlacement {
    static constexpr const char* FILE_NAME = "window.json";
    static constexpr int MIN_SIZE = 160;
    static constexpr int MAX_SIZE = 16384;

    int X = 0;
    int Y = 0;
    int Width = 540;
    int Height = 960;
    bool Fullscreen = false;

    // None without `error` when there is no file; none with `error` (file, line, field) when
    // it can't be read or holds values no window can have.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& file, std::string& error);
    // Written to a temporary file first and moved over the old one, so a crash leaves one or
    // the other. False with `error` when it can't be written.
    bool Save(const std::filesystem::path& file, std::string& error) const;
};

} // namespace maskfire
