/*
 * Shows one board item and carries it through a drag. Init binds the item; OnBeginDrag lifts the
 * unit above the board and announces the drag, OnDrag moves it, and OnEndDrag puts everything back
 * and announces the drop. The unit never moves the item in the model itself. A drop target calls
 * TakeDrop before OnEndDrag, otherwise the drop may be refused.
 */
#include "game/screens/MergeItemUnit.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/merge/MergeItemMgr.h"

using ZAL::Event::EGameEventTypes;

engine::Ref<MergeItemUnit> MergeItemUnit::CurrentMergeDragItem;

void MergeItemUnit::Awake() { Group(); }

// Finds or adds the canvas group on first use, so callers need not care whether Awake has run.
engine::CanvasGroup* MergeItemUnit::Group() {
    if (!m_canvasGroup) {
        m_canvasGroup = GetComponent<engine::CanvasGroup>();
        if (!m_canvasGroup) m_canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    }
    return m_canvasGroup;
}

void MergeItemUnit::OnDestroy() {
    if (m_itemImg) engine::Tweens::Kill(&m_itemImg->transform());
}

void MergeItemUnit::Init(const MergeItemPtr& item) {
    m_item = item;
    // A missing or empty item hides the whole unit; m_item is still replaced, so no old item stays
    // behind.
    if (!item || item->IsEmpty()) {
        gameObject()->SetActive(false);
        return;
    }
    MergeItemMgr* board = ZAL::Singleton<MergeItemMgr>::Instance();
    if (m_itemImg) m_itemImg->SetSprite(board->GetImage(item->Id));
    if (m_itemTierNumTxt) m_itemTierNumTxt->text = std::to_string(board->GetGearTier(item->Id));
    PlayMergeAnim();
}

void MergeItemUnit::PlayMergeAnim() {
    // Plays only when the item's flag asks for it and its chest is open; until then the flag stays
    // set.
    if (!m_item || !m_item->PlayMergeAnim() || !m_item->IsChestOpen()) return;
    if (m_itemImg) {
        engine::Transform& img = m_itemImg->transform();
        engine::Tweens::Kill(&img);
        img.SetLocalScale({0, 0, 0});
        engine::Tweens::Scale(img, 1.0f, kMergePopTime).SetEase(engine::Ease::OutBack);
    }
    // Cleared so that the next redraw of the same item does not pop it again.
    m_item->SetPlayMergeAnim(false);
}

void MergeItemUnit::PopIn(float delay) {
    if (!m_itemImg) return;
    engine::Transform& img = m_itemImg->transform();
    engine::Tweens::Kill(&img);
    // Set to zero before the delay, so the image stays hidden until its tween starts.
    img.SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(img, 1.0f, 0.35f).SetDelay(delay).SetEase(engine::Ease::OutBack);
}

void MergeItemUnit::OnBeginDrag(engine::PointerEventData&) {
    if (!m_item || m_item->IsEmpty()) return;
    CurrentMergeDragItem = this;
    m_isDragging = true;
    // Reset for each drag, or a drop taken earlier would hide a refusal now.
    m_dropTaken = false;
    m_startPos = transform().position();
    // The canvas is the screen: its units are the screen positions the pointer reports.
    m_screenPos = m_startPos;
    // With raycasts blocked, the unit under the finger would hide the drop targets from the
    // pointer.
    Group()->blocksRaycasts = false;
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kDragSortingOrder;
    ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(Consts::Sound::PICK_UP_ITEM, 1.0f);
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_GEAR_DRAG, m_item);
}

void MergeItemUnit::OnDrag(engine::PointerEventData& eventData) {
    if (!m_isDragging) return;
    // Takes x and y from the pointer and keeps the z the unit had when the drag began.
    transform().SetPosition(engine::Vec3{eventData.position, m_screenPos.z});
}

void MergeItemUnit::OnEndDrag(engine::PointerEventData& eventData) {
    // The drop target and the engine may both end the same drag; the cleared flag makes the second
    // call return here.
    if (!m_isDragging) return;
    m_isDragging = false;
    Group()->blocksRaycasts = true;
    // The unit is back in its cell before ON_GEAR_DROP goes out, so listeners find it at rest.
    transform().SetPosition(m_startPos);
    if (auto* canvas = GetComponent<engine::Canvas>()) {
        // Removal waits for the end of the frame; until then the layer must not draw above the board.
        canvas->overrideSorting = false;
        canvas->SetEnabled(false);
        engine::Destroy(canvas);
    }
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_GEAR_DROP, m_item);
    // Let go over its own cell it is simply put back.
    engine::RectTransform* cell = transform().parent() ? transform().parent()->gameObject()->rectTransform() : nullptr;
    if (!m_dropTaken && !(cell && cell->ContainsWorldPoint(eventData.position))) RefuseDrop();
}

void MergeItemUnit::RefuseDrop() {
    if (m_itemImg) {
        engine::Transform& img = m_itemImg->transform();
        // Completing, rather than killing, brings a pop still under way to full size before the
        // shake.
        engine::Tweens::Complete(&img);
        engine::Tweens::ShakePosition(img, kRefuseShakeTime, {16, 0, 0}, 14, 0);
    }
    ZAL::Singleton<ZAL::Audio::AudioManager>::Instance()->PlaySFX(Consts::Sound::DROP_REFUSED, 1.0f);
}
