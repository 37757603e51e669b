#include "game/model/numbers/JsonFields.h"

#include "platform/serialization/JsonText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace maskfire::JsonFields {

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

} // namespace maskfire::JsonFields
