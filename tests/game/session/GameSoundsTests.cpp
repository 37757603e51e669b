/*
 * Tests the game's sound player with the audio sources of a real scene. Sound requests pass a mute
 * check and a repeat delay for their type, and the tests count the one-shots that the source
 * really started. Music is one looping track whose state is read from its source. Init connects
 * the player to the settings, button and window events, and destroying its object has to
 * disconnect it again. Those events and settings are shared between tests, so the fixture resets
 * them.
 */
#include "framework/ui/BaseButton.h"
#include "framework/ui/BaseWindow.h"
#include "game/session/GameSettings.h"
#include "game/session/GameSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/storage/StorageSystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace maskfire {
namespace {

std::shared_ptr<const AudioClip> Clip(std::string_view name) {
    return SoundLibrary::Instance().Get(name);
}

class GameSoundsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        GetEngine().AddSystem(std::make_unique<StorageSystem>(_dir.Path()));
        GameSettings::Reset();
        BaseButton::ResetStatics();
        BaseWindow::ResetStatics();
        _sounds = &GameSounds::CreateIn(GetScene(), nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        GameSettings::Reset();
    }

    // What the game model does each frame: the timers, then whatever the frame asks to hear.
    void Frame(float deltaTime = FRAME) {
        Tick(1, deltaTime);
        // Takes the clock's delta and not the argument, so a time scale of 0 also stops the repeat
        // timers.
        _sounds->UpdateMe(GetEngine().GetClock().DeltaTime());
    }
    // Counts sounds that were started, so a request that was skipped or muted leaves it unchanged.
    int Heard() const { return _sounds->SoundSource()->OneShotsStarted(); }
    AudioSource& Music() const { return *_sounds->MusicSource(); }

    test::TempDir _dir;
    GameSounds* _sounds = nullptr;
};

TEST_F(GameSoundsTest, TheSceneObjectWakesAsTheInstance) {
    EXPECT_EQ(GameSounds::Instance(), _sounds);
    GetScene().Destroy(_sounds->Owner());
    Tick();
    EXPECT_EQ(GameSounds::Instance(), nullptr);
}

TEST_F(GameSoundsTest, ASoundInsideItsRepeatDelayIsSkipped) {
    std::vector<GameSound> list;
    list.emplace_back(GameSoundType::ShootPistol, Clip("ShootPistol"), 0.5f);
    list.emplace_back(GameSoundType::ButtonClick, Clip("ButtonClick"), 0.0f);
    GameObject& object = GetScene().CreateObject("Delays");
    // The new player shares the fixture's audio sources but has a list of its own, so the delays
    // are known to the test.
    auto& sounds = object.AddScript<GameSounds>(std::move(list), _sounds->MusicSource(), _sounds->SoundSource());
    _sounds = &sounds;
    _sounds->Init();

    // Asked for every frame for two seconds: not in the first half second, then twice a second.
    std::vector<int> heardAtFrame;
    // A delay of 0.5 s is 30 frames, so the sound is heard near frames 30, 60, 90 and 120: four
    // times in two seconds.
    for (int frame = 1; frame <= 120; ++frame) {
        Frame();
        const int before = Heard();
        _sounds->PlaySound(GameSoundType::ShootPistol);
        if (Heard() > before) {
            heardAtFrame.push_back(frame);
        }
    }
    ASSERT_EQ(heardAtFrame.size(), 4u);
    EXPECT_NEAR(heardAtFrame[0], 30, 1);
    EXPECT_NEAR(heardAtFrame[1] - heardAtFrame[0], 30, 1);
    EXPECT_NEAR(heardAtFrame[2] - heardAtFrame[1], 30, 1);
    EXPECT_NEAR(heardAtFrame[3] - heardAtFrame[2], 30, 1);

    // A paused game: the timer stands still, so at most one more.
    GetEngine().GetClock().SetTimeScale(0.0f);
    const int beforePause = Heard();
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        _sounds->PlaySound(GameSoundType::ShootPistol);
    }
    // One is allowed because the delay may have just run out when the pause began.
    EXPECT_LE(Heard() - beforePause, 1);

    // No delay: every request is heard; an unconfigured type never.
    const int beforeClicks = Heard();
    for (int i = 0; i < 5; ++i) {
        _sounds->PlaySound(GameSoundType::ButtonClick);
    }
    // Grenade is not in this player's list, so the count below stays at the five clicks.
    _sounds->PlaySound(GameSoundType::Grenade);
    EXPECT_EQ(Heard() - beforeClicks, 5);
}

TEST_F(GameSoundsTest, NothingIsHeardBeforeInitAndDelaysStartAtInit) {
    std::vector<GameSound> list;
    list.emplace_back(GameSoundType::Soft, Clip("Soft"), 0.2f);
    auto& sounds =
        GetScene().CreateObject("Coins").AddScript<GameSounds>(std::move(list), nullptr, _sounds->SoundSource());
    sounds.PlaySound(GameSoundType::Soft);
    EXPECT_EQ(Heard(), 1) << "before Init there is no repeat timer";
    sounds.Init();
    // Init starts the full delay, so the first request after it is refused just like a repeated
    // one.
    sounds.PlaySound(GameSoundType::Soft);
    EXPECT_EQ(Heard(), 1) << "the first delay runs from Init";
    // 0.2 s is 12 frames; the thirteenth leaves room for rounding.
    for (int i = 0; i < 13; ++i) {
        Tick();
        // Updated directly, because Frame() would advance the fixture's own player and not this
        // one.
        sounds.UpdateMe(FRAME);
    }
    sounds.PlaySound(GameSoundType::Soft);
    EXPECT_EQ(Heard(), 2);
}

TEST_F(GameSoundsTest, MutingMusicSilencesAtOnceAndUnmutingResumesTheSameTrack) {
    _sounds->Init();
    _sounds->PlayMusic(GameSoundType::Hud);
    ASSERT_TRUE(Music().IsPlaying());
    const auto hud = Music().Clip();
    EXPECT_TRUE(Music().Loop());
    Tick(30);

    GameSettings::Instance().SetMuteMusic(true);
    EXPECT_TRUE(Music().Mute()) << "the settings' event mutes at once";
    // A request made while another track plays muted is dropped, not kept for later: after
    // unmuting the old track is still there.
    _sounds->PlayMusic(GameSoundType::MainTheme);
    EXPECT_EQ(Music().Clip(), hud) << "muted: the track is not changed";
    Tick(30);

    GameSettings::Instance().SetMuteMusic(false);
    EXPECT_FALSE(Music().Mute());
    EXPECT_EQ(Music().Clip(), hud) << "the previous track is heard again";
    EXPECT_TRUE(Music().IsPlaying());
    // 30 frames before the mute and 30 during it make about 1 s; a track paused by the mute would
    // stand at 0.5 s.
    EXPECT_GT(Music().Time(), 0.9f) << "it played on, silently";

    _sounds->PlayMusic(GameSoundType::MainTheme);
    EXPECT_NE(Music().Clip(), hud);
    EXPECT_NEAR(Music().Time(), 0.0f, 1e-6f) << "a new track starts at its beginning";
}

TEST_F(GameSoundsTest, MusicMutedFromTheStartBeginsWhenUnmuted) {
    GameSettings::Instance().SetMuteMusic(true);
    _sounds->Init();
    EXPECT_TRUE(Music().Mute());
    _sounds->PlayMusic(GameSoundType::MainTheme);
    // No track was set before the mute, and here the request is remembered: the source stays
    // silent until unmuting starts the requested theme.
    EXPECT_FALSE(Music().IsPlaying());
    GameSettings::Instance().SetMuteMusic(false);
    ASSERT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip()->Name(), "MainTheme");
}

TEST_F(GameSoundsTest, MutedSoundsAreNotPlayed) {
    _sounds->Init();
    GameSettings::Instance().SetMuteSound(true);
    EXPECT_TRUE(_sounds->SoundSource()->Mute());
    _sounds->PlaySound(GameSoundType::ButtonClick);
    // The source's mute would hide the sound anyway, but the request must not even start a
    // one-shot.
    EXPECT_EQ(Heard(), 0);
    GameSettings::Instance().SetMuteSound(false);
    EXPECT_FALSE(_sounds->SoundSource()->Mute());
    // A single long frame lets the click's repeat delay, running since Init, pass.
    Frame(0.2f);
    _sounds->PlaySound(GameSoundType::ButtonClick);
    EXPECT_EQ(Heard(), 1);
}

TEST_F(GameSoundsTest, ButtonClicksAndWindowsAreHeardUntilThePlayerGoes) {
    _sounds->Init();
    _sounds->Init(); // a second Init subscribes once
    Frame(0.2f);
    BaseButton::ClickSoundEvent(4);
    EXPECT_EQ(Heard(), 1);
    // The handlers are given a null window, so they may not use it. Opening and closing add one
    // sound each to the click.
    BaseWindow::WindowOpenedEvent(nullptr);
    BaseWindow::WindowClosedEvent(nullptr);
    EXPECT_EQ(Heard(), 3);
    EXPECT_EQ(BaseButton::ClickSoundEvent.Count(), 1u);

    GetScene().Destroy(_sounds->Owner());
    // The object is gone only after a tick, and its subscriptions with it.
    Tick();
    EXPECT_TRUE(BaseButton::ClickSoundEvent.Empty());
    EXPECT_TRUE(BaseWindow::WindowOpenedEvent.Empty());
    EXPECT_TRUE(GameSettings::Instance().SoundChangedEvent.Empty());
    // Raises the event once more; a handler left behind would run here on a destroyed player.
    GameSettings::Instance().SetMuteMusic(true); // reaches no one
}

TEST_F(GameSoundsTest, EverySoundTypeHasItsOwnClip) {
    std::set<GameSoundType> types;
    // Keyed by the samples themselves, so two types with identical audio are found even when their
    // clip objects differ.
    std::map<std::vector<int16_t>, GameSoundType> clips;
    for (const GameSound& sound : GameSounds::DefaultSounds()) {
        EXPECT_TRUE(types.insert(sound.Type).second) << "configured twice: " << EnumTools::Name(sound.Type);
        ASSERT_NE(sound.Clip, nullptr) << EnumTools::Name(sound.Type);
        // If the samples are already there, emplace adds nothing and returns the earlier entry,
        // which names the other type in the message.
        const auto [at, added] = clips.emplace(sound.Clip->Samples(), sound.Type);
        EXPECT_TRUE(added) << EnumTools::Name(sound.Type) << " shares its clip with " << EnumTools::Name(at->second);
    }
    // The other direction: the loop above only sees types that are configured, so a type missing
    // from the defaults shows up here.
    for (const GameSoundType type : EnumTools::GetValues<GameSoundType>(true)) {
        EXPECT_TRUE(types.contains(type)) << "no sound for " << EnumTools::Name(type);
    }
}

} // namespace
} // namespace maskfire
