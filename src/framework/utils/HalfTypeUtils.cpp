#include "framework/utils/HalfTypeUtils.h"

#include <bit>
#include <cmath>

namespace ZAL::Network::Utils {

uint16_t HalfTypeUtils::Convert(float f) { return Convert(std::bit_cast<int>(f)); }

uint16_t HalfTypeUtils::Convert(int i) {
    uint32_t bits = static_cast<uint32_t>(i);
    uint32_t sign = (bits >> 16) & 0x8000u;
    int32_t exponent = static_cast<int32_t>((bits >> 23) & 0xFFu);
    uint32_t mantissa = bits & 0x7FFFFFu;

    if (exponent == 0xFF) {
        if (mantissa == 0) return static_cast<uint16_t>(sign | 0x7C00u);
        // Keep the top mantissa bits, but never let a NaN turn into infinity.
        uint32_t m = mantissa >> 13;
        if (m == 0) m = 1;
        return static_cast<uint16_t>(sign | 0x7C00u | m);
    }

    int32_t e = exponent - 127 + 15;
    if (e >= 0x1F) return static_cast<uint16_t>(sign | 0x7C00u);
    if (e <= 0) {
        // Below half of the smallest denormal: signed zero.
        if (e < -10) return static_cast<uint16_t>(sign);
        mantissa |= 0x800000u;
        uint32_t shift = static_cast<uint32_t>(14 - e);
        uint32_t half = mantissa >> shift;
        uint32_t rest = mantissa & ((1u << shift) - 1);
        uint32_t halfway = 1u << (shift - 1);
        if (rest > halfway || (rest == halfway && (half & 1u))) ++half;
        return static_cast<uint16_t>(sign | half);
    }

    uint32_t half = (static_cast<uint32_t>(e) << 10) | (mantissa >> 13);
    uint32_t rest = mantissa & 0x1FFFu;
    // A carry out of the mantissa moves into the exponent, up to infinity: that is the rounding.
    if (rest > 0x1000u || (rest == 0x1000u && (half & 1u))) ++half;
    return static_cast<uint16_t>(sign | half);
}

float HalfTypeUtils::Convert(uint16_t value) {
    uint32_t sign = static_cast<uint32_t>(value & 0x8000u) << 16;
    uint32_t exponent = (value >> 10) & 0x1Fu;
    uint32_t mantissa = value & 0x3FFu;
    uint32_t bits;
    if (exponent == 0) {
        if (mantissa == 0) {
            bits = sign;
        } else {
            // Denormal: mantissa × 2^-24, exact in a float.
            float magnitude = std::ldexp(static_cast<float>(mantissa), -24);
            return sign ? -magnitude : magnitude;
        }
    } else if (exponent == 0x1F) {
        bits = sign | 0x7F800000u | (mantissa << 13);
    } else {
        bits = sign | ((exponent - 15 + 127) << 23) | (mantissa << 13);
    }
    return std::bit_cast<float>(bits);
}

}  // namespace ZAL::Network::Utils
