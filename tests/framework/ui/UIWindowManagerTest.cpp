/*
 * Tests a window manager that loads windows from templates, shows them by group, and answers the
 * back button. The fixture builds a host with one canvas for screens and one for popups, and
 * registers templates under the "UI/" prefix. ShowWindow loads a window on first use and reuses it
 * afterwards; HideWindow keeps the instance, while CloseWindow forgets it. Showing a screen in
 * another group pushes that group on a stack and hides the previous screen, and a back event
 * undoes the newest step.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/ui/UIWindowManager.h"

using namespace ZAL::UI;
using ZAL::Event::EGameEventTypes;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;

namespace {

struct Popup : UIPopupWindow {};
// The flag lets a test decide whether this window accepts the back button.
struct Screen : UIWindow {
    bool agreeToBack = true;
    bool OnBackButtonClick() override { return agreeToBack; }
};

// A window template: a panel with a canvas group, a mask and (for popups) a "WinBg" child.
template <class W>
void RegisterWindowTemplate(const std::string& id) {
    // The builder runs when a window is loaded, not here. Tests pass the bare id, and the manager
    // looks it up with the "UI/" prefix.
    engine::Resources::RegisterTemplate("UI/" + id, [] {
        GameObject* root = GameObject::CreateUI("root");
        GameObject* panel = GameObject::CreateUI("Panel", &root->transform());
        // The canvas group sits on the child panel and not on the root, so the open animation
        // scales the panel while hiding moves the root.
        auto* group = panel->AddComponent<engine::CanvasGroup>();
        panel->AddComponent<engine::Mask>();
        GameObject::CreateUI("WinBg", &root->transform());
        // A position other than zero lets the hide test tell a restored position from a default
        // one.
        root->transform().SetLocalPosition({10, 20, 0});
        auto* w = root->AddComponent<W>();
        w->m_mainWinGroup = group;
        return root;
    });
}

class UIWindowManagerTest : public ::testing::Test {
protected:
    UIWindowManager* mgr = nullptr;
    int backOnBase = 0;
    std::unique_ptr<ZAL::Event::EventListener> listener;

    void SetUp() override {
        engine::World::Get().Reset();
        RegisterWindowTemplate<Screen>("ScreenA");
        RegisterWindowTemplate<Screen>("ScreenB");
        RegisterWindowTemplate<Popup>("PopupA");
        RegisterWindowTemplate<Popup>("PopupB");
        // This template loads correctly but carries no UIWindow component, which is a different
        // failure from an id with no template at all.
        engine::Resources::RegisterTemplate("UI/NoWindow", [] { return GameObject::CreateUI("plain"); });
        GameObject* host = GameObject::CreateUI("UIRoot");
        GameObject* ui = GameObject::CreateUI("UICanvas", &host->transform());
        GameObject* pop = GameObject::CreateUI("PopUICanvas", &host->transform());
        mgr = host->AddComponent<UIWindowManager>();
        // Both canvases must be set before the first ShowWindow, since windows are parented under
        // them.
        mgr->UICanvas = &ui->transform();
        mgr->PopUICanvas = &pop->transform();
        // The listener is created after the world reset, so it registers with the event manager
        // that the test itself will use.
        listener = std::make_unique<ZAL::Event::EventListener>();
        listener->ListenForEvent(EGameEventTypes::ON_UIWINDOW_BACK_ON_BASE,
                                 [this](const std::any&) -> std::optional<ZAL::Event::EventResult> {
                                     ++backOnBase;
                                     return std::nullopt;
                                 });
    }
    void TearDown() override {
        // The callback captures the fixture, so the listener is taken off the bus before the world
        // is reset and the fixture goes away.
        listener->Destroy();
        engine::World::Get().Reset();
    }
    // Back goes through the event bus instead of calling the manager, so these tests also depend
    // on the manager's own subscription.
    static void Back() {
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_UIWINDOW_BACKBUTTON_CLICK);
    }
};

}  // namespace

TEST_F(UIWindowManagerTest, FirstShowLoadsParentsAndWarnsOnce) {
    LogCapture log;
    UIWindow* a = mgr->ShowWindow("G1", "ScreenA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no this ui id = ScreenA can load, please preload it"), 1);
    EXPECT_EQ(a->gameObject()->name(), "ScreenA");
    EXPECT_EQ(a->transform().parent(), mgr->UICanvas);
    EXPECT_TRUE(a->Actived());
    auto* popup = mgr->ShowWindow<Popup>("PopupA", "PopupA");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->transform().parent(), mgr->PopUICanvas);
    EXPECT_EQ(mgr->ShowWindow("G1", "ScreenA"), a);
    // ScreenA and PopupA each warned on their first load; showing ScreenA again found the loaded
    // instance and added nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one per first show, none after";
}

TEST_F(UIWindowManagerTest, ShowingAShownWindowChangesNothing) {
    UIWindow* a = mgr->ShowWindow("G1", "ScreenA");
    engine::World::Get().Step(2.0f);  // let the open animation finish
    mgr->ShowWindow("G2", "ScreenB");
    mgr->ShowWindow("G1", "ScreenA");
    // This is a copy, so a group pushed by the repeated call below would show up as a difference.
    auto stack = mgr->GroupStack();
    auto* group = a->m_mainWinGroup;
    float alpha = group->alpha;
    EXPECT_EQ(mgr->ShowWindow("G1", "ScreenA"), a);
    EXPECT_EQ(mgr->GroupStack(), stack);
    EXPECT_FLOAT_EQ(group->alpha, alpha) << "no second open animation";
}

TEST_F(UIWindowManagerTest, HiddenWindowSitsOffScreenOnTheHiddenLayerWithMasksOff) {
    UIWindow* a = mgr->ShowWindow("G1", "ScreenA");
    auto* mask = a->gameObject()->GetComponentInChildren<engine::Mask>(true);
    EXPECT_TRUE(mask->enabled());
    EXPECT_EQ(a->transform().localPosition(), (engine::Vec3{10, 20, 0}));
    EXPECT_EQ(a->gameObject()->layer(), "UI");
    mgr->HideWindow("ScreenA");
    // Hiding moves the window far away and switches its layer. The original position has to be
    // remembered, because the next show puts it back at {10, 20, 0}.
    EXPECT_EQ(a->transform().localPosition(), (engine::Vec3{5000, 5000, 0}));
    EXPECT_EQ(a->gameObject()->layer(), "HideUI");
    EXPECT_FALSE(mask->enabled());
    EXPECT_EQ(mgr->GroupStack(), (std::vector<std::string>{"G1"})) << "the group stays on the stack";
    mgr->ShowWindow("G1", "ScreenA");
    EXPECT_EQ(a->transform().localPosition(), (engine::Vec3{10, 20, 0}));
}

TEST_F(UIWindowManagerTest, BackClosesPopupsNewestFirstThenReportsTheBase) {
    mgr->ShowWindow("MergeMainGroup", "ScreenA");
    UIWindow* a = mgr->ShowWindow("PopupA", "PopupA");
    UIWindow* b = mgr->ShowWindow("PopupB", "PopupB");
    // The popups close in reverse order of opening: b on the first back, a on the second. Only the
    // third finds nothing but the base screen, and it sends the event counted here in place of
    // closing anything.
    Back();
    EXPECT_FALSE(b->Actived());
    EXPECT_TRUE(a->Actived());
    Back();
    EXPECT_FALSE(a->Actived());
    EXPECT_EQ(backOnBase, 0);
    Back();
    EXPECT_EQ(backOnBase, 1);
    EXPECT_TRUE(mgr->GetWindowById("ScreenA")->Actived()) << "the base screen is never closed by back";
}

TEST_F(UIWindowManagerTest, GroupStackPushesHidesAndRestores) {
    UIWindow* a = mgr->ShowWindow("G1", "ScreenA");
    UIWindow* b = mgr->ShowWindow("G2", "ScreenB");
    // Pushing G2 hid ScreenA without closing it, which is why the back below can show the same
    // instance again.
    EXPECT_FALSE(a->Actived());
    EXPECT_EQ(mgr->GroupStack(), (std::vector<std::string>{"G1", "G2"}));
    Back();
    EXPECT_FALSE(b->Actived());
    EXPECT_TRUE(a->Actived());
    EXPECT_EQ(mgr->GroupStack(), (std::vector<std::string>{"G1"}));
}

TEST_F(UIWindowManagerTest, RepeatedGroupNameIsPushedAgainAndPoppedOnce) {
    mgr->ShowWindow("G1", "ScreenA");
    mgr->ShowWindow("G2", "ScreenB");
    mgr->HideWindow("ScreenA");
    mgr->ShowWindow("G1", "ScreenA");
    // Names are not made unique: showing G1 again adds a second entry above G2. Back then removes
    // only that top entry and leaves the first G1 in place.
    EXPECT_EQ(mgr->GroupStack(), (std::vector<std::string>{"G1", "G2", "G1"}));
    Back();
    EXPECT_EQ(mgr->GroupStack(), (std::vector<std::string>{"G1", "G2"}));
}

TEST_F(UIWindowManagerTest, AWindowThatRefusesBackStopsIt) {
    auto* a = mgr->ShowWindow<Screen>("G1", "ScreenA");
    auto* b = mgr->ShowWindow<Screen>("G2", "ScreenB");
    b->agreeToBack = false;
    Back();
    EXPECT_TRUE(b->Actived());
    // The refusal stops the whole step. ScreenB stays up, and ScreenA is not brought back
    // underneath it.
    EXPECT_FALSE(a->Actived());
}

TEST_F(UIWindowManagerTest, OpenAnimationRunsFromZeroToThePanelsScale) {
    UIWindow* a = mgr->ShowWindow("G1", "ScreenA");
    auto* group = a->m_mainWinGroup;
    // No frame has run since the show, so the starting values must be set at once; otherwise the
    // window would appear at full size for a moment.
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(group->transform().localScale().x, 0.0f);
    // Sixty steps of 1/60 make one second, by which time the animation has reached its end values.
    for (int i = 0; i < 60; ++i) engine::World::Get().Step(1.0f / 60);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(group->transform().localScale().x, 1.0f);
}

TEST_F(UIWindowManagerTest, PopupReplaysWinBgOnEveryShow) {
    UIWindow* p = mgr->ShowWindow("PopupA", "PopupA");
    GameObject* bg = p->transform().Find("WinBg")->gameObject();
    EXPECT_TRUE(bg->activeSelf());
    mgr->HideWindow("PopupA");
    // WinBg is switched off on hide and on again on show, so whatever starts on activation runs
    // each time the popup opens.
    EXPECT_FALSE(bg->activeSelf());
    mgr->ShowWindow("PopupA", "PopupA");
    EXPECT_TRUE(bg->activeSelf());
}

TEST_F(UIWindowManagerTest, BadIdsAreLoggedAndLeaveTheManagerUsable) {
    LogCapture log;
    EXPECT_EQ(mgr->ShowWindow("G", "Missing"), nullptr);
    // The failed load leaves the id marked as loading, so IsLoading does not tell a pending load
    // from a failed one.
    EXPECT_TRUE(mgr->IsLoading("Missing"));
    EXPECT_EQ(mgr->ShowWindow("G", "NoWindow"), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "this ui = NoWindow doesn't have UIWindow component"));
    mgr->CloseWindow("Nothing");
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this window = Nothing"));
    mgr->RegisterWindow("", nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Window exist or null. Id = "));
    UIWindow* a = mgr->ShowWindow("G1", "ScreenA");
    mgr->CloseWindow("ScreenA");
    // Closing removes the registration, unlike hiding, so the next show has to load the template
    // again.
    EXPECT_FALSE(mgr->IsWindowLoaded("ScreenA"));
    EXPECT_NE(mgr->ShowWindow("G1", "ScreenA"), a) << "a closed id loads a fresh instance";
}
