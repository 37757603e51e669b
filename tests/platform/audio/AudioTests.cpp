/*
 * Tests sound clips and the sources that play them. One test walks the library's names and
 * inspects raw samples; the fixture tests drive a single AudioSource, first with no device open,
 * where ticks alone move its playback position, then on an opened device, where the mixer's
 * channels are examined directly. The device is process-wide state: the device-free test requires
 * it to be closed, so the last test closes it when done.
 */
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "tests/support/EngineFixture.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace maskfire::test {
namespace {

std::shared_ptr<const AudioClip> Sound(std::string_view name) {
    return SoundLibrary::Instance().Get(name);
}

TEST(SoundLibraryTest, EverySoundTypeHasItsOwnAudibleClip) {
    std::set<std::vector<int16_t>> distinct;
    for (const std::string_view name : SoundLibrary::Names()) {
        const auto clip = Sound(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->Length(), 0.04f) << name;
        int peak = 0;
        for (const int16_t s : clip->Samples()) {
            // Taken as an int, a sample of -32768 has magnitude 32768, so negative full scale
            // fails the upper limit just as 32767 does.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 8000) << name << " is too quiet";
        EXPECT_LT(peak, 32767) << name << " clips";
        distinct.insert(clip->Samples());
    }
    // The set compares whole sample vectors, so two names that share identical data collapse into
    // one entry and the sizes differ.
    EXPECT_EQ(distinct.size(), SoundLibrary::Names().size());
    EXPECT_GT(Sound("MainTheme")->Length(), 4.0f);
    EXPECT_GT(Sound("Hud")->Length(), 4.0f);
    EXPECT_EQ(Sound("None"), nullptr);
    EXPECT_EQ(Sound("shootpistol"), nullptr);
}

class AudioSourceTest : public EngineFixture {
protected:
    // Creates the object on first use; later calls in the same test return the same source.
    AudioSource& Source() {
        if (!_source) {
            _source = &GetScene().CreateObject("Music").AddScript<AudioSource>();
        }
        return *_source;
    }
    AudioSource* _source = nullptr;
};

TEST_F(AudioSourceTest, WithoutADeviceTheSourceKeepsTimeOnRealTime) {
    ASSERT_FALSE(AudioDevice::IsOpen());
    AudioSource& source = Source();
    source.SetClip(Sound("Open")); // 0.2 s
    source.Play();
    GetEngine().GetClock().SetTimeScale(0.0f); // paused game: sounds carry on
    // Six ticks make 0.1 s, so a tick is 1/60 s; the twelve after them reach 0.3 s, past the end
    // of the clip.
    Tick(6);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.1f, 1e-3f);
    Tick(12);
    EXPECT_FALSE(source.IsPlaying()) << "a clip without loop ends";
    EXPECT_EQ(source.Time(), 0.0f);

    source.SetLoop(true);
    source.Play();
    Tick(18); // 0.3 s
    EXPECT_TRUE(source.IsPlaying());
    // The 0.2 s clip has wrapped once: 0.3 - 0.2 leaves 0.1 s.
    EXPECT_NEAR(source.Time(), 0.1f, 1e-3f);
    source.SetTime(5.0f);
    EXPECT_NEAR(source.Time(), source.Clip()->Length(), 1e-4f) << "clamped to the clip";
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(Sound("ShootPistol"));
    // A null clip is ignored and not counted, which is why the count stays at one.
    source.PlayOneShot(nullptr);
    EXPECT_EQ(source.OneShotsStarted(), 1);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsAndDisablingSilences) {
    AudioSource& source = Source();
    source.SetClip(Sound("Hud"));
    source.SetLoop(true);
    source.Play();
    Tick(10);
    source.SetClip(Sound("MainTheme"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f);
    source.Play();
    source.Owner()->SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, OnTheDummyDeviceClipsPlayAndMuteSilencesThem) {
    std::string error;
    if (!AudioDevice::Open(error)) {
        GTEST_SKIP() << "no audio device, not even the dummy one: " << error;
    }
    AudioSource& source = Source();
    source.SetClip(Sound("MainTheme"));
    source.SetLoop(true);
    source.Play();
    int playing = -1;
    for (int channel = 0; channel < AudioDevice::MIXER_CHANNELS; ++channel) {
        // The mixer may still report the last chunk of a channel that has finished, so both
        // conditions are needed to find the source's own channel.
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == source.Clip()->Chunk()) {
            playing = channel;
        }
    }
    ASSERT_GE(playing, 0);
    EXPECT_EQ(Mix_Volume(playing, -1), MIX_MAX_VOLUME);
    source.SetMute(true);
    EXPECT_EQ(Mix_Volume(playing, -1), 0);
    EXPECT_TRUE(source.IsPlaying()) << "muted, not stopped";
    source.SetMute(false);
    source.SetTime(1.0f); // continues from part way in
    // Channel -1 counts all playing channels. A count of one shows that seeking replaces the
    // running playback and does not lay a second one over it.
    EXPECT_EQ(Mix_Playing(-1), 1);
    source.PlayOneShot(Sound("Grenade"), 0.5f);
    EXPECT_EQ(Mix_Playing(-1), 2);
    source.Stop();
    EXPECT_EQ(Mix_Playing(-1), 1) << "the one-shot plays on";
    GetScene().Destroy(source.Owner());
    Tick();
    // The one-shot that outlived Stop must end with its source.
    EXPECT_EQ(Mix_Playing(-1), 0);
    AudioDevice::Close();
}

} // namespace
} // namespace maskfire::test
