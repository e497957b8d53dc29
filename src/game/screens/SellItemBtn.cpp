#include "game/screens/SellItemBtn.h"

#include "engine/ui/Image.h"
#include "framework/core/Singleton.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/MergeItemUnit.h"

namespace {

// The item being dragged, when it holds something.
MergeItemUnit* DraggedItem() {
    MergeItemUnit* drag = MergeItemUnit::CurrentMergeDragItem.get();
    if (!drag || !drag->Item() || drag->Item()->IsEmpty()) return nullptr;
    return drag;
}

}  // namespace

void SellItemBtn::OnDrop(engine::PointerEventData& eventData) {
    MergeItemUnit* drag = DraggedItem();
    if (!drag || !drag->IsDragging()) return;
    MergeItemPtr item = drag->Item();
    ZAL::Singleton<MergeItemMgr>::Instance()->SellItem(item);
    drag->TakeDrop();
    drag->OnEndDrag(eventData);
    // A worn item stays; the board has said why.
    if (!item->IsEmpty()) drag->RefuseDrop();
}

void SellItemBtn::OnHover() {
    if (DraggedItem()) SetTrashIconAlpha(kHoverAlpha);
}

void SellItemBtn::OnHoverExit() {
    if (DraggedItem()) SetTrashIconAlpha(1.0f);
}

bool SellItemBtn::Takes(const MergeItemPtr& item) {
    return item && !item->IsEmpty() && !ZAL::Singleton<PlayerDataMgr>::Instance()->GearCtrl().IsEquip(item->Id);
}

void SellItemBtn::SetTrashIconAlpha(float alpha) {
    if (m_trashIcon) m_trashIcon->color.a = alpha;
}

// The last dragged item is remembered after its drag; a mouse passing by without dragging
// anything must not fade the icon.
void SellItemBtn::OnPointerEnter(engine::PointerEventData& eventData) {
    if (eventData.dragging) OnHover();
}

void SellItemBtn::OnPointerExit(engine::PointerEventData& eventData) {
    if (eventData.dragging) OnHoverExit();
}
