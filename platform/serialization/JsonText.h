#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace maskfire {

using Json = nlohmann::ordered_json;

// The shortest text that reads back to the same 32-bit float ("0.1", "1", "1e+20"); "nan",
// "inf" and "-inf" for the values JSON cannot hold, so messages name them.
std::string FloatText(float value);

// The float that a number read from JSON stands for: the one whose shortest text reads as the
// number (so the text of FLT_MAX, a double just above FLT_MAX, is FLT_MAX); none beyond the range.
std::optional<float> NearestFloat(double number);

// Compact JSON text. Numbers that hold a 32-bit float exactly are written as that float's
// shortest text (records store their floats that way), other numbers as the shortest
// double text; non-finite numbers as null.
std::string JsonText(const Json& value);
void AppendJsonText(const Json& value, std::string& out);

// Our records nest a handful of levels; a text nested deeper is damaged (or hostile) and is
// refused before parsing, since recursive walks over it would exhaust the stack.
inline constexpr int MAX_JSON_DEPTH = 256;

// Parses without throwing; on failure (also for text nested deeper than MAX_JSON_DEPTH) returns
// false and fills `error` with the position.
bool ParseJsonText(std::string_view text, Json& out, std::string& error);
// False, with the line and column in `error`, when arrays and objects nest deeper than `maxDepth`.
bool WithinJsonDepth(std::string_view text, int maxDepth, std::string& error);

} // namespace maskfire
