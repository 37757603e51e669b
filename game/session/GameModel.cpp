#include "game/session/GameModel.h"

#include "platform/core/Log.h"

namespace maskfire {

void GameModel::OnLoaded() {
    Log::Debug("GameModel: loaded");
}

} // namespace maskfire
