#pragma once

#include <cstdint>

namespace maskfire {

// The tutorial finger's animation states.
enum class FingerAnimation : int32_t { None = 0, Swipe = 1, Click = 2 };

} // namespace maskfire
