#pragma once
// One board cell. The board list owns the cells and the screen holds references to them, so the
// model changes cells in place.
#include <memory>
#include <string>
#include <utility>

#include "data/DataEnums.h"

class MergeItem {
public:
    // Where the item came from; matters only while its chest is closed.
    MergeItemType Type = MergeItemType::Normal;
    // A closed chest hides the item, which cannot be used until the chest is tapped open.
    bool IsChestVisible = false;
    // Gear key, "" for an empty cell.
    std::string Id;

    // Set when the cell has just received a merged item; the view plays the animation and clears it.
    bool PlayMergeAnim() const { return m_playMergeAnim; }
    // Set when the cell has just received a bought item or a random chest's gear.
    bool PlayNewItemEffect() const { return m_playNewItemEffect; }

    bool IsEmpty() const { return Id.empty(); }
    bool IsChestOpen() const { return !IsChestVisible; }
    void VisibleChest(bool visible) { IsChestVisible = visible; }
    void SetItem(MergeItemType type, std::string id) {
        Type = type;
        Id = std::move(id);
    }
    void SetPlayMergeAnim(bool play) { m_playMergeAnim = play; }
    void SetPlayNewItemEffect(bool play) { m_playNewItemEffect = play; }
    // An emptied cell keeps the chest flag set; the view shows no chest on an empty cell.
    void Reset() {
        IsChestVisible = true;
        Type = MergeItemType::Normal;
        Id.clear();
    }

private:
    bool m_playMergeAnim = false;
    bool m_playNewItemEffect = false;
};

using MergeItemPtr = std::shared_ptr<MergeItem>;
