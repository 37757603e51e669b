#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// Pooled world effects: doors, the level exit, hit effects and world bars.
class GameEffectModel : public BaseModel {};

} // namespace maskfire
