#pragma once
// IEEE 754 binary16 conversion with round-to-nearest-even, for compact numbers on the wire.
#include <cstdint>

namespace ZAL::Network::Utils {

class HalfTypeUtils {
public:
    static uint16_t Convert(float f);
    // From a float's bit pattern.
    static uint16_t Convert(int i);
    // Exact widening; denormals normalised, infinity and NaN kept.
    static float Convert(uint16_t value);
};

}  // namespace ZAL::Network::Utils
