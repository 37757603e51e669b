#pragma once

#include <cstdint>

namespace maskfire {

// Phone models whose safe areas can be simulated during development.
enum class DeviceType : int32_t {
    None = 0,
    iPhoneX = 1,
    iPhoneXsMax = 2,
    Pixel3XL_LSL = 3,
    Pixel3XL_LSR = 4,
    XiaomiMi8Se = 5,
    HuaweiP20 = 6,
};

} // namespace maskfire
