/*
 * Carries out the step kinds that need little or no input from the player. Init parses the text
 * parameters once, and Play acts on the parsed values. TriggerFinish marks the step's key as
 * finished and Done ends the step so that the group can go on; the two are separate because a
 * timed step is marked at its start but ends later. Most of these steps do both within Play, so
 * the next step can follow at once.
 */
#include "tutorial/TutorialSimpleActions.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/PlayerMageUnit.h"
#include "game/spells/SpellMgr.h"
#include "tutorial/TutorialParams.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;
namespace P = TutorialParams;

namespace {

ZAL::Event::EventManager* Events() { return Singleton<ZAL::Event::EventManager>::Instance(); }

}  // namespace

void TutorialChangeGameStateAction::Init(const std::string& group, const std::string& key,
                                         const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_changeState = P::ToEnum<GameState>(data.Param1, key);
}

void TutorialChangeGameStateAction::Play() {
    // Marked before the state changes, so handlers of that change already find this step finished.
    TriggerFinish();
    // With an unknown state name or no game manager nothing changes, but the step still ends and
    // the lesson goes on.
    if (m_changeState)
        if (MainGameMgr* game = MainGameMgr::Instance()) game->ChangeState(*m_changeState);
    Done();
}

void TutorialFireEventAction::Init(const std::string& group, const std::string& key, const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_eventType = P::ToEnum<EGameEventTypes>(data.Param1, key);
}

void TutorialFireEventAction::Play() {
    TriggerFinish();
    // Sent without a payload, so only events whose handlers need no data fit this step.
    if (m_eventType) Events()->SendEvent(*m_eventType);
    Done();
}

void TutorialReceiveEventAction::Init(const std::string& group, const std::string& key,
                                      const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_eventType = P::ToEnum<EGameEventTypes>(data.Param1, key);
}

void TutorialReceiveEventAction::Play() {
    if (!m_eventType) {
        // An event nobody can name would be waited for forever.
        TriggerFinish();
        Done();
        return;
    }
    // The key is not marked here; finishing is left to DoneOn when the event arrives.
    DoneOn(*m_eventType, true);
}

void TutorialShowBgAction::Init(const std::string& group, const std::string& key, const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    // Only "TRUE" in any case shows the layer; an empty or misspelt text hides it.
    m_isShowBg = P::ToFlag(data.Param1);
}

void TutorialShowBgAction::Play() {
    if (auto* windows = Windows()) windows->ShowTutorialBg(m_isShowBg, false);
    TriggerFinish();
    Done();
}

void TutorialWaitTimeAction::Init(const std::string& group, const std::string& key, const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_waitTime = P::ToFloat(data.Param1);
}

void TutorialWaitTimeAction::Play() {
    // Marked at the start of the wait, not its end. The scroll lesson relies on this: its first
    // step is a wait, and its key alone decides whether the lesson has run.
    TriggerFinish();
    // The callback holds a bare this, so the step must outlive its timer. A text that is no number
    // gives a wait of 0.
    StartTimer(m_waitTime, [this] { Done(); });
}

void TutorialShowTxtAction::Init(const std::string& group, const std::string& key, const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_text = data.Param1;
    m_textPos = {P::ToFloat(data.Param2), P::ToFloat(data.Param3)};
    m_showTime = P::ToFloat(data.Param4);
}

void TutorialShowTxtAction::Play() {
    ShowText(CommonLayer(), m_text, m_textPos);
    TriggerFinish();
    StartTimer(m_showTime, [this] { Done(); });
}

void TutorialShowMageAction::Init(const std::string& group, const std::string& key, const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_showTxt = data.Param1;
    m_showTime = P::ToFloat(data.Param2);
}

void TutorialShowMageAction::Play() {
    TriggerFinish();
    // Without a board or a mage the words still appear and the timer still ends the step.
    if (MergeLayoutUI* board = BoardScreen())
        if (PlayerMageUnit* mage = board->GetPlayerMerge()) ChangeParent(mage->gameObject());
    ShowGuide(CommonLayer(), m_showTxt, {0, 0}, true);
    StartTimer(m_showTime, [this] { Done(); });
}

void TutorialSpellUpdateAvaliableTimeAction::Init(const std::string& group, const std::string& key,
                                                  const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_spellId = data.Param1;
    m_timeScale = P::ToInt(data.Param2);
}

void TutorialSpellUpdateAvaliableTimeAction::Play() {
    if (m_spellId.empty()) {
        engine::Log::Error("no spell id = {0} can get", m_spellId);
        return;
    }
    auto* spells = Singleton<SpellMgr>::Instance();
    // An absolute time is passed on: with Now() at 100 and a parameter of "3" the spell gets 103.
    spells->UpdateAvaliableTime(m_spellId, spells->Now() + m_timeScale);
    TriggerFinish();
    Done();
}

// Order matters: movement, switched off by tutorial_5_0, is allowed again first, then one monster
// is created and brought to the mage. The pause comes last, so it freezes the monster after these
// calls.
void TutorialSpawnMonsterForSpellAction::Play() {
    Events()->SendEvent(EGameEventTypes::MONSTER_MOVE_ENABLE);
    Singleton<MonsterCreateMgr>::Instance()->SpawnMonsterImmdiately(1);
    if (MergeLayoutUI* board = BoardScreen()) board->MoveMonsterToMage();
    if (MainGameMgr* game = MainGameMgr::Instance()) game->ChangeState(GameState::Pause);
    TriggerFinish();
    Done();
}
