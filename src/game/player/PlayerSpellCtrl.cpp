/*
 * Holds the owned and the equipped spells as two lists that are loaded and saved together, and the
 * scroll count as a separate number. Lookups of owned spells go through Find, which first follows
 * a change of store. Changes to the lists are made in memory and then written by Save, while
 * scroll changes go through SetScroll, which also announces them.
 */
#include "game/player/PlayerSpellCtrl.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/utils/SafeMath.h"

using engine::PlayerPrefs;

void PlayerSpellCtrl::Load() {
    m_scroll.Forget();
    m_loaded.Note();
    m_ownSpells = OwnedSpellsJson::ReadOwnSpells(PlayerPrefs::GetString(PLAYER_OWN_SPELL_KEY, ""));
    m_eqipSpells = OwnedSpellsJson::ReadEquipSpells(PlayerPrefs::GetString(PLAYER_EQUIP_SPELL_KEY, ""), EQUIP_SPELL_COUNT);
}

void PlayerSpellCtrl::Follow() const {
    if (m_loaded.Stale()) const_cast<PlayerSpellCtrl*>(this)->Load();
}

void PlayerSpellCtrl::Save() {
    Follow();
    PlayerPrefs::SetString(PLAYER_OWN_SPELL_KEY, OwnedSpellsJson::WriteOwnSpells(m_ownSpells));
    PlayerPrefs::SetString(PLAYER_EQUIP_SPELL_KEY, OwnedSpellsJson::WriteEquipSpells(m_eqipSpells));
    PlayerPrefs::Save();
}

void PlayerSpellCtrl::Clear() {
    // Loads a replaced store before emptying the lists. Left to the Follow in Save, that load
    // would come after the clear and bring the spells back. The scroll count is not touched here.
    Follow();
    m_ownSpells.clear();
    m_eqipSpells.clear();
    Save();
}

std::int64_t PlayerSpellCtrl::Scroll() const { return m_scroll.Get(); }

void PlayerSpellCtrl::SetScroll(std::int64_t value) {
    // The held value stays 64-bit and only the event's copy is narrowed: 3000000000 is kept whole
    // but announced as 2147483647.
    value = std::max<std::int64_t>(0, value);
    m_scroll.Set(value);
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_PLAYER_SCROLL_CHANGE, ZAL::Utils::ClampToInt(value));
}

// Taking more than there is ends at zero: 5 scrolls and a change of -8 give -3, which SetScroll
// raises to 0.
void PlayerSpellCtrl::AddScroll(std::int64_t change) { SetScroll(ZAL::Utils::SaturatingAdd(Scroll(), change)); }

void PlayerSpellCtrl::UnlockSpell(const std::string& spellKey) {
    if (Find(spellKey)) return;
    m_ownSpells.push_back(PlayerOwnSpellData{spellKey, 1, 0});
    Save();
}

void PlayerSpellCtrl::UpdateAvaliableTime(const std::string& spellKey, int updateTime) {
    // Find is const for the readers' sake; the entry belongs to this object's own list, so a
    // non-const method may write to it.
    auto* data = const_cast<PlayerOwnSpellData*>(Find(spellKey));
    if (!data) return;
    data->AvaliableTime = updateTime;
    Save();
}

int PlayerSpellCtrl::GetAvaliableTime(const std::string& spellKey) const {
    const PlayerOwnSpellData* data = Find(spellKey);
    return data ? data->AvaliableTime : 0;
}

bool PlayerSpellCtrl::CanEquip() const {
    Follow();
    return static_cast<int>(m_eqipSpells.size()) < EQUIP_SPELL_COUNT;
}

void PlayerSpellCtrl::EquipSpell(const std::string& spellId) {
    // Fullness is tested first, so with four spells equipped the warning is logged even for a
    // spell that is not owned or is already on. The other refusals are silent.
    if (!CanEquip()) {
        engine::Log::Warn("equip spell is max");
        return;
    }
    if (!Find(spellId) || IsEquip(spellId)) return;
    m_eqipSpells.push_back(spellId);
    Save();
}

void PlayerSpellCtrl::UnEquipSpell(const std::string& spellId) {
    Follow();
    auto it = std::find(m_eqipSpells.begin(), m_eqipSpells.end(), spellId);
    if (it != m_eqipSpells.end()) m_eqipSpells.erase(it);
    Save();
}

bool PlayerSpellCtrl::IsEquip(const std::string& spellId) const {
    Follow();
    return std::find(m_eqipSpells.begin(), m_eqipSpells.end(), spellId) != m_eqipSpells.end();
}

int PlayerSpellCtrl::GetLevel(const std::string& spellId) const {
    const PlayerOwnSpellData* data = Find(spellId);
    return data ? data->Level : 0;
}

bool PlayerSpellCtrl::IsSpellLock(const std::string& spellId) const { return Find(spellId) == nullptr; }

// The pointer leads into m_ownSpells, so it holds only until the list grows, is cleared or is
// loaded again. Use it at once and do not store it.
const PlayerOwnSpellData* PlayerSpellCtrl::Find(const std::string& spellKey) const {
    Follow();
    for (const auto& s : m_ownSpells)
        if (s.Id == spellKey) return &s;
    return nullptr;
}
