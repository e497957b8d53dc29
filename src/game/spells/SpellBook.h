#pragma once
// The spell table as the spell system reads it: records by key with their costs and prerequisites
// parsed, and what the screens show of a spell. A missing record logs
// "no this spell id = {0} can get data" and answers neutral.
#include <memory>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "data/OrderedMap.h"
#include "data/SpellData.h"

namespace ZAL::Database {
class SpellDatabase;
}
namespace engine {
struct Sprite;
}

class SpellBook {
public:
    using SpellDataPtr = std::shared_ptr<ZAL::Database::SpellData>;
    using CostMap = ZAL::Database::OrderedMap<int, CurrencyType>;

    void ParseSpellData();

    // The record, or null with the error "no this spell id = {0} can get data".
    SpellDataPtr GetData(const std::string& spellId) const;
    // Every record in table order (empty when the table is missing).
    std::vector<SpellDataPtr> GetAllData() const;
    bool IsActiveSpell(const std::string& spellId) const;
    int GetCoolDown(const std::string& spellId) const;
    CostMap GetCost(const std::string& spellId) const;

    // --- display ---
    const engine::Sprite* GetIcon(const std::string& key) const;
    const engine::Sprite* GetlockIcon(const std::string& key) const;
    std::string GetName(const std::string& spellId) const;
    std::string GetDesc(const std::string& spellId) const;
    std::string GetFuncDesc(const std::string& spellId) const;

protected:
    // The record without logging when it is missing.
    SpellDataPtr FindData(const std::string& spellId) const;

    std::shared_ptr<ZAL::Database::SpellDatabase> m_dataBase;
};
