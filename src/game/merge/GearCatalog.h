#pragma once
// The gear table as the board reads it: the rows by key, the tier chain of each kind, and the gear
// queries the rest of the game asks. An unknown key logs "no thie merge data , key = {0}" and
// answers neutral.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "data/GearData.h"
#include "game/core/MergeBoardView.h"
#include "game/merge/MergeRules.h"

namespace ZAL::Database {
class GearDatabase;
}
namespace engine {
struct Sprite;
class Image;
}

// Answers the gear half of what the player's data asks of the board; the board's size is the
// board manager's.
class GearCatalog : public MergeBoardView {
public:
    using GearData = ZAL::Database::GearData;
    using GearDataPtr = std::shared_ptr<GearData>;

    GearDataPtr GetData(const std::string& key) const override;
    // Whether the gear table is bound and holds the key; asks without logging.
    bool HasGearTable() const override;
    bool IsKnownGear(const std::string& key) const override;
    // A key a bound table does not hold: a stored cell of a gear since taken out of the table.
    bool IsRetiredGear(const std::string& key) const;
    GearType GetGearType(const std::string& key) const override;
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
    const std::vector<GearDataPtr>& GetChain(GearType type) const;

protected:
    ~GearCatalog() = default;
    void BuildChains();
    // The rules' view of the table, through the logging lookups above.
    MergeRules::GearBook Book() const;

    std::shared_ptr<ZAL::Database::GearDatabase> m_dataBase;
    std::map<GearType, std::vector<GearDataPtr>> m_staticMergeItemData;
};
