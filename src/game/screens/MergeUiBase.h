#pragma once
// One cell view of the board: the tile, the closed chest (tap to open), the item unit, the glows
// and hints, and the drop area that takes an item dragged onto it.
#include <memory>
#include <string>

#include "data/DataEnums.h"
#include "data/GearData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/input/EventHandlers.h"
#include "game/merge/MergeItem.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine
class MergeItemUnit;
class ChestOpenFx;
class MergeBossFrame;

class MergeUiBase : public engine::Component, public engine::IDropHandler {
public:
    // The cell view that last received a drop.
    static engine::Ref<MergeUiBase> CurrentMergeDropBase;

    // Set on the template.
    MergeItemUnit* m_itemUnit = nullptr;
    // The chest's opening; may be absent.
    ChestOpenFx* m_openFx = nullptr;
    engine::Image* m_chestImg = nullptr;
    engine::GameObject* m_sameGearEffect = nullptr;
    engine::Image* m_unlockNewGearEffect = nullptr;
    engine::Image* m_baseBg = nullptr;
    engine::Image* m_sameGearGlowImg = nullptr;
    engine::Image* m_newItemEffect = nullptr;
    // The boss-state frame comes with the battle screens; null until then.
    MergeBossFrame* m_bossFrame = nullptr;
    engine::Image* m_triggerArea = nullptr;

    void Update() override;
    void OnDestroy() override;

    void Init(const MergeItemPtr& item);
    // A dragged item would merge here: an open item of the same key in another cell.
    bool TakesDrop(const MergeItemPtr& item) const;
    void OnDrop(engine::PointerEventData& eventData) override;
    void OnClickChest();

    bool IsChestVisible() const;
    bool IsHasGear() const;
    GearType GetGearType() const;
    bool SameMergeItem(const MergeItemPtr& item) const { return m_mergeItem && m_mergeItem == item; }
    bool SameMergeId(const std::string& id) const { return m_mergeItem && m_mergeItem->Id == id; }
    std::string GetMergeId() const { return m_mergeItem ? m_mergeItem->Id : std::string(); }
    void VisibleSameGearEffect(bool visible);
    void ScaleTriggerArea(float scale);
    void PlayUnlockNewGearEffect();
    void PlayNewItemEffect();
    // The tutorial's trick after it forced a drop: the chest shows again at the end of the frame.
    void DelayShowChestImg();
    void PlayBossFrameAnim();
    void VisibleBossFrame(bool visible);

    const MergeItemPtr& MergeItemData() const { return m_mergeItem; }

private:
    std::shared_ptr<ZAL::Database::GearData> m_mergeData;
    MergeItemPtr m_mergeItem;
};
