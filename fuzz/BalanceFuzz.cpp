#include "fuzz/FuzzTargets.h"

#include "framework/import/ValuesImporter.h"
#include "fuzz/SheetBundle.h"
#include "game/model/balance/GameBalance.h"

namespace maskfire {
namespace {

// Far enough to reach the growth curves' overflow, as the content check and long runs do.
constexpr int32_t EVALUATED_LEVELS = 120;

} // namespace

// The workbook through the same import as BalanceAssets::LoadGameBalance, then the look-ups and
// growth curves a run evaluates.
int FuzzBalance(const uint8_t* data, size_t size) {
    const std::unique_ptr<Workbook> book = ReadSheetBundle("balance", FuzzText(data, size));
    GameBalance balance;
    ImportReport report;
    ImportValues(balance, *book, report);
    for (const ImportIssue& issue : report.Issues) {
        issue.ToString();
    }
    for (const Progression& progression : balance.Progressions) {
        for (int32_t level = -1; level <= EVALUATED_LEVELS; ++level) {
            progression.GetValue(level, false);
            progression.GetValue(level, true);
            progression.GetRoundedValue(level);
        }
    }
    for (const GameParamType type : EnumTraits<GameParamType>::Values) {
        balance.FindProgression(type);
    }
    for (const EnemyType type : EnumTraits<EnemyType>::Values) {
        balance.FindEnemyConfig(type);
    }
    for (const MaskType type : EnumTraits<MaskType>::Values) {
        balance.FindMaskConfig(type);
    }
    for (const ItemClass itemClass : EnumTraits<ItemClass>::Values) {
        balance.FindDropConfig(itemClass);
        for (const ItemType type : EnumTraits<ItemType>::Values) {
            balance.FindItemConfig(itemClass, type);
            balance.FindEnemyItemConfig(itemClass, type);
        }
    }
    for (int32_t region = 0; region <= balance.MaxLevelID + 1 && region <= GameBalance::MAX_LEVEL_ID; ++region) {
        balance.FindStage(region);
    }
    return 0;
}

} // namespace maskfire
