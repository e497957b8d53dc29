#include "game/player/PlayerSpellCtrl.h"

#include <algorithm>

#include "data/DatabaseManager.h"
#include "data/SpellDatabase.h"
#include "engine/Log.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/utils/SafeMath.h"
#include "game/player/StoredJson.h"

using engine::PlayerPrefs;
using StoredJson::Json;

namespace {
// Whether the spell table knows the key; with no table (or an empty one) every key is taken.
bool KnownSpell(const std::string& key) {
    auto* db = ZAL::Singleton<ZAL::Database::DatabaseManager>::Existing();
    auto table = db ? db->GetDatabaseShared<ZAL::Database::SpellDatabase>() : nullptr;
    const auto* rows = table ? table->GetAllData() : nullptr;
    return !rows || rows->empty() || table->GetData(key) != nullptr;
}
}  // namespace

void PlayerSpellCtrl::Load() {
    m_scrollRead.Forget();
    m_loaded.Note();
    LoadOwnSpells();
    LoadEquipSpells();
}

void PlayerSpellCtrl::Follow() const {
    if (m_loaded.Stale()) const_cast<PlayerSpellCtrl*>(this)->Load();
}

void PlayerSpellCtrl::LoadOwnSpells() {
    m_ownSpells.clear();
    std::string text = PlayerPrefs::GetString(PLAYER_OWN_SPELL_KEY, "");
    if (text.empty()) return;
    auto parsed = StoredJson::Read(PLAYER_OWN_SPELL_KEY, text);
    if (!parsed) return;
    if (!parsed->is_object()) {
        StoredJson::WarnBadValue(PLAYER_OWN_SPELL_KEY, "it is not an object of spells");
        return;
    }
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_object() || key.empty()) {
            StoredJson::WarnBadValue(PLAYER_OWN_SPELL_KEY, "an entry is not a spell record");
            continue;
        }
        if (!KnownSpell(key)) {
            StoredJson::WarnBadValue(PLAYER_OWN_SPELL_KEY, fmt::format("the spell \"{0}\" is unknown; it is dropped", key));
            continue;
        }
        PlayerOwnSpellData data;
        data.Id = key;
        data.Level = StoredJson::GetInt(value, "Level").value_or(1);
        data.AvaliableTime = StoredJson::GetInt(value, "AvaliableTime").value_or(0);
        if (!Find(key)) m_ownSpells.push_back(std::move(data));
    }
}

void PlayerSpellCtrl::LoadEquipSpells() {
    m_eqipSpells.clear();
    std::string text = PlayerPrefs::GetString(PLAYER_EQUIP_SPELL_KEY, "");
    if (text.empty()) return;
    auto parsed = StoredJson::Read(PLAYER_EQUIP_SPELL_KEY, text);
    if (!parsed) return;
    if (!parsed->is_array()) {
        StoredJson::WarnBadValue(PLAYER_EQUIP_SPELL_KEY, "it is not a list of spell keys");
        return;
    }
    for (const auto& value : *parsed) {
        if (!value.is_string()) {
            StoredJson::WarnBadValue(PLAYER_EQUIP_SPELL_KEY, "an entry is not a spell key");
            continue;
        }
        auto key = value.get<std::string>();
        if (std::find(m_eqipSpells.begin(), m_eqipSpells.end(), key) != m_eqipSpells.end()) continue;
        if (!KnownSpell(key)) {
            StoredJson::WarnBadValue(PLAYER_EQUIP_SPELL_KEY,
                                     fmt::format("the spell \"{0}\" is unknown; it is taken off", key));
            continue;
        }
        if (static_cast<int>(m_eqipSpells.size()) >= EQUIP_SPELL_COUNT) {
            StoredJson::WarnBadValue(PLAYER_EQUIP_SPELL_KEY, "more spells are equipped than there are buttons");
            break;
        }
        m_eqipSpells.push_back(std::move(key));
    }
}

std::string PlayerSpellCtrl::OwnSpellsJson() const {
    Follow();
    Json own = Json::object();
    for (const auto& s : m_ownSpells) {
        Json entry = Json::object();
        entry["Id"] = s.Id;
        entry["Level"] = s.Level;
        entry["AvaliableTime"] = s.AvaliableTime;
        own[s.Id] = std::move(entry);
    }
    return StoredJson::Write(own);
}

std::string PlayerSpellCtrl::EquipSpellsJson() const {
    Follow();
    Json list = Json::array();
    for (const auto& key : m_eqipSpells) list.push_back(key);
    return StoredJson::Write(list);
}

void PlayerSpellCtrl::Save() {
    PlayerPrefs::SetString(PLAYER_OWN_SPELL_KEY, OwnSpellsJson());
    PlayerPrefs::SetString(PLAYER_EQUIP_SPELL_KEY, EquipSpellsJson());
    PlayerPrefs::Save();
}

void PlayerSpellCtrl::Clear() {
    Follow();
    m_ownSpells.clear();
    m_eqipSpells.clear();
    Save();
}

std::int64_t PlayerSpellCtrl::Scroll() const {
    if (m_scrollRead.NeedsRead()) m_scroll = std::max<std::int64_t>(0, PlayerPrefs::GetInt64(PLAYER_SCROLL, 0));
    return m_scroll;
}

void PlayerSpellCtrl::SetScroll(std::int64_t value) {
    value = std::max<std::int64_t>(0, value);
    Scroll();
    m_scroll = value;
    PlayerPrefs::SetInt64(PLAYER_SCROLL, value);
    PlayerPrefs::Save();
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_PLAYER_SCROLL_CHANGE, ZAL::Utils::ClampToInt(value));
}

void PlayerSpellCtrl::AddScroll(std::int64_t change) { SetScroll(ZAL::Utils::SaturatingAdd(Scroll(), change)); }

void PlayerSpellCtrl::UnlockSpell(const std::string& spellKey) {
    if (Find(spellKey)) return;
    m_ownSpells.push_back(PlayerOwnSpellData{spellKey, 1, 0});
    Save();
}

void PlayerSpellCtrl::UpdateAvaliableTime(const std::string& spellKey, int updateTime) {
    PlayerOwnSpellData* data = Find(spellKey);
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
    return static_cast<int>(m_eqipSpells.size()) < EQUIP_SPELL_COUNT; }

void PlayerSpellCtrl::EquipSpell(const std::string& spellId) {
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

const PlayerOwnSpellData* PlayerSpellCtrl::Find(const std::string& spellKey) const {
    Follow();
    for (const auto& s : m_ownSpells)
        if (s.Id == spellKey) return &s;
    return nullptr;
}

PlayerOwnSpellData* PlayerSpellCtrl::Find(const std::string& spellKey) {
    Follow();
    for (auto& s : m_ownSpells)
        if (s.Id == spellKey) return &s;
    return nullptr;
}
