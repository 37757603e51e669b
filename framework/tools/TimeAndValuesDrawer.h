#pragma once

#include "framework/tools/TimeInfo.h"

#include <string>

namespace maskfire {

// Localized short forms of durations ("1h 1m"), with unit tokens taken from the localization
// whenever its language changes.
class TimeAndValuesDrawer {
public:
    static void UpdateTokens();
    // Seconds rounded up to whole seconds, split into days, hours, minutes and seconds.
    static TimeInfo GetTimeInfo(float seconds);
    // At most `maxValuesCount` parts (0: no limit); `printZeros` writes zero parts between others.
    static std::string GetTimeStr(float seconds, int maxValuesCount = 0, bool printZeros = false);
    static std::string GetTimeStr(const TimeInfo& time, int maxValuesCount = 0, bool printZeros = false);
    // Back to the untranslated tokens (a new run, a test).
    static void Reset();

private:
    static inline int _lastLang = -1;
    static inline std::string _localizedDD = "d";
    static inline std::string _localizedHH = "h";
    static inline std::string _localizedMM = "m";
    static inline std::string _localizedSS = "s";
};

} // namespace maskfire
