#pragma once

#include "framework/import/TableFields.h"
#include "framework/localization/Language.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace maskfire {

// One token with a translation per language, in language order (a run of repeated columns).
struct LocalizationData {
    std::string Token;
    std::vector<std::string> Translations;

    static const FieldTable<LocalizationData>& Fields() {
        static const FieldTable<LocalizationData> table{
            Field("Token", &LocalizationData::Token),
            Repetitive("Translations", &LocalizationData::Translations, LANGUAGE_COUNT, false),
        };
        return table;
    }
};

// The localization tables. Normalised once after the import: tokens in lower case, a
// translation for every language (the token itself where one is missing), except "empty".
class LocalizationsContainer {
public:
    virtual ~LocalizationsContainer() = default;

    std::vector<LocalizationData> Localization;

    // Called by the table import once the asset is filled.
    virtual void OnParsed();

    // The shared container: the one set with SetInstance, else the asset loaded from the
    // resources at "LocalizationsContainer".
    static LocalizationsContainer* Instance();
    static void SetInstance(std::shared_ptr<LocalizationsContainer> container);

    // Token -> translation at `language`; a repeated token is skipped with a warning.
    static std::unordered_map<std::string, std::string> GetDictionary(Language language);
    // The translation of the first entry with exactly this token, or the token itself.
    static std::string Get(const std::string& token, Language language);

    static const FieldTable<LocalizationsContainer>& Fields() {
        static const FieldTable<LocalizationsContainer> table{
            Field("Localization", &LocalizationsContainer::Localization),
        };
        return table;
    }

protected:
    void Normalise();
};

} // namespace maskfire
