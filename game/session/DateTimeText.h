#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace maskfire {

// A local calendar date and time to the second, as saves write it.
struct LocalDateTime {
    int32_t Year = 1;
    int32_t Month = 1;
    int32_t Day = 1;
    int32_t Hour = 0;
    int32_t Minute = 0;
    int32_t Second = 0;

    static LocalDateTime Now();
    bool IsNeverSet() const { return *this == LocalDateTime{}; }
    // Whole days from `earlier` to this moment (negative when it lies after).
    int64_t WholeDaysSince(const LocalDateTime& earlier) const;
    bool operator==(const LocalDateTime&) const = default;
};

// "MM/dd/yyyy HH:mm:ss", e.g. "12/17/2024 22:05:09"; the never-set value is "01/01/0001 00:00:00".
std::string FormatDateTime(const LocalDateTime& time);
// None for text that is not a valid date and time in that form.
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

} // namespace maskfire
