#pragma once

#include "framework/import/ImportReport.h"
#include "game/model/balance/BattleSettings.h"
#include "game/model/balance/GameBalance.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace maskfire {

namespace BalanceAssets {

// Below the content directory.
inline constexpr const char* BALANCE_FOLDER = "balance";
inline constexpr const char* BATTLE_SETTINGS_FILE = "BattleSettings.json";

// Reads the balance workbook (every .tsv of the folder) through the table import. None, with
// `error`, when the folder cannot be read; otherwise the balance, with every cell problem in
// `report` (the import goes on with default values).
std::shared_ptr<GameBalance> LoadGameBalance(const std::filesystem::path& folder, ImportReport& report,
                                             std::string& error);

std::shared_ptr<BattleSettings> LoadBattleSettings(const std::filesystem::path& file,
                                                   std::vector<std::string>& problems);

} // namespace BalanceAssets

// Registers the resource loaders of GameBalance and BattleSettings (content directory of
// Resources). Called once at start-up, after the content directory is set.
void RegisterBalanceAssets();

} // namespace maskfire
