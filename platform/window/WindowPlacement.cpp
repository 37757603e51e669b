/*
 * Turns a window placement into a JSON object on disk and back. Load parses the whole file, checks
 * it field by field through ReadInt and hands out a placement only once every check has passed, so
 * a caller never gets a half-filled one. Save writes the same field names, so a renamed field must
 * change in both.
 */
#include "platform/window/WindowPlacement.h"

#include "platform/serialization/JsonText.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace maskfire {
namespace {

bool ReadInt(const Json& json, const char* field, int low, int high, int& out, const std::string& file,
             std::string& error) {
    const auto found = json.find(field);
    if (found == json.end()) {
        error = file + ": missing field \"" + field + "\"";
        return false;
    }
    // The type is tested first, because get on a string would throw. Comparing in 64 bits refuses
    // 4294967456, which a cast to int would turn into a valid-looking 160. Both bounds are
    // themselves allowed.
    if (!found->is_number_integer() || found->get<int64_t>() < low || found->get<int64_t>() > high) {
        error = file + ": field \"" + field + "\" must be a whole number from " + std::to_string(low) + " to " +
                std::to_string(high);
        return false;
    }
    out = static_cast<int>(found->get<int64_t>());
    return true;
}

} // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code exists;
    // A missing file leaves `error` as it was, so the caller must pass it in empty to tell this
    // case from a failure.
    if (!std::filesystem::exists(file, exists)) {
        return std::nullopt;
    }
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": can't be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    Json json;
    std::string parseError;
    if (!ParseJsonText(text.str(), json, parseError)) {
        error = name + ": " + parseError;
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = name + ": expected an object with x, y, width, height and fullscreen";
        return std::nullopt;
    }
    // Positions may be negative (a display left of the main one), never absurd.
    constexpr int FAR = 1 << 20;
    WindowPlacement placement;
    if (!ReadInt(json, "x", -FAR, FAR, placement.X, name, error) ||
        !ReadInt(json, "y", -FAR, FAR, placement.Y, name, error) ||
        !ReadInt(json, "width", MIN_SIZE, MAX_SIZE, placement.Width, name, error) ||
        !ReadInt(json, "height", MIN_SIZE, MAX_SIZE, placement.Height, name, error)) {
        return std::nullopt;
    }
    // The one optional field: without it the default false stands, but a 1 or a quoted "true" is
    // refused.
    const auto fullscreen = json.find("fullscreen");
    if (fullscreen != json.end()) {
        if (!fullscreen->is_boolean()) {
            error = name + ": field \"fullscreen\" must be true or false";
            return std::nullopt;
        }
        placement.Fullscreen = fullscreen->get<bool>();
    }
    return placement;
}

bool WindowPlacement::Save(const std::filesystem::path& file, std::string& error) const {
    Json json = Json::object();
    json["x"] = X;
    json["y"] = Y;
    json["width"] = Width;
    json["height"] = Height;
    json["fullscreen"] = Fullscreen;
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << JsonText(json) << '\n';
        // Flushing pushes the buffered text out now, so a full disk shows in the stream state
        // tested next. The end of the block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            error = temporary.string() + ": can't be written";
            return false;
        }
    }
    std::error_code moved;
    std::filesystem::rename(temporary, file, moved);
    if (moved) {
        error = file.string() + ": can't be replaced (" + moved.message() + ")";
        // `moved` can be reused here because its message is already in `error`.
        std::filesystem::remove(temporary, moved);
        return false;
    }
    return true;
}

} // namespace maskfire
