/*
 * Turns a gear kind and tier into a colour, and fills the atlas fields by looking each one up in
 * the engine's registry.
 */
#include "data/AtlasMgr.h"

#include <utility>

engine::Color AtlasMgr::GetColor(GearType type, int tier) const {
    const std::vector<engine::Color>* list = nullptr;
    switch (type) {
        case GearType::Staff:
            list = &WeaponColors;
            break;
        case GearType::Hat:
            list = &HatColors;
            break;
        case GearType::Robe:
            list = &BodyColors;
            break;
        case GearType::Orb:
            list = &OrbColors;
            break;
        default:
            return engine::Color::White();
    }
    // Tiers count from 1, so tier 3 reads index 2. Tier 0 needs the first test: it would pass the
    // size test and then index with -1 turned into a huge size_t.
    if (tier < 1 || static_cast<size_t>(tier) > list->size()) return engine::Color::White();
    return (*list)[static_cast<size_t>(tier - 1)];
}

std::vector<std::string> AtlasMgr::BindRegisteredAtlases() {
    // The strings are the registry keys, so each must match its registered name exactly. An atlas
    // field without a pair here is neither bound nor reported as missing.
    const std::pair<const char*, Atlas*> fields[] = {
        {"HatAtlas", &HatAtlas},
        {"StaffAtlas", &StaffAtlas},
        {"RobeAtlas", &RobeAtlas},
        {"OrbAtlas", &OrbAtlas},
        {"MonsterAtlas", &MonsterAtlas},
        {"PrototypeStaffAtlas", &PrototypeStaffAtlas},
        {"PrototypeHatAtlas", &PrototypeHatAtlas},
        {"MergeTileAtlas", &MergeTileAtlas},
        {"MageOrbAtlas", &MageOrbAtlas},
        {"ItemAtlas", &ItemAtlas},
        {"SpellIconAtlas", &SpellIconAtlas},
    };
    std::vector<std::string> missing;
    for (const auto& [name, field] : fields) {
        *field = engine::Atlases::Get(name);
        if (!*field) missing.emplace_back(name);
    }
    return missing;
}
