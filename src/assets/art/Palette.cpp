/*
 * Derives colours from one another by mixing, shading and turning the hue, and holds the fixed
 * tables of tier colours and materials. The tables have one entry per tier, counted from 1 and
 * read at tier - 1, so a new tier needs an entry in every one of them.
 */
#include "assets/art/Palette.h"

#include <algorithm>
#include <cmath>

namespace assets::art {

Color Mix(Color a, Color b, float t) { return engine::Lerp(a, b, t); }

Color Shade(Color c, float k) {
    // Amounts beyond 1 in either direction count as 1, and both targets carry the alpha of c, so
    // shading leaves opacity alone. White at k = -0.5 ends halfway to the plum, at about (0.58,
    // 0.54, 0.57).
    if (k >= 0) return Mix(c, Color(1, 1, 1, c.a), std::min(k, 1.0f));
    // Darken towards a warm plum so shadows stay rich.
    Color deep(0.16f, 0.08f, 0.14f, c.a);
    return Mix(c, deep, std::min(-k, 1.0f));
}

Color OutlineOf(Color c) {
    // The second colour is pal::Ink written out as floats so that it can carry the alpha of c; a
    // change to pal::Ink does not reach it.
    Color o = Mix(Shade(c, -0.62f), Color(0.227f, 0.133f, 0.2f, c.a), 0.35f);
    o.a = c.a;
    return o;
}

Color HueShift(Color c, float degrees) {
    // Rotation in YIQ space: cheap and keeps perceived lightness.
    float y = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    // i and q hold the colour without its lightness, and their weights each add up to 0. A grey
    // therefore has i = q = 0 and comes out unchanged at any angle.
    float i = 0.596f * c.r - 0.274f * c.g - 0.322f * c.b;
    float q = 0.211f * c.r - 0.523f * c.g + 0.312f * c.b;
    float a = degrees * 3.14159265f / 180.0f;
    float i2 = i * std::cos(a) - q * std::sin(a);
    float q2 = i * std::sin(a) + q * std::cos(a);
    // Turning a strong colour can push a channel outside 0..1. Cutting it off there may shift the
    // lightness a little.
    auto cl = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return {cl(y + 0.956f * i2 + 0.621f * q2), cl(y - 0.272f * i2 - 0.647f * q2), cl(y - 1.106f * i2 + 1.703f * q2), c.a};
}

TierMaterial TierMat(int tier) {
    // Out-of-range tiers take the nearest end: 0 reads as tier 1 and 15 as tier 12.
    tier = std::clamp(tier, 1, kGearTiers);
    static const TierMaterial mats[kGearTiers] = {
        {Hex(0x9C7A55), Hex(0x5E4630), Hex(0xB8E0F0), 0, false, false},  // 1 rope and pebble
        {Hex(0xB07A4A), Hex(0x6B4426), Hex(0x7FD3F0), 0, false, false},  // 2 copper
        {Hex(0x9AA4B0), Hex(0x56606E), Hex(0x6FE08A), 1, false, false},  // 3 iron, green stone
        {Hex(0xD08E4C), Hex(0x7E4B22), Hex(0xFF7A59), 1, false, false},  // 4 bronze, coral
        {Hex(0xDCE4EE), Hex(0x7D8A9C), Hex(0x5FB8FF), 2, false, false},  // 5 silver, sapphire
        {Hex(0x7FD6A4), Hex(0x2F7E5A), Hex(0xB9FFCF), 2, false, false},  // 6 jade
        {Hex(0xE4EAF4), Hex(0x8090A8), Hex(0x3F7BFF), 3, false, false},  // 7 silver, deep sapphire
        {Hex(0xF3C64A), Hex(0xA8701C), Hex(0xB46CFF), 3, false, false},  // 8 gold, amethyst
        {Hex(0xFFD54F), Hex(0xB07A12), Hex(0x4EE3C8), 4, false, false},  // 9 gold, aquamarine
        {Hex(0xFFCF40), Hex(0xA85E10), Hex(0xFF3B5C), 4, true, false},   // 10 gold, ruby
        {Hex(0xEAF6FF), Hex(0x7FA6C8), Hex(0xA8F4FF), 5, true, false},   // 11 platinum, crystal
        {Hex(0xFFE27A), Hex(0xC0801A), Hex(0xFFF3FF), 5, true, true},    // 12 celestial
    };
    return mats[tier - 1];
}

// Each list must stay in tier order with kGearTiers entries; its length is not checked here, and
// TierColor clamps to whatever length it finds.
std::vector<Color> TierColors(int gearKind) {
    switch (gearKind) {
        case kStaffKind:  // the staff's glowing focus
            return {Hex(0x9FD8F0), Hex(0x7CCF6A), Hex(0x55C9A8), Hex(0xFF8A4C), Hex(0x4FA8FF), Hex(0x5EE08C),
                    Hex(0x3D6BFF), Hex(0xB46CFF), Hex(0x3FE0C8), Hex(0xFF3B5C), Hex(0x9EF0FF), Hex(0xFFF0A0)};
        case kHatKind:  // the hat's cloth
            return {Hex(0x9B7452), Hex(0x6F8F3E), Hex(0x2F9C8F), Hex(0x3B78C9), Hex(0x4B4FB8), Hex(0x7A48C0),
                    Hex(0xB547A8), Hex(0xC9364F), Hex(0xE0762B), Hex(0x25306E), Hex(0xE8EEF7), Hex(0x4A2A8C)};
        case kRobeKind:  // the robe's cloth
            return {Hex(0xA9865F), Hex(0x5E8C48), Hex(0x3E8FA8), Hex(0x3E62B8), Hex(0x7B4AB6), Hex(0x2E8F6C),
                    Hex(0xA8455F), Hex(0xD0672E), Hex(0x2F3F8C), Hex(0xB92A3E), Hex(0xEFF4FA), Hex(0x3A2478)};
        case kOrbKind:  // the orb's glass
            return {Hex(0xB9C7D6), Hex(0x8EDB6A), Hex(0x5CD6E0), Hex(0x4C8DF5), Hex(0x9A62F0), Hex(0xF27AC6),
                    Hex(0xF2484E), Hex(0xFF9A30), Hex(0xFFD447), Hex(0x2FD58C), Hex(0xDDF7FF), Hex(0x7B5CFF)};
        default:
            return {};
    }
}

Color TierColor(int gearKind, int tier) {
    auto list = TierColors(gearKind);
    // This must come before the clamp, whose upper bound would be 0 for an empty list, below its
    // lower bound of 1.
    if (list.empty()) return Color::White();
    return list[std::clamp(tier, 1, static_cast<int>(list.size())) - 1];
}

}  // namespace assets::art
