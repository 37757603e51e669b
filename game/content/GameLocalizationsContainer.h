#pragma once

#include "framework/localization/LocalizationsContainer.h"

#include <filesystem>
#include <memory>
#include <string>

namespace maskfire {

// The game's localization tables: the general sheet plus the experience, tutorial and screens sheets,
// merged into the general list after the import.
class GameLocalizationsContainer : public LocalizationsContainer {
public:
    std::vector<LocalizationData> Exp;
    std::vector<LocalizationData> Tutorial;
    std::vector<LocalizationData> Screens;   // the game screens' texts
    std::vector<LocalizationData> Services;  // settings, rating and messages
    std::vector<LocalizationData> Inventory; // the inventory window

    void OnParsed() override;

    static const FieldTable<GameLocalizationsContainer>& Fields();

    // Reads every .tsv of the folder. None, with `error`, when the folder cannot be read.
    static std::shared_ptr<GameLocalizationsContainer> Load(const std::filesystem::path& folder, ImportReport& report,
                                                            std::string& error);
};

} // namespace maskfire
