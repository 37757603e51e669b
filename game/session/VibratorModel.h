#pragma once

#include <cstdint>

namespace maskfire {

// The phone's vibrator, reached through the device layer. It keeps quiet while the player has
// switched vibration off in the settings.
class VibratorModel {
public:
    // Vibrates for `milliseconds` (nothing for 0 or less, or with vibration switched off);
    // true when the device was asked.
    static bool Vibrate(int64_t milliseconds);
    // Whether this build runs on the phone runtime whose vibrator service the model reaches;
    // the desktop build only logs the request.
    static bool IsAndroid();
};

} // namespace maskfire
