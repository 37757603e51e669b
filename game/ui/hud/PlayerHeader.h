#pragma once

namespace maskfire {

class GameData;
class UiText;

// The texts of the player's level, experience and both currencies, as the menu and the
// inventory show them; a missing text is left out.
struct PlayerHeaderTexts {
    UiText* Level = nullptr;
    UiText* Exp = nullptr;
    UiText* Soft = nullptr;
    UiText* Hard = nullptr;
};

void ShowPlayerHeader(GameData& data, const PlayerHeaderTexts& texts);

} // namespace maskfire
