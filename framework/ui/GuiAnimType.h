/*
 * Selects which animation CustomGuiAnim::PlayAnim starts, opening or closing.
 */
#pragma once

#include <cstdint>

namespace maskfire {

enum class GuiAnimType : int32_t { Open = 0, Close = 1 };

} // namespace maskfire
