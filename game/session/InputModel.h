#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// Turns the pointer's drag into the player's steering.
class InputModel : public BaseModel {};

} // namespace maskfire
