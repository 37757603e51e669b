/*
 * Measures clips by ear-like properties so that sounds can be compared by character. Listen finds
 * the audible part from short-term loudness, has Spectrum add up overlapping windows transformed
 * by Fft, and condenses the result into a Character. Distance turns two of those into one number,
 * for which the first test demands a minimum between pairs of game sounds; the second checks known
 * contrasts. The transform size of 2048 stands both in Spectrum and in BinHz, so the two must
 * change together.
 */
#include "platform/audio/SoundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string_view>
#include <vector>

namespace maskfire::test {
namespace {

// A rough ear: how long a sound is heard, where its energy lies and which way its pitch goes.
struct Character {
    float Duration = 0.0f;  // seconds above 3 % of the loudest moment
    float Centroid = 0.0f;  // Hz
    float Dominant = 0.0f;  // strongest frequency between 300 Hz and 6 kHz
    float Bands[4] = {};    // share of energy below 250 Hz, to 1 kHz, to 4 kHz, above
    float Direction = 0.0f; // log2 of the later half's centroid over the earlier half's
};

// Transforms in place. The size must be a power of two, because the index reversal and the
// doubling of len both rely on it. The first loop sorts the elements by reversed index bits: among
// 8 elements, index 1 (001) trades places with index 4 (100).
void Fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        // Counts j up from its top bit: set bits are cleared as the carry moves down, and the line
        // after the loop sets the first clear one. For 8 elements, 100 becomes 010.
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        // A pair is met twice, once from each side; swapping only when i is the smaller keeps the
        // second visit from undoing the first.
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const float angle = -2.0f * std::numbers::pi_v<float> / static_cast<float>(len);
        const std::complex<float> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1.0f);
            for (size_t k = 0; k < len / 2; ++k) {
                // Both inputs are read before either slot is overwritten, since the results go
                // back into the same two places.
                const std::complex<float> u = a[i + k];
                const std::complex<float> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// Energy per frequency bin of the stereo clip's left channel from `from` to `to` (frames).
std::vector<float> Spectrum(const std::vector<int16_t>& samples, size_t from, size_t to) {
    constexpr size_t N = 2048;
    std::vector<float> energy(N / 2, 0.0f);
    std::vector<std::complex<float>> window(N);
    // Windows advance by half their length. The Hann weights of two neighbours add up to one
    // there, so past the first half window a sound counts about equally wherever it falls.
    for (size_t start = from; start < to; start += N / 2) {
        for (size_t t = 0; t < N; ++t) {
            const size_t frame = start + t;
            const float hann = 0.5f - 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * static_cast<float>(t) / N);
            // Frames at or past the end read as silence, which keeps the last window inside the
            // samples.
            const float x = frame < to ? static_cast<float>(samples[frame * AudioClip::CHANNELS]) / 32768.0f : 0.0f;
            window[t] = x * hann;
        }
        Fft(window);
        // Bin 0 holds the constant offset and stays at zero. The upper half of a real signal's
        // spectrum mirrors the lower, so it is not read.
        for (size_t k = 1; k < N / 2; ++k) {
            energy[k] += std::norm(window[k]);
        }
    }
    return energy;
}

float BinHz(size_t bin) {
    return static_cast<float>(bin) * static_cast<float>(AudioClip::SAMPLE_RATE) / 2048.0f;
}

float CentroidOf(const std::vector<float>& energy) {
    double weighted = 0.0;
    double total = 0.0;
    for (size_t k = 1; k < energy.size(); ++k) {
        weighted += BinHz(k) * energy[k];
        total += energy[k];
    }
    // A silent spectrum has no centroid and gives 0 Hz instead of a division by zero.
    return total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
}

// Expects a clip of at least one full hop. Duration and direction come from the audible part,
// while bands, centroid and dominant frequency use the whole clip.
Character Listen(const AudioClip& clip) {
    const std::vector<int16_t>& samples = clip.Samples();
    const size_t frames = clip.Frames();
    constexpr size_t HOP = 220; // 5 ms
    std::vector<float> loudness;
    for (size_t i = 0; i + HOP <= frames; i += HOP) {
        double sum = 0.0;
        for (size_t j = 0; j < HOP; ++j) {
            const double x = samples[(i + j) * AudioClip::CHANNELS];
            sum += x * x;
        }
        loudness.push_back(static_cast<float>(std::sqrt(sum / HOP)));
    }
    const float loudest = *std::max_element(loudness.begin(), loudness.end());
    size_t first = 0;
    // Stops at the loudest hop at the latest, so the index cannot run off the end.
    while (loudness[first] < loudest * 0.03f) {
        ++first;
    }
    size_t last = first;
    // Goes through to the end without stopping at the first quiet hop, so a pause inside a sound
    // does not cut it short.
    for (size_t i = first; i < loudness.size(); ++i) {
        if (loudness[i] >= loudest * 0.03f) {
            last = i;
        }
    }
    Character character;
    // Both end hops count: first 2 and last 41 make 40 hops, or 0.2 s.
    character.Duration = static_cast<float>(last - first + 1) * 0.005f;

    const std::vector<float> energy = Spectrum(samples, 0, frames);
    double total = 0.0;
    float strongest = 0.0f;
    for (size_t k = 1; k < energy.size(); ++k) {
        const float hz = BinHz(k);
        total += energy[k];
        // The upper limits are exclusive, so exactly 250 Hz falls into the second band.
        character.Bands[hz < 250.0f ? 0 : hz < 1000.0f ? 1 : hz < 4000.0f ? 2 : 3] += energy[k];
        if (hz > 300.0f && hz < 6000.0f && energy[k] > strongest) {
            strongest = energy[k];
            character.Dominant = hz;
        }
    }
    for (float& band : character.Bands) {
        band = static_cast<float>(band / total);
    }
    character.Centroid = CentroidOf(energy);
    const size_t begin = first * HOP;
    // The halving is done in whole hops before scaling: first 2 and last 41 give hop 21, which is
    // frame 4620.
    const size_t middle = (first + last) / 2 * HOP;
    const size_t end = std::min(frames, (last + 1) * HOP);
    // An octave upwards, from 400 Hz to 800 Hz, gives 1, and the same step downwards gives -1. The
    // floor of 1 Hz keeps the divisor above zero when the earlier half is empty or silent.
    character.Direction = std::log2(CentroidOf(Spectrum(samples, middle, end)) /
                                    std::max(1.0f, CentroidOf(Spectrum(samples, begin, middle))));
    return character;
}

// Logarithms make ratios count, alike in both directions: a clip twice as long as the other adds
// 1, whichever comes first. An octave between the dominant frequencies adds only 0.5.
float Distance(const Character& a, const Character& b) {
    float d = std::abs(std::log2(a.Duration / b.Duration)) + std::abs(std::log2(a.Centroid / b.Centroid)) +
              0.5f * std::abs(std::log2(a.Dominant / b.Dominant)) + std::abs(a.Direction - b.Direction);
    // The shares of each clip sum to 1, so the bands together add at most about 2.
    for (int band = 0; band < 4; ++band) {
        d += std::abs(a.Bands[band] - b.Bands[band]);
    }
    return d;
}

// The sounds a player must tell apart in a fight and on the screens around it. Two clips that
// differ only in their noise seed would pass a byte comparison and fail here.
TEST(SoundCharacterTest, TheSoundsAPlayerMustTellApartDifferInCharacter) {
    constexpr std::string_view NAMES[] = {"ShootPistol",  "ShootAutomaticRifle",
                                          "ShootShotgun", "ShootUZI",
                                          "ShootMagnum",  "MeleeWeapon",
                                          "Grenade",      "DoorKick",
                                          "PickUP",       "Soft",
                                          "MedPack",      "ButtonClick",
                                          "Open",         "Close"};
    std::vector<Character> heard;
    for (const std::string_view name : NAMES) {
        const auto clip = SoundLibrary::Instance().Get(name);
        ASSERT_NE(clip, nullptr) << name;
        heard.push_back(Listen(*clip));
    }
    for (size_t i = 0; i < heard.size(); ++i) {
        // Starting at i + 1 takes each pair once and never a clip against itself, whose distance
        // would be 0. The 14 names give 91 pairs.
        for (size_t j = i + 1; j < heard.size(); ++j) {
            EXPECT_GT(Distance(heard[i], heard[j]), 0.6f) << NAMES[i] << " sounds too much like " << NAMES[j];
        }
    }
}

TEST(SoundCharacterTest, TheEarTellsKnownDifferences) {
    const auto character = [](std::string_view name) { return Listen(*SoundLibrary::Instance().Get(name)); };
    const Character shotgun = character("ShootShotgun");
    const Character uzi = character("ShootUZI");
    EXPECT_GT(shotgun.Duration, 4.0f * uzi.Duration) << "the shotgun's report hangs, the Uzi's snaps";
    EXPECT_GT(shotgun.Bands[0], uzi.Bands[0]);
    // A direction of 0.2 means that the later half's centroid lies about 15 % higher, since 2 to
    // the power 0.2 is 1.149.
    EXPECT_GT(character("Open").Direction, 0.2f) << "a window opens upwards";
    EXPECT_LT(character("Close").Direction, -0.2f) << "and closes downwards";
    EXPECT_GT(character("Grenade").Duration, 1.0f);
    EXPECT_LT(character("DoorKick").Centroid, character("ButtonClick").Centroid);
}

} // namespace
} // namespace maskfire::test
