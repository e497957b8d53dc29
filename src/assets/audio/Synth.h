#pragma once
// The building blocks every synthesized sound is made of: float sample buffers, oscillators,
// envelopes, noise and filters. Nothing here touches the engine; ToClip hands the result over.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace content {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 6.28318530717959f;

// Interleaved float samples, nominally -1..1.
struct Buffer {
    int rate = 44100;
    int channels = 1;
    std::vector<float> data;

    Buffer() = default;
    Buffer(int rate_, int channels_, size_t frames) : rate(rate_), channels(channels_), data(frames * channels_) {}
    size_t frames() const { return channels ? data.size() / static_cast<size_t>(channels) : 0; }
    float seconds() const { return rate ? static_cast<float>(frames()) / static_cast<float>(rate) : 0.0f; }
    size_t FrameAt(float t) const { return t <= 0 ? 0 : static_cast<size_t>(t * static_cast<float>(rate)); }
};

// Sound statistics for listening checks without ears (peak and RMS over all channels, 0..1).
struct Stats {
    float peak = 0;
    float rms = 0;
    float seconds = 0;
};
Stats Measure(const Buffer& b);

// Scales so that the loudest sample reaches `peak` (a silent buffer stays silent).
void Normalize(Buffer& b, float peak);
// Gentle saturation above `threshold`, so stacked voices round off instead of clipping.
void SoftLimit(Buffer& b, float threshold = 0.8f);
// Takes out any constant offset (below ~10 Hz). `circular` for a looping buffer.
void RemoveDc(Buffer& b, bool circular);
// Short linear fades at both ends, so one-shots start and stop without a click.
void FadeEdges(Buffer& b, float inSeconds, float outSeconds);
// 16-bit clip for the engine; samples beyond -1..1 are clamped.
std::shared_ptr<engine::AudioClip> ToClip(const std::string& name, const Buffer& b);

// Mixes a mono signal into `dst` from frame `at` (wrapping past the end when `wrap` is set, which
// keeps loops seamless), with an equal-power pan -1 (left) .. 1 (right).
void MixInto(Buffer& dst, const std::vector<float>& mono, size_t at, float gain, float pan, bool wrap);

inline float MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Deterministic white noise; each sound seeds its own, so it never touches the game's random source.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9E3779B9u) : m_state(seed ? seed : 1u) {}
    float Next() {  // -1..1
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return static_cast<float>(static_cast<int32_t>(m_state)) * (1.0f / 2147483648.0f);
    }
    float Uniform() { return Next() * 0.5f + 0.5f; }  // 0..1

private:
    uint32_t m_state;
};

// Attack, decay, sustain level, release — times in seconds.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.8f;
    float release = 0.1f;
    // Level at time t after the note started, for a note released at `gate` seconds.
    float Level(float t, float gate) const;
    float Tail(float gate) const { return gate + release; }
};

// Phase-accumulating oscillator with band-limited saw and pulse (PolyBLEP).
class Osc {
public:
    enum class Wave { Sine, Triangle, Saw, Pulse };
    explicit Osc(Wave w = Wave::Sine, float duty = 0.5f) : m_wave(w), m_duty(duty) {}
    void SetPhase(float p) { m_phase = p - std::floor(p); }
    float Next(float hz, int rate);

private:
    Wave m_wave;
    float m_duty;
    float m_phase = 0;
};

// One-pole low-pass (and its high-pass complement) — cheap tone shaping.
class OnePole {
public:
    void Set(float cutoffHz, int rate) {
        float x = std::exp(-kTwoPi * std::fmin(cutoffHz, 0.49f * rate) / static_cast<float>(rate));
        m_a = 1.0f - x;
    }
    float Low(float in) { return m_z += m_a * (in - m_z); }
    float High(float in) { return in - Low(in); }

private:
    float m_a = 1;
    float m_z = 0;
};

// State-variable filter (trapezoidal); stable under per-sample cutoff sweeps.
class Svf {
public:
    void Set(float cutoffHz, float q, int rate);
    void Process(float in);
    float low = 0, band = 0, high = 0;

private:
    float m_a1 = 0, m_a2 = 0, m_a3 = 0, m_k = 1;
    float m_ic1 = 0, m_ic2 = 0;
};

// Exponential decay factor per sample for a time constant in seconds (level 1/e after `tau`).
inline float DecayPerSample(float tau, int rate) { return std::exp(-1.0f / (tau * static_cast<float>(rate))); }

}  // namespace content
