#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// The player's items and inventory.
class ItemsModel : public BaseModel {};

} // namespace maskfire
