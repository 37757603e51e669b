/*
 * Reads the two configuration sources below the content directory, the balance folder of .tsv
 * files and the battle settings JSON, into shared objects. The load functions hand problems back
 * to their caller, and the loaders registered at the end write them to the log. Each loader
 * ignores the name it is asked for and reads one fixed path.
 */
#include "game/model/balance/BalanceAssets.h"

#include "framework/import/CSVReader.h"
#include "framework/import/ValuesImporter.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace maskfire {

std::shared_ptr<GameBalance> BalanceAssets::LoadGameBalance(const std::filesystem::path& folder, ImportReport& report,
                                                            std::string& error) {
    // A null workbook is the one outcome that yields no balance; cell problems found later only
    // fill `report`.
    const std::unique_ptr<Workbook> book = CSVReader::ReadFolder(folder, "tsv", error);
    if (!book) {
        return nullptr;
    }
    auto balance = std::make_shared<GameBalance>();
    ImportValues(*balance, *book, report);
    return balance;
}

std::shared_ptr<BattleSettings> BalanceAssets::LoadBattleSettings(const std::filesystem::path& file,
                                                                  std::vector<std::string>& problems) {
    return BattleSettings::LoadFile(file, problems);
}

void RegisterBalanceAssets() {
    // The content directory is looked up when the loader runs, not when it is registered.
    Resources::RegisterLoader<GameBalance>([](const std::string&) -> std::shared_ptr<GameBalance> {
        ImportReport report;
        std::string error;
        auto balance = BalanceAssets::LoadGameBalance(Resources::ContentDirectory() / BalanceAssets::BALANCE_FOLDER,
                                                      report, error);
        if (!balance) {
            Log::Error("GameBalance: {}", error);
            return nullptr;
        }
        for (const ImportIssue& issue : report.Issues) {
            Log::Error("GameBalance: {}", issue.ToString());
        }
        return balance;
    });
    Resources::RegisterLoader<BattleSettings>([](const std::string&) -> std::shared_ptr<BattleSettings> {
        std::vector<std::string> problems;
        auto settings = BalanceAssets::LoadBattleSettings(
            Resources::ContentDirectory() / BalanceAssets::BATTLE_SETTINGS_FILE, problems);
        // Logged even when `settings` is null, since an unreadable file gives its reason only
        // through `problems`.
        for (const std::string& problem : problems) {
            Log::Error("BattleSettings: {}", problem);
        }
        return settings;
    });
}

} // namespace maskfire
