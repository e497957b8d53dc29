/*
 * Shows a hint when the player has not pressed for a while during play: a drag between two equal
 * items, or otherwise a finger on the chest. LateUpdate drives it: blocked frames postpone the
 * deadline and hide the overlays, a press ends the hint and restarts the wait, and a passed
 * deadline calls PlayReminder. The overlay objects are made when first needed and kept for reuse,
 * so separate flags record which of them belongs to the current hint.
 */
#include "tutorial/ReminderHelper.h"

#include "data/GameSettingMgr.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/flow/MainGameMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/MergeUiBase.h"
#include "tutorial/BaseTutorialAction.h"
#include "tutorial/TutorialCommonUI.h"
#include "tutorial/TutorialDragGearUnit.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialMgr.h"

using ZAL::Singleton;

namespace {

// The hint waits while the game is not in play, and while a lesson of the tutorial is showing.
bool HintCanRun() {
    MainGameMgr* game = MainGameMgr::Instance();
    if (!game || game->State() != GameState::Play) return false;
    TutorialMgr* tutorial = Singleton<TutorialMgr>::Existing();
    // With no tutorial manager in existence, no lesson can be showing, so the hint may run.
    return !tutorial || !tutorial->PlayingAction();
}

}  // namespace

ReminderHelper::ReminderHelper() = default;
ReminderHelper::~ReminderHelper() = default;

void ReminderHelper::Start() { ResetReminderTime(); }

void ReminderHelper::ResetReminderTime() {
    m_nextReminderTime = engine::Time::time() + static_cast<float>(Singleton<GameSettingMgr>::Instance()->GetReminderTime());
}

void ReminderHelper::LateUpdate() {
    if (!HintCanRun()) {
        // The deadline moves along with the clock, so the remaining wait is kept: with 3 seconds
        // left before a 10-second interruption, 3 are left after it.
        m_nextReminderTime += engine::Time::deltaTime();
        // A window over the board (the result screen, a pause) must not show a hint the player
        // cannot follow; it comes back when play resumes.
        ShowOverlays(false);
        return;
    }
    ShowOverlays(true);
    // A press anywhere counts as activity, not just one on the hinted objects.
    if (engine::EventSystem::Get().primaryPointerDownThisFrame()) {
        StopReminder();
        return;
    }
    if (engine::Time::time() >= m_nextReminderTime) {
        PlayReminder();
        ResetReminderTime();
    }
}

void ReminderHelper::StopReminder() {
    ResetReminderTime();
    m_isReminder = false;
    // Without clearing these, ShowOverlays would bring a stopped hint back after the next
    // interruption.
    m_dragShown = m_fingerShown = false;
    m_overlaysHidden = false;
    if (m_dragUnit) {
        m_dragUnit->Stop();
        m_dragUnit->gameObject()->SetActive(false);
    }
    if (m_tapChestFingerObj) m_tapChestFingerObj->SetActive(false);
}

std::vector<MergeUiBase*> ReminderHelper::FindMergePair() {
    MergeLayoutUI* board = BaseTutorialAction::BoardScreen();
    if (!board) return {};
    auto* model = Singleton<MergeItemMgr>::Instance();
    for (const auto& [type, key] : Singleton<PlayerDataMgr>::Instance()->GearCtrl().Gears()) {
        // A gear whose next tier is itself cannot be raised further, so a pair of it is no use as
        // a hint.
        if (key.empty() || model->GetNextGearTier(key) == key) continue;
        std::vector<MergeUiBase*> cells;
        for (MergeUiBase* cell : board->MergeUIBases())
            if (cell && cell->gameObject()->activeInHierarchy() && cell->IsHasGear() && cell->GetMergeId() == key)
                cells.push_back(cell);
        // The first two matches in board order are taken: with cells 1, 4 and 6 matching, the drag
        // goes from 1 to 4.
        if (cells.size() > 1) return {cells[0], cells[1]};
    }
    return {};
}

void ReminderHelper::PlayReminder() {
    // The deadline is renewed even while a hint is up; this keeps it from starting over until
    // StopReminder clears the flag.
    if (m_isReminder) return;
    m_isReminder = true;
    MergeLayoutUI* board = BaseTutorialAction::BoardScreen();
    if (!board) return;

    std::vector<MergeUiBase*> pair = FindMergePair();
    if (pair.size() == 2) {
        TutorialCommonUI* layer = TutorialCommonUI::Current();
        if (!layer) return;
        // The reference reads null before the first use and after the unit was destroyed; in both
        // cases a new one is made.
        if (!m_dragUnit) {
            engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_DRAG_UNIT);
            m_dragUnit = go ? go->GetComponent<TutorialDragGearUnit>() : nullptr;
            if (!m_dragUnit) return;
        }
        // StopReminder left a reused unit inactive, so it is switched on again before it plays.
        m_dragUnit->gameObject()->SetActive(true);
        m_dragUnit->Init(pair[0]->GetMergeId());
        m_dragUnit->transform().SetParent(&layer->transform(), false);
        m_dragUnit->Play(pair[0]->transform().position(), pair[1]->transform().position());
        m_dragShown = true;
        return;
    }
    // With no pair to merge and the items full, no hint is shown.
    if (Singleton<MergeItemMgr>::Instance()->IsItemFull()) return;
    engine::Button* chest = board->TimeChest();
    if (!chest) return;
    if (!m_tapChestFingerObj) {
        engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_FINGER);
        if (!go) return;
        if (auto* finger = go->GetComponent<TutorialFinger>()) finger->Init();
        // As a child of the chest, the finger follows it and needs its offset set only once.
        go->transform().SetParent(&chest->transform(), false);
        go->transform().SetLocalPosition({kFingerX, kFingerY, 0});
        m_tapChestFingerObj = go;
    }
    m_tapChestFingerObj->SetActive(true);
    m_fingerShown = true;
}

void ReminderHelper::ShowOverlays(bool show) {
    // This is called every frame, so it acts only on a change: showing when nothing is hidden
    // returns here.
    if (m_overlaysHidden == !show) return;
    m_overlaysHidden = !show;
    // A unit kept from an earlier hint stays hidden unless the current hint uses it.
    if (m_dragUnit && m_dragShown) m_dragUnit->gameObject()->SetActive(show);
    if (m_tapChestFingerObj && m_fingerShown) m_tapChestFingerObj->SetActive(show);
}

void ReminderHelper::OnDestroy() {
    // The finger hangs under the chest, not under this object, so it has to be removed separately.
    if (m_tapChestFingerObj) engine::Destroy(m_tapChestFingerObj.get());
}
