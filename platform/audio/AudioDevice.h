#pragma once

#include <string>

namespace maskfire {

// The mixer's output device. Only windowed and offscreen runs open it (CI with SDL's dummy
// driver); while it is closed, audio sources keep their state and make no audio calls at all.
class AudioDevice {
public:
    static constexpr int MIXER_CHANNELS = 32;

    // False with `error` filled when no device can be had; the game then runs silent.
    static bool Open(std::string& error);
    static void Close();
    static bool IsOpen();
    // Holds every playing channel where it is (the window went to the background); true when
    // the device was open to pause. Resume lets them go on.
    static bool Pause();
    static void Resume();
};

} // namespace maskfire
