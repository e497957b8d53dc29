// The program's loop while the window is minimised, hidden or unfocused, and the engine's pause
// and resume notifications: nothing moves on while away, the time away is paid as an idle reward
// on return, and whatever was under way (a drag, a popup's pop-in, the boss countdown, a scene
// load) carries on from where it stood. Window events go through SDL's own event queue.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "../engine/store/StoreFiles.h"
#include "app/GameApp.h"
#include "content/ContentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/window/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/hud/SettingUI.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/IdleMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/BossDebutPopup.h"
#include "game/screens/MergeItemUnit.h"
#include "game/screens/MergeLayoutUI.h"
#include "game/screens/MergeUiBase.h"

using engine::World;
using ZAL::Singleton;

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kNow = 1'800'000'000;

void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

class SuspendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::RegisterAll(); }

    void SetUp() override { Open(true); }
    void TearDown() override {
        World::Get().Reset();
        engine::PlatformServices::Reset();
        m_display.Close();
        engine::PlayerPrefs::Close();
        m_dir.reset();
    }
    void Open(bool pauseOnFocusLoss) {
        World::Get().Reset();
        m_dir = std::make_unique<engine::TempDataDir>();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_dir->path()));
        engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
        ASSERT_TRUE(m_display.Open({.headless = true, .pauseOnFocusLoss = pauseOnFocusLoss}));
        m_display.SetDrawEnabled(false);
        InitMgr::InitializeManagers();
        Singleton<IdleMgr>::Instance()->SetClock([this] { return m_clock; });
        // The second map: the first one is the tutorial's, which pays no idle reward.
        Player()->MapCtrl().SetCurentMap("map_3");
        World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
        Frames(10);
    }
    // Passes of the program's loop; answers how many of them ran a frame.
    int Frames(int passes) {
        int ran = 0;
        bool running = true;
        auto step = [](float dt) {
            engine::PlatformServices::Update(dt);
            World::Get().Step(dt);
        };
        for (int i = 0; i < passes; ++i) ran += LoopPass(m_display, kStep, step, running) ? 1 : 0;
        return ran;
    }
    void MouseAt(engine::Vec2 canvas, Uint32 type) {
        engine::Vec2 w = m_display.CanvasToWindow(canvas);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(w.x);
            e.motion.y = static_cast<int>(w.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(w.x);
            e.button.y = static_cast<int>(w.y);
        }
        SDL_PushEvent(&e);
    }

    static PlayerDataMgr* Player() { return Singleton<PlayerDataMgr>::Instance(); }
    static MainGameMgr* Game() { return MainGameMgr::Instance(); }
    static MergeLayoutUI* Layout() {
        return ZAL::UI::UIWindowManager::Instance()->GetWindowById<MergeLayoutUI>(Consts::UI::MergeLayoutUI);
    }
    static const MergeItemMgr::ItemList& Cells() {
        return Singleton<MergeItemMgr>::Instance()->GetMergeItemsByGearCategory(GearCategory::All);
    }
    template <class T>
    static T* Shown(const std::string& id) {
        auto* windows = ZAL::UI::UIWindowManager::Instance();
        if (!windows || !windows->IsWindowLoaded(id)) return nullptr;
        auto* w = windows->GetWindowById<T>(id);
        return w && w->Actived() ? w : nullptr;
    }

    // What moves on with the frames.
    struct Moment {
        double time;
        int spawnTicks;
        float nextSpawn;
        int monsters;
        GameState state;
        bool operator==(const Moment&) const = default;
    };
    static Moment Now() {
        auto* board = Singleton<MergeItemMgr>::Instance();
        return {engine::Time::timeAsDouble(), board->CurrentSpawnTime(), board->NextSpawnTime(),
                static_cast<int>(Singleton<MonsterCreateMgr>::Instance()->GetAllMonsters().size()), Game()->State()};
    }

    int m_clock = kNow;
    std::unique_ptr<engine::TempDataDir> m_dir;
    engine::Display m_display;
};

}  // namespace

TEST_F(SuspendTest, MinimisedTheWorldStandsStillAndTheTimeAwayIsPaidOnReturn) {
    ASSERT_EQ(Game()->State(), GameState::Play);
    Frames(60 * 8);  // the chest countdown runs and the first monster has come
    const Moment before = Now();
    ASSERT_GE(before.monsters, 1);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(Frames(60 * 30), 0) << "no frame runs while minimised";
    EXPECT_TRUE(before == Now()) << "no fight, no countdown, no timer while away";
    EXPECT_EQ(Singleton<IdleMgr>::Instance()->IdleData().LastIdleTime, kNow) << "saved when it went away";

    m_clock = kNow + 2 * 3600;
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(Frames(2), 2);
    EXPECT_NE(Shown<OfflineRewardUI>(Consts::UI::OfflineRewardUI), nullptr) << "two hours away are paid";
    EXPECT_TRUE(Game()->IsPausedBy(Consts::UI::OfflineRewardUI));

    // A second absence in the same launch is paid too, from the moment of the second save.
    Game()->RecoverPauseState(Consts::UI::OfflineRewardUI);
    ZAL::UI::UIWindowManager::Instance()->HideWindow(Consts::UI::OfflineRewardUI);
    World::Get().NotifyApplicationPause(true);
    EXPECT_EQ(Frames(30), 0) << "the engine's own pause notification stops the loop too";
    m_clock += 3600;
    World::Get().NotifyApplicationPause(false);
    EXPECT_EQ(Frames(1), 1);
    EXPECT_NE(Shown<OfflineRewardUI>(Consts::UI::OfflineRewardUI), nullptr);

    // A short absence pays nothing and the game plays on at once.
    Game()->RecoverPauseState(Consts::UI::OfflineRewardUI);
    ZAL::UI::UIWindowManager::Instance()->HideWindow(Consts::UI::OfflineRewardUI);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(5);
    m_clock += 10;
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    EXPECT_EQ(Shown<OfflineRewardUI>(Consts::UI::OfflineRewardUI), nullptr);
    EXPECT_EQ(Game()->State(), GameState::Play);
}

// The game's saves wait for the frame's end; while away no frame ends, and a phone may end the
// game there: what going away saved reaches the file all the same.
TEST_F(SuspendTest, WhatGoingAwaySavedIsInTheFileWhileAway) {
    engine::PlayerPrefs::SetFrameCoalescing(true);
    Frames(5);
    m_clock = kNow + 77;
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(Frames(3), 0);
    EXPECT_FALSE(engine::PlayerPrefs::GetStatus().pending);
    const auto stored = storefiles::Committed(m_dir->path(), IdleMgr::PLAYER_IDLE_DATA_KEY);
    ASSERT_TRUE(stored.has_value());
    EXPECT_NE(stored->find(std::to_string(kNow + 77)), std::string::npos) << *stored;
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    engine::PlayerPrefs::SetFrameCoalescing(false);
}

TEST_F(SuspendTest, EveryWayOfGoingAwaySuspendsUntilTheLastOneEnds) {
    struct Case {
        const char* name;
        std::vector<Uint8> away;
        std::vector<Uint8> back;  // all but the last leave the game suspended
        bool pauseOnFocusLoss = true;
    };
    const std::vector<Case> cases = {
        {"minimise", {SDL_WINDOWEVENT_MINIMIZED}, {SDL_WINDOWEVENT_RESTORED}},
        {"hide", {SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT_SHOWN}},
        {"focus", {SDL_WINDOWEVENT_FOCUS_LOST}, {SDL_WINDOWEVENT_FOCUS_GAINED}},
        // A minimise usually takes the focus with it; back, the window is restored before it is focused.
        {"minimise and focus", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
         {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}},
        {"hidden while minimised", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}, {SDL_WINDOWEVENT_SHOWN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.pauseOnFocusLoss);
        for (Uint8 e : c.away) PushWindowEvent(e);
        EXPECT_EQ(Frames(20), 0);
        for (size_t i = 0; i < c.back.size(); ++i) {
            PushWindowEvent(c.back[i]);
            EXPECT_EQ(Frames(3), i + 1 == c.back.size() ? 3 : 0);
        }
    }
    // With the setting off, the focus goes but the game plays on.
    Open(false);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Frames(20), 20);
}

TEST_F(SuspendTest, ADragHeldWhenTheFocusGoesSnapsBack) {
    auto cell = Cells().at(0);
    cell->Id = "staff_1";
    cell->IsChestVisible = false;
    Layout()->UpdateUI();
    Frames(2);
    MergeUiBase* view = Layout()->MergeUIBases().at(0);
    engine::Transform& unit = view->m_itemUnit->transform();
    const engine::Vec3 home = unit.position();
    const engine::Vec2 from = home.xy();
    const engine::Vec2 over = Layout()->MergeUIBases().at(4)->transform().position().xy();

    MouseAt(from, SDL_MOUSEBUTTONDOWN);
    Frames(1);
    for (int i = 1; i <= 8; ++i) {
        MouseAt(from + (over - from) * (static_cast<float>(i) / 8), SDL_MOUSEMOTION);
        Frames(1);
    }
    ASSERT_GT(engine::Distance(unit.position(), home), 50.0f) << "the item follows the pointer";

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    EXPECT_LT(engine::Distance(unit.position(), home), 0.5f) << "the item is back in its cell";
    // The button released while away and clicks on the way back drop nothing.
    MouseAt(over, SDL_MOUSEBUTTONUP);
    Frames(2);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    MouseAt(over, SDL_MOUSEBUTTONUP);
    Frames(2);
    EXPECT_EQ(Cells().at(0)->Id, "staff_1");
    EXPECT_TRUE(Cells().at(4)->IsEmpty());
    EXPECT_LT(engine::Distance(unit.position(), home), 0.5f);
}

TEST_F(SuspendTest, WhatWasUnderWayCarriesOnFromWhereItStood) {
    auto away = [this](int passes) {
        PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        EXPECT_EQ(Frames(passes), 0);
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    };

    // A popup half way through its pop-in.
    Game()->ChangeToPauseState(Consts::UI::SettingUI);
    auto* setting = ZAL::UI::UIWindowManager::Instance()->ShowWindow<SettingUI>(Consts::UIGroup::SettingUI,
                                                                              Consts::UI::SettingUI);
    ASSERT_NE(setting, nullptr);
    Frames(15);
    engine::Transform& panel = setting->m_mainWinGroup->transform();
    const float midScale = panel.localScale().x;
    ASSERT_GT(midScale, 0.1f);
    away(120);
    EXPECT_FLOAT_EQ(panel.localScale().x, midScale);
    Frames(60);
    EXPECT_NEAR(panel.localScale().x, 1.0f, 1e-3f) << "the pop-in ends as it would have";
    setting->OnCloseUI();
    Frames(2);
    ASSERT_EQ(Game()->State(), GameState::Play);

    // The boss countdown between two numbers.
    Game()->CreateBoss({});
    auto* debut = World::Get().FindObjectOfType<BossDebutPopup>();
    ASSERT_NE(debut, nullptr);
    Frames(70);
    const int shown = debut->CurrentCountdown();
    const Moment mid = Now();
    away(300);
    EXPECT_EQ(debut->CurrentCountdown(), shown);
    EXPECT_TRUE(mid == Now());
    Frames(60 * 3);
    EXPECT_FALSE(debut->gameObject()->activeInHierarchy()) << "the countdown ends";

    // A scene load asked for in the frame before going away happens on the way back.
    World::Get().LoadScene(Consts::Scene::MainGame);
    away(30);
    engine::Ref<MainGameMgr> old(Game());
    Frames(3);
    EXPECT_FALSE(old) << "the scene was loaded anew";
    EXPECT_EQ(Game()->State(), GameState::Play);
}
