#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// The level map: loads a map, its drops and loot boxes, and updates its view.
class MapModel : public BaseModel {};

} // namespace maskfire
