#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// The game and its level flow.
class GameModel : public BaseModel {
public:
    // Called once when loading has finished; starts the first level.
    void OnLoaded();
};

} // namespace maskfire
