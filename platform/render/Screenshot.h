#pragma once

#include "platform/render/Image.h"

#include <filesystem>
#include <string>

namespace maskfire {

// Writes `image` (row 0 at the bottom) as a PNG, top row first as viewers expect. False with
// `error` naming the file when it cannot be written.
bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error);

} // namespace maskfire
