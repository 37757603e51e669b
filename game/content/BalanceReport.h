#pragma once

#include "game/model/balance/GameBalance.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace maskfire {

// The designer's view of the growth curves: per level, each progression's value as the game
// uses it (experience to the next level, damage of each player weapon, money per pack, hit
// points and experience of each enemy type).
struct BalanceTable {
    std::vector<std::string> Columns;
    std::vector<std::vector<std::string>> Rows;
    std::vector<std::string> Problems; // missing progressions; their columns are left out
};

BalanceTable BuildBalanceTable(const GameBalance& balance, int levels);

// `maskfire balance-report [--levels N] [--csv FILE]`: prints the table aligned; with a CSV path
// also writes it there. 0 on success, 1 when the balance cannot be read or lacks a progression,
// 2 for bad arguments or an unwritable CSV file.
int RunBalanceReport(const std::filesystem::path& contentDir, int levels, const std::string& csvPath,
                     std::ostream& out);

} // namespace maskfire
