/*
 * Runs the steps that explain something with the guide, most of them while lifting an object from
 * a window to the tutorial layer. Targets are found by window and object name. A step then ends on
 * a button press, a tap on the guide or a timer, depending on its kind and on what the target
 * offers. Handlers that close a lesson with a background hide it before calling Done.
 */
#include "tutorial/TutorialGuideActions.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "framework/Consts.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/SceneObjectUtils.h"
#include "game/screens/GameResultUI.h"
#include "tutorial/TutorialParams.h"

using ZAL::Event::EGameEventTypes;
namespace P = TutorialParams;

namespace {

void HideBg() {
    if (auto* windows = ZAL::UI::UIWindowManager::Instance()) windows->ShowTutorialBg(false, false);
}

}  // namespace

void TutorialShowGuideAction::Init(const std::string& group, const std::string& key, const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_text = data.Param1;
    m_textPos = {P::ToFloat(data.Param2), P::ToFloat(data.Param3)};
    m_showTime = P::ToFloat(data.Param4);
    m_hasClickEvent = P::ToFlag(data.Param5);
}

// A click flag wins over the time: with both set, only a tap ends the step and no timer starts.
// With a time of 3 and no flag, the step ends after 3 seconds.
void TutorialShowGuideAction::Play() {
    ShowGuide(CommonLayer(), m_text, m_textPos, m_hasClickEvent);
    TriggerFinish();
    if (m_hasClickEvent) {
        DoneOn(EGameEventTypes::ON_TUTORIAL_GUIDE_CLICK, false);
    } else if (m_showTime != 0) {
        StartTimer(m_showTime, [this] { Done(); });
    }
    // Otherwise the guide stays until its scene goes.
}

void TutorialHightlightUIAction::Init(const std::string& group, const std::string& key,
                                      const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_winName = data.Param1;
    m_btnName = data.Param2;
}

engine::GameObject* TutorialHightlightUIAction::FindTarget() const {
    engine::GameObject* win = engine::World::Get().Find(m_winName);
    if (!win) {
        engine::Log::Error("can not find the win ui = {0}", m_winName);
        return nullptr;
    }
    // The search starts at the window's own transform, so an object of the same name in another
    // window is not picked up.
    engine::Transform* btn = ZAL::Utils::SceneObjectUtils::FindChild(&win->transform(), m_btnName);
    if (!btn) {
        engine::Log::Error("can not find the btn ui = {0}", m_btnName);
        return nullptr;
    }
    return btn->gameObject();
}

// Only a missing target skips the step. A target without a Button on itself is still lifted and
// returned, with m_btnObj left empty, so callers must test m_btnObj before using it.
engine::GameObject* TutorialHightlightUIAction::TakeTarget() {
    engine::GameObject* target = FindTarget();
    if (!target) {
        Skip();
        return nullptr;
    }
    ChangeParent(target);
    m_btnObj = target->GetComponent<engine::Button>();
    return target;
}

void TutorialHightlightUIAction::Play() {
    engine::GameObject* target = TakeTarget();
    if (!target) return;
    TriggerFinish();
    // Nothing can be pressed on such a target, so the step ends right after lifting it.
    if (!m_btnObj) {
        Done();
        return;
    }
    AddClickHandler(m_btnObj.get(), [this] {
        // The handler comes off before Done, so a later press of the same button cannot end the
        // step again.
        RemoveClickHandler();
        Done();
    });
}

void TutorialShowGuideAndHilightUIAction::Init(const std::string& group, const std::string& key,
                                               const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_text = data.Param1;
    m_textPos = {P::ToFloat(data.Param2), P::ToFloat(data.Param3)};
    m_winName = data.Param4;
    m_btnName = data.Param5;
    m_fingerPos = {P::ToFloat(data.Param6), P::ToFloat(data.Param7)};
    m_visibleTutorialBg = P::ToFlag(data.Param8, true);
    m_visibleTutorialTapToContonue = P::ToFlag(data.Param9, false);
}

void TutorialShowGuideAndHilightUIAction::Play() {
    engine::GameObject* target = TakeTarget();
    if (!target) return;
    // Decides how the step ends. With a button, its press does it and the guide takes no clicks;
    // without one, the guide takes clicks and a tap on it does. The flag passed to ShowGuide below
    // must stay the opposite of this, or the guide would not send the event the listener waits
    // for.
    const bool hasButton = static_cast<bool>(m_btnObj);
    if (hasButton) {
        // A place of (0, 0) means no finger; one non-zero coordinate, as in (0, -75), is enough to
        // show it.
        if (m_fingerPos.x != 0 || m_fingerPos.y != 0) ShowFinger(target, m_fingerPos);
        AddClickHandler(m_btnObj.get(), [this] {
            HideBg();
            RemoveClickHandler();
            Done();
        });
    } else {
        Listener().ListenForEvent(EGameEventTypes::ON_TUTORIAL_GUIDE_CLICK,
                                  [this](const std::any&) -> std::optional<EventResult> {
                                      HideBg();
                                      Done();
                                      return std::nullopt;
                                  });
    }
    TriggerFinish();
    ShowGuide(CommonLayer(), m_text, m_textPos, !hasButton);
    if (auto* windows = Windows()) windows->ShowTutorialBg(m_visibleTutorialBg, m_visibleTutorialTapToContonue);
}

void TutorialShowFinishUIScrollAction::Init(const std::string& group, const std::string& key,
                                            const TutorialActionData& data) {
    BaseTutorialAction::Init(group, key, data);
    m_text = data.Param1;
    m_textPos = {P::ToFloat(data.Param2), P::ToFloat(data.Param3)};
}

// The guide and its listener do not depend on the result window: if that is not loaded, the error
// is logged, nothing is lifted, and a tap still ends the step.
void TutorialShowFinishUIScrollAction::Play() {
    if (auto* windows = Windows()) windows->ShowTutorialBg(true, false);
    ShowGuide(CommonLayer(), m_text, m_textPos, true);
    auto* windows = Windows();
    // The window is fetched only once it is known to be loaded; otherwise result stays null and
    // takes the logging branch.
    GameResultUI* result = windows && windows->IsWindowLoaded(Consts::UI::GameResultUI)
                               ? windows->GetWindowById<GameResultUI>(Consts::UI::GameResultUI)
                               : nullptr;
    if (!result) engine::Log::Error("can not find the win ui = {0}", Consts::UI::GameResultUI);
    else if (engine::GameObject* scroll = result->GetScrollRoot()) ChangeParent(scroll);
    TriggerFinish();
    Listener().ListenForEvent(EGameEventTypes::ON_TUTORIAL_GUIDE_CLICK,
                              [this](const std::any&) -> std::optional<EventResult> {
                                  // Nothing may stay dimmed once the step is over.
                                  HideBg();
                                  Done();
                                  return std::nullopt;
                              });
}
