/*
 * Turns a value into log text, choosing the route at compile time from what its type supports.
 * Strings and non-ranges are formatted directly, while other ranges are walked once: missing
 * elements are skipped and each remaining one is unwrapped to the value behind it. The range's
 * name and its element type's name come from TypeName and are used for the optional heading and
 * for the text of a range with nothing to show.
 */
#pragma once

#include "platform/core/TypeName.h"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

namespace maskfire::LogTools {

inline constexpr std::string_view OPEN_CHAR = "{";
inline constexpr std::string_view CLOSE_CHAR = "}";
inline constexpr std::string_view SEPARATOR = ", ";

namespace detail {

// The collection's name without its template arguments ("vector", "array").
template <typename C>
std::string CollectionName() {
    std::string name = TypeName<C>();
    // With no '<' in the name, find gives npos and substr keeps the whole name.
    return name.substr(0, name.find('<'));
}

template <typename T>
bool IsMissing(const T& element) {
    if constexpr (std::is_pointer_v<T>) {
        return element == nullptr;
    } else if constexpr (requires { element.has_value(); }) {
        // Tested before the nullptr comparison: an empty optional of a pointer compares unequal to
        // nullptr and would otherwise count as present.
        return !element.has_value();
    } else if constexpr (requires { element == nullptr; }) {
        return element == nullptr;
    } else {
        return false;
    }
}

template <typename T>
std::string ElementText(const T& element) {
    // Each call removes one layer, so a pointer to an optional int takes two steps to reach the
    // int. Nothing here tests for null; the collection loop calls IsMissing first.
    if constexpr (
        std::is_pointer_v<T> || requires { element.has_value(); } || requires { *element; }) {
        return ElementText(*element);
    } else if constexpr (requires { element.ToString(); }) {
        return element.ToString();
    } else {
        return fmt::format("{}", element);
    }
}

template <typename T>
using Element = std::ranges::range_value_t<T>;

template <typename T>
std::string ElementTypeName() {
    using E = std::remove_cvref_t<Element<T>>;
    if constexpr (std::is_pointer_v<E>) {
        return TypeName<std::remove_pointer_t<E>>();
    } else {
        return TypeName<E>();
    }
}

} // namespace detail

// A readable text of a collection for the log: "{1, 2}", with its type's names when asked,
// "Empty vector of int" when nothing is written. Strings and non-collections pass unchanged.
template <typename T>
std::string ParseIfEnumerable(const T& message, bool addCollectionName = false) {
    // A string is itself a range of characters, so without this test it would be written character
    // by character in braces.
    if constexpr (std::is_convertible_v<const T&, std::string_view> || !std::ranges::range<T>) {
        if constexpr (requires { fmt::format("{}", message); }) {
            return fmt::format("{}", message);
        } else {
            return detail::ElementText(message);
        }
    } else {
        const std::string name = detail::CollectionName<T>();
        const std::string elementName = detail::ElementTypeName<T>();
        std::string text = addCollectionName ? name : std::string();
        bool written = false;
        for (const auto& element : message) {
            if (detail::IsMissing(element)) {
                continue;
            }
            // The heading and brace wait for the first present element, so a collection holding
            // only missing ones still ends in the "Empty" text.
            if (!written) {
                if (addCollectionName) {
                    // A collection whose own name already contains the element's name gets no " of
                    // ..." part.
                    if (name.find(elementName) == std::string::npos) {
                        text += " of " + elementName;
                    }
                    text += ": ";
                }
                text += OPEN_CHAR;
                written = true;
            }
            text += detail::ElementText(element);
            text += SEPARATOR;
        }
        if (written) {
            // Each element leaves a separator behind it: "{1, 2, " is cut to "{1, 2" before the
            // brace closes it.
            text.resize(text.size() - SEPARATOR.size());
            text += CLOSE_CHAR;
            return text;
        }
        return "Empty " + name + " of " + elementName;
    }
}

template <typename T>
std::string ToCollectionString(const T& collection, bool addCollectionName = false) {
    return ParseIfEnumerable(collection, addCollectionName);
}

} // namespace maskfire::LogTools
