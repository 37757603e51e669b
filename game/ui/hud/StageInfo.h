#pragma once

#include <cstdint>

namespace maskfire {

class GameBalance;
struct StageConfig;

// Which stage (area) a region belongs to, as both level windows show it.
namespace StageInfo {

// The first stage listing the region; past every list, the last stage; none without stages.
const StageConfig* Find(const GameBalance& balance, int32_t region);
// The region's 1-based place in its stage; beyond the stage's list, its region count plus the
// levels played past the last real map.
int32_t Number(const StageConfig& stage, int32_t region, int32_t fakeLevelID);

} // namespace StageInfo
} // namespace maskfire
