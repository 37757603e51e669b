/*
 * Applies the player's language and carries it between runs through the key-value store. Choose
 * writes the language's enum name, Remembered parses it back, and ApplyRemembered uses the result
 * at start-up unless a start option was given, without writing anything.
 */
#include "game/ui/windows/LanguageChoice.h"

#include "framework/localization/Localization.h"
#include "platform/core/Log.h"
#include "platform/storage/StorageSystem.h"

namespace maskfire {

Language LanguageChoice::Next(Language language) {
    switch (language) {
        case Language::En: return Language::Ru;
        case Language::Ru: return Language::De;
        case Language::De:
        // None enters the cycle at En, so the ring is En, Ru, De, En.
        case Language::None: return Language::En;
    }
    return Language::En;
}

void LanguageChoice::Choose(Language language) {
    // Applied before the store is looked up, so the choice still works for this run without one.
    Localization::ApplyLanguage(language);
    KeyValueStore* store = StorageSystem::CurrentStore();
    if (!store) {
        return;
    }
    store->SetString(KEY, EnumTools::Name(language));
    store->Flush();
}

std::optional<Language> LanguageChoice::Remembered() {
    const KeyValueStore* store = StorageSystem::CurrentStore();
    if (!store) {
        return std::nullopt;
    }
    const std::optional<std::string> text = store->Find(KEY);
    if (!text) {
        return std::nullopt;
    }
    const std::optional<Language> language = ParseLanguage(*text);
    // None counts as no pick, just like a name that fails to parse.
    if (!language || *language == Language::None) {
        Log::Warning("Stored language \"{}\" is unknown; keeping {}", *text,
                     EnumTools::Name(Localization::CurrentLanguage()));
        return std::nullopt;
    }
    return language;
}

void LanguageChoice::ApplyRemembered() {
    if (_startOptionGiven) {
        return;
    }
    if (const std::optional<Language> language = Remembered();
        language && *language != Localization::CurrentLanguage()) {
        Localization::ApplyLanguage(*language);
    }
}

} // namespace maskfire
