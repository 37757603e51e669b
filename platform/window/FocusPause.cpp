/*
 * Acts on changes of focus alone and notes what it stopped itself, so that regaining the focus
 * restarts just that.
 */
#include "platform/window/FocusPause.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace maskfire {

void FocusPause::Update(bool focused, Clock& clock) {
    if (focused == _focused) {
        return;
    }
    _focused = focused;
    if (!focused) {
        if (clock.TimeScale() > 0.0f) {
            // Saved from a running clock, so the stored scale is never 0.
            _timeScale = clock.TimeScale();
            clock.SetTimeScale(0.0f);
            _pausedTime = true;
        }
        _pausedAudio = AudioDevice::Pause();
        Log::Info("Window in the background: game paused");
        return;
    }
    // Resumed only if nothing else took the time scale over meanwhile.
    if (_pausedTime && clock.TimeScale() == 0.0f) {
        clock.SetTimeScale(_timeScale);
    }
    if (_pausedAudio) {
        AudioDevice::Resume();
    }
    // A flag left set would let a later return of focus undo a pause the player made.
    _pausedTime = false;
    _pausedAudio = false;
    Log::Info("Window in front again: game resumed");
}

} // namespace maskfire
