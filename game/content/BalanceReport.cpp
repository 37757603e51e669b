/*
 * Evaluates the growth curves of a balance level by level and prints them as an aligned text
 * table, with an optional CSV copy. BuildBalanceTable first gathers the columns, each a name with
 * a closure that computes one cell, and then runs every closure for each level, so a row has
 * exactly one cell per column. RunBalanceReport validates the level count, loads the balance,
 * prints import warnings, the table and its problems, and turns the outcome into an exit code.
 */
#include "game/content/BalanceReport.h"

#include "game/model/balance/BalanceAssets.h"
#include "game/model/numbers/Rounding.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>

namespace maskfire {
namespace {

// The whole table is held in memory before it is printed, so this limit also bounds its size.
constexpr int MAX_LEVELS = 10000;

std::string Number(float value) {
    return FloatText(value);
}

bool IsPlayerWeapon(const ItemConfig& item) {
    return item.Class == ItemClass::Weapon || item.Class == ItemClass::MeleeWeapon || item.Class == ItemClass::Grenade;
}

// Text without a comma, quote or newline is returned unchanged. Otherwise it is wrapped in quotes
// and inner quotes are doubled: a"b,c becomes "a""b,c".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

} // namespace

BalanceTable BuildBalanceTable(const GameBalance& balance, int levels) {
    BalanceTable table;
    const Progression* exp = balance.FindProgression(GameParamType::ExpToLevelUp);
    const Progression* dmg = balance.FindProgression(GameParamType::Dmg);
    const Progression* soft = balance.FindProgression(GameParamType::SoftPerPack);
    const Progression* hp = balance.FindProgression(GameParamType::EnemyHp);
    const Progression* enemyExp = balance.FindProgression(GameParamType::EnemyExperience);
    // An absent progression is only recorded here; the null checks further down then leave out its
    // columns, so the rest of the table is still built.
    for (const auto& [p, type] : {std::pair{exp, GameParamType::ExpToLevelUp}, std::pair{dmg, GameParamType::Dmg},
                                  std::pair{soft, GameParamType::SoftPerPack}, std::pair{hp, GameParamType::EnemyHp},
                                  std::pair{enemyExp, GameParamType::EnemyExperience}}) {
        if (p == nullptr) {
            table.Problems.push_back(fmt::format("missing progression {}", EnumTools::Name(type)));
        }
    }

    // The columns and, for each, how a level's cell is computed the way the game computes it.
    std::vector<std::function<std::string(int32_t)>> cells;
    // Names and closures are pushed together, which keeps index i of Columns and of cells the same
    // column.
    const auto column = [&](std::string name, std::function<std::string(int32_t)> cell) {
        table.Columns.push_back(std::move(name));
        cells.push_back(std::move(cell));
    };
    column("Level", [](int32_t level) { return std::to_string(level); });
    if (exp != nullptr) {
        // The experience bar's target, a float.
        column("ExpToLevelUp",
               [exp](int32_t level) { return Number(static_cast<float>(exp->GetValue(level, false))); });
    }
    if (dmg != nullptr) {
        for (const ItemConfig& item : balance.Items) {
            const ItemParamConfig* base = item.FindParam(GameParamType::Dmg);
            if (!IsPlayerWeapon(item) || base == nullptr) {
                continue;
            }
            // The closure copies this number and the progression pointer. The pointer refers into
            // `balance`, and `cells` is local, so no closure outlives what it points to.
            const double value = base->Value;
            column(fmt::format("Dmg {}", EnumTools::Name(item.Type)), [dmg, value](int32_t level) {
                return Number(static_cast<float>(dmg->GetValue(level, value, false)));
            });
        }
    }
    if (soft != nullptr) {
        // Money per pack of a killed enemy, truncated to whole coins.
        column("SoftPerPack",
               [soft](int32_t level) { return std::to_string(Rounding::TruncToInt(soft->GetValue(level, false))); });
    }
    for (const EnemyConfig& enemy : balance.EnemiesConfig) {
        const std::string name(EnumTools::Name(enemy.Type));
        if (hp != nullptr) {
            const double base = enemy.Hp;
            column(fmt::format("Hp {}", name),
                   [hp, base](int32_t level) { return Number(static_cast<float>(hp->GetValue(level, base, false))); });
        }
        if (enemyExp != nullptr) {
            // Experience is cut to a whole number like money, while hit points above keep their
            // fraction.
            const double base = enemy.Experience;
            column(fmt::format("Exp {}", name), [enemyExp, base](int32_t level) {
                return std::to_string(Rounding::TruncToInt(enemyExp->GetValue(level, base, false)));
            });
        }
    }
    // Levels count from 1. A `levels` below 1 gives a table with columns but no rows.
    for (int32_t level = 1; level <= levels; ++level) {
        std::vector<std::string> row;
        for (const auto& cell : cells) {
            row.push_back(cell(level));
        }
        table.Rows.push_back(std::move(row));
    }
    return table;
}

int RunBalanceReport(const std::filesystem::path& contentDir, int levels, const std::string& csvPath,
                     std::ostream& out) {
    // Tested before any loading, so a bad argument returns 2 even when the balance is unreadable.
    if (levels < 1 || levels > MAX_LEVELS) {
        out << fmt::format("--levels must be from 1 to {}, not {}\n", MAX_LEVELS, levels);
        return 2;
    }
    ImportReport report;
    std::string error;
    const auto balance = BalanceAssets::LoadGameBalance(contentDir / BalanceAssets::BALANCE_FOLDER, report, error);
    if (!balance) {
        out << error << '\n';
        return 1;
    }
    // Import issues are printed as warnings and do not change the exit code.
    for (const ImportIssue& issue : report.Issues) {
        out << "warning: " << issue.ToString() << '\n';
    }
    const BalanceTable table = BuildBalanceTable(*balance, levels);

    std::vector<size_t> widths(table.Columns.size());
    for (size_t c = 0; c < table.Columns.size(); ++c) {
        widths[c] = table.Columns[c].size();
        for (const auto& row : table.Rows) {
            // Indexing by c relies on each row having as many cells as there are columns.
            widths[c] = std::max(widths[c], row[c].size());
        }
    }
    const auto printRow = [&](const std::vector<std::string>& row) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            line += c == 0 ? fmt::format("{:>{}}", row[c], widths[c]) : fmt::format("  {:>{}}", row[c], widths[c]);
        }
        out << line << '\n';
    };
    printRow(table.Columns);
    for (const auto& row : table.Rows) {
        printRow(row);
    }
    for (const std::string& problem : table.Problems) {
        out << "error: " << problem << '\n';
    }

    // The CSV is written even when progressions are missing; the table then simply lacks those
    // columns.
    if (!csvPath.empty()) {
        std::ofstream csv(csvPath, std::ios::trunc);
        const auto writeRow = [&](const std::vector<std::string>& row) {
            for (size_t c = 0; c < row.size(); ++c) {
                csv << (c == 0 ? "" : ",") << CsvField(row[c]);
            }
            csv << '\n';
        };
        if (csv) {
            writeRow(table.Columns);
            for (const auto& row : table.Rows) {
                writeRow(row);
            }
            // Flushing pushes buffered data out now, so a failed write shows in the stream state
            // tested below.
            csv.flush();
        }
        // This one test covers both a file that did not open and a failed write. Its code 2 takes
        // precedence over the 1 for missing progressions.
        if (!csv) {
            out << "error: cannot write " << csvPath << '\n';
            return 2;
        }
        out << "written " << csvPath << '\n';
    }
    return table.Problems.empty() ? 0 : 1;
}

} // namespace maskfire
