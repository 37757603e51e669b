#pragma once

#include "framework/model/BaseBehaviour.h"
#include "game/model/balance/GameSoundType.h"
#include "game/model/numbers/GameProgress.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Object.h"

#include <memory>
#include <vector>

namespace maskfire {

class AudioSource;
class BaseUI;
class GameSettings;
class Scene;

// One configured sound: its clip and how soon it may be heard again.
struct GameSound {
    GameSound() = default;
    GameSound(GameSoundType type, std::shared_ptr<const AudioClip> clip, float repeatDelay)
        : Type(type), Clip(std::move(clip)), RepeatDelay(repeatDelay) {}
    // A copy is configuration only: its repeat timer is made by its own player's Init.
    GameSound(const GameSound& other)
        : Type(other.Type), Clip(other.Clip), RepeatDelay(other.RepeatDelay), RandomizePitch(other.RandomizePitch) {}
    GameSound& operator=(const GameSound&) = delete;
    GameSound(GameSound&&) = default;
    GameSound& operator=(GameSound&&) = default;

    GameSoundType Type = GameSoundType::None;
    std::shared_ptr<const AudioClip> Clip;
    float RepeatDelay = 0.0f; // seconds of game time; 0 or less: no delay
    bool RandomizePitch = false;
    std::unique_ptr<GameProgress> Progress; // the repeat timer, made by Init
};

// The game's sound player: background music on one source, effects as overlapping one-shots
// on another, each looked up by its sound type. Honours the mute settings at once and keeps a
// sound from repeating faster than its delay. Works only after Init (the game model's start).
class GameSounds : public BaseBehaviour {
public:
    GameSounds(std::vector<GameSound> sounds, AudioSource* music, AudioSource* sound);
    GameSounds(const GameSounds& other);
    ~GameSounds() override;
    std::unique_ptr<Script> Clone() const override { return CloneOf(*this); }
    void RemapReferences(const ReferenceRemap& remap) override;

    // The player of the scene, set when its object wakes.
    static GameSounds* Instance() { return _instance; }

    // Subscribes to the interface's click, open and close events and to the settings, makes
    // the repeat timers and applies the mute settings. A second call starts over.
    void Init();
    // Advances every repeat timer by `deltaTime` of game time.
    void UpdateMe(float deltaTime) override;
    // Starts a looping track from its beginning; does nothing while music is muted.
    void PlayMusic(GameSoundType type);
    // Plays an effect once over whatever is playing, unless muted or heard too recently.
    void PlaySound(GameSoundType type);
    void UpdateSoundsSettings();

    const std::vector<GameSound>& Sounds() const { return _sounds; }
    AudioSource* MusicSource() const { return _sourceMusic.Get(); }
    AudioSource* SoundSource() const { return _sourceSound.Get(); }

    // The game's sound list: a clip of the sound library per sound type, with its delay.
    static std::vector<GameSound> DefaultSounds();
    // Builds the sound player's object with its two sources below `parent`.
    static GameSounds& CreateIn(Scene& scene, Transform* parent);

    static constexpr float MUSIC_VOLUME = 0.55f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameSound* Find(GameSoundType type);
    void Subscribe();
    void Unsubscribe();
    void OnClickSound(int soundId);
    void OnWindowOpened(BaseUI* window);
    void OnWindowClosed(BaseUI* window);

    static inline GameSounds* _instance = nullptr;

    std::vector<GameSound> _sounds;
    Ref<AudioSource> _sourceMusic;
    Ref<AudioSource> _sourceSound;
    GameSettings* _settings = nullptr; // the settings subscribed to
    GameSoundType _wantedMusic = GameSoundType::None;
    bool _subscribed = false;
};

} // namespace maskfire
