/*
 * Draws one board cell from its merge item and passes taps and drops on to the board model. Init
 * is the redraw: it stores the item, picks chest or item unit, tile and glow sprites, and sets the
 * boss frame. OnDrop and OnClickChest note the state, let MergeItemMgr act, then compare to decide
 * which effect to play. Since the item is shared with the model, its fields can change between
 * those steps without a call to Init.
 */
#include "game/screens/MergeUiBase.h"

#include "game/screens/ChestOpenFx.h"

#include <tuple>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITween.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/core/GameSession.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/MergeBossFrame.h"
#include "game/screens/MergeItemUnit.h"

using ZAL::Event::EGameEventTypes;

// Set in OnDrop before the drop event is sent, so its listeners can tell which cell was hit. It is
// a Ref, so it must be tested before use.
engine::Ref<MergeUiBase> MergeUiBase::CurrentMergeDropBase;

namespace {

// The glows turn clockwise about their own axis while the cell holds an item.
constexpr float kGlowSpeed = -30.0f;
constexpr float kUnlockGlowTime = 2.0f;
constexpr float kNewItemGlowTime = 3.0f;

MergeItemMgr* Board() { return ZAL::Singleton<MergeItemMgr>::Instance(); }

void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}

// The step is scaled by the frame time, so the speed does not depend on the frame rate: -30
// degrees a second makes a full turn in 12 seconds.
void Spin(engine::Image* img, float degreesPerSecond) {
    if (!img || !img->gameObject()->activeSelf()) return;
    engine::Transform& t = img->transform();
    t.SetLocalRotation(t.localRotation() + degreesPerSecond * engine::Time::deltaTime());
}

// Shows the glow at full strength and fades it out, hiding it at the end.
void FlashGlow(engine::Image* img, float duration) {
    if (!img) return;
    // Without this, a fade still running from an earlier flash would go on lowering the alpha and
    // its completion would hide the new glow too early.
    engine::Tweens::Kill(img);
    img->color.a = 1.0f;
    img->gameObject()->SetActive(true);
    // The callback holds a Ref rather than the raw pointer because the image may be destroyed
    // before the fade ends.
    engine::Ref<engine::Image> ref(img);
    engine::UITween::FadeGraphic(*img, 0.0f, duration).OnComplete([ref] {
        if (engine::Image* i = ref.get()) i->gameObject()->SetActive(false);
    });
}

// The Ref is taken by value so that it lives in the coroutine's frame across the wait; the chest
// may be gone by the time it resumes.
engine::Coroutine ShowChestAtEndOfFrame(engine::Ref<engine::Image> chest) {
    co_await engine::EndOfFrame{};
    if (engine::Image* img = chest.get()) img->gameObject()->SetActive(true);
}

}  // namespace

void MergeUiBase::OnDestroy() {
    if (m_unlockNewGearEffect) engine::Tweens::Kill(m_unlockNewGearEffect);
    if (m_newItemEffect) engine::Tweens::Kill(m_newItemEffect);
}

void MergeUiBase::Update() {
    if (!m_mergeItem || m_mergeItem->IsEmpty()) return;
    Spin(m_unlockNewGearEffect, kGlowSpeed);
    Spin(m_newItemEffect, kGlowSpeed);
}

void MergeUiBase::Init(const MergeItemPtr& item) {
    m_mergeItem = item;
    if (m_chestImg) {
        const char* chest = "ChestInMergtile";
        if (item && item->Type == MergeItemType::Shop) chest = "ChestInMergtileShop";
        else if (item && item->Type == MergeItemType::Random) chest = "ChestInMergtileRandom";
        m_chestImg->SetSprite("MergeTileAtlas", chest);
    }
    const char* tile = "MergeTile";
    const char* glow = "MergeGlowAssistant";
    if (item && !item->IsEmpty()) {
        // Chest and item unit exclude each other: exactly one is switched on for a filled cell,
        // and neither for an empty one.
        SetActive(m_chestImg, item->IsChestVisible);
        SetActive(m_itemUnit, !item->IsChestVisible);
        m_mergeData = Board()->GetData(item->Id);
        // Green marks an item the player wears, and only once its chest is open, so a closed chest
        // keeps the plain tile.
        if (item->IsChestOpen() && ZAL::Singleton<PlayerDataMgr>::Instance()->GearCtrl().IsEquip(item->Id)) {
            tile = "MergeTileGreen";
            glow = "MergeGlowAssistantGreen";
        }
    } else {
        m_mergeData.reset();
        SetActive(m_chestImg, false);
        SetActive(m_itemUnit, false);
    }
    if (m_baseBg) m_baseBg->SetSprite("MergeTileAtlas", tile);
    if (m_sameGearGlowImg) m_sameGearGlowImg->SetSprite("MergeTileAtlas", glow);
    if (item && item->PlayMergeAnim()) PlayUnlockNewGearEffect();
    if (item && item->PlayNewItemEffect()) {
        // Cleared as the glow starts, so the next redraw of the same item does not flash it again.
        item->SetPlayNewItemEffect(false);
        PlayNewItemEffect();
    }
    if (m_itemUnit) m_itemUnit->Init(item);
    // The boss frame follows the game's boss state on every redraw.
    GameSession* game = GameSession::Instance();
    // With no game session the cell counts as outside the boss state and its frame is hidden.
    const bool boss = game && game->IsInBossState();
    VisibleBossFrame(boss);
    if (boss) PlayBossFrameAnim();
}

void MergeUiBase::OnDrop(engine::PointerEventData& eventData) {
    MergeItemUnit* drag = MergeItemUnit::CurrentMergeDragItem.get();
    // A drop is only an item's drop while that item is being dragged.
    if (!drag || !drag->IsDragging() || !drag->Item() || drag->Item()->IsEmpty()) return;
    CurrentMergeDropBase = this;
    // Own copy of the pointer, so the comparison below still looks at the same item whatever the
    // drag unit does with its own.
    MergeItemPtr dragged = drag->Item();
    // Captures by reference, so each call reads the current state. Dropping A on a closed chest
    // holding B gives (A, B, true) both before and after, which means the model refused the drop.
    const auto before = [&] { return std::make_tuple(dragged->Id, m_mergeItem ? m_mergeItem->Id : "", m_mergeItem && m_mergeItem->IsChestVisible); };
    const auto was = before();
    Board()->OnMergeItemDrop(dragged, m_mergeItem);
    drag->TakeDrop();
    drag->OnEndDrag(eventData);
    // A closed chest, a locked pair or the like: the model left both cells as they were.
    if (m_mergeItem && m_mergeItem != dragged && before() == was) drag->RefuseDrop();
    // Sent for refused drops too, after the drag has been ended.
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_MERGE_ITEM_DROP);
}

// Compares item pointers, so an item never counts as a target for itself. This only answers a
// question: OnDrop does not consult it and leaves the decision to the model.
bool MergeUiBase::TakesDrop(const MergeItemPtr& item) const {
    return item && m_mergeItem && item != m_mergeItem && !item->IsEmpty() && IsHasGear() && m_mergeItem->Id == item->Id;
}

void MergeUiBase::OnClickChest() {
    if (!m_mergeItem) return;
    // State and type are read before the model call, which can change the item they come from.
    const bool closed = !m_mergeItem->IsEmpty() && m_mergeItem->IsChestVisible;
    const MergeItemType type = m_mergeItem->Type;
    Board()->OnClickMergeItemChest(m_mergeItem);
    // The lid flies and the light bursts; an opened item pops in under the burst.
    if (!closed || !m_openFx) return;
    const bool opened = !m_mergeItem->IsEmpty() && !m_mergeItem->IsChestVisible;
    // A Random chest plays its burst even if this cell shows no opened item afterwards; other
    // types need one.
    if (opened || type == MergeItemType::Random) m_openFx->Play(type);
    if (opened && m_itemUnit) m_itemUnit->PopIn(ChestOpenFx::kItemDelay);
}

// Reads what is on screen, not the item's flag. Between DelayShowChestImg and the end of the frame
// it is false, so IsHasGear treats a chest cell as open.
bool MergeUiBase::IsChestVisible() const { return m_chestImg && m_chestImg->gameObject()->activeSelf(); }

bool MergeUiBase::IsHasGear() const { return m_mergeItem && !m_mergeItem->IsEmpty() && !IsChestVisible(); }

// Unlike IsHasGear, this also answers for an item still inside a closed chest.
GearType MergeUiBase::GetGearType() const {
    if (!m_mergeItem || m_mergeItem->IsEmpty()) return GearType::None;
    return Board()->GetGearType(m_mergeItem->Id);
}

void MergeUiBase::VisibleSameGearEffect(bool visible) {
    if (m_sameGearEffect) m_sameGearEffect->SetActive(visible);
}

// Going back to a scale of 1 resets the size but not the sibling order, so the cell stays last.
void MergeUiBase::ScaleTriggerArea(float scale) {
    if (!m_triggerArea) return;
    m_triggerArea->transform().SetLocalScale({scale, scale, 1.0f});
    // An enlarged area only helps if it lies over the neighbours it reaches into.
    if (scale > 1.0f) transform().SetAsLastSibling();
}

void MergeUiBase::PlayUnlockNewGearEffect() { FlashGlow(m_unlockNewGearEffect, kUnlockGlowTime); }

void MergeUiBase::PlayNewItemEffect() { FlashGlow(m_newItemEffect, kNewItemGlowTime); }

void MergeUiBase::DelayShowChestImg() {
    if (!m_chestImg) return;
    m_chestImg->gameObject()->SetActive(false);
    StartCoroutine(ShowChestAtEndOfFrame(engine::Ref<engine::Image>(m_chestImg)));
}

// --- boss frame --------------------------------------------------------------------------------

void MergeUiBase::PlayBossFrameAnim() {
    if (m_bossFrame) m_bossFrame->Play();
}

void MergeUiBase::VisibleBossFrame(bool visible) {
    if (m_bossFrame) m_bossFrame->gameObject()->SetActive(visible);
}
