#pragma once
// The merge board model: the cells and everything that changes them (the chest countdown and its
// drops, moves, swaps and merges, chests, buying, selling, growth), the gear tier chains and the
// gear queries the rest of the game asks. Every change to a cell saves the whole board before the
// call returns. The gear queries, the cells and their storage, and the countdown's clock live in
// the three bases; this class runs the actions and applies what the rules answer.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "engine/Component.h"
#include "framework/event/EventListener.h"
#include "game/merge/BoardCells.h"
#include "game/merge/ChestDrops.h"
#include "game/merge/GearCatalog.h"
#include "game/merge/ItemData.h"
#include "game/merge/MergeItem.h"

class MergeItemMgr : public engine::Component, public GearCatalog, public BoardCells, public ChestDrops {
public:
    using EventResult = ZAL::Event::EventResult;

    MergeItemMgr();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Binds the gear table, loads the board, builds the tier chains.
    void Init();
    // Start of a map: reloads the board and the drop table, restarts the countdown.
    void Reset();

    // --- the board's size, as the player's data asks it (the gear it asks is the catalog's) ---
    int CellCount() const override { return static_cast<int>(GetMergeItemsByGearCategory(GearCategory::All).size()); }
    void RepairCellCount(int count) override;

    // The shop's offer for a type.
    std::vector<GearDataPtr> GetPlayerMinGearByType(GearType type) const;
    bool IsLock(const std::string& key) const;

    // --- board actions ---
    MergeItemPtr SpawnItem();
    void OnMergeItemDrop(const MergeItemPtr& dragItem, const MergeItemPtr& dropItem);
    void OnClickMergeItemChest(const MergeItemPtr& item);
    bool BuyItem(const std::string& key);
    void SellItem(const MergeItemPtr& item);
    void OnRandomItemFinish(const MergeItemPtr& item, const ItemData& data);
    void AutoEquipGear(const MergeItemPtr& item);
    void HookLastChestItem(const MergeItemPtr& item);
    void DebugSetGridItems(const std::vector<std::string>& keys);

    // --- countdown and drops ---
    void DecreaseSpawnTime();
    bool IsCanDropRandomBox() const;
    bool IsCanDropDefGear() const;
    void RefreshDropRateData();

    // The tutorial forces the kind of every drop while not None.
    GearType ForceSpawnGearType = GearType::None;

    // --- event callbacks ---
    std::optional<EventResult> OnClickTimer(const std::any& arg);
    std::optional<EventResult> OnMergeBaseCountChange(const std::any& arg);
    std::optional<EventResult> OnChangeGearTab(const std::any& arg);

private:
    void PlayMergeItemSound();

    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;
    float m_lastMergeItemTime = 0.0f;
    float m_mergeStreakMinTime = 1.0f;
    int m_mergeItemStreak = 0;
};
