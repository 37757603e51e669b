#pragma once

#include "framework/localization/Language.h"

#include <optional>
#include <string>

namespace maskfire {

// The language the player picked in the settings, kept in the key-value store. A language
// given on the command line wins for that run; otherwise the pick wins over the locale.
class LanguageChoice {
public:
    static constexpr const char* KEY = "language";

    // The languages the settings step through, in order.
    static Language Next(Language language);

    // Applies `language` at once and remembers it.
    static void Choose(Language language);
    static std::optional<Language> Remembered();
    // At start-up, once the store is there.
    static void ApplyRemembered();

    // Whether the run's language came from the command line.
    static void SetStartOption(const std::string& option) { _startOptionGiven = !option.empty(); }
    static void Reset() { _startOptionGiven = false; }

private:
    static inline bool _startOptionGiven = false;
};

} // namespace maskfire
