#pragma once
// Base of every tutorial step kind: its key and parameters, the overlays and lifted objects it
// shows, its own event subscriptions, and the operations that mark it finished and end it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataEnums.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "framework/event/EventListener.h"
#include "tutorial/TutorialActionData.h"
#include "tutorial/TutorialTargetObjData.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine
namespace ZAL::Timer {
class BaseTimer;
}
namespace ZAL::UI {
class UIWindowManager;
}
class MergeLayoutUI;
class TutorialDragGearUnit;
class TutorialGuide;
class TutorialText;

class BaseTutorialAction {
public:
    using EventResult = ZAL::Event::EventResult;

    BaseTutorialAction();
    // Destroying a step cleans up like OnDestroy.
    virtual ~BaseTutorialAction();
    BaseTutorialAction(const BaseTutorialAction&) = delete;
    BaseTutorialAction& operator=(const BaseTutorialAction&) = delete;

    virtual void Init(const std::string& group, const std::string& key, const TutorialActionData& actionData);
    virtual void Play() {}
    // Whether the step puts something before the player; steps that only wait say no.
    virtual bool ShowsOnScreen() const { return true; }

    // Plays the step and remembers that it is showing until it ends or is cleaned up.
    void Begin();
    // Stores the key as finished at once.
    void TriggerFinish();
    // Cleans up, then announces the end so that the group moves on.
    void Done();
    // Puts lifted objects back, removes the overlays and ends every subscription; the step can
    // play again afterwards.
    virtual void OnDestroy();

    void ChangeParent(engine::GameObject* target);
    void ShowFinger(engine::GameObject* targetObj, engine::Vec2 delta);
    void ShowText(engine::GameObject* targetObj, const std::string& msg, engine::Vec2 delta);
    void ShowGuide(engine::GameObject* targetObj, const std::string& msg, engine::Vec2 delta, bool hasClickEvent);
    void ShowDragUnit(engine::Transform* root, GearType gear, engine::Vec3 startPos, engine::Vec3 endPos);
    void DestoryTxtObj();
    void DestoryGuide();
    void DestoryFingerObj();

    bool IsPlaying() const { return m_playing; }
    bool IsFinished() const;

    // What the step shows, for tests and the bot that follows the tutorial by sight.
    const std::vector<TutorialTargetObjData>& TargetObjs() const { return m_targetObjs; }
    TutorialDragGearUnit* DragUnit() const { return m_dragUnit.get(); }
    engine::GameObject* FingerObj() const { return m_fingerObj.get(); }
    TutorialText* TextObj() const { return m_textObj.get(); }
    TutorialGuide* GuideObj() const { return m_guideObj.get(); }

    std::string Group;
    std::string Key;
    TutorialActionData ActionData;

    // Called with the group and key each time a step is stored as finished (run timelines).
    static std::function<void(const std::string& group, const std::string& key)> OnStepFinished;

    // The board screen once it is loaded, or null (the idle hint asks too).
    static MergeLayoutUI* BoardScreen();

protected:
    // The common layer (the window manager's tutorial layer), or null without one.
    static engine::GameObject* CommonLayer();
    static ZAL::UI::UIWindowManager* Windows();
    // A one-shot timer owned by the step: it never fires after the step was cleaned up.
    void StartTimer(float seconds, std::function<void()> onFire);
    // A click handler on a button owned by the step; removed by the clean-up.
    void AddClickHandler(engine::Button* button, std::function<void()> onClick);
    void RemoveClickHandler();
    ZAL::Event::EventListener& Listener() { return *m_eventListener; }
    // Ends the step when the event comes, storing it as finished first when asked.
    void DoneOn(ZAL::Event::EGameEventTypes event, bool storeFinished);
    // A step with nothing to show: stored as finished and over at once.
    void Skip() {
        TriggerFinish();
        Done();
    }

    std::vector<TutorialTargetObjData> m_targetObjs;
    engine::Ref<TutorialDragGearUnit> m_dragUnit;
    engine::Ref<engine::GameObject> m_fingerObj;
    engine::Ref<TutorialText> m_textObj;
    engine::Ref<TutorialGuide> m_guideObj;
    std::unique_ptr<ZAL::Event::EventListener> m_eventListener;

private:
    void Cleanup();
    bool m_playing = false;
    std::shared_ptr<ZAL::Timer::BaseTimer> m_timer;
    engine::Ref<engine::Button> m_clickButton;
    int m_clickHandlerId = 0;
};
