/*
 * Plays the game's music and effects in answer to direct calls, button clicks and windows opening
 * or closing. Init has to run first: it subscribes to those events and to the settings, and gives
 * each sound its repeat timer. UpdateMe then moves the timers on, and PlaySound checks them before
 * it hands a clip to the effects source. Music takes its own path, where the last track asked for
 * is remembered so that a change of settings can start it later.
 */
#include "game/session/GameSounds.h"

#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "game/session/GameSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

#include <array>
#include <utility>

namespace maskfire {
namespace {

// One row of the table below: a sound type and the seconds that must pass before it is heard
// again, where 0 means no limit.
struct SoundSetup {
    GameSoundType Type;
    float RepeatDelay;
};

// Delays keep a crowd from flooding the mixer: many enemies firing the same gun in one frame,
// a shower of coins, windows that open and close together at a level change.
constexpr std::array<SoundSetup, 23> SETUP{{
    {GameSoundType::ButtonClick, 0.05f},
    {GameSoundType::Open, 0.1f},
    {GameSoundType::Close, 0.1f},
    {GameSoundType::ShootPistol, 0.06f},
    {GameSoundType::ShootAutomaticRifle, 0.05f},
    {GameSoundType::ShootShotgun, 0.1f},
    {GameSoundType::MeleeWeapon, 0.1f},
    {GameSoundType::Grenade, 0.1f},
    {GameSoundType::MainTheme, 0.0f},
    {GameSoundType::ShootUZI, 0.04f},
    {GameSoundType::ShootMagnum, 0.1f},
    {GameSoundType::MeleeWeaponSlash, 0.1f},
    {GameSoundType::Hud, 0.0f},
    {GameSoundType::Soft, 0.08f},
    {GameSoundType::Katana, 0.1f},
    {GameSoundType::Machete, 0.1f},
    {GameSoundType::Clever, 0.1f},
    {GameSoundType::Bat, 0.1f},
    {GameSoundType::Baton, 0.1f},
    {GameSoundType::Crowbar, 0.1f},
    {GameSoundType::MedPack, 0.2f},
    {GameSoundType::PickUP, 0.08f},
    {GameSoundType::DoorKick, 0.2f},
}};

} // namespace

GameSounds::GameSounds(std::vector<GameSound> sounds, AudioSource* music, AudioSource* sound)
    : _sounds(std::move(sounds)), _sourceMusic(music), _sourceSound(sound) {}

// Copies configuration only. The copy starts unsubscribed, without settings or timers, so it needs
// its own Init, and destroying it leaves the original's subscriptions alone. Both source
// references still name the original's sources until RemapReferences runs.
GameSounds::GameSounds(const GameSounds& other)
    : BaseBehaviour(other), _sourceMusic(other._sourceMusic), _sourceSound(other._sourceSound) {
    _sounds.reserve(other._sounds.size());
    for (const GameSound& sound : other._sounds) {
        _sounds.push_back(sound);
    }
}

// Repeats the work of OnDestroy for a player destroyed without that call. Doing both is harmless,
// since Unsubscribe returns at once the second time.
GameSounds::~GameSounds() {
    Unsubscribe();
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Passes both source references through the remap, so that a cloned player can use the sources
// cloned along with it.
void GameSounds::RemapReferences(const ReferenceRemap& remap) {
    remap(_sourceMusic);
    remap(_sourceSound);
}

// The player that woke last is the one Instance returns.
void GameSounds::Awake() {
    _instance = this;
}

void GameSounds::OnDestroy() {
    Unsubscribe();
    // Cleared only by its current owner: if a second player has woken since, it stays registered
    // when the first one goes.
    if (_instance == this) {
        _instance = nullptr;
    }
}

std::vector<GameSound> GameSounds::DefaultSounds() {
    std::vector<GameSound> sounds;
    sounds.reserve(SETUP.size());
    const SoundLibrary& library = SoundLibrary::Instance();
    for (const SoundSetup& setup : SETUP) {
        // The name of the enumeration value is also the clip's name in the library, so renaming a
        // value changes which clip is looked up.
        sounds.emplace_back(setup.Type, library.Get(EnumTools::Name(setup.Type)), setup.RepeatDelay);
    }
    return sounds;
}

// The two sources are made before the player, because its constructor takes pointers to them. Only
// the music source gets a volume here.
GameSounds& GameSounds::CreateIn(Scene& scene, Transform* parent) {
    GameObject& object = scene.CreateObject("GameSounds", parent);
    AudioSource& music = scene.CreateObject("Music", &object.GetTransform()).AddScript<AudioSource>();
    music.SetVolume(MUSIC_VOLUME);
    AudioSource& sound = scene.CreateObject("Sounds", &object.GetTransform()).AddScript<AudioSource>();
    return object.AddScript<GameSounds>(DefaultSounds(), &music, &sound);
}

void GameSounds::Init() {
    // Dropping old subscriptions first keeps a second Init from having each event handled twice.
    Unsubscribe();
    Subscribe();
    for (GameSound& sound : _sounds) {
        // Made here and not in the constructor, because copying a sound leaves its timer out.
        sound.Progress = std::make_unique<GameProgress>(GameParamType::Timer, sound.RepeatDelay, false);
    }
    UpdateSoundsSettings();
}

void GameSounds::Subscribe() {
    BaseButton::ClickSoundEvent.Subscribe<&GameSounds::OnClickSound>(this);
    BaseWindow::WindowOpenedEvent.Subscribe<&GameSounds::OnWindowOpened>(this);
    BaseWindow::WindowClosedEvent.Subscribe<&GameSounds::OnWindowClosed>(this);
    // Remembered without owning it, so that Unsubscribe can tell whether this same object is still
    // the loaded one.
    _settings = &GameSettings::Instance();
    _settings->SoundChangedEvent.Subscribe<&GameSounds::UpdateSoundsSettings>(this);
    _subscribed = true;
}

void GameSounds::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    BaseButton::ClickSoundEvent.Unsubscribe<&GameSounds::OnClickSound>(this);
    BaseWindow::WindowOpenedEvent.Unsubscribe<&GameSounds::OnWindowOpened>(this);
    BaseWindow::WindowClosedEvent.Unsubscribe<&GameSounds::OnWindowClosed>(this);
    // The settings may have been reloaded since (a new run): only the ones subscribed to.
    if (_settings && _settings == GameSettings::Current()) {
        _settings->SoundChangedEvent.Unsubscribe<&GameSounds::UpdateSoundsSettings>(this);
    }
    // Forgotten in any case, as the pointer may refer to settings that are already destroyed.
    _settings = nullptr;
    _subscribed = false;
}

void GameSounds::OnClickSound(int soundId) {
    (void)soundId; // every button click sounds the same
    PlaySound(GameSoundType::ButtonClick);
}

void GameSounds::OnWindowOpened(BaseUI* window) {
    (void)window;
    PlaySound(GameSoundType::Open);
}

void GameSounds::OnWindowClosed(BaseUI* window) {
    (void)window;
    PlaySound(GameSoundType::Close);
}

void GameSounds::UpdateMe(float deltaTime) {
    for (GameSound& sound : _sounds) {
        if (sound.Progress) {
            sound.Progress->Change(deltaTime, true);
        }
    }
}

// Returns the first entry of the type, or null when the list has none, which both play methods
// treat as silence.
GameSound* GameSounds::Find(GameSoundType type) {
    for (GameSound& sound : _sounds) {
        if (sound.Type == type) {
            return &sound;
        }
    }
    return nullptr;
}

void GameSounds::PlayMusic(GameSoundType type) {
    // Stored before the mute check, so a track asked for while muted can still start when the
    // music is unmuted.
    _wantedMusic = type;
    if (GameSettings::Instance().MuteMusic()) {
        return; // the player keeps whatever it has
    }
    const GameSound* sound = Find(type);
    AudioSource* music = _sourceMusic.Get();
    if (!sound || !sound->Clip || !music) {
        return;
    }
    music->SetClip(sound->Clip);
    music->SetLoop(true);
    music->SetTime(0.0f);
    music->Play();
}

void GameSounds::PlaySound(GameSoundType type) {
    // A muted effect is dropped, not queued, and its repeat timer is left as it was.
    if (GameSettings::Instance().MuteSound()) {
        return;
    }
    GameSound* sound = Find(type);
    if (!sound) {
        return;
    }
    // Sounds with a delay of 0 skip the timer and can overlap freely. With the 0.08 s of Soft and
    // frames of 0.03 s, the timer stands at 0.06 after two frames and the sound is refused; the
    // third frame completes it.
    if (sound->Progress && sound->Progress->TargetValue() > 0.0f) {
        if (!sound->Progress->IsCompleted()) {
            return; // heard too recently
        }
        // Starts the next waiting time from this play. Refused requests don't get here, so
        // constant asking can't prolong the silence.
        sound->Progress->Reset();
    }
    AudioSource* effects = _sourceSound.Get();
    if (sound->Clip && effects) {
        // A one-shot leaves effects already playing on the same source to finish.
        effects->PlayOneShot(sound->Clip);
    }
}

void GameSounds::UpdateSoundsSettings() {
    const GameSettings& settings = GameSettings::Instance();
    if (AudioSource* music = _sourceMusic.Get()) {
        // Muting silences the source without stopping it, so a running track goes on unheard and
        // returns when unmuted.
        music->SetMute(settings.MuteMusic());
        // Music muted from the start never got a track: unmuting starts the one last asked for.
        if (!settings.MuteMusic() && !music->IsPlaying() && _wantedMusic != GameSoundType::None) {
            PlayMusic(_wantedMusic);
        }
    }
    if (AudioSource* effects = _sourceSound.Get()) {
        effects->SetMute(settings.MuteSound());
    }
}

} // namespace maskfire
