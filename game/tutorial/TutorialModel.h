#pragma once

#include "framework/model/BaseModel.h"

namespace maskfire {

// The tutorials and their step scripts.
class TutorialModel : public BaseModel {};

} // namespace maskfire
