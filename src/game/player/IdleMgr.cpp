/*
 * Keeps one stored record of time and map and turns the gap since then into coins. Init loads the
 * record, GetOfflineReward computes the sum without paying it, and GiveOfflineReward pays whatever
 * sum it is handed. Saving overwrites the record, so the reward has to be asked for before the
 * next pause or quit.
 */
#include "game/player/IdleMgr.h"

#include <algorithm>

#include "data/GameSettingMgr.h"
#include "data/MapDataMgr.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "framework/utils/TimeUtility.h"
#include "framework/utils/SafeMath.h"
#include "game/player/PlayerDataMgr.h"
#include "game/player/StoredJson.h"

using engine::PlayerPrefs;

IdleMgr::IdleMgr() { SetClock(nullptr); }

void IdleMgr::SetClock(Clock clock) {
    // An empty clock is replaced here, so Now() always has something to call; calling an empty
    // std::function would throw.
    m_clock = clock ? std::move(clock) : Clock([] { return ZAL::Utils::TimeUtility::GetUnixTime(); });
}

// Coming back writes nothing, which leaves the start of the absence readable.
void IdleMgr::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void IdleMgr::OnApplicationQuit() { Save(); }

void IdleMgr::Init() {
    m_checkOfflineReward = false;
    m_inTutorial = false;
    Load();
}

void IdleMgr::Load() {
    // Cleared first, so missing, unreadable or misshapen text leaves a record that was never saved
    // and earns nothing.
    m_idleData = PlayerIdleData{};
    std::string text = PlayerPrefs::GetString(PLAYER_IDLE_DATA_KEY, "");
    if (text.empty()) return;
    auto parsed = StoredJson::Read(PLAYER_IDLE_DATA_KEY, text);
    if (!parsed) return;
    if (!parsed->is_object()) {
        StoredJson::WarnBadValue(PLAYER_IDLE_DATA_KEY, "it is not an idle record");
        return;
    }
    m_idleData.LastIdleTime = StoredJson::GetInt(*parsed, "LastIdleTime").value_or(0);
    m_idleData.LastMap = StoredJson::GetString(*parsed, "LastMap").value_or("");
}

void IdleMgr::Save() {
    m_idleData.LastIdleTime = Now();
    m_idleData.LastMap = ZAL::Singleton<PlayerDataMgr>::Instance()->MapCtrl().CurentMap();
    StoredJson::Json j = StoredJson::Json::object();
    j["LastIdleTime"] = m_idleData.LastIdleTime;
    j["LastMap"] = m_idleData.LastMap;
    PlayerPrefs::SetString(PLAYER_IDLE_DATA_KEY, StoredJson::Write(j));
    PlayerPrefs::Save();
}

int IdleMgr::GetIdleTime() const {
    if (m_idleData.LastIdleTime == 0) return 0;
    // Subtracted in 64 bits, so a damaged, very negative stored time cannot overflow; the clamp
    // then brings the result back into int range.
    const long long idle = static_cast<long long>(Now()) - m_idleData.LastIdleTime;
    return static_cast<int>(std::clamp<long long>(idle, 0, INT32_MAX));
}

int IdleMgr::GetOfflineReward() {
    // Set before the early returns, so an answer of 0 also uses up the check.
    m_checkOfflineReward = true;
    if (m_idleData.LastMap.empty()) return 0;
    auto map = ZAL::Singleton<MapDataMgr>::Instance()->GetData(m_idleData.LastMap);
    if (!map) return 0;
    int t = GetIdleTime();
    // The zero test stands by itself because a minimum of 0 would let it through.
    if (t == 0 || t < ZAL::Singleton<GameSettingMgr>::Instance()->GetMinOfflineTime()) return 0;
    t = std::min(t, MAX_IDLE_SECONDS);
    // At 0.5 coins a second, 100000 seconds away are capped to 86400 and give 43200; fractions are
    // cut off.
    return ZAL::Utils::TruncToInt(map->idle_money_per_sec * static_cast<float>(t));
}

// Changes neither the record nor the check flag, so a second call pays again.
void IdleMgr::GiveOfflineReward(int offlineReward) {
    PlayerDataMgr* player = ZAL::Singleton<PlayerDataMgr>::Instance();
    player->AddCoin(offlineReward);
}
