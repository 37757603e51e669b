/*
 * Writes a duration as short text with localized unit tokens. Seconds are split by GetTimeInfo,
 * then the TimeInfo overload refreshes the tokens and writes parts from days down to seconds until
 * the limit is reached. The tokens and the last language seen are static, so all callers share
 * them.
 */
#include "framework/tools/TimeAndValuesDrawer.h"

#include "framework/localization/Localization.h"

#include <cmath>

namespace maskfire {

void TimeAndValuesDrawer::UpdateTokens() {
    const int language = static_cast<int>(Localization::CurrentLanguage());
    // Tokens are looked up only when the language differs from the last one seen.
    if (language == _lastLang) {
        return;
    }
    _lastLang = language;
    _localizedDD = Localization::Localized("dd");
    _localizedHH = Localization::Localized("hh");
    _localizedMM = Localization::Localized("mm");
    _localizedSS = Localization::Localized("ss");
}

TimeInfo TimeAndValuesDrawer::GetTimeInfo(float seconds) {
    // Rounding up shows a remaining 0.2 seconds as 1 rather than 0.
    const int s = static_cast<int>(std::ceil(seconds));
    const int days = s / 86400;
    // For 90061 seconds: 1 day, 25 - 24 = 1 hour, 1501 - 1500 = 1 minute and 1 second.
    return TimeInfo(days, s / 3600 - days * 24, s / 60 - (s / 3600) * 60, s % 60);
}

std::string TimeAndValuesDrawer::GetTimeStr(float seconds, int maxValuesCount, bool printZeros) {
    return GetTimeStr(GetTimeInfo(seconds), maxValuesCount, printZeros);
}

std::string TimeAndValuesDrawer::GetTimeStr(const TimeInfo& time, int maxValuesCount, bool printZeros) {
    UpdateTokens();
    std::string text;
    const auto write = [&text](int value, const std::string& token) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(value) + token;
    };
    int written = 0;
    if (time.Days() != 0) {
        write(time.Days(), _localizedDD);
        if (maxValuesCount == 1) {
            return text;
        }
        written = 1;
    }
    // A zero is written only after a larger nonzero unit, so printZeros never makes the text begin
    // with "0h".
    if (time.Hours() != 0 || (time.Days() >= 1 && printZeros)) {
        write(time.Hours(), _localizedHH);
        ++written;
        // The count is at least 1 here, so a limit of 0 never matches and means no limit.
        if (written == maxValuesCount) {
            return text;
        }
    }
    if (time.Minutes != 0 || (time.Days() + time.Hours() >= 1 && printZeros)) {
        write(time.Minutes, _localizedMM);
        // The minutes are not added to `written`; "+ 1" stands for them.
        if (written + 1 == maxValuesCount) {
            return text;
        }
    }
    // The empty-text case makes a zero duration read as 0 with the seconds token instead of
    // nothing.
    if (time.Seconds != 0 || (printZeros && time.Days() + time.Hours() + time.Minutes > 0) || text.empty()) {
        write(time.Seconds, _localizedSS);
    }
    return text;
}

void TimeAndValuesDrawer::Reset() {
    // Forgetting the language makes the next UpdateTokens fetch the tokens again, replacing the
    // plain letters set below.
    _lastLang = -1;
    // Whole strings moved in: assigning the literals themselves trips a false -Wrestrict
    // warning of GCC 12 at -O3.
    _localizedDD = std::string("d");
    _localizedHH = std::string("h");
    _localizedMM = std::string("m");
    _localizedSS = std::string("s");
}

} // namespace maskfire
