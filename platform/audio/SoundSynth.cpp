/*
 * Renders sounds by name into mono float buffers, using seeded noise, simple filters and decaying
 * sine waves. SynthesizeSound picks the recipe: it makes a buffer of fixed length, lets the Add
 * helpers mix layers into it at given start times, then scales the result to a chosen peak. Guns
 * share Shot with different GunVoice settings, and the two loops share Music. Filters and noise
 * are created afresh for each layer, so a name gives the same samples whenever it is rendered.
 * Times are in seconds and pitches in Hz throughout.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioClip.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace maskfire {
namespace {

constexpr float RATE = static_cast<float>(AudioClip::SAMPLE_RATE);
constexpr float TAU = glm::two_pi<float>();

using Buffer = std::vector<float>;

// Fixes the sound's length: 0.5 s is 22050 samples. The Add helpers stop at the end of this buffer
// and never grow it, so a layer that runs past it is cut off.
Buffer Silence(float seconds) {
    return Buffer(static_cast<size_t>(seconds * RATE), 0.0f);
}

float T(size_t i) {
    return static_cast<float>(i) / RATE;
}

// Repeatable white noise per sound.
class Noise {
public:
    // A zero state would stay zero through the shifts below and give a constant instead of noise,
    // so seed 0 becomes 1.
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // Dividing the 32-bit state by 2^31 gives 0 to 2, and subtracting 1 centres it on zero.
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t _state;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
public:
    // The factor is the share of the gap to the input closed per sample: a cutoff of 1800 Hz gives
    // about 0.23, and a higher cutoff moves it nearer to 1, letting more treble through.
    explicit LowPass(float cutoff) : _a(1.0f - std::exp(-TAU * cutoff / RATE)) {}
    float operator()(float x) { return _y += _a * (x - _y); }
    // Keeps the filter's current output, so a cutoff can sweep on every sample without a jump in
    // the sound.
    void SetCutoff(float cutoff) { _a = 1.0f - std::exp(-TAU * cutoff / RATE); }

private:
    float _a;
    float _y = 0.0f;
};

// Down to about 37% after one tau and 5% after three.
float Decay(float t, float tau) {
    return std::exp(-t / tau);
}

// A linear rise from 0 to 1, so a layer starts at zero instead of with a click. The lower bound on
// the time avoids dividing by zero.
float Attack(float t, float time) {
    return std::min(1.0f, t / std::max(time, 1e-5f));
}

// Two-pole band-pass (constant peak gain): the resonant body of a gun, a door, a room.
class BandPass {
public:
    // A higher q makes alpha smaller, so the band is narrower and rings longer. Dividing by a0
    // here saves doing it per sample. The middle input coefficient is zero and the last is the
    // negative of the first, so three stored values are enough.
    BandPass(float hz, float q) {
        const float w = TAU * hz / RATE;
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        _b0 = alpha / a0;
        _a1 = -2.0f * std::cos(w) / a0;
        _a2 = (1.0f - alpha) / a0;
    }
    float operator()(float x) {
        const float y = _b0 * x - _b0 * _x2 - _a1 * _y1 - _a2 * _y2;
        // The older value must be overwritten first; swapping these two lines would leave both
        // holding the same sample.
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    float _b0, _a1, _a2;
    float _x1 = 0.0f, _x2 = 0.0f, _y1 = 0.0f, _y2 = 0.0f;
};

// What makes one gun sound unlike another: how sharp the crack is, where its body rings, how
// deep the thump goes and how long the report hangs in the air.
struct GunVoice {
    uint32_t Seed = 1;
    // Anything still sounding at this point is cut, so it should be several times the longest of
    // the decay times.
    float Length = 0.3f;
    float CrackTau = 0.005f; // the supersonic snap
    float CrackCutoff = 6000.0f;
    float BodyHz = 1000.0f; // the resonance of the gun and its report
    float BodyQ = 3.0f;
    float BodyTau = 0.03f;
    float BodyGain = 1.0f;
    float ThumpHz = 120.0f; // the low push of the charge
    float ThumpTau = 0.04f;
    float ThumpGain = 0.6f;
    float TailTau = 0.08f; // the room
    float TailCutoff = 1500.0f;
    float TailGain = 0.5f;
};

// Sums four layers that start together and fade at their own rates: filtered noise for the crack,
// a resonant band for the body, a falling sine for the thump and darker noise for the room. The
// crack rises within 0.4 ms and the room takes 4 ms, which keeps the first instant sharp.
Buffer Shot(const GunVoice& voice) {
    Buffer out = Silence(voice.Length);
    Noise noise(voice.Seed);
    LowPass crackFilter(voice.CrackCutoff);
    BandPass body(voice.BodyHz, voice.BodyQ);
    LowPass tail(voice.TailCutoff);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        // One noise sample feeds the three filters, so these layers move together as parts of a
        // single bang.
        const float n = noise.Next();
        const float crack = crackFilter(n) * Decay(t, voice.CrackTau) * Attack(t, 0.0004f) * 2.0f;
        const float ring = body(n) * Decay(t, voice.BodyTau) * Attack(t, 0.001f) * voice.BodyGain * 4.0f;
        // The pitch factor slides from 1 to 0.65 over the first 0.15 s and then holds. Without the
        // min it would go on falling, reach zero near 0.43 s and turn negative in the longer
        // shots.
        const float thump = std::sin(TAU * voice.ThumpHz * t * (1.0f - 0.35f * std::min(t / 0.15f, 1.0f))) *
                            Decay(t, voice.ThumpTau) * voice.ThumpGain;
        const float room = tail(n) * Decay(t, voice.TailTau) * Attack(t, 0.004f) * voice.TailGain * 2.0f;
        out[i] = crack + ring + thump + room;
    }
    return out;
}

// A short mechanical click (slide, bolt, pump): a tick of bright noise and a small metal ring.
void AddClick(Buffer& out, uint32_t seed, float start, float hz, float gain) {
    Noise noise(seed);
    BandPass ring(hz, 12.0f);
    const auto first = static_cast<size_t>(start * RATE);
    // About 1764 samples. By then the ring has decayed to roughly 4% and the noise tick is long
    // gone.
    const auto count = static_cast<size_t>(0.04f * RATE);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = T(i);
        const float n = noise.Next();
        out[first + i] += (n * Decay(t, 0.0015f) * 0.6f + ring(n) * Decay(t, 0.012f) * 3.0f) * gain;
    }
}

// A blade or club cutting the air: band-limited noise that swells and fades.
void AddSwoosh(Buffer& out, uint32_t seed, float start, float length, float fromHz, float toHz, float gain) {
    Noise noise(seed);
    LowPass low(fromHz);
    // Follows the first filter at half its cutoff. Subtracting it removes the low end, leaving
    // mainly the band between the two cutoffs.
    LowPass lower(fromHz * 0.5f);
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = 0; i < static_cast<size_t>(length * RATE) && first + i < out.size(); ++i) {
        const float u = T(i) / length;
        // Slides in a straight line over the swing: from 900 to 2600 Hz it passes 1750 Hz halfway.
        // A rising band is heard as the blade speeding up.
        const float cutoff = fromHz + (toHz - fromHz) * u;
        low.SetCutoff(cutoff);
        lower.SetCutoff(cutoff * 0.5f);
        const float n = noise.Next();
        const float band = low(n) - lower(n);
        // Half a sine wave is zero at both ends and largest in the middle, so the swing needs no
        // separate attack or fade.
        out[first + i] += band * std::sin(glm::pi<float>() * u) * gain * 3.0f;
    }
}

// Struck metal or wood: decaying partials.
void AddRing(Buffer& out, float start, std::initializer_list<float> partials, float tau, float gain) {
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = first; i < out.size(); ++i) {
        const float t = T(i - first);
        float sum = 0.0f;
        // Divides both loudness and decay time of the partials, going 1, 1.6, 2.2 and so on. With
        // tau 0.14 the second partial has 62.5% of the first one's level and a decay of 0.0875 s,
        // so the high tones die first, as in struck metal.
        float k = 1.0f;
        for (const float hz : partials) {
            sum += std::sin(TAU * hz * t) * Decay(t, tau / k) / k;
            k += 0.6f;
        }
        out[i] += sum * gain * Attack(t, 0.001f);
    }
}

// A low sine whose pitch factor drops from 1 to 0.6 over 0.2 s and then holds. It has no attack
// ramp because a sine already starts at zero, and it runs to the end of the buffer.
void AddThud(Buffer& out, float start, float hz, float tau, float gain) {
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = first; i < out.size(); ++i) {
        const float t = T(i - first);
        out[i] += std::sin(TAU * hz * t * (1.0f - 0.4f * std::min(t / 0.2f, 1.0f))) * Decay(t, tau) * gain;
    }
}

// A burst of noise ringing at `hz`: wood, plaster, a rattle.
void AddBandNoise(Buffer& out, uint32_t seed, float start, float tau, float hz, float q, float gain) {
    Noise noise(seed);
    BandPass band(hz, q);
    const auto first = static_cast<size_t>(start * RATE);
    // Seven decay times, when the level is below 0.1% and stopping is inaudible: a tau of 0.04
    // gives 0.28 s.
    const auto count = static_cast<size_t>(tau * 7.0f * RATE);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = T(i);
        out[first + i] += band(noise.Next()) * Decay(t, tau) * Attack(t, 0.001f) * gain * 4.0f;
    }
}

// A soft synth tone for interface sounds and music.
void AddTone(Buffer& out, float start, float length, float fromHz, float toHz, float gain, float tau = 0.0f,
             float bright = 0.0f) {
    const auto first = static_cast<size_t>(start * RATE);
    float phase = 0.0f;
    for (size_t i = 0; i < static_cast<size_t>(length * RATE) && first + i < out.size(); ++i) {
        const float t = T(i);
        const float hz = fromHz + (toHz - fromHz) * (t / length);
        // Phase is added up sample by sample, so a gliding pitch stays continuous. Multiplying
        // time by the changing pitch would make the glide overshoot its end frequency.
        phase += TAU * hz / RATE;
        // A tau of 0 means a held note rather than an instant decay. The last factor fades the
        // final 10 ms to zero, so even a held note ends without a click.
        const float envelope =
            Attack(t, 0.004f) * (tau > 0.0f ? Decay(t, tau) : 1.0f) * std::min(1.0f, (length - t) / 0.01f);
        // With bright at 0 this is a pure sine; at 1 it adds the second harmonic at half level and
        // the third at a quarter.
        const float wave =
            std::sin(phase) + bright * 0.5f * std::sin(phase * 2.0f) + bright * 0.25f * std::sin(phase * 3.0f);
        out[first + i] += wave * envelope * gain;
    }
}

// Three layers from one start: a noise blast, a deep rumble that outlasts it and a falling sine
// underneath.
Buffer Explosion() {
    Buffer out = Silence(1.6f);
    Noise noise(91);
    LowPass filter(1800.0f);
    LowPass deep(220.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        // The cutoff drops from 2400 Hz towards 200 Hz, passing about 1010 Hz at 0.18 s, so the
        // blast opens bright and turns muffled.
        filter.SetCutoff(200.0f + 2200.0f * Decay(t, 0.18f));
        const float n = noise.Next();
        const float blast = filter(n) * Decay(t, 0.35f) * Attack(t, 0.003f) * 1.8f;
        const float rumble = deep(n) * Decay(t, 0.6f) * 3.0f;
        // The frequency factor falls from 55 to 35 over the first second, then holds.
        const float boom = std::sin(TAU * (55.0f - 20.0f * std::min(t, 1.0f)) * t) * Decay(t, 0.4f);
        out[i] = (blast + rumble + boom * 0.9f) * 0.7f;
    }
    return out;
}

// Twelve semitones double the frequency: 0 is 440 Hz, -12 is 220 Hz and 3 is about 523 Hz.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// The frequency factor starts at 140 and settles towards 50 within a few hundredths of a second;
// that quick drop gives the drum its punch.
void AddKick(Buffer& out, float start) {
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = first; i < std::min(out.size(), first + static_cast<size_t>(0.3f * RATE)); ++i) {
        const float t = T(i - first);
        out[i] += std::sin(TAU * (50.0f + 90.0f * Decay(t, 0.03f)) * t) * Decay(t, 0.12f) * 0.6f;
    }
}

// The cutoff also selects the kind of filter: above 5000 Hz the low part is subtracted and the
// hiss kept, otherwise the low part is kept. Moving a cutoff across 5000 therefore changes the
// character of the hit, not just its tone.
void AddNoiseHit(Buffer& out, uint32_t seed, float start, float tau, float cutoff, float gain) {
    Noise noise(seed);
    LowPass low(cutoff);
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = first; i < std::min(out.size(), first + static_cast<size_t>(tau * 6.0f * RATE)); ++i) {
        const float t = T(i - first);
        const float n = noise.Next();
        const float shaped = cutoff > 5000.0f ? n - low(n) : low(n); // hats bright, snares full
        out[i] += shaped * Decay(t, tau) * gain;
    }
}

// A loop of `bars` bars of four beats: chords (semitones from A4 for the root), a bass line,
// and drums. The pattern is the piece; tempo and voicing give each loop its mood.
Buffer Music(float bpm, std::initializer_list<int> roots, bool driving) {
    // At 128 beats per minute a beat lasts 0.46875 s, a bar 1.875 s and a four-bar loop 7.5 s.
    const float beat = 60.0f / bpm;
    const auto bars = static_cast<int>(roots.size());
    // Exactly a whole number of bars, with no room for a tail. Notes and drum hits are short
    // enough to end inside their own bar, so the jump back to the start cuts nothing off. Longer
    // decays or a much faster tempo would break that.
    Buffer out = Silence(beat * 4.0f * static_cast<float>(bars));
    int bar = 0;
    for (const int root : roots) {
        const float barStart = static_cast<float>(bar) * beat * 4.0f;
        // Minor chords on the odd roots, major on the even ones: a simple, pleasant cadence.
        const int third = (bar % 2 == 0) ? 3 : 4;
        // Root, third, fifth and octave, moved down an octave. A root of -5 in the first bar gives
        // -17, -14, -10 and -5. They are held for the full bar and fade at its very end, so chords
        // change without a click.
        for (const int interval : {0, third, 7, 12}) {
            AddTone(out, barStart, beat * 4.0f, Note(root + interval - 12), Note(root + interval - 12),
                    driving ? 0.045f : 0.06f, 0.0f, 0.3f);
        }
        // Steps are half beats. The driving loop plays bass and hat on all eight; the calm one
        // puts bass on the beats and a quieter hat between them.
        for (int step = 0; step < 8; ++step) {
            const float at = barStart + static_cast<float>(step) * beat * 0.5f;
            if (driving || step % 2 == 0) {
                AddTone(out, at, beat * 0.45f, Note(root - 24), Note(root - 24), 0.22f, beat * 0.4f, 0.6f);
            }
            if (driving) {
                // Seeding by step makes the hat differ within a bar but repeat from bar to bar.
                AddNoiseHit(out, 300 + static_cast<uint32_t>(step), at, 0.02f, 7000.0f, 0.12f);
            } else if (step % 2 == 1) {
                AddNoiseHit(out, 300 + static_cast<uint32_t>(step), at, 0.015f, 7000.0f, 0.05f);
            }
        }
        // The driving loop has a kick on each beat and a snare on the second and fourth. The calm
        // loop instead steps through 0, 7, 2 and 9 semitones, starting an octave above the root.
        for (int b = 0; b < 4; ++b) {
            const float at = barStart + static_cast<float>(b) * beat;
            if (driving) {
                AddKick(out, at);
                if (b % 2 == 1) {
                    AddNoiseHit(out, 700 + static_cast<uint32_t>(b), at, 0.06f, 3500.0f, 0.35f);
                }
            } else {
                // A little arpeggio over the pad.
                AddTone(out, at, beat * 0.9f, Note(root + (b * 7) % 12 + 12), Note(root + (b * 7) % 12 + 12), 0.05f,
                        beat * 0.5f);
            }
        }
        ++bar;
    }
    return out;
}

// Scales the loudest sample to the given peak: with a largest value of 1.6 and a peak of 0.8,
// everything is halved. Peaks below 1 keep the later conversion to 16 bits from clipping. A silent
// buffer is left alone, as it would divide by zero.
void Normalize(Buffer& out, float peak) {
    float largest = 0.0f;
    for (const float s : out) {
        largest = std::max(largest, std::abs(s));
    }
    if (largest > 0.0f) {
        for (float& s : out) {
            s *= peak / largest;
        }
    }
}

} // namespace

std::vector<float> SynthesizeSound(std::string_view name) {
    Buffer out;
    // The final level of a sound comes from this value alone. Gains inside a recipe set the
    // balance between its layers, so raising them all equally changes nothing.
    float peak = 0.8f;
    if (name == "ButtonClick") {
        out = Silence(0.06f);
        AddTone(out, 0.0f, 0.05f, 1900.0f, 1500.0f, 0.5f, 0.012f);
        // A cutoff of 9000 Hz takes the bright branch of AddNoiseHit, giving a tick on top of the
        // tone.
        AddNoiseHit(out, 5, 0.0f, 0.003f, 9000.0f, 0.3f);
        peak = 0.5f;
    } else if (name == "Open") {
        out = Silence(0.2f);
        // Glides upward; Close uses the same length and envelope with a falling pitch, so the two
        // are heard as a pair.
        AddTone(out, 0.0f, 0.18f, 420.0f, 980.0f, 0.4f, 0.08f, 0.4f);
        peak = 0.5f;
    } else if (name == "Close") {
        out = Silence(0.2f);
        AddTone(out, 0.0f, 0.18f, 900.0f, 380.0f, 0.4f, 0.08f, 0.4f);
        peak = 0.5f;
    } else if (name == "ShootPistol") {
        // A dry mid-range pop and the slide snapping back.
        out = Shot({.Seed = 11,
                    .Length = 0.3f,
                    .CrackTau = 0.006f,
                    .CrackCutoff = 6000.0f,
                    .BodyHz = 1150.0f,
                    .BodyQ = 3.0f,
                    .BodyTau = 0.03f,
                    .BodyGain = 1.0f,
                    .ThumpHz = 150.0f,
                    .ThumpTau = 0.035f,
                    .ThumpGain = 0.6f,
                    .TailTau = 0.06f,
                    .TailCutoff = 1600.0f,
                    .TailGain = 0.45f});
        // At 85 ms the body has decayed to about 6%, so the slide is heard apart from the shot.
        AddClick(out, 111, 0.085f, 3200.0f, 0.35f);
    } else if (name == "ShootAutomaticRifle") {
        // Hard and bright with a metallic ring; short, as it comes in bursts.
        out = Shot({.Seed = 12,
                    .Length = 0.22f,
                    .CrackTau = 0.004f,
                    .CrackCutoff = 9000.0f,
                    .BodyHz = 2700.0f,
                    .BodyQ = 7.0f,
                    .BodyTau = 0.025f,
                    .BodyGain = 1.0f,
                    .ThumpHz = 105.0f,
                    .ThumpTau = 0.03f,
                    .ThumpGain = 0.55f,
                    .TailTau = 0.04f,
                    .TailCutoff = 2600.0f,
                    .TailGain = 0.35f});
        AddClick(out, 112, 0.05f, 4600.0f, 0.3f);
    } else if (name == "ShootShotgun") {
        // A wide, low boom that hangs in the room, then the pump: chk-chk.
        out = Shot({.Seed = 13,
                    .Length = 0.8f,
                    .CrackTau = 0.012f,
                    .CrackCutoff = 3800.0f,
                    .BodyHz = 380.0f,
                    .BodyQ = 1.4f,
                    .BodyTau = 0.08f,
                    .BodyGain = 1.2f,
                    .ThumpHz = 68.0f,
                    .ThumpTau = 0.12f,
                    .ThumpGain = 1.0f,
                    .TailTau = 0.17f,
                    .TailCutoff = 900.0f,
                    .TailGain = 0.9f});
        AddClick(out, 113, 0.46f, 1900.0f, 0.55f);
        // Comes 0.12 s after the first click and a little higher, and ends by 0.62 s, well inside
        // the 0.8 s buffer.
        AddClick(out, 114, 0.58f, 2300.0f, 0.6f);
    } else if (name == "ShootUZI") {
        // Tiny, snappy and high.
        out = Shot({.Seed = 14,
                    .Length = 0.1f,
                    .CrackTau = 0.003f,
                    .CrackCutoff = 10000.0f,
                    .BodyHz = 1900.0f,
                    .BodyQ = 4.0f,
                    .BodyTau = 0.012f,
                    .BodyGain = 0.8f,
                    .ThumpHz = 220.0f,
                    .ThumpTau = 0.015f,
                    .ThumpGain = 0.4f,
                    .TailTau = 0.02f,
                    .TailCutoff = 3000.0f,
                    .TailGain = 0.3f});
        peak = 0.65f;
    } else if (name == "ShootMagnum") {
        // A heavy revolver: a hard crack ringing high over a deep report with a long tail.
        out = Shot({.Seed = 15,
                    .Length = 0.75f,
                    .CrackTau = 0.009f,
                    .CrackCutoff = 7000.0f,
                    .BodyHz = 1350.0f,
                    .BodyQ = 5.0f,
                    .BodyTau = 0.06f,
                    .BodyGain = 1.1f,
                    .ThumpHz = 85.0f,
                    .ThumpTau = 0.12f,
                    .ThumpGain = 1.0f,
                    .TailTau = 0.22f,
                    .TailCutoff = 1200.0f,
                    .TailGain = 0.8f});
        peak = 0.9f;
    } else if (name == "MeleeWeapon") {
        out = Silence(0.3f);
        AddSwoosh(out, 21, 0.0f, 0.25f, 900.0f, 2600.0f, 0.8f);
        peak = 0.6f;
    } else if (name == "MeleeWeaponSlash") {
        out = Silence(0.35f);
        AddSwoosh(out, 22, 0.0f, 0.16f, 1500.0f, 4200.0f, 0.9f);
        // Begins 0.02 s before the swoosh ends, so swing and contact overlap without a gap.
        AddRing(out, 0.14f, {1850.0f, 2930.0f}, 0.05f, 0.25f);
        peak = 0.65f;
    } else if (name == "Katana") {
        out = Silence(0.5f);
        AddSwoosh(out, 23, 0.0f, 0.18f, 2200.0f, 6000.0f, 0.9f);
        AddRing(out, 0.15f, {2480.0f, 3720.0f, 5110.0f}, 0.14f, 0.3f);
    } else if (name == "Machete") {
        out = Silence(0.4f);
        AddSwoosh(out, 24, 0.0f, 0.2f, 1200.0f, 3000.0f, 0.9f);
        // Shares its 0.18 s start with the noise hit below, so the two blend into one impact. Move
        // them together.
        AddThud(out, 0.18f, 140.0f, 0.05f, 0.5f);
        AddNoiseHit(out, 25, 0.18f, 0.02f, 2500.0f, 0.5f);
    } else if (name == "Clever") {
        out = Silence(0.4f);
        AddSwoosh(out, 26, 0.0f, 0.14f, 900.0f, 2200.0f, 0.7f);
        AddThud(out, 0.12f, 110.0f, 0.06f, 0.7f);
        AddRing(out, 0.12f, {1210.0f, 1930.0f}, 0.06f, 0.25f);
    } else if (name == "Bat") {
        out = Silence(0.45f);
        AddSwoosh(out, 27, 0.0f, 0.26f, 500.0f, 1500.0f, 1.0f);
        AddThud(out, 0.24f, 310.0f, 0.035f, 0.6f); // wooden knock
        AddNoiseHit(out, 28, 0.24f, 0.006f, 4000.0f, 0.5f);
    } else if (name == "Baton") {
        out = Silence(0.35f);
        AddSwoosh(out, 29, 0.0f, 0.15f, 700.0f, 1900.0f, 0.8f);
        AddThud(out, 0.14f, 180.0f, 0.05f, 0.8f);
    } else if (name == "Crowbar") {
        out = Silence(0.6f);
        AddSwoosh(out, 30, 0.0f, 0.2f, 800.0f, 2000.0f, 0.8f);
        // The partials are not whole multiples of the lowest one, which makes this a clang rather
        // than a musical note.
        AddRing(out, 0.18f, {523.0f, 1371.0f, 2153.0f, 3010.0f}, 0.18f, 0.35f); // clang
    } else if (name == "DoorKick") {
        // A boot on wood: a heavy thud, the panel cracking and ringing, the door hitting the wall.
        out = Silence(0.6f);
        AddThud(out, 0.0f, 95.0f, 0.07f, 1.0f);
        AddBandNoise(out, 41, 0.0f, 0.04f, 650.0f, 2.0f, 1.2f);
        AddRing(out, 0.005f, {185.0f, 412.0f, 731.0f}, 0.16f, 0.45f);
        AddThud(out, 0.22f, 120.0f, 0.05f, 0.55f);
        AddBandNoise(out, 42, 0.22f, 0.06f, 900.0f, 3.0f, 0.6f); // rattle against the wall
    } else if (name == "Grenade") {
        out = Explosion();
        peak = 0.95f;
    } else if (name == "Soft") {
        out = Silence(0.35f);
        AddTone(out, 0.0f, 0.12f, 1318.5f, 1318.5f, 0.35f, 0.06f, 0.8f);
        // Starts before the first tone ends at 0.12 s, so the chime's two notes overlap.
        AddTone(out, 0.07f, 0.26f, 1760.0f, 1760.0f, 0.35f, 0.09f, 0.8f);
        peak = 0.55f;
    } else if (name == "MedPack") {
        out = Silence(0.45f);
        // Semitones 3, 7 and 10 are C, E and G: a rising major chord with starts 0.1 s apart.
        AddTone(out, 0.0f, 0.15f, Note(3), Note(3), 0.3f, 0.1f, 0.3f);
        AddTone(out, 0.1f, 0.15f, Note(7), Note(7), 0.3f, 0.1f, 0.3f);
        AddTone(out, 0.2f, 0.25f, Note(10), Note(10), 0.3f, 0.12f, 0.3f);
        peak = 0.55f;
    } else if (name == "PickUP") {
        // Two quick rising blips: something went into the pocket.
        out = Silence(0.2f);
        AddTone(out, 0.0f, 0.07f, 880.0f, 1320.0f, 0.4f, 0.04f, 0.7f);
        // Picks up at 1320 Hz, where the first blip ends, and rises by the same ratio of 1.5.
        AddTone(out, 0.06f, 0.12f, 1320.0f, 1980.0f, 0.4f, 0.05f, 0.7f);
        peak = 0.55f;
    } else if (name == "MainTheme") {
        out = Music(128.0f, {-5, -9, -7, -2}, true); // E, C, D, G: driving
        peak = 0.6f;
    } else if (name == "Hud") {
        out = Music(88.0f, {0, -4, 3, -2}, false); // A, F, C, G: calm
        peak = 0.5f;
    } else {
        // An unknown name gives an empty buffer, not an error, and skips the normalizing step.
        return {};
    }
    Normalize(out, peak);
    return out;
}

} // namespace maskfire
