#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/scene/Script.h"

#include <array>
#include <memory>

namespace maskfire {

// A player of clips on a scene object: one main clip (music, loops) with play, stop, loop and
// a play position, plus fire-and-forget one-shots that overlap it. Mute silences both without
// stopping them. Time runs on real time, so sounds carry on while the game is paused. With the
// device closed the source only keeps its state.
class AudioSource : public Script {
public:
    AudioSource();
    AudioSource(const AudioSource& other);
    ~AudioSource() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Position in the clip in seconds; setting it while playing continues from there.
    float Time() const { return _time; }
    void SetTime(float seconds);

    // Plays `clip` once over whatever is playing, at `volumeScale` of the source's volume.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    int OneShotsStarted() const { return _oneShotsStarted; }

    // Advances the play position; the engine calls it every frame with the real frame time.
    void Advance(float seconds);

protected:
    void Update(float deltaTime) override;
    void OnDisable() override;

private:
    static constexpr int MAX_ONE_SHOTS = 8;
    struct OneShot {
        int Channel = -1;
        Mix_Chunk* Chunk = nullptr;
        float Scale = 1.0f;
    };
    void StartChannel(float offset);
    void HaltChannel();
    void ApplyVolume() const;
    int Mixed(float scale) const;
    bool Owns(int channel, Mix_Chunk* chunk) const;

    std::shared_ptr<const AudioClip> _clip;
    std::array<std::shared_ptr<const AudioClip>, MAX_ONE_SHOTS> _oneShotClips; // kept alive while they play
    std::array<OneShot, MAX_ONE_SHOTS> _oneShots{};
    int _nextOneShot = 0;
    int _oneShotsStarted = 0;
    int _channel = -1;
    Mix_Chunk* _channelChunk = nullptr;
    bool _playingTail = false;
    float _time = 0.0f;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playing = false;
};

} // namespace maskfire
