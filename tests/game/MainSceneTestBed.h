#pragma once
// A launch of the program over one store, up to the managers' initialisation, and the real main
// scene on a chosen map, stepped with the fixed frame of the headless runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentRegistry.h"
#include "engine/World.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/player/PlayerDataMgr.h"

namespace scenetest {

inline constexpr float kStep = 1.0f / 60;

class MainSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::RegisterAll(); }
    void SetUp() override {
        m_dir = std::make_unique<engine::TempDataDir>();
        Launch();
    }
    void TearDown() override {
        engine::World::Get().Reset();
        engine::PlatformServices::Reset();
        engine::PlayerPrefs::Close();
        m_dir.reset();
    }
    // Runs between the fresh services and the managers' start (clocks a test sets, the seed).
    virtual void BeforeManagers() {}
    // Runs once the managers have started (clocks they hold).
    virtual void AfterManagers() {}
    // A start of the program over the same store, up to the managers' initialisation.
    void Launch() {
        engine::World::Get().Reset();
        engine::PlatformServices::Reset();
        BeforeManagers();
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_dir->path()));
        engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
        InitMgr::InitializeManagers();
        AfterManagers();
    }
    static void StartMap(const std::string& map) {
        Player()->MapCtrl().SetCurentMap(map);
        engine::World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
    }
    static void Step() {
        engine::PlatformServices::Update(kStep);
        engine::World::Get().Step(kStep);
    }
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) Step();
    }
    // Runs until the condition holds, at most the given game seconds.
    template <class F>
    static bool Until(F cond, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            if (cond()) return true;
            Step();
        }
        return cond();
    }
    // The window of that id when it is loaded and showing.
    template <class T>
    static T* Shown(const std::string& id) {
        auto* windows = ZAL::UI::UIWindowManager::Instance();
        if (!windows || !windows->IsWindowLoaded(id)) return nullptr;
        auto* w = windows->GetWindowById<T>(id);
        return w && w->Actived() ? w : nullptr;
    }
    static PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }
    static MainGameMgr* Game() { return MainGameMgr::Instance(); }

    std::unique_ptr<engine::TempDataDir> m_dir;
};

}  // namespace scenetest
