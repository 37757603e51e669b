/*
 * Registers the loaders of the game's configuration assets and clears their results for a fresh
 * start. The balance, template, map and resource loaders are registered by their own subsystems;
 * only the localization loader is written out here. InitLocalization needs that loader, so
 * registration has to come first.
 */
#include "game/content/GameAssets.h"

#include "framework/localization/Localization.h"
#include "framework/tools/SingletonAsset.h"
#include "game/content/GameLocalizationsContainer.h"
#include "game/content/GameTemplates.h"
#include "game/model/balance/BalanceAssets.h"
#include "game/model/balance/MathModel.h"
#include "game/session/GameResources.h"
#include "game/session/MapLoader.h"
#include "game/ui/windows/LanguageChoice.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace maskfire {

void RegisterGameAssets() {
    RegisterBalanceAssets();
    RegisterGameTemplates();
    MapLoader::Register();
    GameResources::RegisterLoader();
    Resources::RegisterLoader<LocalizationsContainer>(
        [](const std::string&) -> std::shared_ptr<LocalizationsContainer> {
            ImportReport report;
            std::string error;
            auto container =
                GameLocalizationsContainer::Load(Resources::ContentDirectory() / "localization", report, error);
            if (!container) {
                Log::Error("LocalizationsContainer: {}", error);
                return nullptr;
            }
            // Bad cells don't stop the load: the errors are logged and the container is still
            // returned. Null is left for a folder that can't be read.
            for (const ImportIssue& issue : report.Issues) {
                if (!issue.Warning) { // warnings were logged where they were found
                    Log::Error("LocalizationsContainer: {}", issue.ToString());
                }
            }
            return container;
        });
}

void ResetGameAssets() {
    SingletonAsset<GameBalance>::Reset();
    SingletonAsset<BattleSettings>::Reset();
    SingletonAsset<LocalizationsContainer>::Reset();
    GameResources::Reset();
    // Clears the container's own instance pointer as well as the SingletonAsset above, so neither
    // keeps pointing at the dropped tables.
    LocalizationsContainer::SetInstance(nullptr);
    Localization::Reset();
    MathModel::Reset();
}

void InitLocalization(const std::string& languageOption) {
    Localization::ApplyStartLanguage(languageOption);
    LanguageChoice::SetStartOption(languageOption);
}

} // namespace maskfire
