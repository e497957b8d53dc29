#include "assets/audio/SoundEffects.h"

#include <algorithm>

#include "assets/audio/Instruments.h"
#include "framework/Consts.h"

namespace content {
namespace {

constexpr int kRate = 44100;

// A one-shot being built: layers are added at times in seconds.
class Sfx {
public:
    Sfx(float seconds, uint32_t seed) : b(kRate, 1, static_cast<size_t>(seconds * kRate)), noise(seed) {}

    // A tone gliding exponentially from f0 to f1 over `dur`, with a linear attack and an
    // exponential decay (time constant `tau`).
    void Tone(float at, float dur, float f0, float f1, Osc::Wave wave, float gain, float attack, float tau) {
        Osc osc(wave);
        size_t start = b.FrameAt(at), n = b.FrameAt(dur);
        float hz = f0, glide = std::pow(f1 / f0, 1.0f / static_cast<float>(std::max<size_t>(n, 1)));
        Env env(dur, attack, tau);
        for (size_t i = 0; i < n && start + i < b.frames(); ++i) {
            b.data[start + i] += osc.Next(hz, kRate) * env.Next() * gain;
            hz *= glide;
        }
    }

    enum class Pass { Low, Band, High };
    // Filtered noise whose cutoff glides from c0 to c1 over `dur`.
    void Hiss(float at, float dur, float c0, float c1, float q, Pass pass, float gain, float attack, float tau) {
        Svf f;
        size_t start = b.FrameAt(at), n = b.FrameAt(dur);
        float cutoff = c0, glide = std::pow(c1 / c0, 8.0f / static_cast<float>(std::max<size_t>(n, 1)));
        Env env(dur, attack, tau);
        for (size_t i = 0; i < n && start + i < b.frames(); ++i) {
            if (i % 8 == 0) {
                f.Set(cutoff, q, kRate);
                cutoff *= glide;
            }
            f.Process(noise.Next());
            float v = pass == Pass::Low ? f.low : pass == Pass::Band ? f.band : f.high;
            b.data[start + i] += v * env.Next() * gain;
        }
    }

    // A struck metal or glass: FM pair (harmonic for ratio 2, clangy for 3.5) plus its octave.
    void Bell(float at, float hz, float gain, float tau, float ratio = 2.0f, float index = 1.2f) {
        float dur = std::min(6.0f * tau, 3.0f);
        size_t start = b.FrameAt(at), n = b.FrameAt(dur);
        float cp = 0, mp = 0;
        float idx = index, idxDecay = DecayPerSample(tau * 0.4f, kRate);
        Env env(dur, 0.0015f, tau);
        for (size_t i = 0; i < n && start + i < b.frames(); ++i) {
            cp += hz / kRate;
            mp += hz * ratio / kRate;
            cp -= std::floor(cp);
            mp -= std::floor(mp);
            float s = std::sin(kTwoPi * cp + idx * std::sin(kTwoPi * mp)) + 0.3f * std::sin(2 * kTwoPi * cp);
            b.data[start + i] += s * env.Next() * gain;
            idx *= idxDecay;
        }
    }

    // A coin: inharmonic partials of a small metal disc, each dying at its own pace.
    void Coin(float at, float base, float gain) {
        const float ratios[] = {1.0f, 1.37f, 2.06f, 2.69f};
        const float taus[] = {0.13f, 0.09f, 0.055f, 0.035f};
        const float amps[] = {1.0f, 0.7f, 0.45f, 0.3f};
        for (int k = 0; k < 4; ++k)
            Tone(at, 0.6f, base * ratios[k], base * ratios[k], Osc::Wave::Sine, gain * amps[k], 0.0008f, taus[k]);
        Hiss(at, 0.01f, 6000, 6000, 1.0f, Pass::High, gain * 0.5f, 0.0005f, 0.002f);
    }

    void Note(Instrument inst, float midi, float at, float gate, float velocity, float gain) {
        NoteParams params{MidiToHz(midi), gate, velocity, 1.0f};
        auto v = RenderNote(inst, params, kRate, noise);
        MixInto(b, v, b.FrameAt(at), gain, 0.0f, false);
    }

    // Finishes the sound: no clicks at the ends, loudest sample at `peak`.
    Buffer Done(float peak) {
        RemoveDc(b, false);
        FadeEdges(b, 0.001f, 0.02f);
        Normalize(b, peak);
        return std::move(b);
    }

    Buffer b;
    Noise noise;

private:
    // Linear attack, then exponential decay; the last 5 ms of a layer fade out so it never ends
    // on a step. Stepped per sample.
    class Env {
    public:
        Env(float dur, float attack, float tau)
            : m_attack(static_cast<size_t>(attack * kRate)),
              m_total(static_cast<size_t>(dur * kRate)),
              m_edge(static_cast<size_t>(0.005f * kRate)),
              m_decay(DecayPerSample(tau, kRate)) {}
        float Next() {
            float a = 1.0f;
            if (m_i < m_attack) {
                a = static_cast<float>(m_i) / static_cast<float>(m_attack);
            } else {
                a = m_level;
                m_level *= m_decay;
            }
            size_t left = m_total > m_i ? m_total - m_i : 0;
            if (left < m_edge) a *= static_cast<float>(left) / static_cast<float>(m_edge);
            ++m_i;
            return a;
        }

    private:
        size_t m_i = 0, m_attack, m_total, m_edge;
        float m_decay, m_level = 1.0f;
    };
};

using W = Osc::Wave;
using P = Sfx::Pass;

// --- interface -------------------------------------------------------------------------------

Buffer UISelect() {
    // A soft rounded pop.
    Sfx s(0.1f, 11);
    s.Tone(0, 0.09f, 520, 900, W::Sine, 1.0f, 0.002f, 0.025f);
    s.Tone(0, 0.06f, 1040, 1800, W::Triangle, 0.15f, 0.001f, 0.012f);
    return s.Done(0.6f);
}

Buffer DropRefused() {
    // A short low "uh-uh": two dull notes, the second lower.
    Sfx s(0.26f, 51);
    s.Tone(0, 0.09f, 290, 270, W::Triangle, 0.9f, 0.004f, 0.03f);
    s.Tone(0, 0.09f, 580, 540, W::Sine, 0.2f, 0.004f, 0.02f);
    s.Tone(0.12f, 0.11f, 220, 196, W::Triangle, 0.9f, 0.004f, 0.04f);
    s.Tone(0.12f, 0.11f, 440, 392, W::Sine, 0.2f, 0.004f, 0.03f);
    return s.Done(0.6f);
}

Buffer InterstitialConfirmationButton() {
    // Two bright notes a fifth apart: "confirmed".
    Sfx s(0.5f, 12);
    s.Bell(0, 1046.5f, 0.8f, 0.09f);
    s.Bell(0.085f, 1568.0f, 1.0f, 0.12f);
    return s.Done(0.75f);
}

Buffer CountdownTimerButton() {
    // A woody tick on the chest.
    Sfx s(0.12f, 13);
    s.Tone(0, 0.08f, 1500, 950, W::Sine, 1.0f, 0.0008f, 0.016f);
    s.Tone(0, 0.05f, 3000, 2100, W::Triangle, 0.25f, 0.0005f, 0.008f);
    s.Hiss(0, 0.012f, 3200, 3200, 2.0f, P::Band, 0.8f, 0.0003f, 0.003f);
    return s.Done(0.7f);
}

Buffer SwapItems() {
    // Two quick swishes, out and back.
    Sfx s(0.32f, 14);
    s.Hiss(0, 0.14f, 900, 3200, 2.5f, P::Band, 1.0f, 0.05f, 0.04f);
    s.Hiss(0.13f, 0.15f, 3200, 900, 2.5f, P::Band, 1.0f, 0.05f, 0.04f);
    s.Tone(0.0f, 0.06f, 700, 760, W::Sine, 0.18f, 0.003f, 0.02f);
    s.Tone(0.13f, 0.06f, 930, 880, W::Sine, 0.18f, 0.003f, 0.02f);
    return s.Done(0.7f);
}

// --- chests and items ----------------------------------------------------------------------------

Buffer ChestDrop() {
    // A wooden box landing: a low thud, the lid rattling twice.
    Sfx s(0.55f, 21);
    s.Tone(0, 0.4f, 150, 55, W::Sine, 1.0f, 0.002f, 0.09f);
    s.Hiss(0, 0.2f, 1200, 200, 0.8f, P::Low, 0.7f, 0.001f, 0.05f);
    s.Tone(0.11f, 0.06f, 420, 330, W::Triangle, 0.35f, 0.001f, 0.015f);
    s.Hiss(0.11f, 0.03f, 1600, 1600, 3.0f, P::Band, 0.3f, 0.0005f, 0.008f);
    s.Tone(0.19f, 0.05f, 380, 300, W::Triangle, 0.2f, 0.001f, 0.012f);
    s.Hiss(0.19f, 0.03f, 1500, 1500, 3.0f, P::Band, 0.2f, 0.0005f, 0.006f);
    return s.Done(0.9f);
}

Buffer DeadboltUnlock() {
    // A key turning: a metal click, a slide, a heavier clack.
    Sfx s(0.42f, 22);
    s.Hiss(0, 0.03f, 3600, 3600, 5.0f, P::Band, 1.0f, 0.0003f, 0.006f);
    s.Tone(0, 0.06f, 2150, 2150, W::Sine, 0.3f, 0.0005f, 0.02f);
    s.Hiss(0.05f, 0.13f, 1100, 2100, 1.5f, P::Band, 0.15f, 0.03f, 0.08f);
    s.Hiss(0.2f, 0.05f, 2300, 2300, 3.0f, P::Band, 1.0f, 0.0003f, 0.01f);
    s.Tone(0.2f, 0.1f, 950, 700, W::Triangle, 0.5f, 0.0005f, 0.03f);
    s.Tone(0.2f, 0.2f, 3250, 3250, W::Sine, 0.18f, 0.0005f, 0.05f);
    return s.Done(0.85f);
}

Buffer ItemMerge() {
    // A bright chime climbing a major triad, with a shimmer on top. Played faster (higher) on a
    // merge streak, so its base notes sit low enough to stay pleasant at four times the pitch.
    Sfx s(0.7f, 23);
    s.Tone(0, 0.16f, 600, 1800, W::Sine, 0.25f, 0.02f, 0.08f);
    s.Bell(0.00f, 523.25f, 0.7f, 0.12f);
    s.Bell(0.06f, 659.25f, 0.8f, 0.13f);
    s.Bell(0.12f, 783.99f, 0.9f, 0.16f);
    s.Bell(0.18f, 1046.5f, 1.0f, 0.2f);
    s.Hiss(0.15f, 0.4f, 7000, 9000, 2.0f, P::Band, 0.12f, 0.02f, 0.1f);
    return s.Done(0.85f);
}

Buffer ItemUnlocked() {
    // A reveal: a fast glissando up the pentatonic scale opening onto a ringing chord.
    Sfx s(1.3f, 24);
    const float notes[] = {72, 74, 76, 79, 81, 84};
    for (int i = 0; i < 6; ++i) s.Bell(0.035f * i, MidiToHz(notes[i]), 0.45f, 0.08f);
    s.Bell(0.24f, MidiToHz(84), 0.7f, 0.35f);
    s.Bell(0.24f, MidiToHz(88), 0.6f, 0.35f);
    s.Bell(0.24f, MidiToHz(91), 0.5f, 0.35f);
    s.Hiss(0.2f, 1.0f, 6000, 9500, 3.0f, P::Band, 0.18f, 0.1f, 0.3f);
    s.Note(Instrument::Strings, 72, 0.22f, 0.6f, 0.7f, 0.35f);
    return s.Done(0.85f);
}

Buffer SellItem() {
    // A coin clink: two small coins touching.
    Sfx s(0.5f, 25);
    s.Coin(0.0f, 2100, 1.0f);
    s.Coin(0.085f, 2240, 0.7f);
    return s.Done(0.8f);
}

Buffer ItemPurchased() {
    // Coins poured out, then the till's bright "ka-ching".
    Sfx s(0.85f, 26);
    s.Coin(0.0f, 1950, 0.7f);
    s.Coin(0.055f, 2300, 0.6f);
    s.Coin(0.11f, 2100, 0.6f);
    s.Hiss(0.17f, 0.02f, 5000, 5000, 1.5f, P::High, 0.6f, 0.0005f, 0.004f);
    s.Bell(0.18f, MidiToHz(88), 0.9f, 0.2f);
    s.Bell(0.18f, MidiToHz(95), 0.6f, 0.18f);
    return s.Done(0.85f);
}

Buffer RandomChestItemShuffle() {
    // One tick of the roulette; it is played every tenth of a second while the chest spins.
    Sfx s(0.09f, 27);
    s.Hiss(0, 0.008f, 4000, 4000, 2.0f, P::Band, 0.9f, 0.0003f, 0.002f);
    s.Tone(0, 0.08f, 1760, 1700, W::Triangle, 0.8f, 0.0008f, 0.018f);
    s.Tone(0, 0.05f, 2640, 2600, W::Sine, 0.3f, 0.0008f, 0.01f);
    return s.Done(0.65f);
}

Buffer RandomChestRewardCelebration() {
    // A happy jingle: a plucked arpeggio up to a brassy chord, with sparkles.
    Sfx s(1.5f, 28);
    const float arp[] = {67, 71, 74, 79};
    for (int i = 0; i < 4; ++i) s.Note(Instrument::Pluck, arp[i], 0.07f * i, 0.15f, 0.9f, 0.6f);
    for (float m : {67.0f, 71.0f, 74.0f, 79.0f}) s.Note(Instrument::Brass, m, 0.3f, 0.55f, 0.9f, 0.3f);
    const float sparkle[] = {91, 95, 98, 93, 96, 100};
    for (int i = 0; i < 6; ++i) s.Bell(0.35f + 0.11f * i, MidiToHz(sparkle[i]), 0.25f, 0.08f);
    return s.Done(0.85f);
}

Buffer LevelUpCelebration() {
    // A fanfare: brass climbing C–E–G to a held C major chord, a cymbal, sparkles.
    Sfx s(1.9f, 29);
    const float call[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i) s.Note(Instrument::Brass, call[i], 0.12f * i, 0.1f, 0.9f, 0.6f);
    for (float m : {72.0f, 76.0f, 79.0f, 84.0f}) s.Note(Instrument::Brass, m, 0.36f, 0.95f, 1.0f, 0.4f);
    s.Note(Instrument::Timpani, 48, 0.36f, 0.3f, 1.0f, 0.6f);
    s.Note(Instrument::Crash, 0, 0.36f, 0.3f, 0.7f, 0.5f);
    const float sparkle[] = {96, 100, 103, 108, 103, 100, 96};
    for (int i = 0; i < 7; ++i) s.Bell(0.45f + 0.09f * i, MidiToHz(sparkle[i]), 0.2f, 0.07f);
    return s.Done(0.9f);
}

// --- attacks ---------------------------------------------------------------------------------------

Buffer StaffAttack() {
    // A swipe of the staff: air rushing through a rising band, a faint magic zip.
    Sfx s(0.3f, 31);
    s.Hiss(0, 0.26f, 450, 3600, 2.2f, P::Band, 1.0f, 0.07f, 0.07f);
    s.Tone(0.02f, 0.2f, 500, 1400, W::Sine, 0.12f, 0.04f, 0.06f);
    return s.Done(0.8f);
}

Buffer StaffAttackBuffed() {
    // The empowered swipe: two layered rushes, a low boom and fire crackle.
    Sfx s(0.45f, 32);
    s.Hiss(0, 0.3f, 300, 2600, 1.6f, P::Band, 1.0f, 0.07f, 0.09f);
    s.Hiss(0.03f, 0.3f, 900, 5500, 2.0f, P::Band, 0.6f, 0.06f, 0.08f);
    s.Tone(0.05f, 0.35f, 120, 48, W::Sine, 0.8f, 0.005f, 0.1f);
    for (int i = 0; i < 9; ++i) {
        float at = 0.05f + 0.035f * i + 0.01f * s.noise.Uniform();
        s.Hiss(at, 0.01f, 3000 + 2000 * s.noise.Uniform(), 3000, 3.0f, P::Band, 0.35f, 0.0003f, 0.002f);
    }
    return s.Done(0.85f);
}

Buffer ArcaneSpell04() {
    // The orb's bolt: a shimmering, trembling pair of tones sweeping up an octave.
    Sfx s(0.5f, 33);
    size_t n = s.b.FrameAt(0.48f);
    float p1 = 0, p2 = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float glide = std::pow(2.0f, std::min(1.0f, t / 0.25f));
        p1 += 660.0f * glide / kRate;
        p2 += 990.0f * glide * 1.004f / kRate;
        float trem = 0.65f + 0.35f * std::sin(kTwoPi * 28.0f * t);
        float env = std::min(1.0f, t / 0.01f) * std::exp(-t / 0.13f);
        s.b.data[i] += (std::sin(kTwoPi * p1) + 0.6f * std::sin(kTwoPi * p2)) * trem * env * 0.7f;
    }
    s.Hiss(0, 0.4f, 6500, 9000, 3.0f, P::Band, 0.25f, 0.01f, 0.12f);
    return s.Done(0.8f);
}

// --- monsters --------------------------------------------------------------------------------------

Buffer ClawSwipe(bool second) {
    // A fast rush of air with a rasping scratch of claws through it.
    Sfx s(0.32f, second ? 42 : 41);
    if (second)
        s.Hiss(0, 0.22f, 4200, 900, 2.5f, P::Band, 1.0f, 0.03f, 0.06f);
    else
        s.Hiss(0, 0.2f, 800, 4200, 2.5f, P::Band, 1.0f, 0.03f, 0.06f);
    Svf f;
    f.Set(second ? 2600.0f : 3200.0f, 1.5f, kRate);
    size_t start = s.b.FrameAt(0.04f), n = s.b.FrameAt(0.14f);
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float rasp = std::sin(kTwoPi * (second ? 48.0f : 62.0f) * t) > 0.2f ? 1.0f : 0.15f;
        f.Process(s.noise.Next());
        s.b.data[start + i] += f.band * rasp * std::exp(-t / 0.06f) * 0.8f;
    }
    return s.Done(0.8f);
}

Buffer BiteSnap(bool second) {
    // Jaws closing: a dull thump and a sharp clack of teeth.
    Sfx s(0.3f, second ? 44 : 43);
    s.Tone(0, 0.12f, second ? 160.0f : 190.0f, 75, W::Sine, 0.8f, 0.002f, 0.04f);
    float clack = second ? 3100.0f : 2500.0f;
    s.Hiss(0.0f, 0.03f, clack, clack, 5.0f, P::Band, 1.0f, 0.0003f, 0.006f);
    s.Hiss(0.05f, 0.03f, clack * 1.1f, clack * 1.1f, 5.0f, P::Band, 0.8f, 0.0003f, 0.006f);
    if (second) {
        // A short growl after the snap.
        Svf f;
        f.Set(700, 1.0f, kRate);
        Osc saw(W::Saw);
        size_t start = s.b.FrameAt(0.08f), n = s.b.FrameAt(0.2f);
        for (size_t i = 0; i < n && start + i < s.b.frames(); ++i) {
            float t = static_cast<float>(i) / kRate;
            f.Process(saw.Next(88.0f + 6.0f * std::sin(kTwoPi * 7.0f * t), kRate));
            float env = std::min(1.0f, t / 0.02f) * std::exp(-t / 0.07f);
            s.b.data[start + i] += f.low * (0.6f + 0.4f * std::sin(kTwoPi * 23.0f * t)) * env * 0.5f;
        }
    }
    return s.Done(0.8f);
}

Buffer BoneClack(bool second) {
    // Hollow dry knocks, bone on bone.
    Sfx s(0.36f, second ? 46 : 45);
    std::vector<std::pair<float, float>> knocks =
        second ? std::vector<std::pair<float, float>>{{0.0f, 1100.0f}, {0.09f, 700.0f}}
               : std::vector<std::pair<float, float>>{{0.0f, 950.0f}, {0.07f, 1250.0f}, {0.15f, 800.0f}};
    for (auto [at, hz] : knocks) {
        s.Hiss(at, 0.05f, hz, hz, 9.0f, P::Band, 1.0f, 0.0003f, 0.018f);
        s.Tone(at, 0.06f, hz * 1.02f, hz, W::Triangle, 0.35f, 0.0005f, 0.02f);
    }
    if (second)
        for (int i = 0; i < 5; ++i) s.Hiss(0.14f + 0.025f * i, 0.015f, 1800, 1800, 6.0f, P::Band, 0.25f, 0.0003f, 0.004f);
    return s.Done(0.8f);
}

Buffer SlimeSplat(bool second) {
    // A wet splat: a muffled burst, a wobbling sag of pitch, a couple of bubbles.
    Sfx s(second ? 0.42f : 0.36f, second ? 48 : 47);
    float low = second ? 0.8f : 1.0f;
    s.Hiss(0, 0.15f, 1800 * low, 280 * low, 0.9f, P::Low, 1.0f, 0.002f, 0.05f);
    size_t n = s.b.FrameAt(0.2f);
    float ph = 0;
    for (size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float hz = (420.0f * low) * std::pow(0.3f, t / 0.2f) * (1.0f + 0.12f * std::sin(kTwoPi * 32.0f * t));
        ph += hz / kRate;
        s.b.data[i] += std::sin(kTwoPi * ph) * std::min(1.0f, t / 0.004f) * std::exp(-t / 0.07f) * 0.7f;
    }
    s.Tone(0.13f, 0.05f, 300 * low, 720 * low, W::Sine, 0.3f, 0.003f, 0.015f);
    s.Tone(second ? 0.24f : 0.2f, 0.04f, 360 * low, 820 * low, W::Sine, 0.22f, 0.003f, 0.012f);
    return s.Done(0.8f);
}

Buffer BossSmash(bool second) {
    // A heavy blow on the ground: a deep boom, a crunch and a rumble.
    Sfx s(1.0f, second ? 50 : 49);
    auto hit = [&](float at, float gain) {
        s.Tone(at, 0.9f, second ? 80.0f : 95.0f, 30, W::Sine, gain, 0.003f, 0.28f);
        s.Hiss(at, 0.5f, 2200, 150, 0.8f, P::Low, gain * 0.8f, 0.001f, 0.12f);
        s.Hiss(at, 0.6f, 3500, 2500, 0.7f, P::High, gain * 0.25f, 0.001f, 0.18f);
    };
    hit(0.0f, 1.0f);
    if (second) hit(0.18f, 0.8f);
    s.Hiss(0.05f, 0.9f, 120, 80, 0.7f, P::Low, 0.6f, 0.05f, 0.3f);
    return s.Done(0.95f);
}

}  // namespace

const std::vector<SoundEffect>& SoundEffects() {
    static const std::vector<SoundEffect> all = {
        {Consts::ButtonSound::General, UISelect},
        {Consts::ButtonSound::InterititialComfirm, InterstitialConfirmationButton},
        {Consts::Sound::CLICK_COUNTDOWN_BTN, CountdownTimerButton},
        {Consts::Sound::SWAP_ITEM, SwapItems},
        {Consts::Sound::DROP_REFUSED, DropRefused},
        {Consts::Sound::TRESAURE_CHEST_DROP, ChestDrop},
        {Consts::Sound::TRESAURE_CHEST_OPEN, DeadboltUnlock},
        {Consts::Sound::MERGE_ITEM, ItemMerge},
        {Consts::Sound::NEW_ITEM_UNLOCKED, ItemUnlocked},
        {Consts::Sound::ITEM_SOLD, SellItem},
        {Consts::Sound::ITEM_PURCHASED, ItemPurchased},
        {Consts::Sound::RANDOM_CHEST_SHUFFLE, RandomChestItemShuffle},
        {Consts::Sound::RANDOM_CHEST_RESULT, RandomChestRewardCelebration},
        {Consts::Sound::PLAYER_LEVEL_UP, LevelUpCelebration},
        {Consts::Sound::STAFF_ATK, StaffAttack},
        {Consts::Sound::STAFF_ATK_2, StaffAttackBuffed},
        {Consts::Sound::ORB_ATK, ArcaneSpell04},
        // Monster attack sounds, named by the monster table's sound cells.
        {"ClawSwipe1", [] { return ClawSwipe(false); }},
        {"ClawSwipe2", [] { return ClawSwipe(true); }},
        {"BiteSnap1", [] { return BiteSnap(false); }},
        {"BiteSnap2", [] { return BiteSnap(true); }},
        {"BoneClack1", [] { return BoneClack(false); }},
        {"BoneClack2", [] { return BoneClack(true); }},
        {"SlimeSplat1", [] { return SlimeSplat(false); }},
        {"SlimeSplat2", [] { return SlimeSplat(true); }},
        {"BossSmash1", [] { return BossSmash(false); }},
        {"BossSmash2", [] { return BossSmash(true); }},
    };
    return all;
}

}  // namespace content
