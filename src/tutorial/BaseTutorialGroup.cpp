/*
 * Runs a group's steps in the order they were added, reading progress from the stored keys, so a
 * restart resumes at the first key that is not 1. Starting a step does not lead to the next; that
 * takes another call of PlayNoneFinishAction.
 */
#include "tutorial/BaseTutorialGroup.h"

#include "engine/store/PlayerPrefs.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"

BaseTutorialGroup::BaseTutorialGroup(std::string groupName)
    : m_groupName(std::move(groupName)), m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

BaseTutorialGroup::~BaseTutorialGroup() { m_eventListener->Destroy(); }

void BaseTutorialGroup::PlayNoneFinishAction() {
    m_waiting = false;
    for (const auto& action : m_actions)
        if (!IsFinish(action->Key)) {
            if (!CanPlay(*action)) {
                // A held-back step also holds back those behind it: with keys 1, 0, 0 the third
                // waits for the second.
                m_waiting = true;
                return;
            }
            action->Begin();
            return;
        }
}

void BaseTutorialGroup::ResumeWaiting() {
    if (m_waiting && !PlayingAction()) PlayNoneFinishAction();
}

bool BaseTutorialGroup::IsFinish(const std::string& key) { return engine::PlayerPrefs::GetInt(key, 0) == 1; }

bool BaseTutorialGroup::IsAllActionDone() const {
    for (const auto& action : m_actions)
        if (!IsFinish(action->Key)) return false;
    return true;
}

void BaseTutorialGroup::End() {
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
        ZAL::Event::EGameEventTypes::TUTOTIAL_ON_GROUP_ACTION_DONE, m_groupName);
    m_eventListener->Destroy();
}

void BaseTutorialGroup::FinishAllAction() {
    for (const auto& action : m_actions) {
        // Written directly rather than through TriggerFinish, so neither OnStepFinished nor the
        // done event is raised for these steps.
        engine::PlayerPrefs::SetInt(action->Key, 1);
        engine::PlayerPrefs::Save();
        action->OnDestroy();
    }
}

void BaseTutorialGroup::StopPlayingActions() {
    m_waiting = false;
    // The keys stay untouched, so an unfinished step can play again.
    for (const auto& action : m_actions)
        if (action->IsPlaying()) action->OnDestroy();
}

BaseTutorialAction* BaseTutorialGroup::PlayingAction() const {
    for (const auto& action : m_actions)
        if (action->IsPlaying()) return action.get();
    return nullptr;
}
