#pragma once
// The one seedable random source of all game code (seeded runs replay the same game).
#include <cstdint>

namespace engine::Random {
void Seed(uint64_t seed);
uint64_t CurrentSeed();
uint64_t NextU64();
// Integer in [min, maxExclusive); min when the range is empty.
int Range(int min, int maxExclusive);
// Float in [min, max].
float Range(float min, float max);
// Float in [0, 1].
float Value();
}  // namespace engine::Random
