#pragma once

#include <cstdint>

namespace maskfire {

// Options step scripts may use; the game's present scripts need none of them.
enum class TutorialBackState : int32_t { Inactive = 0, Active = 1, Transparent = 2 };
enum class TutorialCustomAction : int32_t { None = 0, FocusBuilding = 1 };
enum class TutorialElementType : int32_t { None = 0, Soft = 1 };
enum class TutorialTipPos : int32_t { Regular = 0 };

} // namespace maskfire
