// The map flow on the real main scene: the first-map reset, a loss, the offline reward after a
// restart, and a whole map from its start through the boss to the next map.
#include <gtest/gtest.h>

#include <memory>

#include "../MainSceneTestBed.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/input/TestInput.h"
#include "engine/platform/PlatformServices.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "engine/ui/Text.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/ui/UIWindowManager.h"
#include "framework/utils/SceneObjectUtils.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/flow/InitMgr.h"
#include "game/flow/MainGameMgr.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/player/IdleMgr.h"
#include "game/player/PlayerDataMgr.h"
#include "game/screens/BossDebutPopup.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/MapStartUI.h"
#include "game/spells/SpellMgr.h"
#include "tutorial/TutorialMgr.h"

using engine::PlayerPrefs;
using engine::World;
using ZAL::Singleton;

namespace {

// Seconds as an int. Two hours more gives 1,800,007,200, still below the int limit of
// 2,147,483,647.
constexpr int kNow = 1'800'000'000;

class MapFlowTest : public scenetest::MainSceneTest {
protected:
    // A start of the program over the same store, its wall clock at `clock`.
    void Launch(int clock = kNow) {
        // Stored before the base launch, because AfterManagers reads it when it sets the clock.
        m_clock = clock;
        MainSceneTest::Launch();
    }
    void AfterManagers() override {
        // Copied to a local so that the clock holds a plain value. Capturing the fixture would
        // leave the singleton with a dangling pointer once the test is over.
        const int clock = m_clock;
        Singleton<IdleMgr>::Instance()->SetClock([clock] { return clock; });
    }

    int m_clock = kNow;
};

}  // namespace

// Old progress is saved first, so that the zero coins and the missing tutorial step prove a wipe
// and not just an empty store.
TEST_F(MapFlowTest, TheFirstMapStartsFromScratchButKeepsThePrivacyAnswer) {
    PlayerPrefs::SetInt("PLAYER_COIN_KEY", 500);
    PlayerPrefs::SetString("TUTORIAL_STEP_KEY", "tutorial_2_1");
    PlayerPrefs::Save();
    StartMap("map_1");
    EXPECT_EQ(Game()->State(), GameState::Play);
    EXPECT_EQ(Player()->Coin(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("TUTORIAL_STEP_KEY"));
    EXPECT_EQ(PlayerPrefs::GetInt(Consts::Common::PRIVACY_POPUP_KEY, 0), 1);
    auto* banner = World::Get().FindObjectOfType<MapStartUI>();
    EXPECT_TRUE(banner == nullptr || !banner->gameObject()->activeInHierarchy()) << "no banner on the first map";
}

TEST_F(MapFlowTest, ADamagedCurrentMapGoesOnAtTheSecondMapAndWipesNothing) {
    // The coins are the witness: falling back to map_1 would start from scratch and lose the 500,
    // which is why the fallback has to be the second map.
    PlayerPrefs::SetInt("PLAYER_COIN_KEY", 500);
    PlayerPrefs::SetInt("CURRENT_STATE_KEY", 7);  // not even a text
    PlayerPrefs::Save();
    Launch();
    // The scene is loaded directly because StartMap takes a map name, and here the stored value
    // has to decide.
    World::Get().LoadSceneImmediate(Consts::Scene::MainGame);
    Seconds(0.5f);
    EXPECT_EQ(Player()->MapCtrl().CurentMap(), "map_2");
    EXPECT_EQ(Player()->Coin(), 500);
    EXPECT_GT(Singleton<MonsterCreateMgr>::Instance()->GetWaveCount(), 0) << "the map is played";
}

TEST_F(MapFlowTest, ALossCostsItsShareShowsItAndRetriesTheSameMap) {
    StartMap("map_3");
    Player()->SetCoin(1000);
    ASSERT_EQ(Game()->State(), GameState::Play);
    // Takes away exactly the hit points left. The state is checked with no step in between, so the
    // loss follows within this call.
    Player()->ChangeHp(-Player()->HP());
    EXPECT_EQ(Game()->State(), GameState::Failed);
    // The loss on this map is 150 of 1000 coins, 15 percent, and the window below must show the
    // same amount.
    EXPECT_EQ(Player()->Coin(), 850);
    ASSERT_TRUE(Until([] { return Shown<GameFailedUI>(Consts::UI::GameFailedUI) != nullptr; }, 1.5f));
    Seconds(1.0f);  // the window pops in
    auto* failed = Shown<GameFailedUI>(Consts::UI::GameFailedUI);
    EXPECT_NE(failed->m_loseCoinTxt->text.find("-150"), std::string::npos) << failed->m_loseCoinTxt->text;
    engine::TestInput::TapOn(*failed->transform().Find("Panel/TryAgainBtn")->gameObject());
    // Game() is tested first because there is no instance while no manager is in the world.
    // Waiting for the window to be gone as well makes sure the retry has really begun.
    ASSERT_TRUE(Until([] { return Game() && Game()->State() == GameState::Play && !Shown<GameFailedUI>(Consts::UI::GameFailedUI); }, 4.0f));
    EXPECT_EQ(Player()->MapCtrl().CurentMap(), "map_3");
    EXPECT_FLOAT_EQ(Player()->HP(), Player()->GetMaxHP());
}

// Two launches over one store: the first saves the idle state at kNow, the second starts 7200
// seconds later, and the difference is the time away.
TEST_F(MapFlowTest, TwoHoursAwayOfferTheOfflineRewardAtTheNextStart) {
    StartMap("map_3");
    Singleton<IdleMgr>::Instance()->Save();
    Launch(kNow + 2 * 3600);
    StartMap("map_3");
    EXPECT_NE(Shown<OfflineRewardUI>(Consts::UI::OfflineRewardUI), nullptr);
    EXPECT_EQ(Game()->State(), GameState::Pause);
    // The pause belongs to the reward window's own id, so a release under that id is what resumes
    // the game below.
    EXPECT_TRUE(Game()->IsPausedBy(Consts::UI::OfflineRewardUI));
    // Back from the background later in the same launch: no second offer.
    Game()->RecoverPauseState(Consts::UI::OfflineRewardUI);
    World::Get().NotifyApplicationPause(true);
    World::Get().NotifyApplicationPause(false);
    EXPECT_EQ(Game()->State(), GameState::Play);
}

TEST_F(MapFlowTest, AMapRunsFromItsBannerThroughTheBossToTheNextMap) {
    // A player who has had the spell lessons: the result screen and the next map are the plain ones.
    for (const std::string& group : {TutorialMgr::TUTORIAL_SPELL_GET_SCROLL, TutorialMgr::TUTORIAL_SPELL_TREE})
        Singleton<TutorialMgr>::Instance()->GetGroup(group)->FinishAllAction();
    // A mage strong enough to clear the map quickly.
    Player()->GearCtrl().DebugEquipGear("staff_12");
    // Gear is set before the map starts, so the mage has it from the first monster.
    Player()->GearCtrl().DebugEquipGear("orb_12");
    StartMap("map_2");
    EXPECT_NE(World::Get().FindObjectOfType<MapStartUI>(), nullptr) << "the banner passes";
    ASSERT_TRUE(Until([] { return Game()->IsInBossState(); }, 120.0f)) << "every monster falls, then the boss comes";
    // Looked up in the very step in which the boss state was first seen, so the countdown has to
    // exist by then.
    auto* debut = World::Get().FindObjectOfType<BossDebutPopup>();
    ASSERT_NE(debut, nullptr) << "the countdown shows";
    ASSERT_TRUE(Until([] { return Game()->State() == GameState::Finish; }, 60.0f)) << "the boss dies";
    // Checked as soon as the state is Finish, before the result screen, so leaving the game at
    // that point does not lose the progress.
    EXPECT_EQ(Player()->MapCtrl().CurentMap(), "map_3") << "the next map is stored at once";
    ASSERT_TRUE(Until([] { return Shown<GameResultUI>(Consts::UI::GameResultUI) != nullptr; }, 2.5f));
    Seconds(1.0f);  // the window pops in
    auto* result = Shown<GameResultUI>(Consts::UI::GameResultUI);
    ASSERT_NE(result->GetNextBtn(), nullptr);
    engine::TestInput::TapOn(*result->GetNextBtn());
    // The state was Finish before the tap, so Play with the result window gone means the next map
    // is running.
    ASSERT_TRUE(Until([] { return Game() && Game()->State() == GameState::Play && !Shown<GameResultUI>(Consts::UI::GameResultUI); }, 4.0f));
    EXPECT_NE(World::Get().FindObjectOfType<MapStartUI>(), nullptr) << "the next map opens with its banner";
}

TEST_F(MapFlowTest, TheScreensAPlayerMeetsAreReadyBeforeTheyFirstShow) {
    // Created before the map starts, so the check at the end covers the warnings of the whole
    // test.
    engine::LogCapture log;
    StartMap("map_3");
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    for (const std::string* id :
         {&Consts::UI::MergeLayoutUI, &Consts::UI::OfflineRewardUI, &Consts::UI::BuyMergeItemPopup,
          &Consts::UI::NewItemPopup, &Consts::UI::RandomItemDropUI, &Consts::UI::SettingUI,
          &Consts::UI::WatchAdRewardUI, &Consts::UI::SpellTreeUI, &Consts::UI::SpellPopup,
          &Consts::UI::GameResultUI, &Consts::UI::GameFailedUI}) {
        SCOPED_TRACE(*id);
        ASSERT_TRUE(windows->IsWindowLoaded(*id));
        // Each window must be loaded but inactive, except the merge layout, the one that is open
        // during play.
        EXPECT_EQ(windows->GetWindowById(*id)->Actived(), *id == Consts::UI::MergeLayoutUI);
    }
    EXPECT_FALSE(windows->IsWindowLoaded(Consts::UI::DebugTool)) << "the developer panel loads when it is asked for";
    // The shop and the spell book from their buttons, then a loss.
    auto* board = windows->GetWindowById(Consts::UI::MergeLayoutUI)->gameObject();
    Seconds(2.0f);
    engine::TestInput::TapOn(*ZAL::Utils::SceneObjectUtils::FindChild(&board->transform(), "ShopBtn")->gameObject());
    Seconds(1.0f);
    EXPECT_NE(Shown<ZAL::UI::UIWindow>(Consts::UI::BuyMergeItemPopup), nullptr);
    windows->HideWindow(Consts::UI::BuyMergeItemPopup);
    // The test hides the window itself instead of closing it as a player would, so it also
    // releases the pause under the window's id. A hold left over would fail the check for Play
    // further down.
    Game()->RecoverPauseState(Consts::UI::BuyMergeItemPopup);
    engine::TestInput::TapOn(*ZAL::Utils::SceneObjectUtils::FindChild(&board->transform(), "SpellBtn")->gameObject());
    Seconds(1.0f);
    EXPECT_NE(Shown<ZAL::UI::UIWindow>(Consts::UI::SpellTreeUI), nullptr);
    windows->HideWindow(Consts::UI::SpellTreeUI);
    Game()->RecoverPauseState(Consts::UI::SpellTreeUI);
    ASSERT_EQ(Game()->State(), GameState::Play);
    Player()->ChangeHp(-Player()->HP());
    ASSERT_TRUE(Until([] { return Shown<GameFailedUI>(Consts::UI::GameFailedUI) != nullptr; }, 1.5f));
    // Covers the whole route: the map start, the shop, the spell book and the loss window must all
    // have found their windows loaded.
    EXPECT_FALSE(log.HasSubstring(engine::LogLevel::Warning, "please preload"));
}

TEST_F(MapFlowTest, ANewGameKeepsNoSpellBonusOrTimerOfTheOldOne) {
    // The pointer is kept across both map starts. There is no new launch between them, so the
    // reset has to clear the spell manager in memory and not just the store.
    StartMap("map_3");
    auto* spells = Singleton<SpellMgr>::Instance();
    // What an old game's passive and timer spells left behind.
    spells->ChangeCoinScale(1.5f);
    spells->ChangeRandomChestScale(2.0f);
    spells->ChangePlayerPropertyScale(PlayerProperty::Atk, 1.3f);
    spells->UpdateShieldData(0.5f, 60.0f);
    spells->RegisterTimer("Healing", 10.0f);
    // The first-map reset starts a new game.
    StartMap("map_1");
    // A scale of 1 changes nothing and a shield of 0 absorbs nothing: these are the values of a
    // player without spells.
    EXPECT_FLOAT_EQ(spells->CoinScale(), 1.0f);
    EXPECT_FLOAT_EQ(spells->RandomChestDropScale(), 1.0f);
    EXPECT_FLOAT_EQ(spells->GetPlayerPropertyScale(PlayerProperty::Atk), 1.0f);
    EXPECT_FLOAT_EQ(spells->GetShiledValue(), 0.0f);
    EXPECT_TRUE(spells->TimerSpells().empty());
    // A second of play, in case a timer is registered again only after the map has started.
    Seconds(1.0f);
    EXPECT_TRUE(spells->TimerSpells().empty()) << "a new player owns no timer spell";
}
