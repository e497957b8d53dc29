#pragma once
// The merge board model: the cells and everything that changes them (the chest countdown and its
// drops, moves, swaps and merges, chests, buying, selling, growth), the gear tier chains and the
// gear queries the rest of the game asks. Every change to a cell saves the whole board before the
// call returns.
#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/DataEnums.h"
#include "data/GearData.h"
#include "engine/Component.h"
#include "framework/event/EventListener.h"
#include "game/merge/ItemData.h"
#include "game/merge/MergeItem.h"
#include "game/merge/MergeRules.h"

namespace ZAL::Database {
class GearDatabase;
}
namespace engine {
struct Sprite;
class Image;
}

class MergeItemMgr : public engine::Component {
public:
    using GearData = ZAL::Database::GearData;
    using GearDataPtr = std::shared_ptr<GearData>;
    using ItemList = std::vector<MergeItemPtr>;
    using EventResult = ZAL::Event::EventResult;

    static constexpr const char* LAYOYT_MERGE_ITEMS_KEY = "LAYOYT_MERGE_ITEMS_KEY_ver5";
    // m_nextSpawnItemTime while the countdown is stopped because the board is full.
    static constexpr float STOPPED = -1.0f;

    MergeItemMgr();
    ~MergeItemMgr() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Binds the gear table, loads the board, builds the tier chains.
    void Init();
    // Start of a map: reloads the board and the drop table, restarts the countdown.
    void Reset();
    void Load();
    void Save();
    void ClearData();
    // The stored text of the board.
    std::string ToJson() const;

    const std::map<GearCategory, ItemList>& Items() const { return m_items; }
    // The live list; an empty one for a category without a board.
    const ItemList& GetMergeItemsByGearCategory(GearCategory category) const;
    std::vector<GearCategory> GetAllGearCategory() const;
    std::vector<GearType> GetAllGearTypes() const;
    std::vector<GearType> GetGearTypesByCategory(GearCategory category) const;
    GearCategory GetGearCategoryByType(const std::string& gearType) const;

    // --- gear queries; an unknown key logs "no thie merge data , key = {0}" and answers neutral ---
    GearDataPtr GetData(const std::string& key) const;
    // Whether the gear table is bound and holds the key; asks without logging.
    bool HasGearTable() const;
    bool IsKnownGear(const std::string& key) const;
    GearType GetGearType(const std::string& key) const;
    int GetGearTier(const std::string& key) const;
    std::string GetItemName(const std::string& key) const;
    std::string GetImageName(const std::string& key) const;
    const engine::Sprite* GetImage(const std::string& key) const;
    // Shows the gear's sprite on the image; blank when there is none.
    void SetGearImg(engine::Image* image, const std::string& key) const;
    int GetItemBuyMoney(const std::string& key) const;
    int GetSellMoney(const std::string& key) const;
    std::vector<GearDataPtr> GetAllMergeItems() const;

    // --- tiers ---
    std::string GetGearByLevel(GearType type, int level) const;
    // The next tier's key; the maximum tier answers itself.
    std::string GetNextGearTier(const std::string& key) const;
    std::string GetNextLevelGear(const std::string& key) const;
    // The shop's offer for a type.
    std::vector<GearDataPtr> GetPlayerMinGearByType(GearType type) const;
    bool IsLock(const std::string& key) const;
    const std::vector<GearDataPtr>& GetChain(GearType type) const;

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

    // --- countdown ---
    void DecreaseSpawnTime();
    void UnlockDropItemChest();
    void EnableChestDownTime(bool enable) { m_enableChestCountdown = enable; }
    bool IsChestCountdownEnabled() const { return m_enableChestCountdown; }
    bool IsItemFull() const;
    bool IsLastItemNotOpened() const;
    bool IsCanDropRandomBox() const;
    bool IsCanDropDefGear() const;
    void RefreshDropRateData();

    float NextSpawnTime() const { return m_nextSpawnItemTime; }
    int CurrentSpawnTime() const { return m_currentSpawnTime; }
    GearCategory CurentSelectGearCategory() const { return m_currentSelectGearCategory; }
    int TotalRate() const { return m_totalRate; }
    const std::vector<std::pair<GearType, int>>& DropRateDatas() const { return m_dropRateDatas; }
    int MergeItemStreak() const { return m_mergeItemStreak; }
    // Cells of the current board the screen shows; -1 until a screen has answered.
    int VisibleCellCount() const { return m_visibleCellCount; }

    // The tutorial forces the kind of every drop while not None.
    GearType ForceSpawnGearType = GearType::None;

    // --- event callbacks ---
    std::optional<EventResult> OnClickTimer(const std::any& arg);
    std::optional<EventResult> OnMergeBaseCountChange(const std::any& arg);
    std::optional<EventResult> OnChangeGearTab(const std::any& arg);

private:
    void PlayMergeItemSound();
    void BuildChains();
    ItemList NewBoard(int count) const;
    // The cells drops and purchases may use: those the screen shows.
    size_t UsableCellCount(const ItemList& list) const;
    ItemList* CurrentList();
    const ItemList* CurrentList() const;
    void AskVisibleCellCount();
    MergeRules::GearBook Book() const;

    std::shared_ptr<ZAL::Database::GearDatabase> m_dataBase;
    std::map<GearType, std::vector<GearDataPtr>> m_staticMergeItemData;
    std::map<GearCategory, ItemList> m_items;
    float m_nextSpawnItemTime = 0.0f;
    int m_currentSpawnTime = 0;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;
    GearCategory m_currentSelectGearCategory = GearCategory::None;
    int m_totalRate = 0;
    std::vector<std::pair<GearType, int>> m_dropRateDatas;
    bool m_enableChestCountdown = true;
    float m_lastMergeItemTime = 0.0f;
    float m_mergeStreakMinTime = 1.0f;
    int m_mergeItemStreak = 0;
    int m_visibleCellCount = -1;
};
