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

Buffer Silence(float seconds) {
    return Buffer(static_cast<size_t>(seconds * RATE), 0.0f);
}

float T(size_t i) {
    return static_cast<float>(i) / RATE;
}

// Repeatable white noise per sound.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t _state;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
public:
    explicit LowPass(float cutoff) : _a(1.0f - std::exp(-TAU * cutoff / RATE)) {}
    float operator()(float x) { return _y += _a * (x - _y); }
    void SetCutoff(float cutoff) { _a = 1.0f - std::exp(-TAU * cutoff / RATE); }

private:
    float _a;
    float _y = 0.0f;
};

float Decay(float t, float tau) {
    return std::exp(-t / tau);
}

float Attack(float t, float time) {
    return std::min(1.0f, t / std::max(time, 1e-5f));
}

// A gunshot: a noise crack through a closing low-pass, and a low body thump.
Buffer Shot(uint32_t seed, float length, float crackTau, float cutoff, float thumpHz, float thumpTau, float gain) {
    Buffer out = Silence(length);
    Noise noise(seed);
    LowPass filter(cutoff);
    LowPass tail(cutoff * 0.25f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        filter.SetCutoff(cutoff * (0.25f + 0.75f * Decay(t, crackTau * 2.0f)));
        const float n = noise.Next();
        const float crack = filter(n) * Decay(t, crackTau) * Attack(t, 0.0008f);
        const float rumble = tail(n) * Decay(t, crackTau * 4.0f) * 0.8f;
        const float thump = std::sin(TAU * thumpHz * t * (1.0f - 0.3f * t / length)) * Decay(t, thumpTau);
        out[i] = gain * (crack * 1.6f + rumble + thump * 0.7f);
    }
    return out;
}

// A blade or club cutting the air: band-limited noise that swells and fades.
void AddSwoosh(Buffer& out, uint32_t seed, float start, float length, float fromHz, float toHz, float gain) {
    Noise noise(seed);
    LowPass low(fromHz);
    LowPass lower(fromHz * 0.5f);
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = 0; i < static_cast<size_t>(length * RATE) && first + i < out.size(); ++i) {
        const float u = T(i) / length;
        const float cutoff = fromHz + (toHz - fromHz) * u;
        low.SetCutoff(cutoff);
        lower.SetCutoff(cutoff * 0.5f);
        const float n = noise.Next();
        const float band = low(n) - lower(n);
        out[first + i] += band * std::sin(glm::pi<float>() * u) * gain * 3.0f;
    }
}

// Struck metal or wood: decaying partials.
void AddRing(Buffer& out, float start, std::initializer_list<float> partials, float tau, float gain) {
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = first; i < out.size(); ++i) {
        const float t = T(i - first);
        float sum = 0.0f;
        float k = 1.0f;
        for (const float hz : partials) {
            sum += std::sin(TAU * hz * t) * Decay(t, tau / k) / k;
            k += 0.6f;
        }
        out[i] += sum * gain * Attack(t, 0.001f);
    }
}

void AddThud(Buffer& out, float start, float hz, float tau, float gain) {
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = first; i < out.size(); ++i) {
        const float t = T(i - first);
        out[i] += std::sin(TAU * hz * t * (1.0f - 0.4f * std::min(t / 0.2f, 1.0f))) * Decay(t, tau) * gain;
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
        phase += TAU * hz / RATE;
        const float envelope =
            Attack(t, 0.004f) * (tau > 0.0f ? Decay(t, tau) : 1.0f) * std::min(1.0f, (length - t) / 0.01f);
        const float wave =
            std::sin(phase) + bright * 0.5f * std::sin(phase * 2.0f) + bright * 0.25f * std::sin(phase * 3.0f);
        out[first + i] += wave * envelope * gain;
    }
}

Buffer Explosion() {
    Buffer out = Silence(1.6f);
    Noise noise(91);
    LowPass filter(1800.0f);
    LowPass deep(220.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = T(i);
        filter.SetCutoff(200.0f + 2200.0f * Decay(t, 0.18f));
        const float n = noise.Next();
        const float blast = filter(n) * Decay(t, 0.35f) * Attack(t, 0.003f) * 1.8f;
        const float rumble = deep(n) * Decay(t, 0.6f) * 3.0f;
        const float boom = std::sin(TAU * (55.0f - 20.0f * std::min(t, 1.0f)) * t) * Decay(t, 0.4f);
        out[i] = (blast + rumble + boom * 0.9f) * 0.7f;
    }
    return out;
}

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

void AddKick(Buffer& out, float start) {
    const auto first = static_cast<size_t>(start * RATE);
    for (size_t i = first; i < std::min(out.size(), first + static_cast<size_t>(0.3f * RATE)); ++i) {
        const float t = T(i - first);
        out[i] += std::sin(TAU * (50.0f + 90.0f * Decay(t, 0.03f)) * t) * Decay(t, 0.12f) * 0.6f;
    }
}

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
    const float beat = 60.0f / bpm;
    const auto bars = static_cast<int>(roots.size());
    Buffer out = Silence(beat * 4.0f * static_cast<float>(bars));
    int bar = 0;
    for (const int root : roots) {
        const float barStart = static_cast<float>(bar) * beat * 4.0f;
        // Minor chords on the odd roots, major on the even ones: a simple, pleasant cadence.
        const int third = (bar % 2 == 0) ? 3 : 4;
        for (const int interval : {0, third, 7, 12}) {
            AddTone(out, barStart, beat * 4.0f, Note(root + interval - 12), Note(root + interval - 12),
                    driving ? 0.045f : 0.06f, 0.0f, 0.3f);
        }
        for (int step = 0; step < 8; ++step) {
            const float at = barStart + static_cast<float>(step) * beat * 0.5f;
            if (driving || step % 2 == 0) {
                AddTone(out, at, beat * 0.45f, Note(root - 24), Note(root - 24), 0.22f, beat * 0.4f, 0.6f);
            }
            if (driving) {
                AddNoiseHit(out, 300 + static_cast<uint32_t>(step), at, 0.02f, 7000.0f, 0.12f);
            } else if (step % 2 == 1) {
                AddNoiseHit(out, 300 + static_cast<uint32_t>(step), at, 0.015f, 7000.0f, 0.05f);
            }
        }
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
    float peak = 0.8f;
    if (name == "ButtonClick") {
        out = Silence(0.06f);
        AddTone(out, 0.0f, 0.05f, 1900.0f, 1500.0f, 0.5f, 0.012f);
        AddNoiseHit(out, 5, 0.0f, 0.003f, 9000.0f, 0.3f);
        peak = 0.5f;
    } else if (name == "Open") {
        out = Silence(0.2f);
        AddTone(out, 0.0f, 0.18f, 420.0f, 980.0f, 0.4f, 0.08f, 0.4f);
        peak = 0.5f;
    } else if (name == "Close") {
        out = Silence(0.2f);
        AddTone(out, 0.0f, 0.18f, 900.0f, 380.0f, 0.4f, 0.08f, 0.4f);
        peak = 0.5f;
    } else if (name == "ShootPistol") {
        out = Shot(11, 0.28f, 0.022f, 5200.0f, 160.0f, 0.04f, 0.8f);
    } else if (name == "ShootAutomaticRifle") {
        out = Shot(12, 0.2f, 0.016f, 7500.0f, 120.0f, 0.03f, 0.8f);
    } else if (name == "ShootShotgun") {
        out = Shot(13, 0.55f, 0.05f, 3400.0f, 75.0f, 0.09f, 0.9f);
    } else if (name == "ShootUZI") {
        out = Shot(14, 0.12f, 0.01f, 9000.0f, 210.0f, 0.018f, 0.7f);
        peak = 0.65f;
    } else if (name == "ShootMagnum") {
        out = Shot(15, 0.6f, 0.035f, 4200.0f, 90.0f, 0.12f, 1.0f);
        peak = 0.9f;
    } else if (name == "MeleeWeapon") {
        out = Silence(0.3f);
        AddSwoosh(out, 21, 0.0f, 0.25f, 900.0f, 2600.0f, 0.8f);
        peak = 0.6f;
    } else if (name == "MeleeWeaponSlash") {
        out = Silence(0.35f);
        AddSwoosh(out, 22, 0.0f, 0.16f, 1500.0f, 4200.0f, 0.9f);
        AddRing(out, 0.14f, {1850.0f, 2930.0f}, 0.05f, 0.25f);
        peak = 0.65f;
    } else if (name == "Katana") {
        out = Silence(0.5f);
        AddSwoosh(out, 23, 0.0f, 0.18f, 2200.0f, 6000.0f, 0.9f);
        AddRing(out, 0.15f, {2480.0f, 3720.0f, 5110.0f}, 0.14f, 0.3f);
    } else if (name == "Machete") {
        out = Silence(0.4f);
        AddSwoosh(out, 24, 0.0f, 0.2f, 1200.0f, 3000.0f, 0.9f);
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
        AddRing(out, 0.18f, {523.0f, 1371.0f, 2153.0f, 3010.0f}, 0.18f, 0.35f); // clang
    } else if (name == "Grenade") {
        out = Explosion();
        peak = 0.95f;
    } else if (name == "Soft") {
        out = Silence(0.35f);
        AddTone(out, 0.0f, 0.12f, 1318.5f, 1318.5f, 0.35f, 0.06f, 0.8f);
        AddTone(out, 0.07f, 0.26f, 1760.0f, 1760.0f, 0.35f, 0.09f, 0.8f);
        peak = 0.55f;
    } else if (name == "MedPack") {
        out = Silence(0.45f);
        AddTone(out, 0.0f, 0.15f, Note(3), Note(3), 0.3f, 0.1f, 0.3f);
        AddTone(out, 0.1f, 0.15f, Note(7), Note(7), 0.3f, 0.1f, 0.3f);
        AddTone(out, 0.2f, 0.25f, Note(10), Note(10), 0.3f, 0.12f, 0.3f);
        peak = 0.55f;
    } else if (name == "PickUP") {
        out = Silence(0.16f);
        AddTone(out, 0.0f, 0.14f, 620.0f, 1240.0f, 0.4f, 0.06f, 0.5f);
        peak = 0.55f;
    } else if (name == "MainTheme") {
        out = Music(128.0f, {-5, -9, -7, -2}, true); // E, C, D, G: driving
        peak = 0.6f;
    } else if (name == "Hud") {
        out = Music(88.0f, {0, -4, 3, -2}, false); // A, F, C, G: calm
        peak = 0.5f;
    } else {
        return {};
    }
    Normalize(out, peak);
    return out;
}

} // namespace maskfire
