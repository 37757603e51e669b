/*
 * Keeps the translation entries and builds one token-to-text dictionary per requested language.
 * Normalise prepares the entries after import, and the static lookups then read them through
 * Instance, using the Language value as the column index. Where a token repeats, the first entry
 * is the one used.
 */
#include "framework/localization/LocalizationsContainer.h"

#include "framework/tools/SingletonAsset.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace maskfire {
namespace {

// Returned by reference so that SetInstance can assign to it; setting null makes Instance use the
// loaded asset again.
std::shared_ptr<LocalizationsContainer>& SetContainer() {
    static std::shared_ptr<LocalizationsContainer> container;
    return container;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void WarnDuplicate(const std::string& token) {
    Log::Warning("\"{}\" token already exists in localization", token);
}

} // namespace

LocalizationsContainer* LocalizationsContainer::Instance() {
    if (SetContainer()) {
        return SetContainer().get();
    }
    return SingletonAsset<LocalizationsContainer>::Instance();
}

void LocalizationsContainer::SetInstance(std::shared_ptr<LocalizationsContainer> container) {
    SetContainer() = std::move(container);
}

void LocalizationsContainer::OnParsed() {
    Normalise();
}

void LocalizationsContainer::Normalise() {
    const size_t columns = static_cast<size_t>(LANGUAGE_COUNT);
    std::unordered_set<std::string> seen;
    for (LocalizationData& entry : Localization) {
        entry.Token = Lower(entry.Token);
        // A repeated entry stays in the list as imported, without padding. Tokens are lower-cased
        // first, so "Fire" and "fire" count as duplicates.
        if (!seen.insert(entry.Token).second) {
            WarnDuplicate(entry.Token);
            continue;
        }
        // Gives each entry a slot per language, which makes the indexing in the loop below valid.
        while (entry.Translations.size() < columns) {
            entry.Translations.emplace_back();
        }
        if (entry.Token == "empty") {
            // Its blank translations must stay blank, since Localized returns them as real, empty
            // text.
            continue;
        }
        for (size_t i = 0; i < columns; ++i) {
            if (entry.Translations[i].empty()) {
                // With token "fire" and translations {"a", "", "c"}, the middle one becomes
                // "fire".
                entry.Translations[i] = entry.Token;
            }
        }
    }
}

std::unordered_map<std::string, std::string> LocalizationsContainer::GetDictionary(Language language) {
    std::unordered_map<std::string, std::string> dictionary;
    const LocalizationsContainer* container = Instance();
    // None has the value -1, which would turn into a huge index in the cast below.
    if (container == nullptr || language == Language::None) {
        return dictionary;
    }
    const size_t index = static_cast<size_t>(language);
    for (const LocalizationData& entry : container->Localization) {
        if (dictionary.contains(entry.Token)) {
            WarnDuplicate(entry.Token);
            continue;
        }
        // A missing column is stored as empty text, so the token still counts as present for
        // HasToken.
        dictionary.emplace(entry.Token, index < entry.Translations.size() ? entry.Translations[index] : std::string());
    }
    return dictionary;
}

std::string LocalizationsContainer::Get(const std::string& token, Language language) {
    const LocalizationsContainer* container = Instance();
    if (container == nullptr || language == Language::None) {
        return token;
    }
    const size_t index = static_cast<size_t>(language);
    for (const LocalizationData& entry : container->Localization) {
        // The comparison is case-sensitive, so on normalised entries the caller must pass the
        // token in lower case.
        if (entry.Token == token) {
            return index < entry.Translations.size() ? entry.Translations[index] : token;
        }
    }
    return token;
}

} // namespace maskfire
