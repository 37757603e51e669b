#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace maskfire {

// A sound in memory: 16-bit stereo samples at the device rate. The mixer's chunk is made on
// first play once the audio device is open; headless runs never make one.
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr int CHANNELS = 2;

    AudioClip(std::string name, std::vector<int16_t> interleaved);
    // From mono samples in -1..1 (clipped), spread to both channels.
    static AudioClip FromMono(std::string name, const std::vector<float>& mono);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    AudioClip(AudioClip&& other) noexcept;
    AudioClip& operator=(AudioClip&&) = delete;

    const std::string& Name() const { return _name; }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(SAMPLE_RATE); }
    size_t Frames() const { return _samples.size() / CHANNELS; }
    const std::vector<int16_t>& Samples() const { return _samples; }

    // The mixer chunk over the samples from `offsetSeconds` on; none when the device is closed.
    Mix_Chunk* Chunk() const;
    Mix_Chunk* ChunkFrom(float offsetSeconds) const;

private:
    std::string _name;
    std::vector<int16_t> _samples;
    mutable Mix_Chunk* _chunk = nullptr;
    mutable Mix_Chunk* _tail = nullptr; // for plays that start part way in
};

} // namespace maskfire
