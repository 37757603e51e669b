#pragma once

// The text layer's API. Until platform/text lands in this tree, the agreed declarations stand
// in so that widgets compile; labels then measure as empty and draw nothing.
#if __has_include("platform/text/TextRenderer.h")
#include "platform/text/TextRenderer.h"
#define MASKFIRE_HAS_TEXT_RENDERER 1
#else
#include "platform/render/DrawList2D.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>

namespace maskfire {
enum class TextAlignment : int32_t {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8
};
struct TextStyle {
    float Size = 36.0f;
    TextAlignment Alignment = TextAlignment::Center;
    glm::vec4 Color{1.0f};
    bool Wrap = true;
    bool Bold = false;
};
} // namespace maskfire
#define MASKFIRE_HAS_TEXT_RENDERER 0
#endif
