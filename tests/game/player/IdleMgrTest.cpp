/*
 * Checks the coins earned while the game is closed. Going to the background or quitting stores the
 * time and the current map; at the next start the idle manager turns the absence into a reward at
 * that map's rate. The tests replace the manager's clock, so hours pass without waiting.
 */
#include "game/player/IdleMgr.h"

#include "GameTestBed.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PlayerPrefs;
using testbed::GameTest;

constexpr int kT0 = 1'700'000'000;

class IdleTest : public GameTest {
protected:
    IdleMgr* Idle() { return ZAL::Singleton<IdleMgr>::Instance(); }
    void SetNow(int t) {
        m_now = t;
        // The clock reads m_now through the fixture. A relaunch brings a new manager, so SetNow
        // has to be called again after it.
        Idle()->SetClock([this] { return m_now; });
    }
    // Leaves the game on a map at kT0 and starts it again `away` seconds later.
    int AwayFor(const std::string& map, int away) {
        SetNow(kT0);
        Player()->MapCtrl().SetCurentMap(map);
        // The pause writes the record that the restarted manager reads.
        engine::World::Get().NotifyApplicationPause(true);
        Relaunch();
        SetNow(kT0 + away);
        // Relaunch does not initialise the idle manager, so this is done here, once its clock is
        // set.
        Idle()->Init();
        return Idle()->GetOfflineReward();
    }
    int m_now = kT0;
};

TEST_F(IdleTest, PaysTheRateOfTheMapLeftCappedAtOneDay) {
    struct Case {
        const char* map;
        int away;
        int reward;
    };
    // The test settings give a minimum absence of 300 seconds. Map m2 pays 2.0 per second, so one
    // day gives 86400 * 2 = 172800, where three uncapped days would give 518400.
    const Case cases[] = {
        {"m", 2 * 3600, 3600},        // 0.5 per second for two hours
        {"m2", 3 * 86400, 172800},    // three days pay one day
        {"m", 299, 0},                // shorter than the minimum absence
        {"m", 300, 150},              // exactly the minimum pays
        {"m", -600, 0},               // the clock went back
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AwayFor(c.map, c.away), c.reward) << c.map << " " << c.away;
        EXPECT_TRUE(Idle()->HasCheckOfflinReward());
    }
}

TEST_F(IdleTest, TheRecordIsWrittenOnBackgroundAndQuit) {
    SetNow(kT0);
    Idle()->Init();
    engine::World::Get().NotifyApplicationPause(false);
    // Neither Init nor the return to the foreground writes a record.
    EXPECT_FALSE(PlayerPrefs::HasKey("PLAYER_IDLE_DATA_KEY"));
    engine::World::Get().NotifyApplicationPause(true);
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_IDLE_DATA_KEY"), R"({"LastIdleTime":1700000000,"LastMap":"m"})");
    SetNow(kT0 + 5);
    Player()->MapCtrl().SetCurentMap("m2");
    engine::World::Get().NotifyApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetString("PLAYER_IDLE_DATA_KEY"), R"({"LastIdleTime":1700000005,"LastMap":"m2"})");
}

TEST_F(IdleTest, NoRewardWithoutAUsableRecordAndTheCheckCountsOnce) {
    SetNow(kT0);
    Idle()->Init();
    EXPECT_FALSE(Idle()->HasCheckOfflinReward());
    EXPECT_EQ(Idle()->GetOfflineReward(), 0);  // fresh install
    EXPECT_TRUE(Idle()->HasCheckOfflinReward());

    // The second text is a readable record with a very long absence, so its zero comes from the
    // unknown map, and no warning is expected. The other two are not JSON objects and warn once
    // each.
    for (const char* text : {"not json at all", R"({"LastIdleTime":1,"LastMap":"nowhere"})", "[]"}) {
        PlayerPrefs::SetString("PLAYER_IDLE_DATA_KEY", text);
        LogCapture log;
        Idle()->Init();
        EXPECT_EQ(Idle()->GetOfflineReward(), 0) << text;
        EXPECT_EQ(log.Count(LogLevel::Warning), std::string(text).front() == '{' ? 0 : 1) << text;
    }

    Idle()->Init();
    // The tutorial mark counts as the check, without the reward being asked for.
    Idle()->SetIsInTutorial();
    EXPECT_TRUE(Idle()->HasCheckOfflinReward());
}

TEST_F(IdleTest, GivingTheRewardAddsToTheCoins) {
    Player()->SetCoin(10);
    ZAL::Singleton<IdleMgr>::Instance()->GiveOfflineReward(3600);
    EXPECT_EQ(Player()->Coin(), 3610);
}

}  // namespace
