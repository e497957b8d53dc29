#include "game/player/PlayerMapCtrl.h"

#include "data/MapDataMgr.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"

using engine::PlayerPrefs;

void PlayerMapCtrl::SetCurentMap(const std::string& map) {
    m_currentMap = map;
    Save();
}

void PlayerMapCtrl::Load() {
    m_currentMap = PlayerPrefs::GetString(CURRENT_STATE_KEY, "");
    if (m_currentMap.empty()) m_currentMap = ZAL::Singleton<MapDataMgr>::Instance()->GetFirstMap();
}

void PlayerMapCtrl::Save() {
    PlayerPrefs::SetString(CURRENT_STATE_KEY, m_currentMap);
    PlayerPrefs::Save();
}
