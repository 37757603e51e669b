#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// The drops lying on the map.
class DropContainer : public BaseModel {};

} // namespace maskfire
