/*
 * Runs one input through the localization import and lookup, with the imported container installed
 * as the global instance during the call and removed at the end.
 */
#include "fuzz/FuzzTargets.h"

#include "framework/import/ValuesImporter.h"
#include "framework/localization/Localization.h"
#include "framework/localization/TranslationColumns.h"
#include "fuzz/SheetBundle.h"
#include "game/content/GameLocalizationsContainer.h"

#include <array>
#include <span>

namespace maskfire {

// The tables through the same steps as GameLocalizationsContainer::Load, then every language
// applied and every token looked up with values for its placeholders.
int FuzzLocalization(const uint8_t* data, size_t size) {
    const std::unique_ptr<Workbook> book = ReadSheetBundle("localization", FuzzText(data, size));
    ImportReport report;
    for (const auto& sheet : book->Tables) {
        ArrangeTranslationColumns(*sheet, report);
    }
    auto container = std::make_shared<GameLocalizationsContainer>();
    ImportValues(*container, *book, report);
    LocalizationsContainer::SetInstance(container);
    // The same two values go to every token, however many placeholders its text holds.
    const std::array<std::string, 2> values{"7", "##"};
    for (const Language language : EnumTraits<Language>::Values) {
        Localization::ApplyLanguage(language);
        for (const LocalizationData& entry : container->Localization) {
            Localization::Localized(entry.Token, std::span<const std::string>(values));
        }
    }
    // The language state and the container instance outlive this function, so both are put back to
    // keep one input's tables out of the next call.
    Localization::Reset();
    LocalizationsContainer::SetInstance(nullptr);
    return 0;
}

} // namespace maskfire
