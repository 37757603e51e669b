/*
 * Opens and closes SDL's audio subsystem and mixer, and keeps one process-wide flag that the other
 * calls test before touching the mixer. Open sets the flag last, after undoing its earlier steps
 * on a failure, so a set flag means the device runs in the clips' own format. Opening or closing
 * twice does nothing more.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioClip.h"
#include "platform/render/ThirdPartyLeaks.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace maskfire {
namespace {
bool g_open = false;
}

bool AudioDevice::Open(std::string& error) {
    if (g_open) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("audio could not start: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, AudioClip::CHANNELS, 1024) != 0) {
        error = std::string("audio device could not open: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The mixer may settle on another format than the one requested. Clips hand over raw samples
    // without conversion, so a mismatch would play them at the wrong speed or as noise.
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    if (frequency != AudioClip::SAMPLE_RATE || format != AUDIO_S16SYS || channels != AudioClip::CHANNELS) {
        error = "audio device refused 44.1 kHz 16-bit stereo";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(MIXER_CHANNELS);
    KeepDriverLeaksAccountable();
    g_open = true;
    return true;
}

void AudioDevice::Close() {
    if (!g_open) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool AudioDevice::IsOpen() {
    return g_open;
}

bool AudioDevice::Pause() {
    if (!g_open) {
        return false;
    }
    Mix_Pause(-1);
    return true;
}

void AudioDevice::Resume() {
    if (g_open) {
        Mix_Resume(-1);
    }
}

} // namespace maskfire
