/*
 * Turns pointer hover events into a looping pulse on a glow image. Entering asks the m_takes
 * callback about the dragged item and lights the glow if it agrees; leaving, or a drag found to be
 * over in Update, puts it out. SetLit is the one place that changes the state.
 */
#include "game/screens/DropHighlight.h"

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITween.h"
#include "game/screens/MergeItemUnit.h"

namespace {

// The static reference outlives its drag, so IsDragging decides whether it still counts.
MergeItemPtr DraggedItem() {
    MergeItemUnit* drag = MergeItemUnit::CurrentMergeDragItem.get();
    if (!drag || !drag->IsDragging() || !drag->Item() || drag->Item()->IsEmpty()) return nullptr;
    return drag->Item();
}

}  // namespace

void DropHighlight::Awake() {
    if (m_glow) m_glow->gameObject()->SetActive(false);
}

void DropHighlight::OnDestroy() {
    if (m_glow) engine::Tweens::Kill(&m_glow->transform());
}

void DropHighlight::OnPointerEnter(engine::PointerEventData& eventData) {
    if (!eventData.dragging) return;
    MergeItemPtr item = DraggedItem();
    SetLit(item && m_takes && m_takes(item));
}

void DropHighlight::OnPointerExit(engine::PointerEventData&) { SetLit(false); }

// A drop or a cancelled drag ends the hover without an exit.
void DropHighlight::Update() {
    if (m_lit && !DraggedItem()) SetLit(false);
}

void DropHighlight::SetLit(bool lit) {
    // An unchanged state returns early, so the running pulse is not restarted.
    if (lit == m_lit || !m_glow) return;
    m_lit = lit;
    engine::Transform& t = m_glow->transform();
    engine::Tweens::Kill(&t);
    m_glow->gameObject()->SetActive(lit);
    if (!lit) return;
    t.SetLocalScale({0.92f, 0.92f, 1});
    // One way takes 0.45 s, so a full swing from 0.92 to 1.06 and back takes 0.9 s.
    engine::Tweens::Scale(t, 1.06f, kPulseTime).SetEase(engine::Ease::InOutCubic).SetLoops(-1, engine::LoopType::Yoyo);
}
