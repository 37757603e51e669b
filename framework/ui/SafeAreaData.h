#pragma once

#include "framework/ui/DeviceType.h"
#include "platform/render/DrawList2D.h"

#include <array>

namespace maskfire {

// Normalized safe-area rectangles (x, y, width, height from the bottom-left) of a few phone
// models: entry 0 in portrait, entry 1 in landscape.
struct SafeAreaData {
    struct Area {
        float X;
        float Y;
        float Width;
        float Height;
    };
    using Table = std::array<Area, 2>;

    static const Table IPHONE_X;
    static const Table IPHONE_XR;
    static const Table IPHONE_XS_MAX;
    static const Table PIXEL_3XL_LSL;
    static const Table PIXEL_3XL_LSR;
    static const Table XIAOMI_MI_8SE;
    static const Table HUAWEI_P20;

    // The safe area in pixels for a simulated device on the current screen; throws
    // std::out_of_range ("sim") for a value outside the enumeration.
    static Rect2D Get(DeviceType sim);
};

} // namespace maskfire
