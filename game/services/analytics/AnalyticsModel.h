#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// Translates game events into analytics calls.
class AnalyticsModel : public BaseModel {};

} // namespace maskfire
