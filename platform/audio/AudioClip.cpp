/*
 * Holds a sound's samples and lends them to SDL_mixer through chunk records that point into the
 * sample vector instead of copying it. Chunk covers the whole sound and ChunkFrom the part after
 * an offset; both build their record on demand, which is why const methods write to mutable
 * fields. The clip owns both records, so callers must not free them and must not use them after
 * the clip is gone. Both return null while the device is closed.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioDevice.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace maskfire {

AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved)
    : _name(std::move(name)), _samples(std::move(interleaved)) {}

AudioClip AudioClip::FromMono(std::string name, const std::vector<float>& mono) {
    std::vector<int16_t> samples(mono.size() * CHANNELS);
    for (size_t i = 0; i < mono.size(); ++i) {
        // Clamping comes before scaling so the cast cannot overflow: 0.5 becomes 16384, and 1.7 is
        // treated as 1.0 and becomes 32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
        samples[i * 2] = value;
        samples[i * 2 + 1] = value;
    }
    return AudioClip(std::move(name), std::move(samples));
}

AudioClip::AudioClip(AudioClip&& other) noexcept
    : _name(std::move(other._name)), _samples(std::move(other._samples)), _chunk(other._chunk), _tail(other._tail) {
    // The moved-from clip must forget its records, or its destructor would free the ones this clip
    // now owns. They stay usable because moving the vector keeps its buffer at the same address.
    other._chunk = nullptr;
    other._tail = nullptr;
}

AudioClip::~AudioClip() {
    // Chunks made with QuickLoad only point at the samples: freeing one releases its record
    // (and stops channels still playing it). Headless runs never made one.
    if (_chunk) {
        Mix_FreeChunk(_chunk);
    }
    if (_tail) {
        Mix_FreeChunk(_tail);
    }
}

Mix_Chunk* AudioClip::Chunk() const {
    if (!AudioDevice::IsOpen() || _samples.empty()) {
        return nullptr;
    }
    if (!_chunk) {
        auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(_samples.data()));
        _chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(_samples.size() * sizeof(int16_t)));
    }
    return _chunk;
}

Mix_Chunk* AudioClip::ChunkFrom(float offsetSeconds) const {
    if (offsetSeconds <= 0.0f) {
        return Chunk();
    }
    if (!AudioDevice::IsOpen()) {
        return nullptr;
    }
    // Offsets count in stereo frames: 0.5 s is frame 22050, which begins at sample 44100 of the
    // interleaved data.
    const size_t frame = std::min(Frames(), static_cast<size_t>(offsetSeconds * static_cast<float>(SAMPLE_RATE)));
    if (frame >= Frames()) {
        return nullptr;
    }
    // There is one tail record per clip, so a new part-way start silences an earlier one, even if
    // another source began it.
    if (_tail) {
        // The mixer must not read a chunk record after it is freed.
        for (int channel = 0; channel < AudioDevice::MIXER_CHANNELS; ++channel) {
            if (Mix_Playing(channel) && Mix_GetChunk(channel) == _tail) {
                Mix_HaltChannel(channel);
            }
        }
        Mix_FreeChunk(_tail);
        _tail = nullptr;
    }
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(_samples.data() + frame * CHANNELS));
    _tail = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>((Frames() - frame) * CHANNELS * sizeof(int16_t)));
    return _tail;
}

} // namespace maskfire
