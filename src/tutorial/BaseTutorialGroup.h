#pragma once
// Base of the tutorial scripts: an ordered list of steps under one group name. A step whose key
// is stored as 1 is finished and never plays again.
#include <memory>
#include <string>
#include <vector>

#include "framework/event/EventListener.h"
#include "tutorial/BaseTutorialAction.h"
#include "tutorial/TutorialActionData.h"

class BaseTutorialGroup {
public:
    explicit BaseTutorialGroup(std::string groupName);
    virtual ~BaseTutorialGroup();
    BaseTutorialGroup(const BaseTutorialGroup&) = delete;
    BaseTutorialGroup& operator=(const BaseTutorialGroup&) = delete;

    // Prepares the game before the first step (scripts override it).
    virtual void Init() {}
    virtual void End();
    virtual bool IsAllActionDone() const;
    virtual bool IsGroupDone() const { return IsAllActionDone(); }

    template <class T>
    T* AddAction(const std::string& group, const std::string& key, std::string param1 = {}, std::string param2 = {},
                 std::string param3 = {}, std::string param4 = {}, std::string param5 = {}, std::string param6 = {},
                 std::string param7 = {}, std::string param8 = {}, std::string param9 = {}) {
        auto action = std::make_unique<T>();
        TutorialActionData data{std::move(param1), std::move(param2), std::move(param3),
                                std::move(param4), std::move(param5), std::move(param6),
                                std::move(param7), std::move(param8), std::move(param9)};
        action->Init(group, key, data);
        T* raw = action.get();
        m_actions.push_back(std::move(action));
        return raw;
    }

    // Plays the first unfinished step, unless the group holds it back for now (CanPlay).
    void PlayNoneFinishAction();
    // Whether the step may show now; a held-back step plays at the next ResumeWaiting.
    virtual bool CanPlay(const BaseTutorialAction& action) const { return true; }
    bool IsWaiting() const { return m_waiting; }
    void ResumeWaiting();
    static bool IsFinish(const std::string& key);
    void FinishAllAction();
    // Cleans up a step left showing from an earlier start (its scene is gone, or the group starts
    // again after its keys were wiped).
    void StopPlayingActions();

    const std::string& GroupName() const { return m_groupName; }
    const std::vector<std::unique_ptr<BaseTutorialAction>>& Actions() const { return m_actions; }
    // The step now showing, or null.
    BaseTutorialAction* PlayingAction() const;

protected:
    std::string m_groupName;
    std::vector<std::unique_ptr<BaseTutorialAction>> m_actions;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;

private:
    bool m_waiting = false;
};
