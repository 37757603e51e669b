/*
 * Plays clips through mixer channels while keeping its own clock, so position, looping and the
 * playing state also work with no device. Play, SetTime and Advance start the main channel through
 * StartChannel, and HaltChannel lets go of it. A channel is remembered together with its chunk,
 * and Owns compares the two before the source touches it. One-shots live in a small ring of slots
 * beside the main channel.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"

#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace maskfire {

AudioSource::AudioSource() {
    ReceiveEngineUpdates();
}

// A copy takes the settings but not the playback: it starts stopped at time 0 with no channel, so
// it cannot halt sounds the original is playing.
AudioSource::AudioSource(const AudioSource& other)
    : Script(other), _clip(other._clip), _volume(other._volume), _loop(other._loop), _mute(other._mute) {
    ReceiveEngineUpdates();
}

AudioSource::~AudioSource() {
    HaltChannel();
    if (AudioDevice::IsOpen()) {
        for (const OneShot& shot : _oneShots) {
            if (Owns(shot.Channel, shot.Chunk)) {
                Mix_HaltChannel(shot.Channel);
            }
        }
    }
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    Stop();
    _clip = std::move(clip);
    _time = 0.0f;
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

// Volume 0.5 at scale 0.5 gives 0.25, which is 32 of the mixer's 128 steps.
int AudioSource::Mixed(float scale) const {
    return _mute ? 0 : static_cast<int>(std::lround(std::clamp(_volume * scale, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer reuses channel numbers once a sound ends, so a remembered number may now carry someone
// else's sound. The chunk comparison tells them apart.
bool AudioSource::Owns(int channel, Mix_Chunk* chunk) const {
    return channel >= 0 && chunk && AudioDevice::IsOpen() && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk;
}

void AudioSource::ApplyVolume() const {
    if (!AudioDevice::IsOpen()) {
        return;
    }
    if (Owns(_channel, _channelChunk)) {
        Mix_Volume(_channel, Mixed(1.0f));
    }
    for (const OneShot& shot : _oneShots) {
        if (Owns(shot.Channel, shot.Chunk)) {
            Mix_Volume(shot.Channel, Mixed(shot.Scale));
        }
    }
}

// Starts from the current position, so a SetTime made while stopped is honoured; a position at the
// end rewinds to 0. The playing state is set before the channel starts and holds even if no
// channel is had.
void AudioSource::Play() {
    if (!_clip) {
        return;
    }
    HaltChannel();
    if (_time >= _clip->Length()) {
        _time = 0.0f;
    }
    _playing = true;
    StartChannel(_time);
}

void AudioSource::Stop() {
    HaltChannel();
    _playing = false;
    _time = 0.0f;
}

void AudioSource::SetTime(float seconds) {
    const float length = _clip ? _clip->Length() : 0.0f;
    _time = std::clamp(seconds, 0.0f, length);
    if (_playing) {
        HaltChannel();
        StartChannel(_time);
    }
}

void AudioSource::StartChannel(float offset) {
    if (!AudioDevice::IsOpen() || !_clip) {
        return;
    }
    _playingTail = offset > 0.0f;
    // The tail record covers just the samples after the offset. Looping it would repeat that part
    // instead of the whole clip.
    Mix_Chunk* chunk = _playingTail ? _clip->ChunkFrom(offset) : _clip->Chunk();
    if (!chunk) {
        return;
    }
    // A looping tail plays once; Advance starts the whole loop when it runs out.
    const int loops = _loop && !_playingTail ? -1 : 0;
    _channel = Mix_PlayChannel(-1, chunk, loops);
    _channelChunk = _channel >= 0 ? chunk : nullptr;
    if (_channel >= 0) {
        Mix_Volume(_channel, Mixed(1.0f));
    }
}

void AudioSource::HaltChannel() {
    if (Owns(_channel, _channelChunk)) {
        Mix_HaltChannel(_channel);
    }
    _channel = -1;
    _channelChunk = nullptr;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) {
        return;
    }
    // Counted before the device check, so the count also works in silent runs.
    ++_oneShotsStarted;
    if (!AudioDevice::IsOpen()) {
        return;
    }
    Mix_Chunk* chunk = clip->Chunk();
    if (!chunk) {
        return;
    }
    // Slots are reused in a circle: the ninth shot takes slot 0 again.
    const int slot = _nextOneShot;
    _nextOneShot = (_nextOneShot + 1) % MAX_ONE_SHOTS;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        return; // every mixer channel busy: this shot is dropped
    }
    Mix_Volume(channel, Mixed(volumeScale));
    _oneShots[static_cast<size_t>(slot)] = {channel, chunk, volumeScale};
    _oneShotClips[static_cast<size_t>(slot)] = std::move(clip);
}

void AudioSource::Update(float deltaTime) {
    (void)deltaTime;
    Advance(Engine::Exists() ? Engine::Current().GetClock().UnscaledDeltaTime() : 0.0f);
}

void AudioSource::Advance(float seconds) {
    if (!_playing || !_clip) {
        return;
    }
    const float length = _clip->Length();
    _time += seconds;
    if (_time < length) {
        return;
    }
    // A zero-length clip ends here even when looping, which keeps the fmod below from dividing by
    // zero.
    if (!_loop || length <= 0.0f) {
        _playing = false;
        _time = 0.0f;
        _channel = -1;
        _channelChunk = nullptr;
        return;
    }
    // The overshoot is kept: in a 2 s loop, reaching 2.2 s continues at 0.2 s.
    _time = std::fmod(_time, length);
    // After a part-way start, or when looping was switched on mid-play, the channel has run
    // out: start the whole clip looping.
    if (_playingTail || !Owns(_channel, _channelChunk)) {
        HaltChannel();
        StartChannel(0.0f);
    }
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, as its object left the scene.
    Stop();
}

} // namespace maskfire
