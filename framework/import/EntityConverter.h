#pragma once

#include "framework/tools/EnumTools.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"

#include <fmt/format.h>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace maskfire {

// A record that can be made from the text of one cell ("Dmg=25").
template <typename T>
concept TextConstructible = requires(std::string_view text, T& out, std::string& error) {
    { T::FromText(text, out, error) } -> std::same_as<bool>;
};

// Turns cell texts into field values, leniently: decimal commas, spaces in numbers, any case for
// booleans and enumeration names. A text that cannot be read gives the type's default value and
// the logged line "Cant convert {0} to {1}, returning default value ({2})".
namespace EntityConverter {

// The marker of the empty enumeration member.
inline constexpr std::string_view NONE = "none";

// Every "," becomes "."; spaces and no-break spaces go; then an en-US float with optional sign,
// decimal point and exponent, surrounded by optional white space.
bool TryParseFloat(std::string_view text, float& value);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view text);

template <typename T>
T GetDefaultValue() {
    return T{};
}

template <typename T>
std::string ValueText(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_enum_v<T>) {
        const std::string_view name = EnumTools::Name(value);
        return name.empty() ? std::to_string(static_cast<std::underlying_type_t<T>>(value)) : std::string(name);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return fmt::format("{}", +value);
    } else {
        return TypeName<T>();
    }
}

// Reads `text` into `out`. On failure `out` is the default value, the line above is logged and,
// when `problem` is given, it receives the same text. Returns whether the text was read.
template <typename T>
bool Convert(std::string_view text, T& out, std::string* problem = nullptr) {
    const auto fail = [&]() {
        out = GetDefaultValue<T>();
        const std::string line =
            fmt::format("Cant convert {} to {}, returning default value ({})", text, TypeName<T>(), ValueText(out));
        Log::Error("{}", line);
        if (problem != nullptr) {
            *problem = line;
        }
        return false;
    };

    if constexpr (std::is_same_v<T, std::string>) {
        out = std::string(text);
        return true;
    } else {
        if (text.empty()) {
            if constexpr (std::is_enum_v<T>) {
                for (size_t i = 0; i < EnumTraits<T>::Values.size(); ++i) {
                    if (EqualsIgnoreCase(EnumTraits<T>::Names[i], NONE)) {
                        out = EnumTraits<T>::Values[i];
                        return true;
                    }
                }
            }
            out = GetDefaultValue<T>();
            return true;
        }
        if constexpr (TextConstructible<T>) {
            std::string error;
            if (T::FromText(text, out, error)) {
                return true;
            }
            return fail();
        } else if constexpr (std::is_same_v<T, bool>) {
            const std::string_view trimmed = Trim(text);
            if (EqualsIgnoreCase(trimmed, "true")) {
                out = true;
                return true;
            }
            if (EqualsIgnoreCase(trimmed, "false")) {
                out = false;
                return true;
            }
            return fail();
        } else if constexpr (std::is_enum_v<T>) {
            const std::string_view trimmed = Trim(text);
            for (size_t i = 0; i < EnumTraits<T>::Values.size(); ++i) {
                if (EqualsIgnoreCase(EnumTraits<T>::Names[i], trimmed)) {
                    out = EnumTraits<T>::Values[i];
                    return true;
                }
            }
            return fail();
        } else if constexpr (std::is_arithmetic_v<T>) {
            float value = 0.0f;
            if (!TryParseFloat(text, value)) {
                return fail();
            }
            if constexpr (std::is_floating_point_v<T>) {
                out = static_cast<T>(value);
                return true;
            } else {
                // Integers round to the nearest value, ties to even; out of range fails.
                const double rounded = std::nearbyint(static_cast<double>(value));
                const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
                const double highest = static_cast<double>(std::numeric_limits<T>::max());
                if (!(rounded >= lowest && rounded <= highest)) {
                    return fail();
                }
                out = static_cast<T>(rounded);
                return true;
            }
        } else {
            return fail();
        }
    }
}

} // namespace EntityConverter
} // namespace maskfire
