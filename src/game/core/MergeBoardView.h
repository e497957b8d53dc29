#pragma once
// What the player's data asks of the merge board: the gear table as the board reads it, and the
// board's size, to repair a stored one. The board manager answers.
#include <memory>
#include <string>

#include "data/DataEnums.h"
#include "data/GearData.h"

class MergeBoardView {
public:
    // The board manager, created on first use like every manager.
    static MergeBoardView* Instance();
    // The board manager if there is one; never creates.
    static MergeBoardView* Existing();

    // An unknown key logs "no thie merge data , key = {0}" and answers null.
    virtual std::shared_ptr<ZAL::Database::GearData> GetData(const std::string& key) const = 0;
    // Whether the gear table is bound and holds the key; asks without logging.
    virtual bool HasGearTable() const = 0;
    virtual bool IsKnownGear(const std::string& key) const = 0;
    virtual GearType GetGearType(const std::string& key) const = 0;

    // Cells of the whole board.
    virtual int CellCount() const = 0;
    // A stored board shorter than its size (a damaged or hand-edited one) grows to it, with a
    // warning when it held cells.
    virtual void RepairCellCount(int count) = 0;

protected:
    ~MergeBoardView() = default;
};
