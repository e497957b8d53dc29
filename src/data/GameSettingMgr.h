#pragma once
// Answers the global settings of the row "gameSetting". Reached through ZAL::Singleton.
#include <functional>
#include <memory>
#include <vector>

#include "data/DataEnums.h"
#include "data/GameSettingDatabase.h"
#include "engine/Component.h"

class GameSettingMgr : public engine::Component {
public:
    static constexpr const char* SETTING_KEY = "gameSetting";

    void Init();

    // The drop weight of the kind; 0 for None and any other value.
    int GetGearDropRate(GearType gearType) const;
    // RandomItemDrop scaled by the random-chest spell's factor.
    float GetRanomItemDropProbability() const;
    int GetMinOfflineTime() const;
    int GetRandomItemPlayerLevel() const;
    int GetStartDropDefGearPlayerLevel() const;
    int GetReminderTime() const;
    std::vector<int>& GetRandomItemTierProbability() { return m_randomItemTierProbability; }
    float GetLoseCoinPercent() const;

    // The spells own the random-chest drop scale; they hand it in here because the data floor
    // cannot see them. Without a source the scale is 1.
    static void SetRandomChestDropScaleSource(std::function<float()> source);

private:
    std::shared_ptr<ZAL::Database::GameSettingDatabase> m_database;
    std::shared_ptr<ZAL::Database::GameSettingData> m_data;
    std::vector<int> m_randomItemTierProbability;
    static inline std::function<float()> s_randomChestDropScale;
};
