#pragma once
// The cells of every board, the board on screen, and their stored text.
#include <map>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "game/merge/MergeItem.h"

class GearCatalog;

class BoardCells {
public:
    using ItemList = std::vector<MergeItemPtr>;

    static constexpr const char* LAYOYT_MERGE_ITEMS_KEY = "LAYOYT_MERGE_ITEMS_KEY_ver5";

    explicit BoardCells(const GearCatalog& gear) : m_gear(gear) {}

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

    bool IsItemFull() const;
    bool IsLastItemNotOpened() const;

    GearCategory CurentSelectGearCategory() const { return m_currentSelectGearCategory; }
    // Cells of the current board the screen shows; -1 until a screen has answered.
    int VisibleCellCount() const { return m_visibleCellCount; }

protected:
    ItemList NewBoard(int count) const;
    // The cells drops and purchases may use: those the screen shows.
    size_t UsableCellCount(const ItemList& list) const;
    ItemList* CurrentList();
    const ItemList* CurrentList() const;
    void AskVisibleCellCount();

    std::map<GearCategory, ItemList> m_items;
    GearCategory m_currentSelectGearCategory = GearCategory::None;
    int m_visibleCellCount = -1;

private:
    const GearCatalog& m_gear;
};
