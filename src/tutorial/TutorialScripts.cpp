/*
 * Writes out each lesson as a list of steps with a key, a kind and text parameters, which the step
 * kinds parse themselves. The first-map groups also use Init to set the drops, the monsters and
 * the chest countdown before their steps play, and End to hide the dimmed layer. Those board
 * settings carry over from one group to the next until the battle lesson restores normal play.
 * Progress is looked up by step key, so renaming a key makes that step count as unfinished for
 * players who already did it.
 */
#include "tutorial/TutorialScripts.h"

#include <fmt/format.h>

#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "tutorial/TutorialBoardActions.h"
#include "tutorial/TutorialGuideActions.h"
#include "tutorial/TutorialMgr.h"
#include "tutorial/TutorialSimpleActions.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;

namespace {

// Without data the payload is an empty any, which a handler's pointer any_cast reads as null.
void Send(EGameEventTypes id, const std::any& data = {}) {
    Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(id, data);
}
void ShowBg(bool visible) {
    if (auto* windows = ZAL::UI::UIWindowManager::Instance()) windows->ShowTutorialBg(visible, false);
}
MergeItemMgr* Model() { return Singleton<MergeItemMgr>::Instance(); }
MonsterCreateMgr* Monsters() { return Singleton<MonsterCreateMgr>::Instance(); }

}  // namespace

// ---------------------------------------------------------------------------------------------

bool FirstMapTutorialGroup::CanPlay(const BaseTutorialAction& action) const {
    // Steps that show nothing may start during a pause. An event wait has to: it must be listening
    // before its event is sent, or it would miss it.
    if (!action.ShowsOnScreen()) return true;
    MainGameMgr* game = MainGameMgr::Instance();
    // Only Pause holds a step back; with no game manager the step may play.
    return !game || game->State() != GameState::Pause;
}

// ---------------------------------------------------------------------------------------------

TutorialFirstMergeGroup::TutorialFirstMergeGroup() : FirstMapTutorialGroup(TutorialMgr::TUTORIAL_FIRST_MERGE) {
    // The base constructor has already set m_groupName, so it can be used for each step below.
    const std::string& g = m_groupName;
    AddAction<TutorialWaitTimeAction>(g, "tutorial_1_0", "0.1");
    AddAction<TutorialShowTimeChestAction>(g, "tutorial_1_1", "Tap this chest to get your first gear!", "0", "450");
    AddAction<TutorialTapChestAction>(g, "tutorial_1_2", "Now let\u2019s open the first chest.", "60", "-58", "0",
                                      "-460");
    AddAction<TutorialShowTimeChestAction>(g, "tutorial_1_3",
                                           "Speed up that gear drop - there are monsters to defeat!", "0", "450");
    AddAction<TutorialTapChestAction>(g, "tutorial_1_4", "Open the second chest.", "60", "-58", "0", "-460");
    // Needs two equal staffs on the board, which is why Init forces the drops from both chests.
    AddAction<TutorialDragGridAction>(g, "tutorial_1_5", "Staff", "Drag the staff to its twin to merge it.", "0",
                                      "-820");
}

void TutorialFirstMergeGroup::Init() {
    Send(EGameEventTypes::TUTORIAL_ON_SHOW_SIMPLE_UI);
    // Stays in force after this group ends; the equip lesson replaces it with Orb and the battle
    // lesson clears it.
    Model()->ForceSpawnGearType = GearType::Staff;
    // Keeps monsters away until TutorialStartBattleGroup::Init lifts the stop.
    Monsters()->EnableForceStopCreateMonster(true);
    ShowBg(true);
}

void TutorialFirstMergeGroup::End() {
    BaseTutorialGroup::End();
    ShowBg(false);
}

// ---------------------------------------------------------------------------------------------

TutorialEquipStaffGroup::TutorialEquipStaffGroup() : FirstMapTutorialGroup(TutorialMgr::TUTORIAL_EQUIP_STAFF) {
    const std::string& g = m_groupName;
    // The lesson opens by waiting for the staff to be equipped, so the dimmed layer is raised by
    // tutorial_2_2 and not by Init.
    AddAction<TutorialReceiveEventAction>(g, "tutorial_2_1", "ON_EQUIP_GEAR_ANIM_FINISH");
    AddAction<TutorialShowBgAction>(g, "tutorial_2_2", "TRUE");
    AddAction<TutorialShowMageAction>(g, "tutorial_2_3", "Great work! The staff has been equipped!", "3.5");
    AddAction<TutorialShowTimeChestAction>(g, "tutorial_2_4",
                                           "Speed up that gear drop - there are monsters to defeat!", "0", "450");
    AddAction<TutorialTapChestAction>(g, "tutorial_2_5", "Let\u2019s open another chest!", "60", "-58", "0", "-460");
    // The layer is taken down while the player equips the second item, and tutorial_2_8 raises it
    // again for the closing words.
    AddAction<TutorialShowBgAction>(g, "tutorial_2_6", "FALSE");
    AddAction<TutorialReceiveEventAction>(g, "tutorial_2_7", "ON_EQUIP_GEAR_ANIM_FINISH");
    AddAction<TutorialShowBgAction>(g, "tutorial_2_8", "TRUE");
    AddAction<TutorialShowMageAction>(g, "tutorial_2_9", "Awesome! Behold the power of the orb!", "3.5");
}

void TutorialEquipStaffGroup::Init() {
    Send(EGameEventTypes::TUTORIAL_ON_SHOW_SIMPLE_UI);
    // Set again although the merge lesson did so, because a resumed game can start directly with
    // this group.
    Monsters()->EnableForceStopCreateMonster(true);
    Model()->EnableChestDownTime(false);
    // The next chest must give an orb, since tutorial_2_9 speaks of one.
    Model()->ForceSpawnGearType = GearType::Orb;
}

void TutorialEquipStaffGroup::End() {
    BaseTutorialGroup::End();
    ShowBg(false);
}

// ---------------------------------------------------------------------------------------------

TutorialStartBattleGroup::TutorialStartBattleGroup() : FirstMapTutorialGroup(TutorialMgr::TUTORIAL_START_BATTLE) {
    const std::string& g = m_groupName;
    AddAction<TutorialWaitTimeAction>(g, "tutorial_3_1", "0.5");
    AddAction<TutorialShowGuideAction>(g, "tutorial_3_2", "Kill the monster to complete your training", "0", "0",
                                       "3.5");
    AddAction<TutorialWaitTimeAction>(g, "tutorial_3_3", "1");
    AddAction<TutorialShowGuideAction>(g, "tutorial_3_4", "Remember to keep tapping to speed up chests", "0", "-550",
                                       "3.5");
}

// Undoes what the two earlier lessons set: monsters come again, the chest countdown is shown and
// runs, and drops are no longer forced. It does so at the start, so the fight goes on behind the
// hints.
void TutorialStartBattleGroup::Init() {
    Send(EGameEventTypes::TUTORIAL_ON_SHOW_SIMPLE_UI);
    Send(EGameEventTypes::VISIBLE_SHOW_COUNT_DOWN_CHEST, true);
    Monsters()->EnableForceStopCreateMonster(false);
    Model()->EnableChestDownTime(true);
    Model()->ForceSpawnGearType = GearType::None;
    ShowBg(false);
}

void TutorialStartBattleGroup::End() {
    BaseTutorialGroup::End();
    ShowBg(false);
}

// ---------------------------------------------------------------------------------------------

TutorialSpellScrollGroup::TutorialSpellScrollGroup() : BaseTutorialGroup(TutorialMgr::TUTORIAL_SPELL_GET_SCROLL) {
    const std::string& g = m_groupName;
    // A wait step stores its key when it starts, so IsGroupDone is true from here on. The two
    // hints still follow, because TutorialMgr::OnActionDone goes by all steps.
    AddAction<TutorialWaitTimeAction>(g, "tutorial_4_0", "0.6");
    // Parameters go by position: the three empty texts keep "TRUE" in ninth place.
    AddAction<TutorialShowGuideAndHilightUIAction>(g, "tutorial_4_1", "You earned your first Spell Scroll!", "116",
                                                   "582", "GameResultUI", "ScrollArea", "", "", "", "TRUE");
    AddAction<TutorialShowGuideAndHilightUIAction>(g, "tutorial_4_2", "Tap NEXT to Unlock a Spell", "116", "582",
                                                   "GameResultUI", "NextMapBtn", "78", "-105");
}

// ---------------------------------------------------------------------------------------------

TutorialSpellTreeGroup::TutorialSpellTreeGroup() : BaseTutorialGroup(TutorialMgr::TUTORIAL_SPELL_TREE) {
    const std::string& g = m_groupName;
    // Must stay the first step, as IsGroupDone looks at tutorial_5_0. This step and the next hold
    // the monsters still while the player is in the spell screens; tutorial_5_12 and tutorial_5_15
    // release them.
    AddAction<TutorialFireEventAction>(g, "tutorial_5_0", "MONSTER_MOVE_DISABLE");
    AddAction<TutorialFireEventAction>(g, "tutorial_5_1", "MONSTER_CREATE_DISABLE");
    AddAction<TutorialShowGuideAndHilightUIAction>(g, "tutorial_5_2", "Tap the Spell Book", "0", "-600",
                                                   "MergeLayoutUI", "SpellBtn", "78", "-50");
    AddAction<TutorialWaitTimeAction>(g, "tutorial_5_3", "0.6");
    AddAction<TutorialShowGuideAndHilightUIAction>(
        g, "tutorial_5_4", "You can learn the Lightning Storm spell! Tap its icon to unlock it", "19", "-280",
        "SpellTreeUI", "SpellUnit0", "78", "-190");
    AddAction<TutorialWaitTimeAction>(g, "tutorial_5_5", "0.6");
    AddAction<TutorialShowGuideAndHilightUIAction>(g, "tutorial_5_6", "Unlock the Spell", "0", "-850", "SpellPopup",
                                                   "UnlockBtn", "78", "-105", "FALSE");
    // The back button can be pointed at only after the popup has closed, hence the wait for its
    // event.
    AddAction<TutorialReceiveEventAction>(g, "tutorial_5_7", "ON_SPELL_POPUP_CLOSE");
    AddAction<TutorialShowGuideAndHilightUIAction>(g, "tutorial_5_8", "Now let's Test this Lightning Spell", "0",
                                                   "-600", "SpellTreeUI", "BackBtn", "78", "-100");
    // Brings one monster and pauses the game, so the target stays put until the spell is used;
    // tutorial_5_14 returns the state to Play. The gap in the key numbers has no effect, since
    // keys are only names.
    AddAction<TutorialSpawnMonsterForSpellAction>(g, "tutorial_5_12");
    AddAction<TutorialShowGuideAndHilightUIAction>(g, "tutorial_5_13", "Zap this Monster with Lightning!", "0", "0",
                                                   "MergeLayoutUI", "UseSpellBtn1", "78", "-100", "FALSE");
    AddAction<TutorialChangeGameStateAction>(g, "tutorial_5_14", "Play");
    AddAction<TutorialFireEventAction>(g, "tutorial_5_15", "MONSTER_CREATE_ENABLE");
    // Makes the spell available again at the current spell time plus 3.
    AddAction<TutorialSpellUpdateAvaliableTimeAction>(g, "tutorial_5_16", "LightningStorm", "3");
}

// ---------------------------------------------------------------------------------------------

TutorialFirstDiedGroup::TutorialFirstDiedGroup(float loseCoinPercent)
    : BaseTutorialGroup(TutorialMgr::TUTORIAL_FIRST_DIED) {
    // The text is fixed when the group is built, so a later change of the percentage doesn't reach
    // it.
    AddAction<TutorialShowGuideAction>(m_groupName, "tutorial_6_0", DiedText(loseCoinPercent), "160", "660", "0",
                                       "FALSE");
}

std::string TutorialFirstDiedGroup::DiedText(float loseCoinPercent) {
    // Expects a fraction: 0.25 gives "25%". The cast drops decimals, so 0.125 gives 12.5 and is
    // shown as "12%".
    return fmt::format("Oh no - you died! Spend {0}% of your gold to be revived.",
                       static_cast<int>(loseCoinPercent * 100.0f));
}
