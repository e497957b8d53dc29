/*
 * Draws random numbers from one shared generator state. Value and both Range functions take their
 * bits from NextU64, so the order of calls decides what each caller gets. A fixed seed applies
 * until Seed replaces the whole state.
 */
#include "engine/Random.h"

namespace engine::Random {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and the same on every platform.
struct State {
    uint64_t s[4];
    uint64_t seed;
};
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
State Make(uint64_t seed) {
    State st{};
    st.seed = seed;
    uint64_t x = seed;
    // SplitMix advances x on each call, which spreads one seed over four different words. An
    // all-zero xoshiro state would stay zero forever.
    for (auto& v : st.s) v = SplitMix(x);
    return st;
}
State& G() {
    static State st = Make(0x5EEDull);
    return st;
}
__extension__ typedef unsigned __int128 U128;
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Seed(uint64_t seed) { G() = Make(seed); }
uint64_t CurrentSeed() { return G().seed; }

uint64_t NextU64() {
    auto& s = G().s;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Range(int min, int maxExclusive) {
    // An empty range uses no draw, so the sequence does not advance.
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // The high 64 bits of the product scale the draw to 0..span-1: with span 6, a draw of 2^63
    // gives 3. Widening before the subtraction keeps a span beyond int range from overflowing.
    U128 m = static_cast<U128>(NextU64()) * span;
    return static_cast<int>(min + static_cast<int64_t>(m >> 64));
}

// The top 24 bits are divided by 2^24 - 1, so both 0 and 1 can come out.
float Value() { return static_cast<float>((NextU64() >> 40) / static_cast<double>((1ull << 24) - 1)); }

float Range(float min, float max) { return min + (max - min) * Value(); }
}  // namespace engine::Random
