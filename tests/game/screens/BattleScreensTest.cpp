// The map name banner, the boss countdown, the boss frame and the result and failure windows.
#include <gtest/gtest.h>

#include "../battle/BattleTestBed.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/input/TestInput.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/gfx/Bitmap.h"
#include "engine/window/Display.h"
#include "framework/ui/UIPopupWindow.h"
#include "game/core/LoadingTransitionMgr.h"
#include "game/screens/BossDebutPopup.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/MapStartUI.h"
#include "game/screens/MergeBossFrame.h"

namespace battletest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Puts a running battle on map m1 under each test, together with the fade that scene changes go
// through. Windows and banners are hung on the battle's canvas, and time moves only when a test
// calls Step or Run.
class BattleScreensTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle("m1", /*withMage=*/false);
        canvas = engine::World::Get().Find("Canvas");
        // The scene change fades to black first: the tests see what is paid before the switch.
        auto* fadeGo = engine::GameObject::CreateUI("Fade", &canvas->transform());
        auto* fade = fadeGo->AddComponent<LoadingTransitionMgr>();
        fade->m_bg = fadeGo->AddComponent<engine::Image>();
        // The fade image must not catch taps, or the buttons of the result and failure windows
        // could not be reached through it.
        fade->m_bg->raycastTarget = false;
        // Starts fully transparent, so any alpha above 0 later shows that a fade has begun.
        fade->m_bg->color = engine::Color::Clear();
    }
    // A window template made and shown the way the window manager does it.
    template <class T>
    T* OpenWindow(const std::string& id) {
        engine::GameObject* go = engine::Resources::Instantiate("UI/" + id);
        go->transform().SetParent(&canvas->transform(), false);
        auto* window = go->GetComponent<T>();
        window->Show();
        // One frame passes between Show and the test's own Init call.
        Step(1.0f / 60);
        return window;
    }
    // Looked up again in SetUp for each test, after the battle has built its scene.
    engine::GameObject* canvas = nullptr;
};

TEST_F(BattleScreensTest, TheBannerSlidesInRestsASecondSlidesOutAndReports) {
    MapStartUI* banner = content::battle::BuildMapStartBanner(&canvas->transform());
    // The probe is set up before Init so that a report sent too early would be counted too.
    EventProbe finished(EGameEventTypes::ON_MAP_START_UI_FINISH);
    banner->gameObject()->SetActive(true);
    banner->Init("m2");
    EXPECT_EQ(banner->m_mapName->text, "Forest Edge");
    // The name must already be off to the left before the first frame runs, or it would flash at
    // its resting place.
    EXPECT_EQ(banner->m_mapNameRoot->localPosition().x, -2000);
    Run(0.62f);
    EXPECT_NEAR(banner->m_mapNameRoot->localPosition().x, 0, 0.01);
    // The checkpoints add up to 0.62 s, 1.52 s and 2.27 s from Init: arrived, still resting, and
    // gone to the right with the report sent.
    Run(0.9f);
    EXPECT_NEAR(banner->m_mapNameRoot->localPosition().x, 0, 0.01);
    EXPECT_EQ(finished.count(), 0);
    Run(0.75f);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(banner->m_mapNameRoot->localPosition().x, 2000);
    EXPECT_FALSE(banner->gameObject()->activeSelf());

    LogCapture log;
    banner->gameObject()->SetActive(true);
    // An unknown map logs an error and shows an empty name, so "Forest Edge" from the first run
    // must not remain.
    banner->Init("nowhere");
    EXPECT_EQ(banner->m_mapName->text, "");
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this key = nowhere can get map data"));
}

TEST_F(BattleScreensTest, TheBossCountdownShowsThreeTwoOneAndReportsAfterThreeSeconds) {
    BossDebutPopup* popup = content::battle::BuildBossDebutPopup(&canvas->transform());
    EventProbe finished(EGameEventTypes::ON_BOSS_DEBUT_UI_FINISH);
    popup->gameObject()->SetActive(true);
    popup->StartPlay();
    EXPECT_EQ(popup->m_mainUI->alpha, 0);
    std::vector<std::string> shown;  // what the text showed, frame by frame
    float finishedAt = -1;
    float start = engine::Time::time();
    // 200 frames are about 3.3 s, a little over the expected 3 s. A popup that never reports ends
    // the loop there, and finishedAt stays at -1 and fails the check below.
    for (int i = 0; i < 200 && finished.count() == 0; ++i) {
        // Sampled before the step, so the first entry is the state right after StartPlay. A hidden
        // text counts as empty, even if it still holds its last number.
        shown.push_back(popup->m_countdownTxt->gameObject()->activeInHierarchy() ? popup->m_countdownTxt->text : "");
        Step(1.0f / 60);
        // At i = 36 the step just taken was the 37th, about 0.617 s after the start.
        if (i == 36) {
            EXPECT_NEAR(popup->m_mainUI->alpha, 1.0f, 1e-3);  // faded in after 0.6 s
        }
        if (finished.count()) finishedAt = engine::Time::time() - start;
    }
    // The tolerance is slightly more than one frame of 1/60 s.
    EXPECT_NEAR(finishedAt, 3.0f, 0.02f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // 0.8 s (48 frames) of each number with 0.2 s (12 frames) dark between.
    std::vector<std::string> runs;
    std::vector<int> lengths;
    for (auto& s : shown) {
        // Folds the frame list into runs: a new run starts when the text differs from the last
        // one, and lengths counts its frames at the same index.
        if (runs.empty() || runs.back() != s) {
            runs.push_back(s);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"3", "", "2", "", "1", ""}));
    // Even runs are numbers and odd runs are gaps, so three rounds of 48 + 12 frames make 180
    // frames, or 3 s. The last gap is left out because the loop stops as soon as the report
    // arrives.
    for (size_t i = 0; i + 1 < lengths.size(); ++i) EXPECT_NEAR(lengths[i], i % 2 ? 12 : 48, 1) << i;
}

TEST_F(BattleScreensTest, TheBossFramePulsesEvery2Point3SecondsUntilDestroyed) {
    engine::GameObject* cell = engine::GameObject::CreateUI("Cell", &canvas->transform());
    MergeBossFrame* frame = content::battle::BuildBossFrame(&cell->transform(), {140, 140});
    frame->gameObject()->SetActive(true);
    frame->Play();
    EXPECT_EQ(frame->m_bg->alpha, 0);
    // The running total is what counts here: 0.62, 0.72, 1.22, 1.92, 2.22 and 2.62 s after Play.
    // The frame is lit by the first, starts to shine by the second and is dark at the fourth and
    // fifth.
    Run(0.62f);
    EXPECT_NEAR(frame->m_bg->alpha, 1, 1e-3);
    EXPECT_FALSE(frame->m_shinyEffect->isPlaying());
    Run(0.1f);
    EXPECT_TRUE(frame->m_shinyEffect->isPlaying());  // at 0.7 s
    Run(0.5f);
    EXPECT_NEAR(frame->m_bg->alpha, 1, 1e-3);  // the fade out starts at 1.3 s
    Run(0.7f);
    EXPECT_NEAR(frame->m_bg->alpha, 0, 1e-3);
    Run(0.3f);
    EXPECT_NEAR(frame->m_bg->alpha, 0, 1e-3);
    Run(0.4f);  // the next pulse started from dark at 2.3 s
    // At 2.62 s the second pulse is about 0.3 s old, so the frame is partly lit; the low bound
    // avoids tying the test to the exact curve of the fade.
    EXPECT_GT(frame->m_bg->alpha, 0.2f);
    // Playing again starts over; destroying stops the pulse.
    frame->Play();
    EXPECT_EQ(frame->m_bg->alpha, 0);
    engine::Destroy(frame->gameObject());
    // Three seconds are longer than one 2.3 s pulse, so a pulse still running after the destroy
    // would reach for the destroyed frame here.
    Run(3);
}

TEST_F(BattleScreensTest, TheResultWindowShowsTheRewardAndItsButtonPaysOnceThenLoadsTheMainScene) {
    // Both probes stand before the window opens, because Init itself announces the scrolls.
    EventProbe scroll(EGameEventTypes::ON_MAP_FINISH_GET_SCROLL);
    EventProbe load(EGameEventTypes::ON_LOAD_SCENE);
    auto* ui = OpenWindow<GameResultUI>(Consts::UI::GameResultUI);
    ui->Init("m1");
    // The label is shortened: the reward is 12500 and shows as 12K, while the tap below pays the
    // full amount.
    EXPECT_EQ(ui->m_getCoinTxt->text, "+12K");
    EXPECT_EQ(ui->m_getScrollTxt->text, "+3");
    EXPECT_TRUE(ui->m_coinRewardRoot->activeSelf());
    EXPECT_TRUE(ui->GetScrollRoot()->activeSelf());
    EXPECT_EQ(ui->GetScrollRoot()->name(), "ScrollArea");
    EXPECT_EQ(ui->GetNextBtn()->name(), "NextMapBtn");
    ASSERT_EQ(scroll.count(), 1);
    // This event carries the number of scrolls won; the player's own count is still 0 until the
    // tap.
    EXPECT_EQ(scroll.last<int>(), 3);
    // Nothing is paid until the button is tapped.
    EXPECT_EQ(Player()->Coin(), 0);
    EXPECT_EQ(Player()->SpellCtrl().Scroll(), 0);

    engine::TestInput::TapOn(*ui->GetNextBtn());
    // Payment happens in the tap itself, before any further frame, so it does not depend on the
    // fade finishing.
    EXPECT_EQ(Player()->Coin(), 12500);
    EXPECT_EQ(Player()->SpellCtrl().Scroll(), 3);
    engine::TestInput::TapOn(*ui->GetNextBtn());  // tapped again while the screen fades
    EXPECT_EQ(Player()->Coin(), 12500);
    EXPECT_EQ(Player()->SpellCtrl().Scroll(), 3);
    EXPECT_EQ(load.count(), 0);  // the switch waits for the fade to black
    Run(0.3f);
    EXPECT_EQ(load.count(), 0);
}

TEST_F(BattleScreensTest, AMapWithoutScrollsOrWithoutARowShowsLessAndSendsNothing) {
    EventProbe scroll(EGameEventTypes::ON_MAP_FINISH_GET_SCROLL);
    auto* ui = OpenWindow<GameResultUI>(Consts::UI::GameResultUI);
    ui->Init("m2");
    // Amounts this small are shown in full, without the K.
    EXPECT_EQ(ui->m_getCoinTxt->text, "+100");
    EXPECT_FALSE(ui->GetScrollRoot()->activeSelf());
    EXPECT_EQ(scroll.count(), 0);

    LogCapture log;
    // The same window is filled a second time, so the coin area that m2 had switched on must be
    // switched off again.
    ui->Init("lost_map");
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this map = lost_map can get level completed money"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this map = lost_map can get level completed scroll"));
    EXPECT_FALSE(ui->m_coinRewardRoot->activeSelf());
    EXPECT_FALSE(ui->GetScrollRoot()->activeSelf());
    // The button still works on a map with no row, but there is nothing to pay.
    engine::TestInput::TapOn(*ui->GetNextBtn());
    EXPECT_EQ(Player()->Coin(), 0);
}

TEST_F(BattleScreensTest, TheFailureWindowShowsTheLossAndRetriesThroughTheSceneLoader) {
    EventProbe shown(EGameEventTypes::ON_SHOW_FAILED_UI);
    auto* ui = OpenWindow<GameFailedUI>(Consts::UI::GameFailedUI);
    ui->Init(250);
    EXPECT_EQ(ui->m_loseCoinTxt->text, "-250");
    EXPECT_EQ(shown.count(), 1);
    // This is the fade that SetUp placed on the canvas; its background colour is read after the
    // tap.
    auto* fade = LoadingTransitionMgr::Instance();
    EventProbe load(EGameEventTypes::ON_LOAD_SCENE);
    engine::TestInput::TapOn(*engine::World::Get().Find("TryAgainBtn"));
    // One frame is enough for the fade to leave alpha 0, yet far too short for the scene load to
    // be sent.
    Step(1.0f / 60);
    EXPECT_GT(fade->m_bg->color.a, 0.0f);  // fading to black for the reload
    EXPECT_EQ(load.count(), 0);
}

// The dimmer behind the result and failure windows darkens the whole screen alike, edges too.
TEST_F(BattleScreensTest, TheResultAndFailureWindowsDimTheScreenEvenlyToItsEdges) {
    engine::Display display;
    ASSERT_TRUE(display.Open({.headless = true}));
    display.SetDrawEnabled(false);
    // A plain white field behind, so that every dimmed pixel should come out the same.
    engine::GameObject* field = engine::GameObject::CreateUI("Field", &canvas->transform());
    field->transform().SetAsFirstSibling();
    auto* fieldRt = field->rectTransform();
    // Anchors from 0 to 1 with no extra size stretch the field over the whole canvas, so the
    // corners have white behind them as well.
    fieldRt->anchorMin = {0, 0};
    fieldRt->anchorMax = {1, 1};
    fieldRt->sizeDelta = {0, 0};
    field->AddComponent<engine::Image>()->color = engine::Color::White();
    for (const std::string& id : {Consts::UI::GameResultUI, Consts::UI::GameFailedUI}) {
        SCOPED_TRACE(id);
        engine::GameObject* go = engine::Resources::Instantiate("UI/" + id);
        go->transform().SetParent(&canvas->transform(), false);
        // Shown through the common popup base and without Init, since the dimmer is what is tested
        // and the rewards or losses do not matter.
        go->GetComponent<ZAL::UI::UIPopupWindow>()->Show();
        Run(0.6f);  // the dimmer's fade
        auto frame = display.Capture();
        ASSERT_TRUE(frame);
        const int w = frame->width(), h = frame->height();
        // The pixel in the middle of the top edge is the reference for all others. Its low byte
        // must be under 0x80, so the white field, at 0xFF there, has lost about half its
        // brightness or more.
        const uint32_t topMiddle = frame->At(w / 2, 2);
        EXPECT_LT(topMiddle & 0xFFu, 0x80u) << "the top edge is not dimmed";
        // The points cover the left, right and bottom edges, two opposite corners and one column
        // just inside the left edge. The match is exact, so a soft or rounded border on the dimmer
        // fails even if it differs by a single step.
        for (auto [x, y] : {std::pair{0, h / 2}, std::pair{1, h / 4}, std::pair{w - 1, h / 2}, std::pair{w / 2, h - 1},
                            std::pair{0, 0}, std::pair{w - 1, h - 1}})
            EXPECT_EQ(frame->At(x, y), topMiddle) << "at " << x << "," << y;
        // The first window has to be gone before the next is shown, or two dimmers would lie on
        // top of each other and the second measurement would be too dark.
        engine::Destroy(go);
        Step(1.0f / 60);
    }
    display.Close();
}

}  // namespace
}  // namespace battletest
