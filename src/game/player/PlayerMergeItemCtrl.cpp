/*
 * Keeps the owned gear keys in memory and mirrors them to one JSON array in the preference store.
 * Load fills the list; Add appends an unknown key, stores the list and then announces the key.
 * Readers pass through Follow first, which loads again once the store generation has moved on.
 */
#include "game/player/PlayerMergeItemCtrl.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/core/MergeBoardView.h"
#include "game/player/PlayerDataMgr.h"
#include "game/player/StoredJson.h"

using engine::PlayerPrefs;

void PlayerMergeItemCtrl::Follow() const {
    if (m_loaded.Stale()) const_cast<PlayerMergeItemCtrl*>(this)->Load();
}

void PlayerMergeItemCtrl::Load() {
    // Noted before the entries are read, because IsNew below calls Follow: with a stale generation
    // still in place, that would enter Load again from inside the loop.
    m_loaded.Note();
    m_ownMergeItems.clear();
    std::string text = PlayerPrefs::GetString(OWN_MERGE_ITEMS_KEY, "");
    if (text.empty()) return;
    auto parsed = StoredJson::Read(OWN_MERGE_ITEMS_KEY, text);
    if (!parsed) return;
    if (!parsed->is_array()) {
        StoredJson::WarnBadValue(OWN_MERGE_ITEMS_KEY, "it is not a list of gear keys");
        return;
    }
    for (const auto& value : *parsed) {
        if (!value.is_string()) {
            StoredJson::WarnBadValue(OWN_MERGE_ITEMS_KEY, "an entry is not a gear key");
            continue;
        }
        auto key = value.get<std::string>();
        // IsNew checks against the keys loaded so far, so a repeated key keeps its first place: a,
        // b, a loads as a, b.
        if (!key.empty() && IsNew(key)) m_ownMergeItems.push_back(std::move(key));
    }
}

std::string PlayerMergeItemCtrl::ToJson() const {
    Follow();
    StoredJson::Json list = StoredJson::Json::array();
    for (const auto& key : m_ownMergeItems) list.push_back(key);
    return StoredJson::Write(list);
}

void PlayerMergeItemCtrl::Save() {
    PlayerPrefs::SetString(OWN_MERGE_ITEMS_KEY, ToJson());
    PlayerPrefs::Save();
}

void PlayerMergeItemCtrl::Add(const std::string& key) {
    if (!IsNew(key)) return;
    m_ownMergeItems.push_back(key);
    Save();
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::ON_PLAYER_UNLOCK_NEW_MERGE_ITEM, key);
}

void PlayerMergeItemCtrl::Clear() {
    // Must come before the clear: otherwise the Follow inside ToJson could refill the list from a
    // replaced store, and Save would write those keys back.
    Follow();
    m_ownMergeItems.clear();
    Save();
}

bool PlayerMergeItemCtrl::IsNew(const std::string& key) const {
    Follow();
    return std::find(m_ownMergeItems.begin(), m_ownMergeItems.end(), key) == m_ownMergeItems.end();
}

void PlayerMergeItemCtrl::UpgradeGear(const std::string& upgradeId) {
    auto row = MergeBoardView::Instance()->GetData(upgradeId);
    if (!row) return;
    ZAL::Singleton<PlayerDataMgr>::Instance()->LevelCtrl().GetExp(row->get_exp);
}

std::string PlayerMergeItemCtrl::GetRandomItem() const {
    Follow();
    if (m_ownMergeItems.empty()) return "";
    // Relies on Range leaving out its upper bound: with three keys the index has to be 0 to 2.
    return m_ownMergeItems[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_ownMergeItems.size())))];
}
