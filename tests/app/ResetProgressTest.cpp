// "Reset all progress" through the real scenes: a save made while the screen fades out must not
// put the old game back into the wiped store.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/ContentRegistry.h"
#include "engine/World.h"
#include "engine/input/TestInput.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "engine/window/Display.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "game/core/LoadSceneMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/flow/PrivacyPopup.h"
#include "game/hud/LobbyHUD.h"
#include "game/player/PlayerDataMgr.h"

using engine::PlayerPrefs;
using engine::World;

namespace {

// Plays the real scenes without a window, frame by frame, and writes progress between the reset
// click and the scene change. Each case launches a fresh game, gives it marks such as level 6 and
// staff_9, clicks reset, runs half the fade and makes one write. It then looks for the marks
// twice: in the raw store right after the write, and in the managers once the start-up scene has
// led to a new game. The cases share one store and display, so each begins by resetting the world
// and wiping the store.
class ResetProgressTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content::RegisterAll(); }
    void SetUp() override {
        World::Get().Reset();
        PlayerPrefs::Open(m_dir.path().string());
        ASSERT_TRUE(m_display.Open({.headless = true}));
        m_display.SetDrawEnabled(false);
    }
    // The world goes first, while the display and the store are still open for whatever its
    // objects do as they end.
    void TearDown() override {
        World::Get().Reset();
        m_display.Close();
        PlayerPrefs::Close();
    }
    // Runs whole frames of 1/60 s, platform services before the world; 1.5 s makes 90 frames.
    static void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) {
            engine::PlatformServices::Update(1.0f / 60);
            World::Get().Step(1.0f / 60);
        }
    }
    // Through the start-up scene to the main scene's play, accepting the privacy popup if it opens.
    static void StartUp(bool load) {
        // With `load` false the reset itself must bring the start-up scene; the frames below also
        // finish its fade.
        if (load) World::Get().LoadSceneImmediate(Consts::Scene::Init);
        Seconds(1.5f);
        if (auto* privacy = World::Get().FindObjectOfType<PrivacyPopup>();
            privacy && privacy->gameObject()->activeInHierarchy())
            engine::TestInput::TapOn(*privacy->transform().Find("Panel/AcceptBtn")->gameObject());
        Seconds(5);
    }
    static PlayerDataMgr* Player() { return ZAL::Singleton<PlayerDataMgr>::Instance(); }

    engine::TempDataDir m_dir;
    engine::Display m_display;
};

TEST_F(ResetProgressTest, ASaveDuringTheFadeKeepsTheFreshGame) {
    struct Case {
        const char* what;
        std::function<void(PlayerDataMgr&)> write;
    };
    // Each write goes through a controller with a value unlike the old game's marks (level 2,
    // robe_2, 5 coins), so a mark found afterwards can only come from old state written along with
    // it.
    const Case cases[] = {
        {"experience gained", [](PlayerDataMgr& p) { p.LevelCtrl().GetExp(10); }},
        {"a debug level set", [](PlayerDataMgr& p) { p.LevelCtrl().SetDebugLevel(2); }},
        {"gear worn", [](PlayerDataMgr& p) { p.GearCtrl().DebugEquipGear("robe_2"); }},
        {"a spell unlocked", [](PlayerDataMgr& p) { p.SpellCtrl().UnlockSpell("AcidSpray"); }},
        {"a spell taken off", [](PlayerDataMgr& p) { p.SpellCtrl().UnEquipSpell("AcidSpray"); }},
        {"a gear owned", [](PlayerDataMgr& p) { p.MergeItemCtrl().Add("robe_2"); }},
        {"the map saved", [](PlayerDataMgr& p) { p.MapCtrl().Save(); }},
        {"coins and scrolls", [](PlayerDataMgr& p) {
             p.AddCoin(5);
             p.SpellCtrl().AddScroll(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World::Get().Reset();
        // This pointer serves to the end of the case, across both scene changes, so the manager
        // has to outlive the scenes.
        PlayerDataMgr* player = Player();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        StartUp(true);
        ASSERT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame);

        // A game well under way, far from the first map.
        player->MapCtrl().SetCurentMap("map_3");
        player->LevelCtrl().SetDebugLevel(6);
        player->GearCtrl().DebugEquipGear("staff_9");
        player->MergeItemCtrl().Add("staff_9");
        player->SpellCtrl().UnlockSpell("LightningStorm");
        player->SpellCtrl().EquipSpell("LightningStorm");
        player->SetCoin(5000);
        player->SpellCtrl().SetScroll(40);

        auto* hud = World::Get().FindObjectOfType<LobbyHUD>();
        ASSERT_NE(hud, nullptr);
        hud->OnClickReset();
        // Half the fade leaves the old main scene active, which the next check confirms, so the
        // write falls inside the window under test.
        Seconds(LoadSceneMgr::kFadeSeconds / 2);
        ASSERT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame) << "still fading out";
        c.write(*player);

        // The write holds nothing of the old game.
        EXPECT_EQ(PlayerPrefs::GetString(PlayerMapCtrl::CURRENT_STATE_KEY, "map_1"), "map_1");
        // The search is in the stored text, so it depends on the JSON being written without a
        // space after the colon.
        EXPECT_EQ(PlayerPrefs::GetString(PlayerLevelCtrl::PLAYER_LEVEL_META_KEY, "").find("\"Level\":6"),
                  std::string::npos);
        for (const char* key : {PlayerGearCtrl::PLAYER_GEAR_KEY, PlayerMergeItemCtrl::OWN_MERGE_ITEMS_KEY})
            EXPECT_EQ(PlayerPrefs::GetString(key, "").find("staff_9"), std::string::npos) << key;
        for (const char* key : {PlayerSpellCtrl::PLAYER_OWN_SPELL_KEY, PlayerSpellCtrl::PLAYER_EQUIP_SPELL_KEY})
            EXPECT_EQ(PlayerPrefs::GetString(key, "").find("LightningStorm"), std::string::npos) << key;
        // A bound, not an exact sum: 5 coins added to a wiped balance pass, while the old 5000 or
        // 5005 fails.
        EXPECT_LT(PlayerPrefs::GetInt64(PlayerDataMgr::PLAYER_COIN_KEY, 0), 5000);

        // The start-up scene again, then a fresh game on the first map.
        StartUp(false);
        ASSERT_EQ(World::Get().activeSceneName(), Consts::Scene::MainGame);
        ASSERT_NE(MainGameMgr::Instance(), nullptr);
        EXPECT_EQ(MainGameMgr::Instance()->State(), GameState::Play);
        EXPECT_EQ(player->MapCtrl().CurentMap(), "map_1");
        EXPECT_EQ(player->LevelCtrl().Level(), 1);
        EXPECT_EQ(player->GearCtrl().GetGearByType(GearType::Staff), "staff_1");
        // The item counts as new again only if the old list of owned items is gone from memory
        // too.
        EXPECT_TRUE(player->MergeItemCtrl().IsNew("staff_9"));
        EXPECT_TRUE(player->SpellCtrl().IsSpellLock("LightningStorm"));
        EXPECT_TRUE(player->SpellCtrl().EquipSpells().empty());
        EXPECT_LT(player->Coin(), 5000);
        EXPECT_LT(player->SpellCtrl().Scroll(), 40);
    }
}

}  // namespace
