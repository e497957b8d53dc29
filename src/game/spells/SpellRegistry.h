#pragma once
// The effect classes by name: a spell record's action "Attack" names the class "AttackSpell".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/spells/BaseSpell.h"

class SpellRegistry {
public:
    using Factory = std::function<std::unique_ptr<BaseSpell>()>;

    // A fresh effect of the named class, or null for a name no class has.
    static std::unique_ptr<BaseSpell> Create(const std::string& className);
    // The class an action names: action + "Spell".
    static std::string ClassNameOf(const std::string& action) { return action + "Spell"; }
    static bool Has(const std::string& className);
    // Registered class names, in registration order.
    static std::vector<std::string> ClassNames();
};
