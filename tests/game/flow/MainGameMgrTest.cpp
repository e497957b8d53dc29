/*
 * Exercises the state machine of the map flow in a bare world, without the real main scene.
 * RecordingGameMgr replaces the map's actions with entries in `calls`, while the fixture's
 * listener collects each announced state in `states`; comparing the two lists shows what ran and
 * in which order. Creating the component already runs Init, so the listener has to be in place
 * first. Create() then clears `states` but leaves "Init" in `calls`; tests about creation itself
 * add the component directly.
 */
#include "game/flow/MainGameMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/World.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"

using engine::World;
using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventListener;
using ZAL::Event::EventManager;
using ZAL::Event::EventResult;

namespace {

// Stands in for the map flow: records the state actions and callbacks it is asked to run.
class RecordingGameMgr : public MainGameMgr {
public:
    void Init() override {
        calls.push_back("Init");
        // Changes the state while the change to Init is still under way, which gives the nested
        // case tested below.
        if (playAfterInit) ChangeState(GameState::Play);
    }
    void Finish() override { calls.push_back("Finish"); }
    void Failed() override { calls.push_back("Failed"); }
    bool CheckShowOfflineReward() override {
        calls.push_back("CheckShowOfflineReward");
        return false;
    }
    std::optional<EventResult> OnPlayetGetExp(const std::any&) override {
        calls.push_back("OnPlayetGetExp");
        return std::nullopt;
    }
    std::optional<EventResult> OnTimeSpellFire(const std::any& data) override {
        // The cast throws unless the payload is exactly a std::string, so senders must wrap one
        // rather than pass a bare literal.
        calls.push_back("OnTimeSpellFire " + std::any_cast<std::string>(data));
        return std::nullopt;
    }
    // Static because Init runs inside AddComponent, before a test holds a pointer to set anything
    // on. It outlives each manager, so SetUp has to reset it.
    static inline bool playAfterInit = false;
    std::vector<std::string> calls;
};

class MainGameMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        RecordingGameMgr::playAfterInit = false;
        // Registered after the world reset and before any manager exists, so the announcements
        // made during creation are caught as well.
        announced.ListenForEvent(EGameEventTypes::ON_GAME_STATE_CHANGE, [this](const std::any& data) {
            states.push_back(std::any_cast<GameState>(data));
            return std::optional<EventResult>();
        });
    }
    void TearDown() override { World::Get().Reset(); }

    RecordingGameMgr* Create() {
        auto* mgr = engine::GameObject::Create("MainGameMgr")->AddComponent<RecordingGameMgr>();
        // Drops the announcement of Init, so tests begin with an empty list.
        states.clear();
        return mgr;
    }
    EventManager* Bus() { return ZAL::Singleton<EventManager>::Instance(); }

    EventListener announced;
    std::vector<GameState> states;
};

TEST_F(MainGameMgrTest, CreationRunsTheMapStartThenRegistersTheFlowCallbacks) {
    auto* mgr = engine::GameObject::Create("MainGameMgr")->AddComponent<RecordingGameMgr>();
    EXPECT_EQ(mgr->State(), GameState::Init);
    EXPECT_EQ(states, std::vector<GameState>{GameState::Init});
    EXPECT_EQ(mgr->calls, std::vector<std::string>{"Init"});
    EXPECT_FALSE(mgr->IsInBossState());
    // Exactly one listener for each event: a second registration would run the callback twice.
    for (auto id : {EGameEventTypes::ON_PLAYER_GET_EXP, EGameEventTypes::ON_PLAYER_UNLOCK_NEW_MERGE_ITEM,
                    EGameEventTypes::ON_PLAYER_HP_CHANGE, EGameEventTypes::ON_MONSTER_DIED,
                    EGameEventTypes::ON_CLICK_BOSS_BTN, EGameEventTypes::ON_BOSS_DEBUT_UI_FINISH,
                    EGameEventTypes::ON_LOAD_SCENE, EGameEventTypes::ON_CLICK_RANDOM_ITEM_CHEST,
                    EGameEventTypes::ON_TIME_SPELL_FIRE})
        EXPECT_EQ(Bus()->ListenerCount(static_cast<int>(id)), 1) << ZAL::Utils::EnumName(id);

    Bus()->SendEvent(EGameEventTypes::ON_PLAYER_GET_EXP);
    Bus()->SendEvent(EGameEventTypes::ON_TIME_SPELL_FIRE, std::string("LightningStorm"));
    EXPECT_EQ(mgr->calls, (std::vector<std::string>{"Init", "OnPlayetGetExp", "OnTimeSpellFire LightningStorm"}));
}

// The entry action runs before its state is announced. Entering Init calls Init(), which changes
// to Play and announces it; only then is the outer Init announced. The state still ends as Play,
// so the last announcement is not the current state here.
TEST_F(MainGameMgrTest, ChangeMadeInsideTheEntryActionIsAnnouncedFirst) {
    RecordingGameMgr::playAfterInit = true;
    auto* mgr = engine::GameObject::Create("MainGameMgr")->AddComponent<RecordingGameMgr>();
    EXPECT_EQ(mgr->State(), GameState::Play);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Play, GameState::Init}));
}

TEST_F(MainGameMgrTest, StatesRunTheirEntryActions) {
    auto* mgr = Create();
    // Half speed first, so that the return to 1 can be seen as the work of entering Play.
    engine::Time::SetTimeScale(0.5f);
    mgr->ChangeState(GameState::Play);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    mgr->ChangeState(GameState::Finish);
    mgr->ChangeState(GameState::Failed);
    mgr->ChangeState(GameState::Pause);
    // Play and Pause add no entry; of the four changes, Finish and Failed call an overridden
    // action.
    EXPECT_EQ(mgr->calls, (std::vector<std::string>{"Init", "Finish", "Failed"}));
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Play, GameState::Finish, GameState::Failed, GameState::Pause}));

    engine::Time::SetTimeScale(0.5f);
    // Called while the state is Pause: Play() restores the time scale too.
    mgr->Play();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MainGameMgrTest, TwoHoldersKeepTheGamePausedUntilBothRelease) {
    const std::string& level = Consts::UI::PlayerLevelPopup;
    const std::string& item = Consts::UI::NewItemPopup;
    // Both orders of release are tried, so neither the first nor the last holder has a special
    // role.
    for (bool levelFirst : {true, false}) {
        SCOPED_TRACE(levelFirst ? "level popup released first" : "item popup released first");
        auto* mgr = Create();
        mgr->ChangeState(GameState::Play);
        states.clear();

        mgr->ChangeToPauseState(level);
        mgr->ChangeToPauseState(item);
        // The second holder announces Pause again although the game is already paused.
        EXPECT_EQ(states, (std::vector<GameState>{GameState::Pause, GameState::Pause}));
        EXPECT_EQ(mgr->State(), GameState::Pause);

        mgr->RecoverPauseState(levelFirst ? level : item);
        EXPECT_EQ(mgr->State(), GameState::Pause);
        // The first release changes nothing and announces nothing: the count is still the two
        // pauses.
        EXPECT_EQ(states.size(), 2u);

        mgr->RecoverPauseState(levelFirst ? item : level);
        EXPECT_EQ(mgr->State(), GameState::Play);
        EXPECT_EQ(states.back(), GameState::Play);
        engine::Destroy(mgr->gameObject());
        // The step completes the destruction, so the next round starts without the old manager.
        World::Get().Step(0.01f);
    }
}

// Holders are kept by name, not counted: after two requests from one holder a single release
// resumes the game.
TEST_F(MainGameMgrTest, SameHolderTwiceAnnouncesOnce) {
    auto* mgr = Create();
    mgr->ChangeToPauseState(Consts::UI::SettingUI);
    mgr->ChangeToPauseState(Consts::UI::SettingUI);
    EXPECT_EQ(states, std::vector<GameState>{GameState::Pause});
    EXPECT_TRUE(mgr->IsPausedBy(Consts::UI::SettingUI));
    mgr->RecoverPauseState(Consts::UI::SettingUI);
    EXPECT_FALSE(mgr->IsPausedBy(Consts::UI::SettingUI));
    EXPECT_EQ(mgr->State(), GameState::Play);
}

TEST_F(MainGameMgrTest, ReleaseByAnUnknownHolderDoesNothingAlsoWhilePaused) {
    auto* mgr = Create();
    mgr->ChangeState(GameState::Play);
    mgr->RecoverPauseState(Consts::UI::SpellTreeUI);
    EXPECT_EQ(mgr->State(), GameState::Play);

    mgr->ChangeState(GameState::Pause);  // a tutorial step pauses without a holder
    states.clear();
    // No holder is registered here, yet the game must stay paused: a release resumes it only when
    // the releaser was itself a holder.
    mgr->RecoverPauseState(Consts::UI::SpellTreeUI);
    EXPECT_EQ(mgr->State(), GameState::Pause);
    EXPECT_TRUE(states.empty());
}

// A release leads to Play, not back to the state before the pause. Here that was Finish, so a
// pause taken on a finished map loses it.
TEST_F(MainGameMgrTest, PausingFromAFinishedMapAndReleasingLeavesPlay) {
    auto* mgr = Create();
    mgr->ChangeState(GameState::Finish);
    mgr->ChangeToPauseState(Consts::UI::SettingUI);
    mgr->RecoverPauseState(Consts::UI::SettingUI);
    EXPECT_EQ(mgr->State(), GameState::Play);
}

TEST_F(MainGameMgrTest, InstanceIsTheSceneManagerAndNoneWithoutIt) {
    EXPECT_EQ(MainGameMgr::Instance(), nullptr);
    auto* mgr = Create();
    EXPECT_EQ(MainGameMgr::Instance(), mgr);
    engine::Destroy(mgr->gameObject());
    World::Get().Step(0.01f);
    EXPECT_EQ(MainGameMgr::Instance(), nullptr);
}

TEST_F(MainGameMgrTest, DestroyedManagerLeavesNoRegistrations) {
    auto* mgr = Create();
    engine::Destroy(mgr->gameObject());
    World::Get().Step(0.01f);
    // A registration left behind would call into a destroyed object on the next event.
    EXPECT_EQ(Bus()->ListenerCount(static_cast<int>(EGameEventTypes::ON_PLAYER_GET_EXP)), 0);
    EXPECT_FALSE(Bus()->SendEvent(EGameEventTypes::ON_TIME_SPELL_FIRE, std::string("x")).has_value());
}

TEST_F(MainGameMgrTest, ReturnFromTheBackgroundOffersTheOfflineReward) {
    auto* mgr = Create();
    World::Get().NotifyApplicationPause(true);
    World::Get().NotifyApplicationPause(false);
    // One entry for two notifications: the offer comes on returning, not on leaving.
    EXPECT_EQ(mgr->calls, (std::vector<std::string>{"Init", "CheckShowOfflineReward"}));
}

// Parsing accepts "pause" for Pause but needs the whole name, so "Paused" throws. The number of
// Failed is pinned to 3, so reordering the states would show here.
TEST(GameStateNames, ParseAndPrint) {
    using ZAL::Utils::EnumHelper;
    EXPECT_EQ(EnumHelper<GameState>::ToEnum("pause"), GameState::Pause);
    EXPECT_EQ(static_cast<int>(EnumHelper<GameState>::ToEnum("Failed")), 3);
    EXPECT_EQ(EnumHelper<GameState>::ToString(GameState::Finish), "Finish");
    EXPECT_THROW(EnumHelper<GameState>::ToEnum("Paused"), ZAL::Utils::EnumParseError);
}

}  // namespace
