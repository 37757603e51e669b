#pragma once

#include <string>

namespace maskfire {

// Registers the loaders of the game's configuration assets (GameBalance, BattleSettings, the
// localization container) on the content directory of Resources. Called once at start-up.
void RegisterGameAssets();

// Forgets the loaded configuration assets and the applied language (a new run, a test).
void ResetGameAssets();

// Loads the localization container and applies the start language: `languageOption` (the --lang
// value) when given, else the LANG locale, else English.
void InitLocalization(const std::string& languageOption);

} // namespace maskfire
