/*
 * Keeps the settings row found by Init and answers from it, giving 0 from the numeric getters
 * while there is no row. Init must run after DatabaseManager has its tables, and again when they
 * are replaced, because the shared pointers hold on to the old row.
 */
#include "data/GameSettingMgr.h"

#include "data/CellGrammar.h"
#include "data/DatabaseManager.h"
#include "engine/Log.h"
#include "framework/core/Singleton.h"

using namespace ZAL::Database;

void GameSettingMgr::Init() {
    m_database = ZAL::Singleton<DatabaseManager>::Instance()->GetDatabaseShared<GameSettingDatabase>();
    m_data = m_database ? m_database->GetData(SETTING_KEY) : nullptr;
    if (!m_data) engine::Log::Error("[GameSettingMgr] GameSettingDatabase has no row \"{0}\"", SETTING_KEY);
    // Cleared first, so that a repeated Init without a row does not keep the former list.
    m_randomItemTierProbability.clear();
    if (m_data) m_randomItemTierProbability = ParseTierProbability(m_data->RandomItemTierProbability);
}

int GameSettingMgr::GetGearDropRate(GearType gearType) const { return m_data ? m_data->DropRate(gearType) : 0; }

float GameSettingMgr::GetRanomItemDropProbability() const {
    if (!m_data) return 0;
    // The source is asked on each call: RandomItemDrop 0.2 with a factor of 1.5 gives 0.3.
    const float scale = s_randomChestDropScale ? s_randomChestDropScale() : 1.0f;
    return m_data->RandomItemDrop * scale;
}

int GameSettingMgr::GetMinOfflineTime() const { return m_data ? m_data->MinOfflineTimeSec : 0; }
int GameSettingMgr::GetRandomItemPlayerLevel() const { return m_data ? m_data->MinRandomItemPlayerLevel : 0; }
int GameSettingMgr::GetStartDropDefGearPlayerLevel() const { return m_data ? m_data->StartDropDefGearPlayerLevel : 0; }
int GameSettingMgr::GetReminderTime() const { return m_data ? m_data->ReminderTime : 0; }
float GameSettingMgr::GetLoseCoinPercent() const { return m_data ? m_data->LoseCoin : 0; }

void GameSettingMgr::SetRandomChestDropScaleSource(std::function<float()> source) {
    s_randomChestDropScale = std::move(source);
}
