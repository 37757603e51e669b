/*
 * Text helpers behind the cell conversions: comparison without case, trimming, and lenient number
 * reading. TryParseFloat works in three passes: it normalises the text into a copy, checks that
 * copy against a strict grammar, and only then lets from_chars compute the value.
 */
#include "framework/import/EntityConverter.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace maskfire::EntityConverter {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view WHITE = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(WHITE);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(WHITE);
    return text.substr(first, last - first + 1);
}

bool TryParseFloat(std::string_view text, float& value) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ') {
            continue;
        }
        if (static_cast<unsigned char>(c) == 0xC2 && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i; // U+00A0 in UTF-8
            continue;
        }
        // "1 234,5" becomes "1234.5". A comma used for thousands does not survive: "1,234.5"
        // becomes "1.234.5", which the grammar below rejects at the second point.
        cleaned.push_back(c == ',' ? '.' : c);
    }
    std::string_view number = Trim(cleaned);
    // Strict grammar first: from_chars alone would take "inf", "nan" and hexadecimal forms.
    size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
        ++i;
    }
    // Counts digits on both sides of the point, so "5." and ".5" pass while "." alone fails.
    size_t digits = 0;
    while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i]))) {
        ++i;
        ++digits;
    }
    if (i < number.size() && number[i] == '.') {
        ++i;
        while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
            ++i;
        }
        size_t exponentDigits = 0;
        while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i]))) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            return false;
        }
    }
    if (i != number.size()) {
        return false;
    }
    // from_chars accepts a leading minus but no plus.
    if (number.front() == '+') {
        number.remove_prefix(1);
    }
    float parsed = 0.0f;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    // "1e99" fits the grammar yet fails here. As on the other failures, the caller's value stays
    // untouched.
    if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        return false; // out of the float range
    }
    value = parsed;
    return true;
}

} // namespace maskfire::EntityConverter
