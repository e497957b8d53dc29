/*
 * Answers questions about spells from the table in m_dataBase. Most getters go through GetData,
 * which logs a missing record, and then fall back to a neutral value such as 0, an empty string or
 * null. ParseSpellData fills the derived fields of the records in place, so it belongs before
 * reads that depend on them. The function text is the one answer that needs a spell effect object.
 */
#include "game/spells/SpellBook.h"

#include "data/AtlasMgr.h"
#include "data/CellGrammar.h"
#include "data/SpellDatabase.h"
#include "engine/Log.h"
#include "engine/gfx/SpriteAtlas.h"
#include "game/spells/SpellRegistry.h"
#include "game/spells/SpellRules.h"

namespace {

// If the scene's holder has an atlas, its answer is final; the registry is not tried for a name
// that atlas lacks.
const engine::Sprite* SpellIcon(const std::string& name) {
    if (name.empty()) return nullptr;
    // The scene's atlas holder when there is one; the same atlas from the registry otherwise.
    if (auto* atlases = AtlasMgr::Instance(); atlases && atlases->SpellIconAtlas)
        return atlases->SpellIconAtlas->GetSprite(name);
    return engine::Atlases::Find("SpellIconAtlas", name);
}

}  // namespace

void SpellBook::ParseSpellData() {
    // A missing database or an unloaded table leaves nothing to do and is not reported.
    if (!m_dataBase || !m_dataBase->GetAllData()) return;
    for (const auto& [key, record] : *m_dataBase->GetAllData())
        if (record) ZAL::Database::FillSpellDerivedFields(*record);
}

// The quiet lookup, for callers to whom a missing record is no error.
SpellBook::SpellDataPtr SpellBook::FindData(const std::string& spellId) const {
    return m_dataBase ? m_dataBase->GetData(spellId) : nullptr;
}

SpellBook::SpellDataPtr SpellBook::GetData(const std::string& spellId) const {
    auto data = FindData(spellId);
    if (!data) engine::Log::Error("no this spell id = {0} can get data", spellId);
    return data;
}

// Null entries are left out, so callers can use the pointers unchecked. The list is new, but the
// records are shared, not copied.
std::vector<SpellBook::SpellDataPtr> SpellBook::GetAllData() const {
    std::vector<SpellDataPtr> out;
    if (!m_dataBase || !m_dataBase->GetAllData()) return out;
    for (const auto& [key, record] : *m_dataBase->GetAllData())
        if (record) out.push_back(record);
    return out;
}

// An unknown spell counts as not active.
bool SpellBook::IsActiveSpell(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data && SpellRules::IsActive(*data);
}

int SpellBook::GetCoolDown(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data ? data->cooldown : 0;
}

SpellBook::CostMap SpellBook::GetCost(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data ? data->SpellCost : CostMap{};
}

const engine::Sprite* SpellBook::GetIcon(const std::string& key) const {
    auto data = GetData(key);
    return data ? SpellIcon(data->image) : nullptr;
}

// The greyed picture is a separate sprite named after the normal one: image "Fire" looks up
// "FireInactive".
const engine::Sprite* SpellBook::GetlockIcon(const std::string& key) const {
    auto data = GetData(key);
    return data ? SpellIcon(data->image + "Inactive") : nullptr;
}

std::string SpellBook::GetName(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data ? data->name : "";
}

std::string SpellBook::GetDesc(const std::string& spellId) const {
    auto data = GetData(spellId);
    return data ? data->desc : "";
}

// Builds a throwaway effect just for its text. Action is not called, so asking changes nothing in
// play.
std::string SpellBook::GetFuncDesc(const std::string& spellId) const {
    auto data = GetData(spellId);
    if (!data) return "";
    auto effect = SpellRegistry::Create(SpellRegistry::ClassNameOf(data->action));
    // An action with no effect class shows its raw text, placeholders included.
    if (!effect) return data->func_text;
    // Needed before the text: several effects format values that Init parsed, and would otherwise
    // print their defaults.
    effect->Init(data);
    return effect->GetFunctionStr(data);
}
