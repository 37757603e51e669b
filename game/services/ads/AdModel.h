#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// The advertising facade over the ad network.
class AdModel : public BaseModel {};

} // namespace maskfire
