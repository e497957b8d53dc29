// The start-up scene through the real scenes: privacy on first launch only, then the main scene.
#include <gtest/gtest.h>

#include "content/ContentRegistry.h"
#include "engine/World.h"
#include "engine/input/TestInput.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Display.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/flow/PrivacyPopup.h"
#include "game/player/PlayerDataMgr.h"

using engine::World;

namespace {

class StartUpTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::RegisterAll(); }
    void SetUp() override {
        World::Get().Reset();
        engine::PlayerPrefs::Open(m_dir.path().string());
        ASSERT_TRUE(m_display.Open({.headless = true}));
        m_display.SetDrawEnabled(false);
    }
    void TearDown() override {
        World::Get().Reset();
        m_display.Close();
        engine::PlayerPrefs::Close();
    }
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            engine::PlatformServices::Update(1.0f / 60);
            World::Get().Step(1.0f / 60);
        }
    }
    static PrivacyPopup* Privacy() { return World::Get().FindObjectOfType<PrivacyPopup>(); }

    engine::TempDataDir m_dir;
    engine::Display m_display;
};

}  // namespace

TEST_F(StartUpTest, FirstLaunchWaitsForPrivacyThenPlaysTheFirstMap) {
    World::Get().LoadSceneImmediate(Consts::Scene::Init);
    Seconds(1);
    ASSERT_NE(Privacy(), nullptr) << "the popup opens once the social SDK is ready";
    auto* init = World::Get().FindObjectOfType<InitMgr>();
    ASSERT_NE(init, nullptr);
    Seconds(3);
    EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::Init) << "nothing starts before accept";
    EXPECT_FALSE(init->ReadyToLoad());

    engine::TestInput::TapOn(*Privacy()->transform().Find("Panel/AcceptBtn")->gameObject());
    EXPECT_TRUE(Privacy() == nullptr || Privacy()->IsClicked());
    Seconds(4);  // data phase, the advertisement wait (2 s at most) and the fades
    EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame);
    auto* game = MainGameMgr::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->State(), GameState::Play);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Consts::Common::PRIVACY_POPUP_KEY, 0), 1)
        << "accepted once the first map has started";
}

TEST_F(StartUpTest, LaterLaunchesSkipThePrivacyPopup) {
    engine::PlayerPrefs::SetInt(Consts::Common::PRIVACY_POPUP_KEY, 1);
    engine::PlayerPrefs::Save();
    World::Get().LoadSceneImmediate(Consts::Scene::Init);
    Seconds(1);
    auto* privacy = Privacy();
    EXPECT_TRUE(privacy == nullptr || !privacy->gameObject()->activeInHierarchy());
    Seconds(3.5f);
    EXPECT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame);
}
