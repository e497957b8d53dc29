/*
 * Runs the lessons from game events: the handlers bound in Awake choose a group, and StartGroup
 * sets it up and sets its steps going. A finished step comes back as TUTORIAL_ON_ACTION_DONE, on
 * which its group either plays on or ends. On the first map the end of one group starts the next,
 * while the spell and death lessons wait for events of their own. Init has to build the groups
 * first; until then lookups give null and the handlers start nothing.
 */
#include "tutorial/TutorialMgr.h"

#include "data/GameSettingMgr.h"
#include "data/MapDataMgr.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/core/GameState.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "tutorial/TutorialScripts.h"

using ZAL::Singleton;
using ZAL::Event::EGameEventTypes;

TutorialMgr::TutorialMgr() : m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

TutorialMgr::~TutorialMgr() = default;

void TutorialMgr::Awake() {
    auto bind = [this](std::optional<EventResult> (TutorialMgr::*fn)(const std::any&)) {
        // Captures the member pointer by value, so the callback stays valid after Awake returns;
        // it also holds a bare this, which ties it to the manager's lifetime.
        return [this, fn](const std::any& data) { return (this->*fn)(data); };
    };
    ZAL::Event::EventListener& l = *m_eventListener;
    l.ListenForEvent(EGameEventTypes::ON_MAIN_GAME_INIT, bind(&TutorialMgr::OnMainGameInit));
    l.ListenForEvent(EGameEventTypes::TUTORIAL_ON_ACTION_DONE, bind(&TutorialMgr::OnActionDone));
    l.ListenForEvent(EGameEventTypes::TUTOTIAL_ON_GROUP_ACTION_DONE, bind(&TutorialMgr::OnGroupActionDone));
    l.ListenForEvent(EGameEventTypes::ON_MAP_FINISH_GET_SCROLL, bind(&TutorialMgr::OnMapFinishGetScroll));
    l.ListenForEvent(EGameEventTypes::ON_MAP_START_UI_FINISH, bind(&TutorialMgr::OnMapStartUIFinish));
    l.ListenForEvent(EGameEventTypes::ON_SHOW_FAILED_UI, bind(&TutorialMgr::OnShowFailedUI));
    l.ListenForEvent(EGameEventTypes::ON_LOAD_SCENE, bind(&TutorialMgr::OnLoadScene));
    l.ListenForEvent(EGameEventTypes::ON_GAME_STATE_CHANGE, bind(&TutorialMgr::OnGameStateChange));
}

void TutorialMgr::OnDestroy() {
    // The listener is shut down first, because its callbacks look up groups in the map cleared
    // below.
    m_eventListener->Destroy();
    // The steps' overlays and subscriptions go with their groups now, not at program exit.
    m_tutorialDatas.clear();
}

void TutorialMgr::Init() {
    // A second pass would put each name into m_groupOrder twice.
    if (!m_tutorialDatas.empty()) return;
    // Read once, here: the death lesson builds its text in its constructor, so the settings must
    // be loaded before Init.
    const float loseCoin = Singleton<GameSettingMgr>::Instance()->GetLoseCoinPercent();
    auto add = [this](std::unique_ptr<BaseTutorialGroup> group) {
        // The map sorts by name, so the lesson order is kept separately in this list.
        m_groupOrder.push_back(group->GroupName());
        // std::move is only a cast here, so GroupName() can still be read in the same call.
        m_tutorialDatas.emplace(group->GroupName(), std::move(group));
    };
    add(std::make_unique<TutorialFirstMergeGroup>());
    add(std::make_unique<TutorialEquipStaffGroup>());
    add(std::make_unique<TutorialStartBattleGroup>());
    add(std::make_unique<TutorialSpellScrollGroup>());
    add(std::make_unique<TutorialSpellTreeGroup>());
    add(std::make_unique<TutorialFirstDiedGroup>(loseCoin));
}

BaseTutorialGroup* TutorialMgr::GetGroup(const std::string& name) const {
    auto it = m_tutorialDatas.find(name);
    return it == m_tutorialDatas.end() ? nullptr : it->second.get();
}

BaseTutorialAction* TutorialMgr::PlayingAction() const {
    for (const std::string& name : m_groupOrder)
        if (BaseTutorialAction* a = GetGroup(name)->PlayingAction()) return a;
    return nullptr;
}

// Counts stored keys, not steps on screen. With all lessons finished the result is 6 + 9 + 4 + 3 +
// 14 + 1 = 37.
int TutorialMgr::FinishedStepCount() const {
    int n = 0;
    for (const std::string& name : m_groupOrder)
        for (const auto& action : GetGroup(name)->Actions())
            if (BaseTutorialGroup::IsFinish(action->Key)) ++n;
    return n;
}

std::vector<std::string> TutorialMgr::FinishedGroupNames() const {
    std::vector<std::string> out;
    for (const std::string& name : m_groupOrder)
        if (GetGroup(name)->IsAllActionDone()) out.push_back(name);
    return out;
}

void TutorialMgr::DebugFinishFTUE() {
    bool wasPlaying = false;
    for (const std::string* name : {&TUTORIAL_FIRST_MERGE, &TUTORIAL_EQUIP_STAFF, &TUTORIAL_START_BATTLE}) {
        BaseTutorialGroup* group = GetGroup(*name);
        if (!group) continue;
        // Asked before FinishAllAction, while a running step can still be seen.
        wasPlaying = wasPlaying || group->PlayingAction() != nullptr;
        group->FinishAllAction();
    }
    if (auto* windows = ZAL::UI::UIWindowManager::Instance()) windows->ShowTutorialBg(false, false);
    // With none of the three lessons running, the board settings below are left as they are.
    if (!wasPlaying) return;
    // A lesson cut short would leave the first map without monsters and with staff-only drops.
    Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::VISIBLE_SHOW_COUNT_DOWN_CHEST, true);
    // These settings repeat TutorialStartBattleGroup::Init, the normal way out of the first two
    // lessons; keep both places in step.
    Singleton<MonsterCreateMgr>::Instance()->EnableForceStopCreateMonster(false);
    Singleton<MergeItemMgr>::Instance()->EnableChestDownTime(true);
    Singleton<MergeItemMgr>::Instance()->ForceSpawnGearType = GearType::None;
}

bool TutorialMgr::OnFirstMap() {
    return Singleton<PlayerDataMgr>::Instance()->MapCtrl().CurentMap() ==
           Singleton<MapDataMgr>::Instance()->GetFirstMap();
}

// Stops running steps first, so a restart can't leave an old step beside a new one. Init runs on
// every start, also when a half-finished group is taken up again, so the board is set up before a
// step plays.
void TutorialMgr::StartGroup(const std::string& name) {
    BaseTutorialGroup* group = GetGroup(name);
    if (!group) return;
    group->StopPlayingActions();
    group->Init();
    group->PlayNoneFinishAction();
}

// Takes up the first-map chain at its first unfinished group. If the merge lesson is complete and
// the equip lesson is not, the equip lesson starts; the battle lesson then follows through
// OnGroupActionDone.
std::optional<TutorialMgr::EventResult> TutorialMgr::OnMainGameInit(const std::any&) {
    if (!OnFirstMap()) return std::nullopt;
    for (const std::string* name : {&TUTORIAL_FIRST_MERGE, &TUTORIAL_EQUIP_STAFF, &TUTORIAL_START_BATTLE}) {
        BaseTutorialGroup* group = GetGroup(*name);
        if (group && !group->IsAllActionDone()) {
            StartGroup(*name);
            break;
        }
    }
    return std::nullopt;
}

std::optional<TutorialMgr::EventResult> TutorialMgr::OnGroupActionDone(const std::any& data) {
    // The pointer form of any_cast gives null unless the payload is exactly a std::string; a
    // string literal would be ignored.
    const std::string* name = std::any_cast<std::string>(&data);
    if (!name || !OnFirstMap()) return std::nullopt;
    const std::string* next = nullptr;
    if (*name == TUTORIAL_FIRST_MERGE) next = &TUTORIAL_EQUIP_STAFF;
    else if (*name == TUTORIAL_EQUIP_STAFF) next = &TUTORIAL_START_BATTLE;
    // The battle lesson closes the chain, and the spell and death groups are not part of it.
    if (!next) return std::nullopt;
    BaseTutorialGroup* group = GetGroup(*next);
    if (group && !group->IsAllActionDone()) StartGroup(*next);
    return std::nullopt;
}

std::optional<TutorialMgr::EventResult> TutorialMgr::OnMapFinishGetScroll(const std::any&) {
    BaseTutorialGroup* group = GetGroup(TUTORIAL_SPELL_GET_SCROLL);
    // IsGroupDone is true here as soon as tutorial_4_0 is stored, so later scrolls don't start the
    // lesson again.
    if (group && !group->IsGroupDone()) StartGroup(TUTORIAL_SPELL_GET_SCROLL);
    return std::nullopt;
}

std::optional<TutorialMgr::EventResult> TutorialMgr::OnMapStartUIFinish(const std::any&) {
    BaseTutorialGroup* scroll = GetGroup(TUTORIAL_SPELL_GET_SCROLL);
    BaseTutorialGroup* tree = GetGroup(TUTORIAL_SPELL_TREE);
    // The spell tree lesson builds on the scroll lesson, so it waits until that one has at least
    // begun.
    if (scroll && tree && scroll->IsGroupDone() && !tree->IsGroupDone()) StartGroup(TUTORIAL_SPELL_TREE);
    return std::nullopt;
}

std::optional<TutorialMgr::EventResult> TutorialMgr::OnShowFailedUI(const std::any&) {
    BaseTutorialGroup* group = GetGroup(TUTORIAL_FIRST_DIED);
    if (group && !group->IsGroupDone()) StartGroup(TUTORIAL_FIRST_DIED);
    return std::nullopt;
}

std::optional<TutorialMgr::EventResult> TutorialMgr::OnActionDone(const std::any& data) {
    // The sender must pack a BaseTutorialAction*; a pointer to a derived step type would not match
    // and the group would not go on.
    BaseTutorialAction* const* action = std::any_cast<BaseTutorialAction*>(&data);
    if (!action || !*action) return std::nullopt;
    BaseTutorialGroup* group = GetGroup((*action)->Group);
    if (!group) return std::nullopt;
    // Checks all steps rather than IsGroupDone, which in the spell groups turns true at the first
    // step and would end them early.
    if (group->IsAllActionDone()) group->End();
    else group->PlayNoneFinishAction();
    return std::nullopt;
}

std::optional<TutorialMgr::EventResult> TutorialMgr::OnLoadScene(const std::any&) {
    // What a step showed goes with the scene; a step left waiting there would wait forever.
    for (const std::string& name : m_groupOrder) GetGroup(name)->StopPlayingActions();
    return std::nullopt;
}

// Counterpart of FirstMapTutorialGroup::CanPlay: a step held back during a pause gets its chance
// when the state returns to Play.
std::optional<TutorialMgr::EventResult> TutorialMgr::OnGameStateChange(const std::any& data) {
    const GameState* state = std::any_cast<GameState>(&data);
    if (!state || *state != GameState::Play) return std::nullopt;
    for (const std::string& name : m_groupOrder) GetGroup(name)->ResumeWaiting();
    return std::nullopt;
}
