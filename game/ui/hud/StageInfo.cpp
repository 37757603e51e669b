/*
 * Picks the stage for a region and the level number to show within it.
 */
#include "game/ui/hud/StageInfo.h"

#include "game/model/balance/GameBalance.h"

namespace maskfire::StageInfo {

const StageConfig* Find(const GameBalance& balance, int32_t region) {
    if (const StageConfig* stage = balance.FindStage(region)) {
        return stage;
    }
    return balance.StageConfigs.empty() ? nullptr : &balance.StageConfigs.back();
}

int32_t Number(const StageConfig& stage, int32_t region, int32_t fakeLevelID) {
    const int32_t place = stage.GetStage(region).first;
    // A negative place means unlisted: with 5 regions and a fakeLevelID of 2, the number is 7.
    return place >= 0 ? place : static_cast<int32_t>(stage.Regions.size()) + fakeLevelID;
}

} // namespace maskfire::StageInfo
