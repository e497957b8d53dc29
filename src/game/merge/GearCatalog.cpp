/*
 * Looks gear up by key in the bound table and sorts the table's rows into one chain per GearType.
 * Lookups that go through GetData log a missing key and fall back to a neutral value, while
 * HasGearTable, IsKnownGear and IsRetiredGear ask the table directly and stay silent. The tier
 * queries read m_staticMergeItemData, so they find nothing until BuildChains has run with a table
 * bound.
 */
#include "game/merge/GearCatalog.h"

#include "data/AtlasMgr.h"
#include "data/GearDatabase.h"
#include "engine/Log.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/ui/Image.h"
#include "framework/utils/EnumHelper.h"

GearCatalog::GearDataPtr GearCatalog::GetData(const std::string& key) const {
    GearDataPtr row = m_dataBase ? m_dataBase->GetData(key) : nullptr;
    if (!row) engine::Log::Error(fmt::format("no thie merge data , key = {0}", key));
    return row;
}

bool GearCatalog::HasGearTable() const { return m_dataBase && m_dataBase->GetAllData(); }

bool GearCatalog::IsKnownGear(const std::string& key) const {
    return m_dataBase && m_dataBase->GetData(key) != nullptr;
}

// Without a table this is false, and so is IsKnownGear: a key counts as retired only once there is
// a table to deny it.
bool GearCatalog::IsRetiredGear(const std::string& key) const {
    return m_dataBase && !m_dataBase->GetData(key);
}

GearType GearCatalog::GetGearType(const std::string& key) const {
    auto row = GetData(key);
    return row ? MergeRules::TypeOf(*row) : GearType::None;
}

int GearCatalog::GetGearTier(const std::string& key) const {
    auto row = GetData(key);
    return row ? row->tier : 0;
}

std::string GearCatalog::GetItemName(const std::string& key) const {
    auto row = GetData(key);
    return row ? row->name : "";
}

std::string GearCatalog::GetImageName(const std::string& key) const {
    auto row = GetData(key);
    return row ? row->image : "";
}

const engine::Sprite* GearCatalog::GetImage(const std::string& key) const {
    auto row = GetData(key);
    if (!row) return nullptr;
    AtlasMgr* atlases = AtlasMgr::Instance();
    if (!atlases) return nullptr;
    const engine::SpriteAtlas* atlas = nullptr;
    // Any type string other than these three falls through to the staff atlas.
    if (row->type == "Robe") atlas = atlases->RobeAtlas.get();
    else if (row->type == "Hat") atlas = atlases->HatAtlas.get();
    else if (row->type == "Orb") atlas = atlases->OrbAtlas.get();
    else atlas = atlases->StaffAtlas.get();
    return atlas ? atlas->GetSprite(row->image) : nullptr;
}

void GearCatalog::SetGearImg(engine::Image* image, const std::string& key) const {
    if (image) image->SetSprite(GetImage(key));
}

int GearCatalog::GetItemBuyMoney(const std::string& key) const {
    auto row = GetData(key);
    return row ? row->buy_money : 0;
}

int GearCatalog::GetSellMoney(const std::string& key) const {
    auto row = GetData(key);
    return row ? row->sell_money : 0;
}

std::vector<GearCatalog::GearDataPtr> GearCatalog::GetAllMergeItems() const {
    std::vector<GearDataPtr> out;
    if (!m_dataBase || !m_dataBase->GetAllData()) return out;
    for (const auto& [key, row] : *m_dataBase->GetAllData())
        if (row) out.push_back(row);
    return out;
}

const std::vector<GearCatalog::GearDataPtr>& GearCatalog::GetChain(GearType type) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<GearDataPtr> none;
    auto it = m_staticMergeItemData.find(type);
    return it == m_staticMergeItemData.end() ? none : it->second;
}

// ---------------------------------------------------------------------------------------------
// Tiers

std::string GearCatalog::GetGearByLevel(GearType type, int level) const {
    auto it = m_staticMergeItemData.find(type);
    if (it == m_staticMergeItemData.end()) {
        engine::Log::Error(fmt::format("no this gear type = {0} can get", ZAL::Utils::EnumName(type)));
        return "";
    }
    // Levels count from 1: in a chain of 5, level 1 reads index 0 and level 5 index 4, while 0 and
    // 6 are logged and give an empty key.
    if (level < 1 || static_cast<int>(it->second.size()) < level) {
        engine::Log::Error(fmt::format("no this gear level = {0} can get", level));
        return "";
    }
    return it->second[static_cast<size_t>(level - 1)]->key;
}

std::string GearCatalog::GetNextGearTier(const std::string& key) const {
    // An unknown key is looked up again by GetGearType and so logged twice; it then goes on with
    // tier 0.
    auto row = GetData(key);
    const int t = row ? row->tier : 0;
    return MergeRules::NextTierKey(GetChain(GetGearType(key)), t);
}

std::string GearCatalog::GetNextLevelGear(const std::string& key) const {
    const auto& chain = GetChain(GetGearType(key));
    // Goes by position, not by the tier field: in a chain A, B, C the key B gives C, and C, with
    // no successor, gives itself.
    for (size_t i = 0; i < chain.size(); ++i) {
        if (chain[i]->key != key) continue;
        return i + 1 < chain.size() ? chain[i + 1]->key : key;
    }
    engine::Log::Error(fmt::format("can not get any next level gear , input = {0}", key));
    return "";
}

// ---------------------------------------------------------------------------------------------
// Chains

void GearCatalog::BuildChains() {
    // Cleared first, or a second call would append the same rows again.
    m_staticMergeItemData.clear();
    if (!m_dataBase || !m_dataBase->GetAllData()) return;
    for (const auto& [key, row] : *m_dataBase->GetAllData()) {
        if (!row) continue;
        // A type name that does not parse puts the row in the chain of GearType::None. The value
        // is written into the shared row, so other holders of it see the change.
        row->EnumGearType = ZAL::Database::ParseEnumName<GearType>(row->type).value_or(GearType::None);
        // GetGearByLevel takes position for level, so the rows of a type have to arrive in rising
        // tier order.
        m_staticMergeItemData[row->EnumGearType].push_back(row);
    }
}

MergeRules::GearBook GearCatalog::Book() const {
    // The raw pointer outlives the temporary shared_ptr, so it is good only while the table keeps
    // the row. Both lambdas capture this: the book must not outlive the catalog.
    return {[this](const std::string& key) { return GetData(key).get(); },
            [this](GearType type) -> const std::vector<GearDataPtr>& { return GetChain(type); }};
}
