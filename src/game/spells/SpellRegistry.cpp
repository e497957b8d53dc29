/*
 * Maps effect class names to factories and creates a new effect object on each request. Create,
 * Has and ClassNames all read the one table, so they cannot disagree about which classes exist. A
 * new effect needs its header included and an entry here, under the name that ClassNameOf builds
 * from the action.
 */
#include "game/spells/SpellRegistry.h"

#include <utility>

#include "game/spells/AttackSpell.h"
#include "game/spells/ChangeGearPropertySpell.h"
#include "game/spells/ChangeMonsterSpeedSpell.h"
#include "game/spells/ChangePropertySpell.h"
#include "game/spells/CoinSpell.h"
#include "game/spells/HealthSpell.h"
#include "game/spells/PickSchoolSpell.h"
#include "game/spells/RandomChestSpell.h"
#include "game/spells/ShieldSpell.h"

namespace {

// The lambda captures nothing and converts the new object to a BaseSpell pointer, so that
// factories of different classes fit one Factory type.
template <class T>
std::pair<std::string, SpellRegistry::Factory> Entry(const char* name) {
    return {name, [] { return std::unique_ptr<BaseSpell>(std::make_unique<T>()); }};
}

const std::vector<std::pair<std::string, SpellRegistry::Factory>>& Table() {
    // Built on the first call and kept, so it is ready even for a caller that runs during static
    // initialisation.
    static const std::vector<std::pair<std::string, SpellRegistry::Factory>> table = {
        Entry<AttackSpell>("AttackSpell"),
        Entry<ChangeGearPropertySpell>("ChangeGearPropertySpell"),
        Entry<ChangeMonsterSpeedSpell>("ChangeMonsterSpeedSpell"),
        Entry<ChangePropertySpell>("ChangePropertySpell"),
        Entry<CoinSpell>("CoinSpell"),
        Entry<HealthSpell>("HealthSpell"),
        Entry<PickSchoolSpell>("PickSchoolSpell"),
        Entry<RandomChestSpell>("RandomChestSpell"),
        Entry<ShieldSpell>("ShieldSpell"),
    };
    return table;
}

}  // namespace

std::unique_ptr<BaseSpell> SpellRegistry::Create(const std::string& className) {
    // The match is exact, including case.
    for (const auto& [name, factory] : Table())
        if (name == className) return factory();
    return nullptr;
}

bool SpellRegistry::Has(const std::string& className) {
    for (const auto& entry : Table())
        if (entry.first == className) return true;
    return false;
}

std::vector<std::string> SpellRegistry::ClassNames() {
    std::vector<std::string> out;
    for (const auto& entry : Table()) out.push_back(entry.first);
    return out;
}
