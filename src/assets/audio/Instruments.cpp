/*
 * Synthesizes single notes and drum hits as float samples, one value per frame. RenderNote picks a
 * voice for the instrument; the voice sizes a buffer with Alloc, runs its oscillators and filters
 * over it sample by sample, and returns it. Pitched voices follow the note's frequency and mostly
 * shape their level with an envelope or decay, while drums use fixed decays and ignore the gate.
 * Oscillator and filter state is local to a call, so notes share nothing but the caller's noise
 * generator. Drums scale their output by velocity; pitched voices do not, though Pluck and Brass
 * let it change their tone.
 */
#include "assets/audio/Instruments.h"

#include <algorithm>

namespace content {
namespace {

// The extra sample means a voice never gets an empty buffer: 0.5 s at 1000 Hz gives 501 zeros, and
// a zero or negative length gives one.
std::vector<float> Alloc(float seconds, int rate) {
    return std::vector<float>(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate)) + 1, 0.0f);
}

// A plucked string as a delay line fed back on itself. The loop is filled with noise once; each
// pass averages neighbouring samples, so high partials fade before low ones and the noise settles
// into a pitched tone.
std::vector<float> Pluck(const NoteParams& n, int rate, Noise& noise) {
    // The string rings on after release and is damped quickly then.
    float ring = std::min(n.gate + 0.6f, 2.5f);
    auto out = Alloc(ring, rate);
    // The 20 Hz floor keeps a zero frequency from dividing by zero and bounds the delay line. At
    // 44100 Hz the longest period is 2205 samples.
    float period = static_cast<float>(rate) / std::max(n.hz, 20.0f);
    // Two slots beyond the whole period leave room for the fractional read and its interpolation
    // neighbour.
    size_t len = static_cast<size_t>(period) + 2;
    std::vector<float> line(len);
    // A softened noise burst as the pluck: brighter for higher velocity.
    OnePole tone;
    // Velocity acts on the burst's cutoff and not on loudness: with both factors at 1 the cutoff
    // is 7000 Hz, at half velocity 4500 Hz.
    tone.Set(2000.0f + 5000.0f * n.velocity * n.brightness, rate);
    for (auto& v : line) v = tone.Low(noise.Next());
    float frac = period - 0.5f;  // the averaging filter adds half a sample of delay
    size_t write = 0;
    float prev = 0;
    float damp = 0.996f;
    float releaseDamp = DecayPerSample(0.08f, rate);
    float level = 1;
    size_t gateEnd = static_cast<size_t>(n.gate * static_cast<float>(rate));
    for (size_t i = 0; i < out.size(); ++i) {
        // Read `frac` samples behind the write head, interpolated.
        float readPos = static_cast<float>(write) - frac;
        while (readPos < 0) readPos += static_cast<float>(len);
        // At 441 Hz and 44100 Hz the period is 100, len 102 and frac 99.5. With write at 0 the
        // position wraps from -99.5 to 2.5, so slots 2 and 3 are blended equally.
        size_t i0 = static_cast<size_t>(readPos);
        float f = readPos - static_cast<float>(i0);
        size_t i1 = (i0 + 1) % len;
        float s = line[i0 % len] * (1 - f) + line[i1] * f;
        float y = 0.5f * (s + prev) * damp;
        prev = s;
        line[write] = y;
        write = (write + 1) % len;
        // Damping starts a quarter second after the gate ends and scales the output alone; the
        // loop itself keeps ringing. A gate of 0.5 s gives a 1.1 s buffer, damped from 0.75 s.
        if (i > gateEnd + static_cast<size_t>(0.25f * rate)) level *= releaseDamp;
        out[i] = y * level;
    }
    return out;
}

std::vector<float> Flute(const NoteParams& n, int rate, Noise& noise) {
    Adsr env{0.05f, 0.12f, 0.85f, 0.15f};
    auto out = Alloc(env.Tail(n.gate), rate);
    float phase = 0;
    OnePole breath;
    breath.Set(3000.0f, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Vibrato waits 0.18 s, then deepens over a quarter second to 0.4 percent, about 1.8 Hz
        // either way at 440 Hz.
        float vib = t > 0.18f ? 0.004f * std::sin(kTwoPi * 5.2f * t) * std::min(1.0f, (t - 0.18f) * 4) : 0.0f;
        phase += n.hz * (1.0f + vib) / rate;
        // Wrapping to one cycle keeps float precision on long notes. The overtones below use whole
        // multiples of the phase, so the wrap causes no jump in them.
        phase -= std::floor(phase);
        float s = std::sin(kTwoPi * phase) + 0.18f * std::sin(2 * kTwoPi * phase) +
                  0.06f * std::sin(3 * kTwoPi * phase);
        s += 0.06f * breath.Low(noise.Next());
        out[i] = s * env.Level(t, n.gate) * 0.7f;
    }
    return out;
}

// Shared by Pad and Strings: two saws detuned in opposite directions, plus a triangle an octave
// below, under a slow envelope.
std::vector<float> SwellSaws(const NoteParams& n, int rate, Adsr env, float cutoff, float detuneCents) {
    auto out = Alloc(env.Tail(n.gate), rate);
    Osc a(Osc::Wave::Saw), b(Osc::Wave::Saw), c(Osc::Wave::Triangle);
    a.SetPhase(0.0f);
    b.SetPhase(0.37f);
    // Cents become a frequency ratio, 1200 to the octave. Nine cents puts the saws at about 442.3
    // and 437.7 Hz for a 440 Hz note, so they beat roughly 4.6 times a second.
    float up = std::exp2(detuneCents / 1200.0f), down = 1.0f / up;
    OnePole f1, f2;
    f1.Set(cutoff * n.brightness, rate);
    // Two one-pole filters in series cut the saws' highs more steeply than one would.
    f2.Set(cutoff * 1.5f * n.brightness, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float s = 0.5f * a.Next(n.hz * up, rate) + 0.5f * b.Next(n.hz * down, rate) + 0.35f * c.Next(n.hz * 0.5f, rate);
        out[i] = f2.Low(f1.Low(s)) * env.Level(t, n.gate) * 0.6f;
    }
    return out;
}

std::vector<float> Bass(const NoteParams& n, int rate) {
    Adsr env{0.008f, 0.25f, 0.7f, 0.08f};
    auto out = Alloc(env.Tail(n.gate), rate);
    Osc tri(Osc::Wave::Triangle), sine(Osc::Wave::Sine);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        out[i] = (0.7f * tri.Next(n.hz, rate) + 0.5f * sine.Next(n.hz, rate)) * env.Level(t, n.gate);
    }
    return out;
}

std::vector<float> SynthBass(const NoteParams& n, int rate) {
    Adsr env{0.004f, 0.12f, 0.65f, 0.04f};
    auto out = Alloc(env.Tail(n.gate), rate);
    Osc saw(Osc::Wave::Saw), sub(Osc::Wave::Sine);
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // The cutoff falls from 1850 Hz towards 250 Hz, passing about 645 Hz at 0.1 s with
        // brightness 1. Updating every 16 samples saves work, and since index 0 qualifies, the
        // filter is set before its first sample.
        if (i % 16 == 0) f.Set((250.0f + 1600.0f * std::exp(-t * 14.0f)) * n.brightness, 1.1f, rate);
        f.Process(saw.Next(n.hz, rate));
        // The sine joins after the filter, so the low end stays steady while the cutoff sweeps.
        out[i] = (f.low + 0.5f * sub.Next(n.hz, rate)) * env.Level(t, n.gate);
    }
    return out;
}

// A bell by phase modulation: one sine bends the phase of another.
std::vector<float> Bell(const NoteParams& n, int rate) {
    // Rings well past its gate: a struck bar does not stop when the key is let go.
    float ring = std::max(n.gate + 0.4f, 1.4f);
    auto out = Alloc(ring, rate);
    float cp = 0, mp = 0;
    float ratio = 3.5f;
    float amp = 1, ampDecay = DecayPerSample(0.45f, rate);
    // The modulation fades faster than the amplitude, so the strike starts bright and the ring
    // turns purer.
    float index = 2.2f, indexDecay = DecayPerSample(0.15f, rate);
    // The last 0.1 s fades out so the note does not end in a click. Capping at the buffer size
    // keeps the unsigned subtraction from wrapping when the buffer is shorter than that.
    size_t fadeFrom = out.size() - std::min(out.size(), static_cast<size_t>(0.1f * rate));
    for (size_t i = 0; i < out.size(); ++i) {
        // The modulator needs its own phase: at a ratio of 3.5, deriving it from the wrapped
        // carrier would jump half a cycle at each wrap.
        mp += n.hz * ratio / rate;
        mp -= std::floor(mp);
        cp += n.hz / rate;
        cp -= std::floor(cp);
        float s = std::sin(kTwoPi * cp + index * std::sin(kTwoPi * mp));
        // A pure partial an octave up keeps the note's pitch clear after the clang dies away.
        s = 0.75f * s + 0.25f * std::sin(2 * kTwoPi * cp);
        float attack = std::min(1.0f, static_cast<float>(i) / (0.002f * rate));
        // The division is reached only once i is at least fadeFrom, which puts fadeFrom below the
        // size, so the divisor cannot be zero.
        float tail = i >= fadeFrom ? static_cast<float>(out.size() - i) / static_cast<float>(out.size() - fadeFrom) : 1;
        out[i] = s * amp * attack * tail * 0.8f;
        amp *= ampDecay;
        index *= indexDecay;
    }
    return out;
}

std::vector<float> Brass(const NoteParams& n, int rate) {
    Adsr env{0.03f, 0.12f, 0.8f, 0.12f};
    auto out = Alloc(env.Tail(n.gate), rate);
    Osc saw(Osc::Wave::Saw), pulse(Osc::Wave::Pulse, 0.4f);
    Svf f;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        if (i % 16 == 0) {
            // The filter opens with the breath ("bwah") and settles.
            float open = std::min(1.0f, t / 0.06f);
            float settle = 0.65f + 0.35f * std::exp(-t * 6.0f);
            // With velocity and brightness at 1 the cutoff starts at 500 Hz, reaches about 3000 Hz
            // at 0.06 s and settles towards 2320 Hz. Softer notes open less and sound duller.
            f.Set((500.0f + 2800.0f * open * settle * n.velocity) * n.brightness, 0.9f, rate);
        }
        float vib = t > 0.25f ? 1.0f + 0.003f * std::sin(kTwoPi * 5.5f * t) : 1.0f;
        f.Process(0.6f * saw.Next(n.hz * vib, rate) + 0.4f * pulse.Next(n.hz * vib, rate));
        out[i] = f.low * env.Level(t, n.gate);
    }
    return out;
}

std::vector<float> Lead(const NoteParams& n, int rate) {
    Adsr env{0.005f, 0.1f, 0.7f, 0.08f};
    auto out = Alloc(env.Tail(n.gate), rate);
    Osc pulse(Osc::Wave::Pulse, 0.25f);
    OnePole f;
    f.Set(5000.0f * n.brightness, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Unlike the flute's, this vibrato comes in at full depth, once short notes have already
        // ended.
        float vib = t > 0.2f ? 1.0f + 0.005f * std::sin(kTwoPi * 6.0f * t) : 1.0f;
        out[i] = f.Low(pulse.Next(n.hz * vib, rate)) * env.Level(t, n.gate) * 0.5f;
    }
    return out;
}

std::vector<float> Kick(const NoteParams& n, int rate, Noise& noise) {
    auto out = Alloc(0.4f, rate);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float hz = 48.0f + 110.0f * std::exp(-t * 28.0f);
        // Phase is summed step by step because the pitch drops from 158 towards 48 Hz; multiplying
        // the current pitch by time would bend the sweep. It stays unwrapped, as 0.4 s covers only
        // about 23 cycles.
        phase += hz / rate;
        float body = std::sin(kTwoPi * phase) * std::exp(-t * 7.5f);
        // Noise is drawn just for the first 4 ms, fading linearly to nothing.
        float click = t < 0.004f ? noise.Next() * (1 - t / 0.004f) * 0.4f : 0.0f;
        out[i] = (body + click) * n.velocity;
    }
    return out;
}

std::vector<float> Snare(const NoteParams& n, int rate, Noise& noise) {
    auto out = Alloc(0.28f, rate);
    Svf hp;
    hp.Set(1800.0f, 0.7f, rate);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        phase += (185.0f + 40.0f * std::exp(-t * 40.0f)) / rate;
        float tone = std::sin(kTwoPi * phase) * std::exp(-t * 22.0f) * 0.55f;
        hp.Process(noise.Next());
        // The rattle decays more slowly than the tone, so the hit ends as noise.
        float rattle = (hp.high * 0.8f + hp.band * 0.4f) * std::exp(-t * 15.0f);
        out[i] = (tone + rattle) * n.velocity;
    }
    return out;
}

// Serves both hats: tau is the time to fall to about 37 percent, length where the buffer stops.
// The closed hat has dropped to about 1 percent by its end, the open one to about 2.
std::vector<float> Hat(const NoteParams& n, int rate, Noise& noise, float tau, float length) {
    auto out = Alloc(length, rate);
    Svf f;
    f.Set(8500.0f, 1.2f, rate);
    OnePole hp;
    hp.Set(6000.0f, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        f.Process(noise.Next());
        out[i] = hp.High(f.band + 0.3f * f.high) * std::exp(-t / tau) * n.velocity * 0.8f;
    }
    return out;
}

std::vector<float> Tom(const NoteParams& n, int rate, Noise& noise, float baseHz, float tau, float length) {
    auto out = Alloc(length, rate);
    // A note without a pitch falls back to the drum's own. The pitch starts half as high again and
    // drops: 195 to 130 Hz for an unpitched tom.
    float hz0 = n.hz > 0 ? n.hz : baseHz;
    float phase = 0, phase2 = 0;
    OnePole lp;
    lp.Set(1200.0f, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float hz = hz0 * (1.0f + 0.5f * std::exp(-t * 30.0f));
        phase += hz / rate;
        phase2 += hz * 1.5f / rate;
        float body = (std::sin(kTwoPi * phase) + 0.3f * std::sin(kTwoPi * phase2)) * std::exp(-t / tau);
        float skin = lp.Low(noise.Next()) * std::exp(-t * 40.0f) * 0.5f;
        out[i] = (body + skin) * n.velocity;
    }
    return out;
}

std::vector<float> Shaker(const NoteParams& n, int rate, Noise& noise) {
    auto out = Alloc(0.12f, rate);
    Svf f;
    f.Set(6000.0f, 0.9f, rate);
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        // Both branches give 1 at 15 ms, so the rise meets the decay without a step.
        float env = t < 0.015f ? t / 0.015f : std::exp(-(t - 0.015f) * 35.0f);
        f.Process(noise.Next());
        out[i] = f.band * env * n.velocity * 0.7f;
    }
    return out;
}

std::vector<float> Crash(const NoteParams& n, int rate, Noise& noise) {
    auto out = Alloc(1.8f, rate);
    Svf f;
    f.Set(5000.0f, 0.6f, rate);
    // Inharmonic square partials give the metal its shimmer.
    const float partials[] = {317, 461, 593, 727, 881, 1033};
    // Both this size and the loop bound below must match the number of partials.
    float ph[6] = {};
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float metal = 0;
        for (int k = 0; k < 6; ++k) {
            ph[k] += partials[k] * 2.3f / rate;
            ph[k] -= std::floor(ph[k]);
            metal += ph[k] < 0.5f ? 1.0f : -1.0f;
        }
        f.Process(noise.Next() + 0.08f * metal);
        float env = std::exp(-t * 2.6f) * std::min(1.0f, t / 0.002f);
        out[i] = (f.high * 0.7f + f.band * 0.3f) * env * n.velocity * 0.6f;
    }
    return out;
}

}  // namespace

std::string InstrumentName(Instrument i) { return ZAL::Utils::EnumHelper<Instrument>::ToString(i); }

// The returned length is the voice's own and can outlast the gate, so a caller placing notes in
// sequence must let their tails overlap. Noisy voices draw from the generator passed in, not one
// of their own.
std::vector<float> RenderNote(Instrument instrument, const NoteParams& note, int rate, Noise& noise) {
    switch (instrument) {
        case Instrument::Pluck: return Pluck(note, rate, noise);
        case Instrument::Flute: return Flute(note, rate, noise);
        // The braces fill the envelope; cutoff in Hz and detune in cents follow. Pad swells slower
        // and darker than Strings.
        case Instrument::Pad: return SwellSaws(note, rate, {0.45f, 0.4f, 0.75f, 0.9f}, 1100.0f, 9.0f);
        case Instrument::Strings: return SwellSaws(note, rate, {0.15f, 0.3f, 0.8f, 0.45f}, 2600.0f, 6.0f);
        case Instrument::Bass: return Bass(note, rate);
        case Instrument::SynthBass: return SynthBass(note, rate);
        case Instrument::Bell: return Bell(note, rate);
        case Instrument::Brass: return Brass(note, rate);
        case Instrument::Lead: return Lead(note, rate);
        case Instrument::Kick: return Kick(note, rate, noise);
        case Instrument::Snare: return Snare(note, rate, noise);
        case Instrument::HiHat: return Hat(note, rate, noise, 0.018f, 0.08f);
        case Instrument::OpenHat: return Hat(note, rate, noise, 0.12f, 0.45f);
        case Instrument::Tom: return Tom(note, rate, noise, 130.0f, 0.12f, 0.45f);
        // Timpani is the tom voice with a lower fallback pitch and a longer ring.
        case Instrument::Timpani: return Tom(note, rate, noise, 82.0f, 0.45f, 1.3f);
        case Instrument::Shaker: return Shaker(note, rate, noise);
        case Instrument::Crash: return Crash(note, rate, noise);
    }
    // Reached only by a value outside the cases above; the result is then empty, not one silent
    // sample.
    return {};
}

}  // namespace content
