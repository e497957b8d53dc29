// The idle pace's habits on the real main scene, against the casual player on the same boards: it
// buys what lifts a worn piece at once (through the shop's tabs and list), merges its best pair
// first, and doubles the coins of its time away with an advertisement.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "../game/MainSceneTestBed.h"
#include "app/AutoPlayer.h"
#include "app/ShopPlan.h"
#include "app/Timeline.h"
#include "engine/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/TempDataDir.h"
#include "framework/Consts.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/IdleMgr.h"
#include "services/AdvertiseMgr.h"

using ZAL::Singleton;

namespace {

constexpr int kNow = 1'800'000'000;

class IdlePlayerTest : public scenetest::MainSceneTest {
protected:
    void AfterManagers() override {
        const int clock = m_clock;
        Singleton<IdleMgr>::Instance()->SetClock([clock] { return clock; });
        // The start-up scene does this; the advertisement is ready half a second later.
        Singleton<AdvertiseMgr>::Instance()->Init();
    }
    // A fresh store, started afresh.
    void Fresh() {
        engine::PlayerPrefs::Close();
        m_dir = std::make_unique<engine::TempDataDir>();
        Launch();
    }
    // A map without monsters whose chests drop only hats, so that the board holds what the case
    // puts there; the mage wears staff 5 and orb 5 and has owned every tier up to them (the orb
    // up to `orbsOwned`: the shop offers them all).
    void StartQuietMap(const std::vector<std::string>& extra, int orbsOwned = 5) {
        for (const char* kind : {"staff", "orb"}) {
            const int owned = std::string(kind) == "orb" ? orbsOwned : 5;
            for (int tier = 1; tier <= owned; ++tier) Player()->MergeItemCtrl().Add(kind + ("_" + std::to_string(tier)));
            Player()->GearCtrl().DebugEquipGear(std::string(kind) + "_5");
        }
        StartMap("map_5");
        Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
            ZAL::Event::EGameEventTypes::MONSTER_CREATE_DISABLE);
        auto* model = Singleton<MergeItemMgr>::Instance();
        model->ForceSpawnGearType = GearType::Hat;
        std::vector<std::string> cells = {"staff_5", "orb_5"};
        cells.insert(cells.end(), extra.begin(), extra.end());
        model->DebugSetGridItems(cells);
    }
    template <class F>
    bool PlayUntil(AutoPlayer& bot, F cond, float maxSeconds, Timeline* timeline = nullptr) {
        for (int i = 0; i < static_cast<int>(maxSeconds / scenetest::kStep); ++i) {
            if (cond()) return true;
            bot.Tick(scenetest::kStep);
            Step();
            if (timeline) timeline->Tick();
        }
        return cond();
    }
    static std::string BoughtKey() {
        for (const auto& cell : Singleton<MergeItemMgr>::Instance()->GetMergeItemsByGearCategory(GearCategory::All))
            if (cell->Type == MergeItemType::Shop) return cell->Id;
        return "";
    }
    static std::string Worn(GearType kind) { return Player()->GearCtrl().GetGearByType(kind); }

    int m_clock = kNow;
};

}  // namespace

TEST_F(IdlePlayerTest, BuysWhatLiftsAWornPieceAtOnceOtherwiseTheBestStaff) {
    struct Case {
        const char* pace;
        std::vector<std::string> board;
        int orbsOwned;
        const char* bought;
        const char* orbAfter;
    } cases[] = {
        // orb 3 + 3 -> 4, + 4 -> 5, + the worn 5 -> 6
        {"idle", {"orb_3", "orb_4"}, 5, "orb_3", "orb_6"},
        // eight orb rows: the list opens at its bottom with orb 3 out of view
        {"idle", {"orb_3", "orb_4"}, 8, "orb_3", "orb_6"},
        // nothing lifts a worn piece for 5000 coins (staff 5 costs more): the best staff it affords
        {"idle", {}, 5, "staff_4", "orb_5"},
        {"casual", {"orb_3", "orb_4"}, 5, "staff_4", "orb_5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pace) + " owning orbs up to " + std::to_string(c.orbsOwned) + ", " +
                     std::to_string(c.board.size()) + " more items");
        Fresh();
        StartQuietMap(c.board, c.orbsOwned);
        Player()->SetCoin(5000);
        AutoPlayer bot(*BotPace::ByName(c.pace), 5);
        ASSERT_TRUE(PlayUntil(bot, [] { return Player()->Coin() < 5000; }, 90.0f)) << "nothing bought";
        EXPECT_EQ(BoughtKey(), c.bought);
        EXPECT_EQ(Player()->Coin(), 5000 - Singleton<MergeItemMgr>::Instance()->GetItemBuyMoney(c.bought));
        PlayUntil(bot, [&] { return Worn(GearType::Orb) == c.orbAfter && BoughtKey().empty(); }, 60.0f);
        EXPECT_EQ(Worn(GearType::Orb), c.orbAfter);
    }
}

TEST_F(IdlePlayerTest, MergesItsBestPairFirstWhereTheCasualPlayerFreesTheLowest) {
    for (const auto& [pace, first] : {std::pair{"idle", "staff_4"}, std::pair{"casual", "orb_3"}}) {
        SCOPED_TRACE(pace);
        Fresh();
        StartQuietMap({"orb_2", "orb_2", "staff_3", "staff_3"});
        AutoPlayer bot(*BotPace::ByName(pace), 5);
        auto count = [](const std::string& key) {
            int n = 0;
            for (const auto& cell :
                 Singleton<MergeItemMgr>::Instance()->GetMergeItemsByGearCategory(GearCategory::All))
                n += cell->Id == key;
            return n;
        };
        ASSERT_TRUE(PlayUntil(bot, [&] { return count("orb_2") < 2 || count("staff_3") < 2; }, 30.0f));
        EXPECT_EQ(count(first), 1) << "the first merge made " << first;
    }
}

TEST_F(IdlePlayerTest, DoublesTheCoinsOfItsTimeAwayWithAnAdvertisement) {
    for (const auto& [pace, times] : {std::pair{"idle", 2}, std::pair{"casual", 1}}) {
        SCOPED_TRACE(pace);
        m_clock = kNow;
        Fresh();
        StartMap("map_3");
        Player()->SetCoin(0);
        Singleton<IdleMgr>::Instance()->Save();
        m_clock = kNow + 3600;
        Launch();
        StartMap("map_3");
        Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(
            ZAL::Event::EGameEventTypes::MONSTER_CREATE_DISABLE);
        auto* popup = Shown<OfflineRewardUI>(Consts::UI::OfflineRewardUI);
        ASSERT_NE(popup, nullptr);
        const int reward = popup->OfflineReward();
        ASSERT_GT(reward, 0);
        AutoPlayer bot(*BotPace::ByName(pace), 5);
        const std::string file = (m_dir->path() / "timeline.jsonl").string();
        auto timeline = std::make_unique<Timeline>(file, pace, 5);
        PlayUntil(bot, [&] { return Player()->Coin() >= reward * times; }, 30.0f, timeline.get());
        PlayUntil(bot, [] { return false; }, 3.0f, timeline.get());
        EXPECT_EQ(Player()->Coin(), reward * times);
        EXPECT_EQ(Game()->State(), GameState::Play);
        // the timeline tells what the advertisement paid
        timeline->Finish();
        timeline.reset();
        std::ifstream in(file);
        std::vector<nlohmann::json> ads;
        for (std::string line; std::getline(in, line);)
            if (auto e = nlohmann::json::parse(line); e["event"] == "ad_reward") ads.push_back(e);
        ASSERT_EQ(ads.size(), times == 2 ? 1u : 0u);
        if (times == 2) {
            EXPECT_EQ(ads[0]["kind"], "Currency");
            EXPECT_EQ(ads[0]["amount"], 2 * reward);
        }
    }
}

TEST(ShopPlan, TheCheapestOfferThatLiftsAWornPieceElseTheBestStaff) {
    const std::vector<ShopOffer> offers = {
        {GearType::Staff, "staff_3", 3, 840}, {GearType::Staff, "staff_4", 4, 2750},
        {GearType::Orb, "orb_2", 2, 260},     {GearType::Orb, "orb_4", 4, 2750},
        {GearType::Hat, "hat_2", 2, 260},     {GearType::Hat, "hat_4", 4, 2750},
    };
    struct Case {
        std::vector<KindOnBoard> board;
        int coins;
        const char* pick;  // "" for none
    } cases[] = {
        // a worn piece with its twin on offer
        {{{GearType::Staff, 4, {4}}}, 5000, "staff_4"},
        // a chain 2, 3 below the worn orb 4: orb 2 climbs it; cheaper than the staff's twin
        {{{GearType::Staff, 4, {4}}, {GearType::Orb, 4, {2, 3, 4}}}, 5000, "orb_2"},
        // a hole in the chain stops the climb: no upgrade, the best staff affordable
        {{{GearType::Staff, 4, {4}}, {GearType::Orb, 4, {2, 4}}}, 2000, "staff_3"},
        // equal prices: the kind that wears the lower tier
        {{{GearType::Orb, 4, {2, 3, 4}}, {GearType::Hat, 3, {2, 3}}}, 5000, "hat_2"},
        // nothing worn of a kind: its offers do not count
        {{{GearType::Hat, 0, {2}}}, 5000, ""},
        {{{GearType::Staff, 4, {4}}}, 500, ""},
    };
    for (const Case& c : cases) {
        const auto pick = PickPurchase(c.board, offers, c.coins, 12);
        EXPECT_EQ(pick ? pick->key : "", c.pick) << "coins " << c.coins;
    }
    // the top tier merges no further
    EXPECT_EQ(TierAfterMerges({12, 11}, 11, 12), 12);
    EXPECT_EQ(TierAfterMerges({12}, 12, 12), 12);
    EXPECT_EQ(TierAfterMerges({3, 5}, 3, 12), 4);
}
