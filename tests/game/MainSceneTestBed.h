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
    // Runs between the fresh services and the managers' start (clocks a test sets).
    virtual void BeforeManagers() {}
    void Launch() {
        engine::World::Get().Reset();
        engine::PlatformServices::Reset();
        BeforeManagers();
        engine::PlayerPrefs::Close();
        ASSERT_TRUE(engine::PlayerPrefs::Open(m_dir->path()));
        engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
        InitMgr::InitializeManagers();
    }
    static void StartMap(const std::string& map) {
        Player()->MapCtrl().SetCurentMap(map);
        engine::World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
    }
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kStep + 0.5f); ++i) {
            engine::PlatformServices::Update(kStep);
            engine::World::Get().Step(kStep);
        }
    }
    // Runs until the condition holds, at most the given game seconds.
    template <class F>
    static bool Until(F cond, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kStep); ++i) {
            if (cond()) return true;
            Seconds(kStep);
        }
        return cond();
    }
    static PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }
    static MainGameMgr* Game() { return MainGameMgr::Instance(); }

    std::unique_ptr<engine::TempDataDir> m_dir;
};

}  // namespace scenetest
