/*
 * Gives tutorial steps their shared machinery: storing completion, ending, and overlays that are
 * taken down together. Begin marks the step as playing and runs the derived Play, which can lift
 * objects, show overlays and arm events, a timer or a click handler. Ending and completion are
 * separate: Done cleans up and sends an event carrying the step, while TriggerFinish writes the
 * key, so a step that must not play again needs both. Cleanup is the one teardown behind OnDestroy
 * and the destructor, and can run more than once in a step's life.
 */
#include "tutorial/BaseTutorialAction.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ReferenceSize.h"
#include "engine/Resources.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/timer/TimerManager.h"
#include "framework/ui/UIWindowManager.h"
#include "game/screens/MergeLayoutUI.h"
#include "tutorial/TutorialCommonUI.h"
#include "tutorial/TutorialDragGearUnit.h"
#include "tutorial/TutorialFinger.h"
#include "tutorial/TutorialGuide.h"
#include "tutorial/TutorialText.h"

using ZAL::Singleton;

std::function<void(const std::string&, const std::string&)> BaseTutorialAction::OnStepFinished;

namespace {

// Hidden at once, gone at the end of the frame.
void DestroyOverlay(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    engine::Destroy(go);
}

}  // namespace

BaseTutorialAction::BaseTutorialAction() : m_eventListener(std::make_unique<ZAL::Event::EventListener>()) {}

// Calls Cleanup directly: the derived part is already gone here, so a virtual OnDestroy would
// reach only this class's version anyway.
BaseTutorialAction::~BaseTutorialAction() { Cleanup(); }

void BaseTutorialAction::Init(const std::string& group, const std::string& key, const TutorialActionData& actionData) {
    Group = group;
    Key = key;
    ActionData = actionData;
}

void BaseTutorialAction::Begin() {
    // Set before Play, since Play may end the step at once, as Skip does; set afterwards, it would
    // leave an ended step marked as playing.
    m_playing = true;
    Play();
}

// A key that was never stored reads as 0, so the step counts as unfinished.
bool BaseTutorialAction::IsFinished() const { return engine::PlayerPrefs::GetInt(Key, 0) == 1; }

void BaseTutorialAction::TriggerFinish() {
    engine::PlayerPrefs::SetInt(Key, 1);
    engine::PlayerPrefs::Save();
    if (OnStepFinished) OnStepFinished(Group, Key);
}

void BaseTutorialAction::DoneOn(ZAL::Event::EGameEventTypes event, bool storeFinished) {
    Listener().ListenForEvent(event, [this, storeFinished](const std::any&) -> std::optional<ZAL::Event::EventResult> {
        // Stored before Done announces the end, so that a receiver looking for the first
        // unfinished step no longer finds this one.
        if (storeFinished) TriggerFinish();
        Done();
        return std::nullopt;
    });
}

void BaseTutorialAction::Done() {
    // Cleaning up comes before the event because a receiver may begin the next step right away; by
    // then this one's overlays are hidden and IsPlaying is false.
    OnDestroy();
    Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(ZAL::Event::EGameEventTypes::TUTORIAL_ON_ACTION_DONE,
                                                               this);
}

void BaseTutorialAction::OnDestroy() { Cleanup(); }

void BaseTutorialAction::Cleanup() {
    m_playing = false;
    for (const TutorialTargetObjData& data : m_targetObjs) {
        engine::GameObject* obj = data.Obj.get();
        if (!obj) continue;
        obj->SetActive(true);
        engine::GameObject* parent = data.InitParent.get();
        // If the former parent is gone, the object is only made active and stays where it is.
        if (!parent) continue;
        // The parent comes first, because the sibling index and the local position and scale are
        // all relative to it.
        obj->transform().SetParent(&parent->transform(), false);
        obj->transform().SetSiblingIndex(data.SiblingIdx);
        obj->transform().SetLocalPosition(data.InitPos);
        obj->transform().SetLocalScale(data.InitScale);
    }
    m_targetObjs.clear();
    m_targetObjs.shrink_to_fit();
    if (m_dragUnit) DestroyOverlay(m_dragUnit->gameObject());
    m_dragUnit.reset();
    DestoryTxtObj();
    DestoryGuide();
    DestoryFingerObj();
    if (m_timer) m_timer->DoKill();
    m_timer.reset();
    RemoveClickHandler();
    m_eventListener->Destroy();
}

void BaseTutorialAction::ChangeParent(engine::GameObject* target) {
    engine::GameObject* layer = CommonLayer();
    if (!target || !layer) return;
    engine::Transform& t = target->transform();
    TutorialTargetObjData data;
    data.Obj = target;
    // These values are read before the move below changes them; Cleanup puts the object back from
    // this record.
    data.InitPos = t.localPosition();
    data.InitParent = t.parent() ? t.parent()->gameObject() : nullptr;
    data.SiblingIdx = t.GetSiblingIndex();
    data.InitScale = t.localScale();
    m_targetObjs.push_back(data);
    // The world position is taken before the change of parent and set again after it, so the
    // object keeps its place on the screen.
    const engine::Vec3 world = t.position();
    t.SetParent(&layer->transform(), true);
    t.SetAsLastSibling();
    t.SetPosition(world);
}

void BaseTutorialAction::ShowFinger(engine::GameObject* targetObj, engine::Vec2 delta) {
    if (!targetObj) return;
    // A step has one finger at a time, so a new one replaces the old.
    DestoryFingerObj();
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_FINGER);
    if (!go) return;
    if (auto* finger = go->GetComponent<TutorialFinger>()) finger->Init();
    go->transform().SetParent(&targetObj->transform(), false);
    go->transform().SetLocalPosition({delta.x, delta.y, 0});
    // Past a side of the screen the finger points from the other side, mirrored; past the top
    // or bottom it is pushed back in, upright (a hand upside down reads as a fault).
    if (engine::RectTransform* rt = go->rectTransform()) {
        engine::Vec3 c[4];
        rt->GetWorldCorners(c);
        constexpr float halfW = engine::kReferenceWidth / 2, halfH = engine::kReferenceHeight / 2;
        // Corners 0 and 2 are diagonal opposites; taking the smaller and larger value of each axis
        // works even when a flipped parent swaps them.
        const bool outX = std::min(c[0].x, c[2].x) < -halfW || std::max(c[0].x, c[2].x) > halfW;
        const float low = std::min(c[0].y, c[2].y), high = std::max(c[0].y, c[2].y);
        // The distance that brings the crossing edge back to the border. If halfH were 900, a low
        // of -950 would give 50 and a high of 930 would give -30. The bottom is tested first.
        const float pushY = low < -halfH ? -halfH - low : high > halfH ? halfH - high : 0.0f;
        if (outX) {
            // An offset of (60, 20) becomes (-60, 20), and the negative x scale flips the picture
            // to match.
            go->transform().SetLocalPosition({-delta.x, delta.y, 0});
            go->transform().SetLocalScale({-1.0f, 1.0f, 1});
        }
        // The push was measured from world corners, so it is added to the world position, not to
        // the local one.
        if (pushY != 0.0f) go->transform().SetPosition(go->transform().position() + engine::Vec3{0, pushY, 0});
    }
    m_fingerObj = go;
}

void BaseTutorialAction::ShowText(engine::GameObject* targetObj, const std::string& msg, engine::Vec2 delta) {
    if (!targetObj) return;
    DestoryTxtObj();
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_Text);
    if (!go) return;
    go->transform().SetParent(&targetObj->transform(), false);
    go->transform().SetLocalPosition({delta.x, delta.y, 0});
    // Only the component is remembered, so an object without it could not be found again by the
    // clean-up and is destroyed at once.
    m_textObj = go->GetComponent<TutorialText>();
    if (m_textObj) m_textObj->SetTxt(msg);
    else DestroyOverlay(go);
}

void BaseTutorialAction::ShowGuide(engine::GameObject* targetObj, const std::string& msg, engine::Vec2 delta,
                                   bool hasClickEvent) {
    if (!targetObj) return;
    DestoryGuide();
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_Guide);
    if (!go) return;
    go->transform().SetParent(&targetObj->transform(), false);
    m_guideObj = go->GetComponent<TutorialGuide>();
    // A guide on what it explains catches taps on its bubble only, so that the object (a chest,
    // an item to drag onto the mage) keeps taking its own touches.
    const bool onLayer = targetObj == CommonLayer();
    if (!onLayer) go->transform().SetAsFirstSibling();
    if (m_guideObj) m_guideObj->m_catchWholeScreen = onLayer;
    if (m_guideObj) m_guideObj->Init(msg, {delta.x, delta.y, 0}, hasClickEvent);
    else DestroyOverlay(go);
}

void BaseTutorialAction::ShowDragUnit(engine::Transform* root, GearType gear, engine::Vec3 startPos,
                                      engine::Vec3 endPos) {
    if (!root) return;
    // The reference may still hold the unit of an earlier call, which is removed so that two never
    // play together.
    if (m_dragUnit) DestroyOverlay(m_dragUnit->gameObject());
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::TUTORIAL_DRAG_UNIT);
    if (!go) return;
    m_dragUnit = go->GetComponent<TutorialDragGearUnit>();
    if (!m_dragUnit) {
        DestroyOverlay(go);
        return;
    }
    m_dragUnit->Init(gear);
    go->transform().SetParent(root, false);
    m_dragUnit->Play(startPos, endPos);
}

void BaseTutorialAction::DestoryTxtObj() {
    if (m_textObj) DestroyOverlay(m_textObj->gameObject());
    // Dropped at once, because the object exists until the end of the frame and a second call
    // would otherwise find it again.
    m_textObj.reset();
}

void BaseTutorialAction::DestoryGuide() {
    if (m_guideObj) DestroyOverlay(m_guideObj->gameObject());
    m_guideObj.reset();
}

void BaseTutorialAction::DestoryFingerObj() {
    if (m_fingerObj) DestroyOverlay(m_fingerObj.get());
    m_fingerObj.reset();
}

engine::GameObject* BaseTutorialAction::CommonLayer() {
    TutorialCommonUI* layer = TutorialCommonUI::Current();
    return layer ? layer->gameObject() : nullptr;
}

ZAL::UI::UIWindowManager* BaseTutorialAction::Windows() { return ZAL::UI::UIWindowManager::Instance(); }

MergeLayoutUI* BaseTutorialAction::BoardScreen() {
    auto* windows = Windows();
    // Null means the screen is not loaded yet, so callers have to test the result.
    if (!windows || !windows->IsWindowLoaded(Consts::UI::MergeLayoutUI)) return nullptr;
    return windows->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI);
}

void BaseTutorialAction::StartTimer(float seconds, std::function<void()> onFire) {
    // There is one timer per step: a new start cancels the pending one.
    if (m_timer) m_timer->DoKill();
    m_timer = Singleton<ZAL::Timer::TimerManager>::Instance()->Add(seconds, [this, onFire](const std::any&) {
        // Released before onFire runs, because onFire may start another timer, which a later reset
        // would drop, or end the step, whose clean-up would then kill the timer that is just
        // firing.
        m_timer.reset();
        if (onFire) onFire();
    });
}

void BaseTutorialAction::AddClickHandler(engine::Button* button, std::function<void()> onClick) {
    // This comes before the null test, so passing a null button still removes the previous
    // handler.
    RemoveClickHandler();
    if (!button) return;
    m_clickButton = button;
    m_clickHandlerId = button->onClick.AddListener(std::move(onClick));
}

void BaseTutorialAction::RemoveClickHandler() {
    // The button may have been destroyed with its window; then there is nothing to detach from and
    // only the record is cleared.
    if (engine::Button* b = m_clickButton.get()) b->onClick.RemoveListener(m_clickHandlerId);
    m_clickButton.reset();
    m_clickHandlerId = 0;
}
