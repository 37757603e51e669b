/*
 * Encodes an RGBA picture as PNG in memory through stb_image_write and opens the file only after
 * that succeeds, so a failed encode leaves a file already at that path untouched.
 */
#include "platform/render/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <fstream>
#include <vector>

namespace maskfire {
namespace {

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), begin, begin + size);
}

} // namespace

bool WritePng(const std::filesystem::path& path, const Image& image, std::string& error) {
    // The encoder reads through a raw pointer, so the buffer must hold exactly four bytes per
    // pixel: a 2 by 2 picture needs 16.
    if (image.Empty() || image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4) {
        error = "no picture to write to " + path.string();
        return false;
    }
    std::vector<uint8_t> png;
    const int stride = image.Width * 4;
    // Start at the top row and walk down: a negative stride flips without a copy.
    const uint8_t* top = image.Pixels.data() + static_cast<size_t>(image.Height - 1) * static_cast<size_t>(stride);
    if (!stbi_write_png_to_func(Append, &png, image.Width, image.Height, 4, top, -stride)) {
        error = "could not encode " + path.string();
        return false;
    }
    // Truncation replaces an existing file, and binary mode keeps newline translation from
    // altering the PNG bytes on platforms that do it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + path.string() + " for writing";
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace maskfire
