/*
 * Builds the strings that sprites are registered and looked up under, and tells how many frames an
 * effect sequence has. The mage orb names extend the gear name, so they change with it.
 */
#include "assets/art/ArtNames.h"

#include <cctype>

namespace assets::art {

std::string GearImageName(std::string_view kind, int tier) {
    std::string out;
    // tolower is undefined for negative values, which a plain char may hold, hence the detour
    // through unsigned char.
    for (char c : kind) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out + "_" + std::to_string(tier);
}

std::string MonsterFrameName(std::string_view image, std::string_view state, int frame) {
    return std::string(image) + "_" + std::string(state) + "_" + std::to_string(frame);
}

std::string FrameName(std::string_view base, int frame) { return std::to_string(frame) + std::string(base); }

int EffectFrameCount(std::string_view base) {
    if (base == "StaffHitEffect" || base == "OrbHitEffect") return 6;
    if (base == "FireEffect" || base == "OrbEffect") return 4;
    if (base == "CoinSpin") return 6;
    if (base == "CoinPop") return 5;
    for (auto e : kSpellEffects)
        if (base == e) return 6;
    // An unknown base counts zero frames.
    return 0;
}

std::string MageOrbFront(int tier) { return GearImageName("Orb", tier) + "front"; }
std::string MageOrbBack(int tier) { return GearImageName("Orb", tier) + "back"; }

}  // namespace assets::art
