/*
 * Loads the game's translation sheets from a folder of .tsv files and joins them into one list.
 * Load reads the folder into a workbook, arranges each sheet's translation columns, then imports
 * the sheets into the lists that Fields names; OnParsed appends the extra lists to Localization.
 */
#include "game/content/GameLocalizationsContainer.h"

#include "framework/import/CSVReader.h"
#include "framework/localization/TranslationColumns.h"

namespace maskfire {

// The base class runs last so that it sees the merged rows. The source lists keep their contents,
// so a second call would append the same rows again.
void GameLocalizationsContainer::OnParsed() {
    Localization.insert(Localization.end(), Exp.begin(), Exp.end());
    Localization.insert(Localization.end(), Tutorial.begin(), Tutorial.end());
    Localization.insert(Localization.end(), Screens.begin(), Screens.end());
    Localization.insert(Localization.end(), Services.begin(), Services.end());
    Localization.insert(Localization.end(), Inventory.begin(), Inventory.end());
    LocalizationsContainer::OnParsed();
}

const FieldTable<GameLocalizationsContainer>& GameLocalizationsContainer::Fields() {
    using Self = GameLocalizationsContainer;
    using List = std::vector<LocalizationData>;
    // A new sheet needs an entry here and an insert in OnParsed.
    static const FieldTable<Self> table{
        Field<Self, List>("Localization", &Self::Localization), Field<Self, List>("Exp", &Self::Exp),
        Field<Self, List>("Tutorial", &Self::Tutorial),         Field<Self, List>("Screens", &Self::Screens),
        Field<Self, List>("Services", &Self::Services),         Field<Self, List>("Inventory", &Self::Inventory),
    };
    return table;
}

std::shared_ptr<GameLocalizationsContainer> GameLocalizationsContainer::Load(const std::filesystem::path& folder,
                                                                             ImportReport& report, std::string& error) {
    const std::unique_ptr<Workbook> book = CSVReader::ReadFolder(folder, "tsv", error);
    if (!book) {
        return nullptr;
    }
    // Has to come before ImportValues, which reads the sheets as arranged here.
    for (const auto& sheet : book->Tables) {
        ArrangeTranslationColumns(*sheet, report);
    }
    auto container = std::make_shared<GameLocalizationsContainer>();
    ImportValues(*container, *book, report);
    return container;
}

} // namespace maskfire
