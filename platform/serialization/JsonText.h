#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace maskfire {

using Json = nlohmann::ordered_json;

// The shortest text that reads back to the same 32-bit float ("0.1", "1", "1e+20").
std::string FloatText(float value);

// Compact JSON text. Numbers that hold a 32-bit float exactly are written as that float's
// shortest text (records store their floats that way), other numbers as the shortest
// double text; non-finite numbers as null.
std::string JsonText(const Json& value);
void AppendJsonText(const Json& value, std::string& out);

// Parses without throwing; on failure returns false and fills `error` with the position.
bool ParseJsonText(std::string_view text, Json& out, std::string& error);

} // namespace maskfire
