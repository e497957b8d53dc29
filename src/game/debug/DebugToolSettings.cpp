/*
 * Keeps the developer panel's choices in step with the preference store and with the tables now
 * loaded. Load parses two JSON records, falls back where one is empty or unreadable, and then fits
 * the values to the existing maps, levels and gear. Step changes one row and writes that row's
 * record back, so memory and store agree after each tap. Selected and GoToMapGear turn the choices
 * into item keys. The tables, the player's data and the gear chains have to be set up before Load,
 * which reads them all.
 */
#include "game/debug/DebugToolSettings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/DatabaseManager.h"
#include "data/MapDatabase.h"
#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"

namespace Log = engine::Log;
using engine::PlayerPrefs;
using nlohmann::ordered_json;
using ZAL::Singleton;

namespace {

// The order here is also the order in which gear keys are listed in GoToMapGear and the default
// presets.
constexpr GearType kKinds[] = {GearType::Staff, GearType::Hat, GearType::Robe, GearType::Orb};

PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Instance(); }
MergeItemMgr* Board() { return Singleton<MergeItemMgr>::Instance(); }

// Empty when the map table or its data is missing; callers then leave the chosen map as it is.
std::vector<std::string> MapKeys() {
    auto* db = Singleton<ZAL::Database::DatabaseManager>::Instance()->GetDatabase<ZAL::Database::MapDatabase>();
    if (!db || !db->GetAllData()) return {};
    return db->GetAllData()->Keys();
}

// The longest chain sets the range, so a tier can lie past the end of a shorter kind's chain;
// GoToMapGear clamps again for each kind.
int MaxGearTier() {
    size_t n = 0;
    for (GearType type : kKinds) n = std::max(n, Board()->GetChain(type).size());
    return static_cast<int>(n);
}

int MaxLevel() { return std::max(1, Player()->LevelCtrl().MaxLevel()); }

// The second modulo is needed because % keeps the sign of a negative left side. For value 1, step
// -1, range 1 to 10: -1 % 10 is -1, plus 10 is 9, and lo + 9 gives 10. An empty range gives lo.
int Wrap(int value, int step, int lo, int hi) {
    if (hi < lo) return lo;
    const int span = hi - lo + 1;
    return lo + (((value - lo + step) % span) + span) % span;
}

}  // namespace

void DebugToolSettings::Load() {
    const auto maps = MapKeys();
    // The player's present map and level go in first, so a key missing from the stored text keeps
    // them.
    m_goToMap = GoToMapSettings{};
    m_goToMap.Map = Player()->MapCtrl().CurentMap();
    m_goToMap.Level = Player()->LevelCtrl().Level();
    std::string text = PlayerPrefs::GetString(DebugGoToMapKey);
    if (!text.empty()) {
        try {
            // value() uses its default only for a missing key; malformed text or a field of the
            // wrong type throws and ends in the catch below.
            ordered_json j = ordered_json::parse(text);
            m_goToMap.Map = j.value("Map", m_goToMap.Map);
            m_goToMap.Level = j.value("Level", m_goToMap.Level);
            m_goToMap.GearTier = j.value("GearTier", m_goToMap.GearTier);
        } catch (const std::exception& ex) {
            Log::Warn("[DebugTool] - {0} cannot be read ({1}); using the current map.", DebugGoToMapKey, ex.what());
        }
    }
    if (std::find(maps.begin(), maps.end(), m_goToMap.Map) == maps.end() && !maps.empty()) m_goToMap.Map = maps[0];
    // With a last level of 30, a stored 45 becomes 30. The upper bounds are kept at 1 or more
    // because std::clamp needs low not above high.
    m_goToMap.Level = std::clamp(m_goToMap.Level, 1, MaxLevel());
    m_goToMap.GearTier = std::clamp(m_goToMap.GearTier, 1, std::max(1, MaxGearTier()));

    m_presets.clear();
    m_selectedPreset = 0;
    text = PlayerPrefs::GetString(DEBUG_MERGE_GEAR_ITEM_KEY);
    if (!text.empty()) {
        try {
            ordered_json j = ordered_json::parse(text);
            m_selectedPreset = j.value("Selected", 0);
            for (const auto& p : j.at("Presets"))
                m_presets.push_back({p.at("Name").get<std::string>(), p.at("Items").get<std::vector<std::string>>()});
        } catch (const std::exception& ex) {
            Log::Warn("[DebugTool] - {0} cannot be read ({1}); using the default presets.", DEBUG_MERGE_GEAR_ITEM_KEY,
                      ex.what());
            // Entries read before the bad one are dropped too, so the list is either wholly stored
            // or wholly default.
            m_presets.clear();
        }
    }
    if (m_presets.empty()) m_presets = DefaultPresets();
    // DefaultPresets returns four entries, so the list is not empty here and the upper bound is at
    // least 0.
    m_selectedPreset = std::clamp(m_selectedPreset, 0, static_cast<int>(m_presets.size()) - 1);
}

void DebugToolSettings::Step(Row row, int step) {
    switch (row) {
        case Row::Map: {
            const auto maps = MapKeys();
            if (maps.empty()) return;
            auto it = std::find(maps.begin(), maps.end(), m_goToMap.Map);
            // A map that is not in the table counts as the first, so a step of 1 leads to the
            // second.
            const int index = it == maps.end() ? 0 : static_cast<int>(it - maps.begin());
            m_goToMap.Map = maps[Wrap(index, step, 0, static_cast<int>(maps.size()) - 1)];
            break;
        }
        case Row::Level: m_goToMap.Level = Wrap(m_goToMap.Level, step, 1, MaxLevel()); break;
        case Row::GearTier: m_goToMap.GearTier = Wrap(m_goToMap.GearTier, step, 1, std::max(1, MaxGearTier())); break;
        case Row::Preset:
            if (m_presets.empty()) return;
            m_selectedPreset = Wrap(m_selectedPreset, step, 0, static_cast<int>(m_presets.size()) - 1);
            // Presets have their own record; returning here avoids rewriting the map jump, which
            // has not changed.
            SavePresets();
            return;
    }
    SaveGoToMap();
}

void DebugToolSettings::SaveGoToMap() const {
    ordered_json j{{"Map", m_goToMap.Map}, {"Level", m_goToMap.Level}, {"GearTier", m_goToMap.GearTier}};
    PlayerPrefs::SetString(DebugGoToMapKey, j.dump());
    PlayerPrefs::Save();
}

void DebugToolSettings::SavePresets() const {
    ordered_json presets = ordered_json::array();
    for (const auto& p : m_presets) presets.push_back({{"Name", p.Name}, {"Items", p.Items}});
    ordered_json j{{"Selected", m_selectedPreset}, {"Presets", std::move(presets)}};
    PlayerPrefs::SetString(DEBUG_MERGE_GEAR_ITEM_KEY, j.dump());
    PlayerPrefs::Save();
}

const DebugToolSettings::BoardPreset* DebugToolSettings::Selected() const {
    // Load and Step keep the index in range. The pointer leads into m_presets, so it must not be
    // kept across another Load.
    return m_presets.empty() ? nullptr : &m_presets[m_selectedPreset];
}

std::vector<std::string> DebugToolSettings::GoToMapGear() const {
    std::vector<std::string> keys;
    for (GearType type : kKinds) {
        const auto& chain = Board()->GetChain(type);
        if (chain.empty()) continue;
        // Tiers count from 1 and the chain from 0: tier 8 on a chain of 5 is clamped to 5 and
        // takes index 4.
        keys.push_back(chain[std::clamp(m_goToMap.GearTier, 1, static_cast<int>(chain.size())) - 1]->key);
    }
    return keys;
}

std::vector<DebugToolSettings::BoardPreset> DebugToolSettings::DefaultPresets() {
    std::vector<BoardPreset> out;
    BoardPreset pairs{"Pairs to merge", {}};
    // Two of each kind per tier, lowest tier first: at most 4 tiers x 4 kinds x 2 = 32 items,
    // fewer when a chain is short.
    for (int tier = 1; tier <= 4; ++tier)
        for (GearType type : kKinds) {
            const auto& chain = Board()->GetChain(type);
            if (static_cast<int>(chain.size()) < tier) continue;
            pairs.Items.insert(pairs.Items.end(), 2, chain[tier - 1]->key);
        }
    BoardPreset top{"Top tiers", {}};
    for (GearType type : kKinds) {
        const auto& chain = Board()->GetChain(type);
        // A chain of 7 gives indexes 4, 5 and 6. The size test keeps the unsigned subtraction from
        // wrapping on chains shorter than 3, which are taken whole.
        for (size_t i = chain.size() >= 3 ? chain.size() - 3 : 0; i < chain.size(); ++i) top.Items.push_back(chain[i]->key);
    }
    BoardPreset ladder{"Every tier of each kind", {}};
    for (GearType type : kKinds)
        for (const auto& gear : Board()->GetChain(type)) ladder.Items.push_back(gear->key);
    out.push_back(std::move(pairs));
    out.push_back(std::move(top));
    out.push_back(std::move(ladder));
    out.push_back({"Empty board", {}});
    return out;
}
