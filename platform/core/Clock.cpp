/*
 * Advances game and unscaled time by clamped steps and records realtime unchanged.
 */
#include "platform/core/Clock.h"

#include <algorithm>

namespace maskfire {

void Clock::Advance(float unscaledDeltaTime, double realtimeSinceStartup) {
    // At time scale 0.5, a 0.5 s stall adds 0.1 unscaled and 0.05 scaled.
    _unscaledDeltaTime = std::clamp(unscaledDeltaTime, 0.0f, MAX_DELTA_TIME);
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _unscaledTime += _unscaledDeltaTime;
    _realtime = realtimeSinceStartup;
    ++_frameCount;
}

} // namespace maskfire
