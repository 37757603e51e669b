#include "game/model/numbers/JsonFields.h"

#include "platform/serialization/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace maskfire::JsonFields {

std::string FloatText(float value) {
    return maskfire::FloatText(value);
}

OrderedJson Float(float value) {
    if (!std::isfinite(value)) {
        return OrderedJson(nullptr); // JSON has no infinities; such a value is never saved by the game
    }
    // The double nearest to the shortest float text prints as that same text.
    const std::string text = FloatText(value);
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
        int64_t whole = 0;
        std::from_chars(text.data(), text.data() + text.size(), whole);
        return OrderedJson(whole); // "5", not "5.0"
    }
    double widened = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), widened);
    return OrderedJson(widened);
}

void ReadError::Set(std::string_view member, std::string_view what) {
    if (Text.empty()) {
        Text = std::string(member) + ": " + std::string(what);
    }
}

const OrderedJson* Member(const OrderedJson& object, std::string_view key, ReadError& error) {
    if (!object.is_object()) {
        error.Set(key, "the enclosing value is not an object");
        return nullptr;
    }
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

void Read(const OrderedJson& object, std::string_view key, double& out, ReadError& error) {
    const OrderedJson* member = Member(object, key, error);
    if (member == nullptr) {
        return;
    }
    if (!member->is_number()) {
        error.Set(key, "expected a number");
        return;
    }
    out = member->get<double>();
}

void Read(const OrderedJson& object, std::string_view key, float& out, ReadError& error) {
    const OrderedJson* member = Member(object, key, error);
    if (member == nullptr) {
        return;
    }
    if (!member->is_number()) {
        error.Set(key, "expected a number");
        return;
    }
    if (!member->is_number_float()) {
        out = static_cast<float>(member->get<double>());
        return;
    }
    // Back through the shortest double text, so the float is the one whose text was written.
    const double widened = member->get<double>();
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof(buffer), widened);
    float value = 0.0f;
    const auto parsed = std::from_chars(buffer, written.ptr, value);
    out = parsed.ec == std::errc() ? value : static_cast<float>(widened);
}

void Read(const OrderedJson& object, std::string_view key, int32_t& out, ReadError& error) {
    const OrderedJson* member = Member(object, key, error);
    if (member == nullptr) {
        return;
    }
    if (member->is_number_integer()) {
        const int64_t value = member->get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            error.Set(key, "integer out of range");
            return;
        }
        out = static_cast<int32_t>(value);
        return;
    }
    error.Set(key, "expected an integer");
}

void Read(const OrderedJson& object, std::string_view key, bool& out, ReadError& error) {
    const OrderedJson* member = Member(object, key, error);
    if (member == nullptr) {
        return;
    }
    if (!member->is_boolean()) {
        error.Set(key, "expected true or false");
        return;
    }
    out = member->get<bool>();
}

void Read(const OrderedJson& object, std::string_view key, std::string& out, ReadError& error) {
    const OrderedJson* member = Member(object, key, error);
    if (member == nullptr) {
        return;
    }
    if (!member->is_string()) {
        error.Set(key, "expected a string");
        return;
    }
    out = member->get<std::string>();
}

} // namespace maskfire::JsonFields
