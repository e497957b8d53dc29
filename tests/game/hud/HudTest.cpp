// The heads-up display, the message line, the coin animations and the reward popups.
#include "../../content/ui/BoardSceneTestBed.h"
#include "data/MapDataMgr.h"
#include "engine/gfx/SpriteAtlas.h"
#include "framework/utils/GameUtility.h"
#include "game/battle/GetCoinAnimUnit.h"
#include "game/hud/CoinFlyAnimUnit.h"
#include "game/hud/GameUtilityAnims.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/hud/SpriteAnimation.h"
#include "game/hud/WatchAdRewardUI.h"
#include "game/screens/ChestCountdownBtn.h"
#include "game/screens/EquipGearAnim.h"
#include "game/screens/MapStartUI.h"
#include "game/screens/SellItemBtn.h"
#include "services/AdViewOverlay.h"
#include "services/RewardedAdsButton.h"

namespace {

using boardtest::BoardScene;
using boardtest::EventProbe;
using engine::LogCapture;
using ZAL::Event::EGameEventTypes;

class HudTest : public BoardScene {
protected:
    LobbyHUD* Hud() { return scene.hud; }
    std::vector<CoinFlyAnimUnit*> FlyingCoins() {
        return engine::World::Get().FindObjectsOfType<CoinFlyAnimUnit>(true);
    }
    // The tests read the result right after this call, so they rely on the listeners running
    // inside SendEvent and not in a later frame.
    static void Send(EGameEventTypes id, const std::any& data = {}) {
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(id, data);
    }
};

TEST_F(HudTest, TheHudShowsLevelCoinsKillsAndMap) {
    EXPECT_EQ(Hud()->m_levelTxt->text, "Lv. 1");
    EXPECT_EQ(Hud()->m_mapLevelNameTxt->text, "Training Grounds");
    EXPECT_EQ(Hud()->m_monsterKillTxt->text, "0/6");
    EXPECT_FLOAT_EQ(Hud()->m_monsterKillBar->fillAmount, 0.0f);
    // The width of a full bar is kept apart from the current width, which is 0 while the player
    // has no experience.
    const float full = Hud()->LevelBarInitWidth();
    ASSERT_GT(full, 0.0f);
    EXPECT_FLOAT_EQ(Hud()->m_levelBar->rect().width, 0.0f);

    Player()->SetCoin(12345);
    EXPECT_EQ(Hud()->m_coinTxt->text, "12K");
    // The thousands follow the millions and the rest is dropped: 1234567 gives 1M234K, where
    // rounding the last 567 would give 235K.
    Player()->SetCoin(1234567);
    EXPECT_EQ(Hud()->m_coinTxt->text, "1M234K");

    Send(EGameEventTypes::ON_MONSTER_DIED);
    Send(EGameEventTypes::ON_MONSTER_DIED);
    EXPECT_EQ(Hud()->m_monsterKillTxt->text, "2/6");
    EXPECT_NEAR(Hud()->m_monsterKillBar->fillAmount, 2.0f / 6.0f, 1e-5f);

    // Half of level 1's experience fills half the bar; the measured full width never changes.
    const int need = Player()->LevelCtrl().GetLevelMaxExp(1);
    Player()->LevelCtrl().GetExp(need / 2);
    // The expected width repeats the integer division, so an odd need such as 5 means 2/5 of the
    // bar and not exactly half.
    EXPECT_NEAR(Hud()->m_levelBar->rect().width, full * static_cast<float>(need / 2) / static_cast<float>(need), 0.01f);
    // Init runs again while the bar is about half filled. If it measured the width anew, it would
    // take that half for the full width and every later fill would come out too short.
    Hud()->Init();
    EXPECT_FLOAT_EQ(Hud()->LevelBarInitWidth(), full);
    // Experience at or past the level's need shows a full bar, never more.
    Player()->LevelCtrl().LevelMeta.Exp = need;
    Hud()->UpdateLevel();
    EXPECT_FLOAT_EQ(Hud()->m_levelBar->rect().width, full);
    Player()->LevelCtrl().LevelMeta.Exp = need * 3;
    Hud()->UpdateLevel();
    EXPECT_FLOAT_EQ(Hud()->m_levelBar->rect().width, full);
}

TEST_F(HudTest, TheTutorialsSimpleScreenHidesTheHudAndTheBoardButtons) {
    Send(EGameEventTypes::TUTORIAL_ON_SHOW_SIMPLE_UI);
    EXPECT_FALSE(Hud()->m_uiRoot->activeSelf());
    EXPECT_FALSE(Layout()->m_buyItemBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Layout()->m_spellBookBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Layout()->m_sellCoinBtn->gameObject()->activeSelf());
    EXPECT_FALSE(Layout()->TimeChest()->gameObject()->activeSelf());
    // The bool carried by the event shows or hides the timed chest by itself, after the simple
    // screen has hidden it.
    Send(EGameEventTypes::VISIBLE_SHOW_COUNT_DOWN_CHEST, true);
    EXPECT_TRUE(Layout()->TimeChest()->gameObject()->activeSelf());
    Send(EGameEventTypes::VISIBLE_SHOW_COUNT_DOWN_CHEST, false);
    EXPECT_FALSE(Layout()->TimeChest()->gameObject()->activeSelf());
}

TEST_F(HudTest, ResetWipesEveryStoredValue) {
    Player()->SetCoin(777);
    // Without this check the test would also pass on a store that never held the coins.
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(PlayerDataMgr::PLAYER_COIN_KEY));
    Hud()->OnClickReset();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerDataMgr::PLAYER_COIN_KEY));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(MergeItemMgr::LAYOYT_MERGE_ITEMS_KEY));
}

TEST_F(HudTest, TheMessageLineRisesAndASecondMessageStartsOver) {
    PopupMsg* msg = scene.popupMsg;
    const float y0 = msg->m_root->transform().localPosition().y;
    Windows()->ShowPopupMsg("first");
    EXPECT_TRUE(msg->m_root->activeSelf());
    Step(0.5f);
    EXPECT_GT(msg->m_root->transform().localPosition().y, y0 + 30);
    // The second message comes while the first is still rising, so the line must jump back to y0.
    // Otherwise each interruption would push the start higher, and the end would no longer be y0 +
    // 100.
    Windows()->ShowPopupMsg("second");
    EXPECT_EQ(msg->m_msg->text, "second");
    EXPECT_TRUE(msg->m_root->activeSelf());
    EXPECT_FLOAT_EQ(msg->m_root->transform().localPosition().y, y0);
    // The first message is now 0.5 + 0.7 = 1.2 s old and would have ended, so a visible line shows
    // that only the second one's time counts. That one ends between 0.7 and 0.9 s after it was
    // shown.
    Step(0.7f);
    EXPECT_TRUE(msg->m_root->activeSelf());
    Step(0.2f);
    EXPECT_FALSE(msg->m_root->activeSelf());
    EXPECT_NEAR(msg->m_root->transform().localPosition().y, y0 + 100, 0.01f);
}

TEST_F(HudTest, TheCoinPopRisesFadesAndEndsAsAsked) {
    engine::GameObject* go = engine::Resources::Instantiate(Consts::Resource::COIN_ANIM_UNIT, &Layout()->transform());
    ASSERT_NE(go, nullptr);
    auto* pop = go->GetComponent<GetCoinAnimUnit>();
    int finished = 0;
    pop->Play(25, {100, 200, 0}, true, [&finished] { ++finished; });
    EXPECT_EQ(pop->m_coinTxt->text, "25");
    EXPECT_FLOAT_EQ(pop->m_canvasGroup->alpha, 1.0f);
    Step(0.6f);
    EXPECT_LT(pop->m_canvasGroup->alpha, 1.0f);
    // The Ref turns false once the object is destroyed, which the raw pointer cannot tell, so the
    // end of the pop is checked through it.
    engine::Ref<engine::GameObject> ref(go);
    Step(0.7f);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ref);
}

TEST_F(HudTest, AFrameAnimationShowsEachFrameForItsShareAndStopsAfterItsPasses) {
    engine::GameObject* go = engine::GameObject::CreateUI("Spin", &Layout()->transform());
    auto* img = go->AddComponent<engine::Image>();
    // The object stays inactive while the fields are filled, so the animation first runs with all
    // of them set. The first frame then shows on activation, before any Step.
    go->SetActive(false);
    auto* anim = go->AddComponent<SpriteAnimation>();
    anim->m_img = img;
    anim->m_atlas = engine::Atlases::Get("EffectAtlas");
    anim->m_imgName = "CoinSpin";
    anim->m_imgCount = 4;
    // One pass of 1.0 s over 4 frames gives each 0.25 s: index 0 at 0.2 s, index 1 at 0.3 s, index
    // 3 at 0.8 s, and the pass is over at 1.05 s. Sprite names count from 1, so index 0 is
    // 1CoinSpin.
    anim->m_time = 1.0f;
    anim->m_playCount = 1;
    go->SetActive(true);
    EXPECT_EQ(img->sprite()->name, "1CoinSpin");
    Step(0.2f);
    EXPECT_EQ(anim->CurrentIdx(), 0);
    Step(0.1f);
    EXPECT_EQ(img->sprite()->name, "2CoinSpin");
    Step(0.5f);
    EXPECT_EQ(img->sprite()->name, "4CoinSpin");
    EXPECT_TRUE(go->activeSelf());
    Step(0.25f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(anim->CurrentPlayCount(), 1);
}

TEST_F(HudTest, FlyingCoinsSplitTheAmountAndPayItAsTheyLand) {
    const int coins = Player()->Coin();
    GameUtilityAnims::PlayCoinAnim({0, 0, 0}, 20);
    auto flying = FlyingCoins();
    ASSERT_EQ(flying.size(), 8u);
    std::vector<int> shares;
    for (auto* c : flying) shares.push_back(c->Item().Amount);
    std::sort(shares.begin(), shares.end());
    // Eight units share 20 coins: 20 / 8 = 2 each, and the remaining 4 go to a single unit, making
    // 6. The shares are sorted because it does not matter which unit carries the rest.
    EXPECT_EQ(shares, (std::vector<int>{2, 2, 2, 2, 2, 2, 2, 6}));
    EXPECT_EQ(flying.front()->transform().parent(), Windows()->PopUICanvas);
    Step(0.5f);
    // No coin has landed after half a second, so the balance must not have moved: starting the
    // flight pays nothing.
    EXPECT_EQ(Player()->Coin(), coins);
    // A coin destroyed on the way pays nothing.
    engine::Destroy(flying[0]->gameObject());
    const int lost = flying[0]->Item().Amount;
    Step(1.5f);
    EXPECT_TRUE(FlyingCoins().empty());
    // The destroyed coin carried 2 or 6, so the balance rises by 18 or 14.
    EXPECT_EQ(Player()->Coin(), coins + 20 - lost);

    // An amount below eight flies one unit per coin, so no unit carries an empty share. Zero and
    // negative amounts, tried further down, launch none.
    GameUtilityAnims::PlayCoinAnim({0, 0, 0}, 5);
    EXPECT_EQ(FlyingCoins().size(), 5u);
    Step(2.0f);
    EXPECT_EQ(Player()->Coin(), coins + 25 - lost);
    GameUtilityAnims::PlayCoinAnim({0, 0, 0}, 0);
    GameUtilityAnims::PlayCoinAnim({0, 0, 0}, -4);
    EXPECT_TRUE(FlyingCoins().empty());
}

class OfflineRewardTest : public HudTest {
protected:
    // An earlier session on the second map, this long ago.
    OfflineRewardUI* OpenWithIdleSeconds(int seconds) {
        // Removing the manager makes Instance() build a new one, which gets the fixed clock and
        // the stored session before the flow asks it for a reward.
        ZAL::Singleton<IdleMgr>::Remove();
        Step(kStep);
        auto* idle = ZAL::Singleton<IdleMgr>::Instance();
        // A fixed present makes the time away exact: for 24200 seconds the stored last time is
        // 975800.
        idle->SetClock([] { return 1'000'000; });
        engine::PlayerPrefs::SetString(IdleMgr::PLAYER_IDLE_DATA_KEY,
                                       "{\"LastIdleTime\":" + std::to_string(1'000'000 - seconds) + ",\"LastMap\":\"map_2\"}");
        // Load has to follow SetString, as it reads the session just written.
        idle->Load();
        EXPECT_TRUE(flow->CheckShowOfflineReward());
        auto* ui = Window<OfflineRewardUI>(Consts::UI::OfflineRewardUI);
        Step(0.7f);
        return ui;
    }
};

// What the map the player left pays for so long away, whole coins.
int OfflineCoins(int seconds) {
    // The fraction is dropped after the multiplication: at a rate of 0.5, 3 seconds make 1.5 and
    // so 1 coin.
    return static_cast<int>(seconds * ZAL::Singleton<MapDataMgr>::Instance()->GetData("map_2")->idle_money_per_sec);
}

TEST_F(OfflineRewardTest, CollectingPaysTheShownAmountExactlyOnce) {
    const int coins = Player()->Coin();
    OfflineRewardUI* ui = OpenWithIdleSeconds(24200);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::OfflineRewardUI));
    const int shown = ui->OfflineReward();
    EXPECT_EQ(shown, OfflineCoins(24200));
    EXPECT_EQ(ui->m_earnMoney->text, "+" + ZAL::Utils::GameUtility::GetCoinFormatStr(shown));
    TapOn(Find(ui->gameObject(), "CollectBtn"));
    EXPECT_EQ(Player()->Coin(), coins + OfflineCoins(24200));
    EXPECT_FALSE(ui->Actived());
    EXPECT_TRUE(NoPauseHolder());
    // A late close or advertisement result must find the reward already collected; otherwise
    // either call would pay it a second time.
    ui->OnClose();
    ui->OnWatchAdFinishCb(true);
    EXPECT_EQ(Player()->Coin(), coins + OfflineCoins(24200));
}

TEST_F(OfflineRewardTest, AWatchedAdvertisementPaysTheDoubleAsTheCoinsLand) {
    // With no loading time one Step is enough to have an advertisement ready, and the 0.6 s Step
    // after the tap outlasts the 0.5 s view.
    engine::Ads::Get().SetLoadSeconds(0.0f);
    engine::Ads::Get().SetViewSeconds(0.5f);
    engine::Ads::Get().Initialize("test", true);
    Step(kStep);
    const int coins = Player()->Coin();
    OfflineRewardUI* ui = OpenWithIdleSeconds(24200);
    TapOn(Find(ui->gameObject(), "DoubleBtn"));
    Step(0.6f);
    EXPECT_FALSE(ui->Actived());
    EXPECT_TRUE(NoPauseHolder());
    auto* reward = Window<WatchAdRewardUI>(Consts::UI::WatchAdRewardUI);
    ASSERT_NE(reward, nullptr);
    // The doubling starts from whole coins: an exact 10.5 would be cut to 10 and pay 20, not 21.
    EXPECT_EQ(reward->m_itemGetTxt->text, "+" + std::to_string(2 * OfflineCoins(24200)));
    // The popup already names the amount while the balance is unchanged; the coins arrive during
    // the 4 s that follow.
    EXPECT_EQ(Player()->Coin(), coins);
    Step(4.0f);
    EXPECT_EQ(Player()->Coin(), coins + 2 * OfflineCoins(24200));
}

TEST_F(OfflineRewardTest, AFailedAdvertisementCollectsThePlainAmount) {
    const int coins = Player()->Coin();
    OfflineRewardUI* ui = OpenWithIdleSeconds(24200);
    // Nothing is ready: the service reports the view failed.
    LogCapture log;
    ui->m_rewardedAdsBtn->ShowRewardedVideo();
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, RewardedAdsButton::kNotFinishedWarning));
    // A failed view ends like a tap on CollectBtn: the plain amount is paid once, the popup closes
    // and its pause is released, so the player is neither left without the reward nor stuck in a
    // paused game.
    EXPECT_EQ(Player()->Coin(), coins + OfflineCoins(24200));
    EXPECT_FALSE(ui->Actived());
    EXPECT_TRUE(NoPauseHolder());
}

TEST_F(HudTest, AnAdvertisedHealthRewardShowsItsTextsAndClosesByItself) {
    auto* reward = Windows()->ShowWindow<WatchAdRewardUI>(Consts::UIGroup::WatchAdRewardUI, Consts::UI::WatchAdRewardUI);
    ASSERT_NE(reward, nullptr);
    reward->Init(ItemData(ItemType::Health, "Health", 100));
    EXPECT_EQ(reward->m_getText->text, "YOU GAINED!");
    EXPECT_EQ(reward->m_itemGetTxt->text, "+100% Health");
    EXPECT_EQ(reward->m_itemIcon->sprite()->name, "Health");
    // Unlike the offline reward, this popup leaves the game running. It closes between 1.4 and 1.6
    // s after it opened, and a health reward sends no coins flying.
    EXPECT_EQ(flow->State(), GameState::Play);
    Step(1.4f);
    EXPECT_TRUE(reward->Actived());
    Step(0.2f);
    EXPECT_FALSE(reward->Actived());
    EXPECT_TRUE(FlyingCoins().empty());
}

TEST_F(HudTest, TheChestButtonCountsDownGrowsItsChestAndSaysFullOnlyWhenStopped) {
    ChestCountdownBtn* chest = Layout()->m_chestCountdownBtn;
    // With the countdown off only the taps change the number: it starts at 10 and seven taps leave
    // 3. The chest's scale and alpha follow the part already done, (10 - 3) / 10 = 0.7.
    Model()->EnableChestDownTime(false);
    Model()->Reset();
    Step(0.3f);
    EXPECT_EQ(chest->m_timerTxt->text, "10");
    EXPECT_NEAR(chest->m_chestImg->transform().localScale().x, 0.0f, 0.01f);
    for (int i = 0; i < 7; ++i) TapOn(Layout()->TimeChest());
    Step(1.0f);
    EXPECT_EQ(chest->m_timerTxt->text, "3");
    EXPECT_NEAR(chest->m_chestImg->transform().localScale().x, 0.7f, 0.01f);
    EXPECT_NEAR(chest->m_chestImg->color.a, 0.7f, 0.01f);
    // A full board whose countdown has not ticked yet still counts.
    for (size_t i = 0; i < Cells().size(); ++i) Put(i, "orb_1");
    Step(0.3f);
    EXPECT_EQ(chest->m_timerTxt->text, "3");
    // Filling the cells alone leaves the 3 in place. Once the countdown is on again, its next tick
    // meets the full board, and only then does the text become FULL and the chest take its whole
    // size.
    Model()->EnableChestDownTime(true);
    Step(1.2f);
    EXPECT_EQ(chest->m_timerTxt->text, "FULL");
    EXPECT_FLOAT_EQ(chest->m_chestImg->transform().localScale().x, 1.0f);
    // A tap bounces the button's face.
    TapOn(Layout()->TimeChest());
    Step(0.05f);
    EXPECT_GT(chest->m_bg->localScale().x, 1.0f);
    Step(0.3f);
    EXPECT_FLOAT_EQ(chest->m_bg->localScale().x, 1.0f);
}

TEST_F(HudTest, TheLowHealthOverlayShowsAtAQuarterAndPulses) {
    engine::Image* warning = Layout()->m_hpWarnningImg;
    EXPECT_FALSE(warning->gameObject()->activeSelf());
    const float max = Player()->GetMaxHP();
    // Brings the health to exactly a quarter: at 100 of 100 the change is -(100 - 25) = -75. The
    // limit itself therefore counts as low, and a single point above it hides the overlay again.
    Player()->ChangeHp(-(Player()->HP() - max * 0.25f));
    EXPECT_TRUE(warning->gameObject()->activeSelf());
    const float a0 = warning->color.a;
    Step(0.5f);
    EXPECT_NE(warning->color.a, a0);
    Player()->ChangeHp(1.0f);
    EXPECT_FALSE(warning->gameObject()->activeSelf());
}

TEST_F(HudTest, NewGearFliesToTheMageAndSaysSoWhenItLands) {
    // The probe has to exist before Play, so that it can show both that nothing is sent during the
    // flight and that landing sends the event once. The flight ends between 0.55 and 0.65 s, and
    // the object is gone in that same Step.
    EventProbe landed(EGameEventTypes::ON_EQUIP_GEAR_ANIM_FINISH);
    engine::GameObject* go = engine::Resources::Instantiate(content::ui::kEquipGearAnimPath, &Layout()->transform());
    auto* anim = go->GetComponent<EquipGearAnim>();
    const engine::Vec3 target = Layout()->m_battlefield.MagePosition();
    anim->Play("orb_3", {0, -300, 0}, target);
    EXPECT_EQ(anim->m_gearImg->sprite()->name, "orb_3");
    engine::Ref<engine::GameObject> ref(go);
    Step(0.55f);
    EXPECT_EQ(landed.count(), 0);
    Step(0.1f);
    EXPECT_EQ(landed.count(), 1);
    EXPECT_FALSE(ref);
}

}  // namespace

TEST_F(HudTest, EveryMapsNameFitsTheHudPlateAndTheBannerWhole) {
    auto* maps = ZAL::Singleton<MapDataMgr>::Instance();
    MapStartUI* banner = Layout()->m_mapStartUI;
    ASSERT_NE(banner, nullptr);
    int count = 0;
    // Follows the chain of maps from the first key until NextMap gives an empty one, and tries
    // each name on both labels, since the plate and the banner may have different room.
    for (std::string key = maps->GetFirstMap(); !key.empty(); key = maps->NextMap(key)) {
        ++count;
        const std::string name = maps->GetMapName(key);
        for (engine::Text* t : {Hud()->m_mapLevelNameTxt, banner->m_mapName}) {
            t->text = name;
            const engine::TextFitReport fit = t->FitReport();
            EXPECT_FALSE(fit.overflows || fit.truncated) << key << " \"" << name << "\" on " << t->gameObject()->name();
            // A name may shrink to fit, but not below 60% of the label's own font size: a size of
            // 40 may go down to 24.
            EXPECT_GE(fit.fittedSize, t->fontSize * 6 / 10) << key << " \"" << name << "\" is too small to read";
        }
    }
    // Guards the walk itself: if the chain broke off early, the loop would check only a few names
    // and the test would still pass.
    EXPECT_GT(count, 90);
}
