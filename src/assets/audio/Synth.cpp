/*
 * Turns float sample buffers into finished sound: oscillators, envelopes and filters shape single
 * samples, MixInto adds mono voices to a buffer, the buffer passes level and clean it up in place,
 * and ToClip converts the result to 16-bit. Osc and Svf carry state from one call to the next, so
 * each voice needs its own instance, fed in sample order. The buffer functions index interleaved
 * data as frame times channels plus channel.
 */
#include "assets/audio/Synth.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace content {

Stats Measure(const Buffer& b) {
    Stats s;
    double sum = 0;
    for (float v : b.data) {
        s.peak = std::max(s.peak, std::fabs(v));
        sum += static_cast<double>(v) * v;
    }
    if (!b.data.empty()) s.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(b.data.size())));
    s.seconds = b.seconds();
    return s;
}

void Normalize(Buffer& b, float peak) {
    float p = 0;
    for (float v : b.data) p = std::max(p, std::fabs(v));
    // A near-silent buffer is left alone, as the gain would divide by almost zero.
    if (p < 1e-9f) return;
    float g = peak / p;
    for (float& v : b.data) v *= g;
}

void SoftLimit(Buffer& b, float threshold) {
    float room = 1.0f - threshold;
    for (float& v : b.data) {
        float a = std::fabs(v);
        if (a <= threshold) continue;
        // Above the knee the excess is squeezed into the remaining room.
        float over = (a - threshold) / room;
        // tanh stays below 1, so the curve meets the knee without a step and levels off at full
        // scale: with threshold 0.8, a sample of 1.2 gives over = 2 and comes out near 0.993.
        float squeezed = threshold + room * std::tanh(over);
        v = std::copysign(squeezed, v);
    }
}

void RemoveDc(Buffer& b, bool circular) {
    // One-pole high-pass near 10 Hz per channel; run round twice when the buffer loops, so its
    // start is filtered as if the end came before it.
    const float r = 1.0f - kTwoPi * 10.0f / static_cast<float>(b.rate);
    size_t n = b.frames();
    for (int c = 0; c < b.channels; ++c) {
        float x1 = 0, y1 = 0;
        // Pass 0 only warms up x1 and y1 and writes nothing, so pass 1 still reads the unfiltered
        // samples.
        for (int pass = circular ? 0 : 1; pass < 2; ++pass) {
            for (size_t i = 0; i < n; ++i) {
                float& v = b.data[i * b.channels + c];
                float y = v - x1 + r * y1;
                x1 = v;
                y1 = y;
                if (pass == 1) v = y;
            }
        }
    }
}

void FadeEdges(Buffer& b, float inSeconds, float outSeconds) {
    size_t n = b.frames();
    size_t fin = std::min(n, b.FrameAt(inSeconds));
    size_t fout = std::min(n, b.FrameAt(outSeconds));
    for (size_t i = 0; i < fin; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fin);
        for (int c = 0; c < b.channels; ++c) b.data[i * b.channels + c] *= g;
    }
    for (size_t i = 0; i < fout; ++i) {
        float g = static_cast<float>(i) / static_cast<float>(fout);
        // Counts back from the last frame, which gets gain 0. In a buffer shorter than both fades
        // together, the overlapping frames take both gains.
        size_t f = n - 1 - i;
        for (int c = 0; c < b.channels; ++c) b.data[f * b.channels + c] *= g;
    }
}

std::shared_ptr<engine::AudioClip> ToClip(const std::string& name, const Buffer& b) {
    std::vector<int16_t> pcm(b.data.size());
    for (size_t i = 0; i < b.data.size(); ++i) {
        float v = std::clamp(b.data[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lrint(v * 32767.0f));
    }
    return engine::AudioClip::Create(name, b.channels, b.rate, std::move(pcm));
}

void MixInto(Buffer& dst, const std::vector<float>& mono, size_t at, float gain, float pan, bool wrap) {
    size_t n = dst.frames();
    if (n == 0) return;
    // Maps pan -1..1 to an angle of 0..pi/2. The factor of root 2 makes the centre unity:
    // cos(pi/4) * 1.414 = 1 on both sides, while a hard pan gives 1.414 on one side and 0 on the
    // other.
    float p = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
    float gl = dst.channels == 2 ? std::cos(p) * gain * 1.41421356f : gain;
    float gr = std::sin(p) * gain * 1.41421356f;
    size_t len = mono.size();
    // Without wrap the signal is cut at the buffer's end; with it, a signal longer than the buffer
    // goes round again and adds onto itself.
    if (!wrap) len = at >= n ? 0 : std::min(len, n - at);
    size_t f = at % n;
    for (size_t i = 0; i < len; ++i) {
        float v = mono[i];
        if (dst.channels == 2) {
            dst.data[2 * f] += v * gl;
            dst.data[2 * f + 1] += v * gr;
        } else {
            dst.data[f] += v * gl;
        }
        if (++f == n) f = 0;
    }
}

float Adsr::Level(float t, float gate) const {
    if (t < 0) return 0;
    auto held = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.0f;
        u -= attack;
        if (u < decay) return 1.0f - (1.0f - sustain) * (u / decay);
        return sustain;
    };
    if (t < gate) return held(t);
    if (release <= 0) return 0;
    float r = (t - gate) / release;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // doesn't jump. With the defaults and gate 0.005 that level is 0.5, and halfway through the
    // release it is 0.5 * 0.25 = 0.125.
    return r >= 1 ? 0 : held(gate) * (1.0f - r) * (1.0f - r);
}

namespace {
// Correction for an upward jump of 2 at phase 0, nonzero only within one step dt on either side.
// At t = 0 it is -1, which brings the saw there from -1 to 0, the middle of its jump.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}
}  // namespace

float Osc::Next(float hz, int rate) {
    float dt = std::clamp(hz / static_cast<float>(rate), 0.0f, 0.5f);
    float t = m_phase;
    float out = 0;
    switch (m_wave) {
        case Wave::Sine: out = std::sin(kTwoPi * t); break;
        case Wave::Triangle: out = 4.0f * std::fabs(t - 0.5f) - 1.0f; break;
        case Wave::Saw: out = 2.0f * t - 1.0f - PolyBlep(t, dt); break;
        case Wave::Pulse: {
            // Centred: a narrow pulse would otherwise carry a constant offset.
            out = (t < m_duty ? 1.0f : -1.0f) - (2.0f * m_duty - 1.0f);
            out += PolyBlep(t, dt);
            // Phase measured from the falling edge at m_duty, so the same correction can be
            // subtracted there.
            float t2 = t - m_duty;
            if (t2 < 0) t2 += 1.0f;
            out -= PolyBlep(t2, dt);
            break;
        }
    }
    m_phase += dt;
    // One subtraction is enough because dt is at most 0.5.
    if (m_phase >= 1.0f) m_phase -= 1.0f;
    return out;
}

void Svf::Set(float cutoffHz, float q, int rate) {
    // Keeps the tangent below its pole at half the sample rate. Set leaves the integrator state
    // alone, so the cutoff can move between samples.
    float fc = std::clamp(cutoffHz, 10.0f, 0.45f * static_cast<float>(rate));
    float g = std::tan(kPi * fc / static_cast<float>(rate));
    m_k = 1.0f / std::max(q, 0.05f);
    m_a1 = 1.0f / (1.0f + g * (g + m_k));
    m_a2 = g * m_a1;
    m_a3 = g * m_a2;
}

void Svf::Process(float in) {
    float v3 = in - m_ic2;
    float v1 = m_a1 * m_ic1 + m_a2 * v3;
    float v2 = m_ic2 + m_a2 * m_ic1 + m_a3 * v3;
    m_ic1 = 2.0f * v1 - m_ic1;
    m_ic2 = 2.0f * v2 - m_ic2;
    low = v2;
    band = v1;
    high = in - m_k * v1 - v2;
}

}  // namespace content
