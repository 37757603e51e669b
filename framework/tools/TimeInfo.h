#pragma once

namespace maskfire {

// A duration split into whole days, hours, minutes and seconds.
struct TimeInfo {
    TimeInfo(int days, int hours, int minutes, int seconds)
        : _days(days), _hours(hours), Minutes(minutes), Seconds(seconds) {}

    int Days() const { return _days; }
    int Hours() const { return _hours; }

private:
    int _days;
    int _hours;

public:
    int Minutes;
    int Seconds;
};

} // namespace maskfire
