/*
 * Reads the local clock, writes a date and time as fixed-width text, parses it back and counts
 * whole days between two moments. The day count turns the calendar fields straight into seconds
 * without a time zone, so each day has 86400 of them.
 */
#include "game/session/DateTimeText.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace maskfire {
namespace {

int64_t SecondsOf(const LocalDateTime& time) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{time.Year}, month{static_cast<unsigned>(time.Month)},
                                        std::chrono::day{static_cast<unsigned>(time.Day)}};
    return static_cast<int64_t>(day.time_since_epoch().count()) * 86400 + time.Hour * 3600 + time.Minute * 60 +
           time.Second;
}

} // namespace

LocalDateTime LocalDateTime::Now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t LocalDateTime::WholeDaysSince(const LocalDateTime& earlier) const {
    // Integer division cuts toward zero: 47 hours give 1, and 23 hours in either direction give 0.
    return (SecondsOf(*this) - SecondsOf(earlier)) / 86400;
}

std::string FormatDateTime(const LocalDateTime& time) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", time.Month, time.Day, time.Year, time.Hour, time.Minute,
                       time.Second);
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    LocalDateTime time;
    int consumed = 0;
    const std::string copy(text);
    // %n stores the number of characters read and is not among the six counted results; comparing
    // it with the length rejects trailing text.
    if (std::sscanf(copy.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &time.Month, &time.Day, &time.Year, &time.Hour,
                    &time.Minute, &time.Second, &consumed) != 6 ||
        consumed != static_cast<int>(copy.size())) {
        return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{year{time.Year}, month{static_cast<unsigned>(time.Month)},
                              day{static_cast<unsigned>(time.Day)}};
    // date.ok() refuses days the month lacks, such as 02/30.
    if (!date.ok() || time.Hour > 23 || time.Minute > 59 || time.Second > 59 || time.Hour < 0 || time.Minute < 0 ||
        time.Second < 0) {
        return std::nullopt;
    }
    return time;
}

} // namespace maskfire
