#pragma once
// When the next chest drops and of what kind: the countdown's clock and the drop table.
#include <utility>
#include <vector>

#include "data/DataEnums.h"

class ChestDrops {
public:
    // m_nextSpawnItemTime while the countdown is stopped because the board is full.
    static constexpr float STOPPED = -1.0f;

    void UnlockDropItemChest();
    void EnableChestDownTime(bool enable) { m_enableChestCountdown = enable; }
    bool IsChestCountdownEnabled() const { return m_enableChestCountdown; }

    float NextSpawnTime() const { return m_nextSpawnItemTime; }
    int CurrentSpawnTime() const { return m_currentSpawnTime; }
    int TotalRate() const { return m_totalRate; }
    const std::vector<std::pair<GearType, int>>& DropRateDatas() const { return m_dropRateDatas; }

protected:
    // One tick off the count; true on the tick that drops an item, which starts the count over.
    bool TickDown();

    float m_nextSpawnItemTime = 0.0f;
    int m_currentSpawnTime = 0;
    bool m_enableChestCountdown = true;
    int m_totalRate = 0;
    std::vector<std::pair<GearType, int>> m_dropRateDatas;
};
