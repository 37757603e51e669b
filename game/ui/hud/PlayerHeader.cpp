/*
 * Writes currencies, level and experience from the game data into whichever texts are given, in a
 * single pass with no later updates.
 */
#include "game/ui/hud/PlayerHeader.h"

#include "framework/ui/UiTextTools.h"
#include "game/session/GameData.h"

#include <fmt/format.h>

namespace maskfire {

void ShowPlayerHeader(GameData& data, const PlayerHeaderTexts& texts) {
    SetText(texts.Soft, fmt::format("{}", data.GetParam(GameParamType::Soft, true)->Value()));
    SetText(texts.Hard, fmt::format("{}", data.GetParam(GameParamType::Hard, true)->Value()));
    SetText(texts.Level, fmt::format("{}", data.GetParam(GameParamType::PlayerLevel, true)->Level()));
    // Experience reads like 120/300, and goes blank when the level has no progress to report.
    if (const auto experience = data.GetProgress(GameParamType::PlayerLevel)) {
        SetText(texts.Exp, fmt::format("{}/{}", experience->CurrentValue(), experience->TargetValue()));
    } else {
        SetText(texts.Exp, "");
    }
}

} // namespace maskfire
