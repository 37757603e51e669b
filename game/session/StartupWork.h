#pragma once

#include "game/session/LoaderModel.h"

#include <vector>

namespace maskfire {

// The game's start-up, piece by piece, for each loader state: what StartLoading runs at once
// (Started) and what each later state spreads over its frames.
std::vector<LoaderModel::LoadingAction> StartupWork(LoaderState state);

// Registers every model of the game in the order of their start and per-frame updates.
void CreateModels();

} // namespace maskfire
