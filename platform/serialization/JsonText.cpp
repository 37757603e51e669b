/*
 * Converts Json values to compact text and back, and converts between floating-point numbers and
 * their shortest text. Writing walks objects and arrays recursively, formats floats itself and
 * leaves other values to the library's dump. Parsing checks the nesting depth before the parser
 * runs, and reports failure as false with a message instead of an exception.
 */
#include "platform/serialization/JsonText.h"

#include <charconv>
#include <cmath>

namespace maskfire {
namespace {

void AppendFloat(double value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto asFloat = static_cast<float>(value);
    // A double that equals some float is printed with the float's digits: 0.1f widened is
    // 0.10000000149011612 but comes out as 0.1. Other doubles keep the digits they need to read
    // back exactly.
    const auto result = static_cast<double>(asFloat) == value ? std::to_chars(buffer, buffer + sizeof(buffer), asFloat)
                                                              : std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating zero, so the returned end pointer sets the length.
    out.append(buffer, result.ptr);
}

} // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (std::isinf(value)) {
        return value > 0 ? "inf" : "-inf";
    }
    std::string text;
    AppendFloat(static_cast<double>(value), text);
    return text;
}

void AppendJsonText(const Json& value, std::string& out) {
    switch (value.type()) {
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) {
                    out += ',';
                }
                first = false;
                // dump adds the quotes and escapes to the key. The replace handler substitutes
                // U+FFFD for invalid UTF-8, where the default one would throw.
                out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += ':';
                AppendJsonText(member, out);
            }
            out += '}';
            return;
        }
        case Json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i > 0) {
                    out += ',';
                }
                AppendJsonText(value[i], out);
            }
            out += ']';
            return;
        }
        case Json::value_t::number_float: AppendFloat(value.get<double>(), out); return;
        default: out += value.dump(-1, ' ', false, Json::error_handler_t::replace); return;
    }
}

std::string JsonText(const Json& value) {
    std::string text;
    AppendJsonText(value, text);
    return text;
}

bool ParseJsonText(std::string_view text, Json& out, std::string& error) {
    // The limit also bounds how deep AppendJsonText recurses when a parsed value is written again.
    if (!WithinJsonDepth(text, MAX_JSON_DEPTH, error)) {
        return false;
    }
    try {
        // A throw from parse comes before the assignment, so `out` keeps its former value on
        // failure.
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const std::exception& e) {
        // Messages carry the line and column ("... at line 3, column 7: ..."); a number beyond
        // the double range ("1e309") is an out_of_range error, not a parse error.
        error = e.what();
        return false;
    }
}

bool WithinJsonDepth(std::string_view text, int maxDepth, std::string& error) {
    int depth = 0;
    int line = 1;
    size_t lineStart = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            lineStart = i + 1;
        }
        if (inString) {
            if (c == '\\') {
                ++i; // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                error = "nested deeper than " + std::to_string(maxDepth) + " levels at line " + std::to_string(line) +
                        ", column " + std::to_string(i - lineStart + 1);
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Stray closing brackets leave the count at zero; a negative count would let later
            // nesting go past the limit.
            --depth;
        }
    }
    return true;
}

std::optional<float> NearestFloat(double number) {
    if (!std::isfinite(number)) {
        return static_cast<float>(number);
    }
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), number);
    float value = 0.0f;
    const auto parsed = std::from_chars(buffer, written.ptr, value);
    // from_chars reports out of range for numbers too large and too small alike, so the size test
    // separates them: 1e39 gives no value, while 1e-50 goes on to the cast below and becomes 0.
    if (parsed.ec == std::errc::result_out_of_range && std::fabs(number) > 1.0) {
        return std::nullopt;
    }
    return parsed.ec == std::errc() ? value : static_cast<float>(number);
}

} // namespace maskfire
