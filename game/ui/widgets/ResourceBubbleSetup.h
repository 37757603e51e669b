#pragma once

#include "game/ui/widgets/BubbleTypes.h"

#include <cstdint>

namespace maskfire {

class RectTransform;

// Where bubbles of one resource fly and how many a show makes.
struct ResourceBubbleSetup {
    BubbleTypes Type = BubbleTypes::Soft;
    RectTransform* Target = nullptr;
    int32_t Conversion = 1; // amount per bubble
    int32_t Max = 10;       // most bubbles per show
};

} // namespace maskfire
