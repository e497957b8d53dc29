/*
 * Draws the chest button from the merge board's spawn countdown, which it reads and never changes.
 * Each Update turns the two effects and redraws the chest, while the text is renewed only at
 * intervals. The chest's own scale carries the animation from frame to frame, so nothing else
 * should set it.
 */
#include "game/screens/ChestCountdownBtn.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "game/merge/MergeItemMgr.h"

namespace {

void Turn(engine::Transform* t, float degreesPerSecond) {
    if (t) t->SetLocalRotation(t->localRotation() + degreesPerSecond * engine::Time::deltaTime());
}

bool IsStoppedFull(const MergeItemMgr& board) { return board.NextSpawnTime() == MergeItemMgr::STOPPED; }

// Keeps the text and the fill share within range when the board's count lies outside 0 to
// SPAWN_ITEM_TIME.
int TicksLeft(const MergeItemMgr& board) {
    return std::clamp(board.CurrentSpawnTime(), 0, Consts::Common::SPAWN_ITEM_TIME);
}

}  // namespace

void ChestCountdownBtn::Update() {
    Turn(m_effect1, kEffect1Speed);
    Turn(m_effect2, kEffect2Speed);
    if (engine::Time::time() >= m_currentUpdateTime) {
        // Counted from now, not from the missed deadline, so a long frame causes one refresh and
        // no catching up.
        m_currentUpdateTime = engine::Time::time() + kTextRefresh;
        UpdateTimer();
    }
    UpdateChest();
}

void ChestCountdownBtn::UpdateTimer() {
    if (!m_timerTxt) return;
    const MergeItemMgr& board = *ZAL::Singleton<MergeItemMgr>::Instance();
    m_timerTxt->text = IsStoppedFull(board) ? "FULL" : std::to_string(TicksLeft(board));
}

void ChestCountdownBtn::UpdateChest() {
    if (!m_chestImg) return;
    m_chestImg->gameObject()->SetActive(true);
    const MergeItemMgr& board = *ZAL::Singleton<MergeItemMgr>::Instance();
    float s = 1.0f;
    // A full board shows the whole chest at once, not only once the countdown has stopped on it.
    if (!IsStoppedFull(board) && !board.IsItemFull()) {
        const float T = static_cast<float>(Consts::Common::SPAWN_ITEM_TIME);
        const float target = (T - static_cast<float>(TicksLeft(board))) / T;
        const float current = m_chestImg->transform().localScale().x;
        // Moves part of the way to the target each frame. With T 10 and 4 ticks left the target is
        // 0.6; from 0.5, a frame of 0.02 s moves a fifth of the gap, to 0.52. The cap prevents
        // overshooting in frames longer than 0.1 s.
        s = engine::Lerp(current, target, std::min(1.0f, 10.0f * engine::Time::deltaTime()));
    }
    m_chestImg->transform().SetLocalScale({s, s, s});
    m_chestImg->color.a = s;
    if (m_ring) m_ring->fillAmount = IsStoppedFull(board) ? 1.0f : s;
    if (m_pulseRoot) {
        // The sine is shifted from -1..1 to 0..1, so the pulse only enlarges, between 1 and 1 +
        // kPulseScale.
        const float k = IsReady() ? 1.0f + kPulseScale * (0.5f + 0.5f * std::sin(engine::Time::time() * kPulseHz * 6.2831853f))
                                  : 1.0f;
        m_pulseRoot->SetLocalScale({k, k, 1});
    }
}

bool ChestCountdownBtn::IsReady() const {
    const MergeItemMgr& board = *ZAL::Singleton<MergeItemMgr>::Instance();
    // The last tick counts as ready, but a countdown stopped on a full board does not, whatever
    // its tick count.
    return !IsStoppedFull(board) && TicksLeft(board) <= 1;
}

void ChestCountdownBtn::OnTap() {
    if (!m_bg) return;
    // A tap during the bounce starts again from normal size; otherwise the new tween would take a
    // half-grown scale as its resting size. The two Yoyo loops go up to 1.1 and back.
    engine::Tweens::Kill(m_bg);
    m_bg->SetLocalScale({1, 1, 1});
    engine::Tweens::Scale(*m_bg, 1.1f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

void ChestCountdownBtn::OnDestroy() {
    if (m_bg) engine::Tweens::Kill(m_bg);
}
