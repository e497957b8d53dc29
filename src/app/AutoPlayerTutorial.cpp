// The bot in the tutorial: it looks at what the lesson shows, as a person would, and answers
// through pointer events only: it drags along the drag hint, taps what the finger points at or
// what is lifted above the dimmed screen, and taps the guide when it says "Tap to continue".
// While the lesson talks (the screen dimmed, nothing to press) it waits; when a lesson waits for
// something the player does in the game itself (closing a popup, playing on), it plays as usual.
#include "app/AutoPlayer.h"

#include "engine/GameObject.h"
#include "engine/input/TestInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/screens/MapStartUI.h"
#include "game/screens/MergeLayoutUI.h"
#include "tutorial/BaseTutorialAction.h"
#include "tutorial/TutorialCommonUI.h"
#include "tutorial/TutorialDragGearUnit.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialMgr.h"
#include "tutorial/TutorialSimpleActions.h"

namespace {

// The map's banner is showing on a map whose start brings the spell lesson.
bool SpellLessonAboutToStart(TutorialMgr* tutorial) {
    BaseTutorialGroup* scroll = tutorial->GetGroup(TutorialMgr::TUTORIAL_SPELL_GET_SCROLL);
    BaseTutorialGroup* tree = tutorial->GetGroup(TutorialMgr::TUTORIAL_SPELL_TREE);
    if (!scroll || !tree || !scroll->IsGroupDone() || tree->IsGroupDone()) return false;
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    if (!windows || !windows->IsWindowLoaded(Consts::UI::MergeLayoutUI)) return false;
    auto* board = windows->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI);
    return board && board->m_mapStartUI && board->m_mapStartUI->gameObject()->activeInHierarchy();
}

}  // namespace

bool AutoPlayer::HandleTutorial() {
    TutorialMgr* tutorial = ZAL::Singleton<TutorialMgr>::Existing();
    BaseTutorialAction* step = tutorial ? tutorial->PlayingAction() : nullptr;
    // Watching the banner: the lesson that follows it is about the spell book, not to be raced.
    if (!step) return tutorial && SpellLessonAboutToStart(tutorial);
    TutorialCommonUI* layer = TutorialCommonUI::Current();
    // A pause in the lesson: the next hint is about to come.
    if (dynamic_cast<TutorialWaitTimeAction*>(step)) return true;

    if (TutorialDragGearUnit* drag = step->DragUnit(); drag && drag->gameObject()->activeInHierarchy()) {
        Drag(drag->StartPos().xy(), drag->EndPos().xy());
        return true;
    }
    if (engine::GameObject* finger = step->FingerObj(); finger && finger->activeInHierarchy()) {
        engine::Transform* target = finger->transform().parent();
        if (target) {
            Tap(engine::TestInput::CenterOf(*target->gameObject()));
            return true;
        }
    }
    if (layer && layer->IsTapToContinueVisible()) {
        TutorialGuide* guide = step->GuideObj();
        Tap(guide && guide->m_winRoot ? guide->m_winRoot->transform().position().xy() : engine::Vec2{0, 0});
        return true;
    }
    for (const TutorialTargetObjData& target : step->TargetObjs()) {
        engine::GameObject* obj = target.Obj.get();
        engine::Button* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        if (button && obj->activeInHierarchy() && button->IsInteractable()) {
            Tap(engine::TestInput::CenterOf(*obj));
            return true;
        }
    }
    // The lesson is talking over a dimmed screen: listen.
    return layer && layer->IsBgVisible();
}
