#include "game/player/PlayerMapCtrl.h"

#include "data/MapDataMgr.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "game/player/StoredJson.h"

using engine::PlayerPrefs;

void PlayerMapCtrl::Follow() const {
    if (m_loaded.Stale()) const_cast<PlayerMapCtrl*>(this)->Load();
}

void PlayerMapCtrl::SetCurentMap(const std::string& map) {
    Follow();
    m_currentMap = map;
    Save();
}

void PlayerMapCtrl::Load() {
    m_loaded.Note();
    m_repaired = false;
    MapDataMgr* maps = ZAL::Singleton<MapDataMgr>::Instance();
    if (!PlayerPrefs::HasKey(CURRENT_STATE_KEY)) {
        m_currentMap = maps->GetFirstMap();
        return;
    }
    m_currentMap = PlayerPrefs::GetString(CURRENT_STATE_KEY, "");
    if (!m_currentMap.empty() && maps->HasMap(m_currentMap)) return;
    // The key is written only when a map is won, so the first map is behind this player: send
    // them to the second, and never let the first-map start wipe their progress.
    const std::string first = maps->GetFirstMap();
    const std::string second = first.empty() ? "" : maps->NextMap(first);
    const std::string repaired = second.empty() ? first : second;
    StoredJson::WarnBadValue(CURRENT_STATE_KEY,
                             fmt::format("\"{0}\" is not a map; the player goes on at \"{1}\"",
                                         PlayerPrefs::GetString(CURRENT_STATE_KEY, "(not a text)"), repaired));
    m_currentMap = repaired;
    m_repaired = true;
    if (!m_currentMap.empty()) Save();
}

void PlayerMapCtrl::Save() {
    Follow();
    PlayerPrefs::SetString(CURRENT_STATE_KEY, m_currentMap);
    PlayerPrefs::Save();
}
