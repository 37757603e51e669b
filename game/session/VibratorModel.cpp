/*
 * Passes a request on to the device only when the duration is positive and the settings allow
 * vibration; the platform question is settled at compile time.
 */
#include "game/session/VibratorModel.h"

#include "game/session/GameSettings.h"
#include "platform/device/Device.h"

namespace maskfire {

bool VibratorModel::Vibrate(int64_t milliseconds) {
    if (milliseconds <= 0 || GameSettings::Instance().IsVibrationOff()) {
        return false;
    }
    Device::Vibrate(milliseconds);
    return true;
}

bool VibratorModel::IsAndroid() {
#if defined(__ANDROID__)
    return true;
#else
    return false;
#endif
}

} // namespace maskfire
