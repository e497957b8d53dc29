/*
 * Hands KnownNames one list of names per kind, so that names can be checked without building any
 * art or sound. Image and effect names come from the art constants, clip names from the audio
 * functions.
 */
#include <string>
#include <vector>

#include "content/ContentRegistry.h"
#include "assets/art/ArtNames.h"
#include "assets/art/Palette.h"
#include "assets/audio/AudioContent.h"
#include "data/KnownNames.h"

namespace content {
namespace {
// Copies a constant list into owned strings; its elements must be convertible to std::string.
template <class List>
std::vector<std::string> Names(const List& list) {
    return std::vector<std::string>(list.begin(), list.end());
}
}  // namespace

void RegisterKnownNames() {
    using ZAL::Database::KnownNames;
    using ZAL::Database::NameKind;
    // Paired by index with kGearKinds in the loop below, so both must keep the same order, and
    // this array needs an entry for each kind there.
    const NameKind gearKinds[] = {NameKind::StaffImage, NameKind::HatImage, NameKind::RobeImage, NameKind::OrbImage};
    for (size_t k = 0; k < assets::art::kGearKinds.size(); ++k) {
        std::vector<std::string> sprites;
        // Tiers count from 1 up to and including kGearTiers.
        for (int tier = 1; tier <= assets::art::kGearTiers; ++tier) sprites.push_back(assets::art::GearImageName(assets::art::kGearKinds[k], tier));
        KnownNames::Set(gearKinds[k], std::move(sprites));
    }
    // Every look is built both as a monster and as a boss.
    std::vector<std::string> looks = Names(assets::art::kMonsters);
    for (auto boss : assets::art::kBosses) looks.emplace_back(boss);
    KnownNames::Set(NameKind::MonsterImage, std::move(looks));
    KnownNames::Set(NameKind::MapBackground, Names(assets::art::kMapBackgrounds));
    KnownNames::Set(NameKind::SpellImage, Names(assets::art::kSpellIcons));
    KnownNames::Set(NameKind::SpellEffect, Names(assets::art::kSpellEffects));
    KnownNames::Set(NameKind::Sound, SoundEffectNames());
    KnownNames::Set(NameKind::Music, MusicNames());
}

}  // namespace content
