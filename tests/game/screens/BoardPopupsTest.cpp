// The popups of the board: the shop, the level-up popup, the random chest, the settings; each
// pauses the game and releases its pause exactly once.
#include "../../content/ui/BoardSceneTestBed.h"
#include "game/hud/PausingWindow.h"
#include "game/hud/SettingToggle.h"
#include "game/hud/SettingUI.h"
#include "game/hud/WatchAdRewardUI.h"
#include "game/merge/MergeItemMgr.h"
#include "game/screens/BuyMergeItemPopup.h"
#include "game/screens/BuyMergeItemUnit.h"
#include "game/screens/EquipGearAnim.h"
#include "services/AdViewOverlay.h"
#include "services/RewardedAdsButton.h"

namespace {

using boardtest::BoardScene;
using boardtest::EventProbe;
using engine::AudioCapture;
using engine::LogCapture;
using engine::LogLevel;
using ZAL::Event::EGameEventTypes;

// Gives "" for a null image or one without a sprite, so a missing picture fails a comparison
// instead of crashing the test.
std::string SpriteOf(const engine::Image* img) { return img && img->sprite() ? img->sprite()->name : ""; }

// Fixture for windows that hold the game's pause. Most tests open one as a player would, check who
// holds the pause, close it, and then close it again to see that nothing happens twice.
class BoardPopupsTest : public BoardScene {
protected:
    BuyMergeItemPopup* OpenShop() {
        TapOn(Layout()->m_buyItemBtn);
        auto* shop = Window<BuyMergeItemPopup>(Consts::UI::BuyMergeItemPopup);
        // The rows are built one a frame behind a touch blocker, so the shop gets time to finish
        // before a test reads or taps it.
        Step(0.7f);
        return shop;
    }
    // Finds a tab by the name of its object, such as "Hat". An unknown name gives null, which the
    // callers do not check.
    engine::GameObject* ShopTab(BuyMergeItemPopup* shop, const char* kind) {
        for (engine::Transform* t : shop->m_tabUis)
            if (t->gameObject()->name() == kind) return t->gameObject();
        return nullptr;
    }
    static std::vector<std::string> Offer(BuyMergeItemPopup* shop) {
        std::vector<std::string> keys;
        // Units() can also hold hidden rows, so the active ones alone make up the offer, in the
        // order of the list.
        for (BuyMergeItemUnit* u : shop->Units())
            if (u->gameObject()->activeSelf()) keys.push_back(u->MergeKey());
        return keys;
    }
};

TEST_F(BoardPopupsTest, TheShopOpensOnTheStaffTabAndBuildsItsRowsBehindTheBlocker) {
    // staff_1 is worn from the start, so staff_5 is the missing tier. It ends the unbroken run at
    // staff_4 and leaves staff_6 beyond the gap.
    for (const char* key : {"staff_2", "staff_3", "staff_4", "staff_6"}) Player()->MergeItemCtrl().Add(key);
    // New gear opens a popup that pauses the game. These are confirmed first so that the pause
    // seen later can belong to the shop alone.
    for (int i = 0; i < 4; ++i) ConfirmNewGearIfShown();
    Player()->SetCoin(500);
    ASSERT_TRUE(NoPauseHolder());

    TapOn(Layout()->m_buyItemBtn);
    auto* shop = Window<BuyMergeItemPopup>(Consts::UI::BuyMergeItemPopup);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->Actived());
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::BuyMergeItemPopup));
    EXPECT_EQ(flow->State(), GameState::Pause);
    EXPECT_EQ(shop->CurrentGearType(), GearType::Staff);
    // The selected tab is drawn at full size and another at 0.6, so the scale tells which tab is
    // chosen.
    EXPECT_FLOAT_EQ(ShopTab(shop, "Staff")->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(ShopTab(shop, "Hat")->transform().localScale().x, 0.6f);
    // One new row per frame, with touches blocked until the list is complete.
    EXPECT_TRUE(scene.blockImg->activeSelf());
    int frames = 0;
    // The limit of 20 frames ends the loop if the building never finishes; the blocker check after
    // it would then fail.
    while (shop->IsBuildingRows() && frames < 20) {
        Step(kStep);
        ++frames;
    }
    // Four rows at one a frame take at least three further frames, even if the first row is there
    // on opening.
    EXPECT_GE(frames, 3);
    EXPECT_FALSE(scene.blockImg->activeSelf());
    // The tiers reached in a row from the lowest, not the one after a gap.
    EXPECT_EQ(Offer(shop), (std::vector<std::string>{"staff_1", "staff_2", "staff_3", "staff_4"}));
    EXPECT_FALSE(shop->m_noGearToBuyTxt->activeSelf());
    EXPECT_EQ(shop->m_coinTxt->text, "500");
    EXPECT_EQ(shop->Units()[1]->m_itemName->text, "Oak Staff");
    // The price comes from the item manager rather than a fixed number, so a change in the price
    // data does not break the test.
    const int price = ZAL::Singleton<MergeItemMgr>::Instance()->GetItemBuyMoney("staff_2");
    EXPECT_EQ(shop->Units()[1]->m_coinNum->text, std::to_string(price));
    EXPECT_EQ(shop->Units()[1]->m_itemTier->text, "2");

    // Buying: the first empty cell gets a closed shop chest; the shop closes and the game plays.
    Put(0, "orb_1");
    Redraw();
    Step(0.3f);
    AudioCapture audio;
    TapOn(Find(shop->Units()[1]->gameObject(), "BuyBtn"));
    EXPECT_EQ(Player()->Coin(), 500 - price);
    // Cell 0 was filled just before the purchase, so the chest has to skip it and land in cell 1.
    EXPECT_EQ(Cells()[1]->Id, "staff_2");
    EXPECT_EQ(Cells()[1]->Type, MergeItemType::Shop);
    EXPECT_TRUE(View(1)->IsChestVisible());
    EXPECT_EQ(SpriteOf(View(1)->m_chestImg), "ChestInMergtileShop");
    EXPECT_TRUE(audio.Has("ItemPurchased"));
    EXPECT_FALSE(shop->Actived());
    EXPECT_TRUE(NoPauseHolder());
    // Opened, it glows once as a new item; the next redraw does not glow again.
    TapOn(View(1)->m_chestImg);
    EXPECT_TRUE(View(1)->m_newItemEffect->gameObject()->activeSelf());
    // The glow is over after 3.1 s. The redraw that follows must not take the staff for a new item
    // again.
    Step(3.1f);
    EXPECT_FALSE(View(1)->m_newItemEffect->gameObject()->activeSelf());
    Redraw();
    EXPECT_FALSE(View(1)->m_newItemEffect->gameObject()->activeSelf());
}

TEST_F(BoardPopupsTest, TheShopRefusesWithoutRoomOrCoinsAndKeepsItsTab) {
    // 30 coins do not cover the single staff_1 on offer, while the board still has room, so the
    // first refusal can only be about money.
    Player()->SetCoin(30);
    BuyMergeItemPopup* shop = OpenShop();
    ASSERT_EQ(Offer(shop).size(), 1u);
    LogCapture log;
    engine::GameObject* buy = Find(shop->Units()[0]->gameObject(), "BuyBtn");
    TapOn(buy);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "not enough coin to buy"));
    EXPECT_EQ(scene.popupMsg->m_msg->text, "not enough coin to buy");
    EXPECT_TRUE(shop->Actived());
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::BuyMergeItemPopup));

    // Now money is plentiful and the cells are full, which leaves the lack of room as the one
    // reason to refuse.
    Player()->SetCoin(1000);
    for (size_t i = 0; i < Cells().size(); ++i) Put(i, "orb_1");
    TapOn(buy);
    EXPECT_EQ(scene.popupMsg->m_msg->text, "no empty slot to buy");
    // A refused purchase must not take the price.
    EXPECT_EQ(Player()->Coin(), 1000);
    EXPECT_TRUE(shop->Actived());

    // Before the defensive gear drops, the hat tab offers nothing; the shop remembers the tab.
    TapOn(ShopTab(shop, "Hat"));
    Step(0.2f);
    EXPECT_EQ(shop->CurrentGearType(), GearType::Hat);
    EXPECT_TRUE(Offer(shop).empty());
    EXPECT_TRUE(shop->m_noGearToBuyTxt->activeSelf());
    TapOn(Find(shop->gameObject(), "CloseBtn"));
    EXPECT_FALSE(shop->Actived());
    EXPECT_TRUE(NoPauseHolder());
    // Closing again by code changes nothing and leaves no holder behind.
    shop->OnClickClose();
    EXPECT_TRUE(NoPauseHolder());
    // The shop is opened afresh through its button, so the chosen tab has to outlive the closing.
    OpenShop();
    EXPECT_EQ(shop->CurrentGearType(), GearType::Hat);
    EXPECT_FLOAT_EQ(ShopTab(shop, "Hat")->transform().localScale().x, 1.0f);
}

TEST_F(BoardPopupsTest, TheLevelUpPopupClosesOnOkAndByItselfWithoutClosingALaterOneEarly) {
    EventProbe oks(EGameEventTypes::ON_CLICK_LEVEL_UP_OK);
    PlayerLevelPopup* popup = Layout()->m_playerLevelUpPopup;
    // GetExp adds experience here. The full requirement of level 1 is enough for one step, from 1
    // to 2.
    Player()->LevelCtrl().GetExp(Player()->LevelCtrl().GetLevelMaxExp(1));
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_orginalLvTxt->text, "1");
    EXPECT_EQ(popup->m_nextLvTxt->text, "2");
    EXPECT_TRUE(popup->m_coinRoot->activeSelf());
    EXPECT_EQ(popup->m_coinTxt->text, "+40");
    EXPECT_EQ(popup->m_scrollTxt->text, "+1");
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::PlayerLevelPopup));
    EXPECT_EQ(Windows()->GetHUD<LobbyHUD>()->m_levelTxt->text, "Lv. 2");
    Step(0.7f);
    engine::GameObject* ok = Find(popup->gameObject(), "OKBtn");
    TapOn(ok);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    // The OK event is counted because the button and the timer both lead to it, and one opening
    // must send it once.
    EXPECT_EQ(oks.count(), 1);
    EXPECT_TRUE(NoPauseHolder());
    // A second tap finds nothing to press.
    TapOn(ok);
    EXPECT_EQ(oks.count(), 1);

    // The next level-up 1 s later is not closed by the first popup's timer.
    Step(0.3f);
    Player()->LevelCtrl().GetExp(Player()->LevelCtrl().GetLevelMaxExp(2));
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_nextLvTxt->text, "3");
    // The first popup opened about 1 s before this one. After 1.6 s its timer would be some 2.6 s
    // old and due, while the second popup is too young to close.
    Step(1.6f);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::PlayerLevelPopup));
    // At about 2.6 s of its own age the second popup closes by itself and sends the same OK event
    // as a tap, which makes two.
    Step(1.0f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(oks.count(), 2);
    EXPECT_TRUE(NoPauseHolder());
    Step(3.0f);
    EXPECT_EQ(oks.count(), 2);
}

TEST_F(BoardPopupsTest, ARandomChestShufflesThenPaysItsCoinsOnce) {
    Put(4, "staff_1", true, MergeItemType::Random);
    Redraw();
    EXPECT_EQ(SpriteOf(View(4)->m_chestImg), "ChestInMergtileRandom");
    // Fixes the reward before the chest is opened, so the outcome does not depend on chance. It
    // also replaces the staff_1 that was put into the cell.
    flow->nextChestReward = ItemData(ItemType::Currency, "SoftCurrency", 30);
    const int coins = Player()->Coin();
    AudioCapture audio;
    TapOn(View(4)->m_chestImg);
    auto* ui = Window<RandomItemDropUI>(Consts::UI::RandomItemDropUI);
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(ui->Actived());
    EXPECT_TRUE(ui->IsSpinning());
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::RandomItemDropUI));
    EXPECT_TRUE(ui->m_spinningTxt->activeSelf());
    // While the items shuffle, neither the close area nor the advertisement offer is there, so the
    // reward cannot be taken before it is known.
    EXPECT_FALSE(ui->m_closeArea->activeSelf());
    EXPECT_FALSE(ui->m_watchAdRoot->activeSelf());
    // The shuffle must still run at 0.9 s and be over at 1.1 s.
    Step(0.9f);
    EXPECT_TRUE(ui->IsSpinning());
    Step(0.2f);
    EXPECT_FALSE(ui->IsSpinning());
    const int shuffles = audio.Count("RandomChestItemShuffle");
    // Roughly one sound every 0.1 s over about a second; the range of 9 to 11 leaves room for the
    // rounding of frames.
    EXPECT_GE(shuffles, 9);
    EXPECT_LE(shuffles, 11);
    EXPECT_EQ(audio.Count("RandomChestRewardCelebration"), 1);
    EXPECT_FALSE(ui->m_spinningTxt->activeSelf());
    EXPECT_TRUE(ui->m_closeArea->activeSelf());
    EXPECT_TRUE(ui->m_watchAdRoot->activeSelf());
    EXPECT_FALSE(ui->m_noNeedUpgradeRoot->activeSelf());
    EXPECT_EQ(ui->m_itemName->text, "Coin");
    EXPECT_EQ(ui->m_itemAmount->text, " + 30");
    EXPECT_TRUE(ui->m_itemAmount->gameObject()->activeSelf());
    EXPECT_EQ(ui->m_tapToGetTxt->text, "Tap to Get Coin");
    // The whole text is compared, including the colour tag and the two spaces before "your".
    EXPECT_EQ(ui->m_watchAdUpgradeTxt->text, "Watch an ad to <color=#fdd336ff>double</color>  your coins!");
    EXPECT_EQ(SpriteOf(ui->m_itemImg), "Coin");

    Step(0.5f);
    TapOn(ui->m_closeArea);
    EXPECT_EQ(Player()->Coin(), coins + 30);
    EXPECT_TRUE(Cells()[4]->IsEmpty());
    EXPECT_FALSE(ui->Actived());
    EXPECT_TRUE(NoPauseHolder());
    TapOn(ui->m_closeArea);
    // Calls the handler directly, since a tap no longer reaches a closed popup. The coins must not
    // be paid a second time that way either.
    ui->OnClickCloseBtn();
    EXPECT_EQ(Player()->Coin(), coins + 30);
}

TEST_F(BoardPopupsTest, APlainHealthRewardHealsAndALevelUpWithoutRewardsHidesItsRows) {
    // Takes away 80% of the maximum so that the heal has room to show. From full health of 100
    // this leaves 20, and the reward brings it to 70.
    Player()->ChangeHp(-Player()->GetMaxHP() * 0.8f);
    const float hp = Player()->HP();
    Put(4, "staff_1", true, MergeItemType::Random);
    Redraw();
    flow->nextChestReward = ItemData(ItemType::Health, "Health", 50);
    TapOn(View(4)->m_chestImg);
    auto* ui = Window<RandomItemDropUI>(Consts::UI::RandomItemDropUI);
    Step(1.2f);
    EXPECT_EQ(ui->m_itemName->text, "Health Point");
    EXPECT_EQ(ui->m_itemAmount->text, " + 50%");
    EXPECT_EQ(ui->m_tapToGetTxt->text, "Tap to Get Health Point");
    EXPECT_EQ(ui->m_watchAdUpgradeTxt->text, "Watch an ad to <color=#fdd336ff>fully heal!</color>");
    TapOn(ui->m_closeArea);
    // The 50 is a share of the maximum health, not a number of points, and the result is capped at
    // the maximum.
    EXPECT_NEAR(Player()->HP(), std::min(Player()->GetMaxHP(), hp + Player()->GetMaxHP() * 0.5f), 0.01f);
    EXPECT_TRUE(Cells()[4]->IsEmpty());
    EXPECT_TRUE(NoPauseHolder());

    PlayerLevelPopup* popup = Layout()->m_playerLevelUpPopup;
    // The popup is shown directly below, without a real level-up, so the pause that OK will
    // release has to be set by hand.
    flow->ChangeToPauseState(Consts::UI::PlayerLevelPopup);
    // Goes from level 3 to 4 with every reward at zero, so the coin, scroll and gain rows have
    // nothing to show.
    Layout()->ShowPlayerLevelUpUI(OnPlayerGetExpData{3, 4, 0, 0, 0, 0});
    EXPECT_FALSE(popup->m_coinRoot->activeSelf());
    EXPECT_FALSE(popup->m_scrollRoot->activeSelf());
    EXPECT_FALSE(popup->m_youGainTxt->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_orginalLvTxt->text, "3");
    popup->OnClickOK();
    // Stands for a timer that fires after OK was tapped: the popup is closed already and no pause
    // may be left behind.
    popup->OnTimeoutCloseUI({});
    EXPECT_TRUE(NoPauseHolder());
}

TEST_F(BoardPopupsTest, AWatchedAdvertisementDoublesTheCoinsAndTheyArePaidOnceAsTheyLand) {
    // No loading time and a short viewing time are set before Initialize; one frame later the
    // advertisement is ready and the button can be pressed.
    engine::Ads::Get().SetLoadSeconds(0.0f);
    engine::Ads::Get().SetViewSeconds(0.5f);
    engine::Ads::Get().Initialize("test", true);
    Step(kStep);
    Put(4, "staff_1", true, MergeItemType::Random);
    Redraw();
    flow->nextChestReward = ItemData(ItemType::Currency, "SoftCurrency", 30);
    const int coins = Player()->Coin();
    TapOn(View(4)->m_chestImg);
    auto* ui = Window<RandomItemDropUI>(Consts::UI::RandomItemDropUI);
    Step(1.2f);
    engine::GameObject* watch = Find(ui->gameObject(), "WatchAdBtn");
    ASSERT_TRUE(watch->GetComponent<engine::Button>()->interactable);
    TapOn(watch);
    // The advertisement covers the screen while it plays.
    EXPECT_TRUE(scene.adOverlay->IsShowing());
    EXPECT_TRUE(ui->Actived());
    Step(0.6f);
    EXPECT_FALSE(scene.adOverlay->IsShowing());
    EXPECT_FALSE(ui->Actived());
    EXPECT_TRUE(Cells()[4]->IsEmpty());
    // The board only emptied the cell: the reward popup's coins pay the doubled amount.
    EXPECT_EQ(Player()->Coin(), coins);
    auto* reward = Window<WatchAdRewardUI>(Consts::UI::WatchAdRewardUI);
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->Actived());
    EXPECT_EQ(reward->m_getText->text, "YOU EARNED!");
    // Twice the 30 coins of the chest.
    EXPECT_EQ(reward->m_itemGetTxt->text, "+60");
    // The chest window has let go of its pause, and the reward popup does not take one of its own.
    EXPECT_TRUE(NoPauseHolder());
    Step(1.6f);
    EXPECT_FALSE(reward->Actived());
    Step(2.0f);
    EXPECT_EQ(Player()->Coin(), coins + 60);
    // Waits on after the payment to catch a second one arriving late.
    Step(2.0f);
    EXPECT_EQ(Player()->Coin(), coins + 60);
}

TEST_F(BoardPopupsTest, RandomGearGoesIntoTheCellAndASkippedAdvertisementGivesThePlainReward) {
    engine::Ads::Get().SetLoadSeconds(0.0f);
    engine::Ads::Get().SetViewSeconds(0.3f);
    engine::Ads::Get().SetViewResult(engine::AdShowResult::Skipped);
    engine::Ads::Get().Initialize("test", true);
    Step(kStep);
    // The chest holds orb_1 while the reward is staff_1, so the cell's content shows which of the
    // two was given.
    Put(2, "orb_1", true, MergeItemType::Random);
    Redraw();
    flow->nextChestReward = ItemData(ItemType::Gear, "staff_1", 1);
    TapOn(View(2)->m_chestImg);
    auto* ui = Window<RandomItemDropUI>(Consts::UI::RandomItemDropUI);
    Step(1.2f);
    EXPECT_EQ(ui->m_tapToGetTxt->text, "Tap to Get Gear");
    EXPECT_EQ(ui->m_watchAdUpgradeTxt->text, "Watch an ad to <color=#fdd336ff>UPGRADE</color> it?");
    EXPECT_FALSE(ui->m_itemAmount->gameObject()->activeSelf());
    TapOn(Find(ui->gameObject(), "WatchAdBtn"));
    Step(0.4f);
    EXPECT_FALSE(ui->Actived());
    EXPECT_EQ(Cells()[2]->Id, "staff_1");
    EXPECT_TRUE(View(2)->IsHasGear());
    EXPECT_TRUE(NoPauseHolder());
    auto* reward = Window<WatchAdRewardUI>(Consts::UI::WatchAdRewardUI);
    // The popup may never have been created or may exist closed; both mean that it was not shown.
    EXPECT_TRUE(reward == nullptr || !reward->Actived());

    // A finished advertisement upgrades gear: the next tier goes into the cell, without the popup.
    engine::Ads::Get().SetViewResult(engine::AdShowResult::Finished);
    Step(0.2f);
    Put(3, "orb_1", true, MergeItemType::Random);
    Redraw();
    flow->nextChestReward = ItemData(ItemType::Gear, "staff_1", 1);
    TapOn(View(3)->m_chestImg);
    Step(1.2f);
    // Uses the window pointer from the first opening, so the test relies on the same window being
    // shown again.
    TapOn(Find(ui->gameObject(), "WatchAdBtn"));
    Step(0.4f);
    // The chest gave staff_1 and the finished advertisement raised it by one tier.
    EXPECT_EQ(Cells()[3]->Id, "staff_2");
    EXPECT_FALSE(ui->Actived());
    reward = Window<WatchAdRewardUI>(Consts::UI::WatchAdRewardUI);
    EXPECT_TRUE(reward == nullptr || !reward->Actived());
    // The better staff is worn; its new-gear popup holds the game until confirmed.
    ConfirmNewGearIfShown();
    EXPECT_TRUE(NoPauseHolder());
}

TEST_F(BoardPopupsTest, TheSettingsSwitchMusicAndSoundAndReleaseTheirPause) {
    TapOn(Find(scene.hud->gameObject(), "SettingBtn"));
    auto* setting = Window<SettingUI>(Consts::UI::SettingUI);
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(setting->Actived());
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::SettingUI));
    EXPECT_TRUE(setting->m_musicToggle->m_onObj->activeSelf());
    EXPECT_FALSE(setting->m_musicToggle->m_offObj->activeSelf());
    Step(0.7f);
    TapOn(setting->m_musicToggle);
    EXPECT_FALSE(Player()->IsMusicOn());
    EXPECT_TRUE(setting->m_musicToggle->m_offObj->activeSelf());
    // The two switches are independent: turning the music off leaves the sound on.
    EXPECT_TRUE(Player()->IsSoundOn());
    TapOn(setting->m_soundToggle);
    EXPECT_FALSE(Player()->IsSoundOn());
    TapOn(Find(setting->gameObject(), "CloseBtn"));
    EXPECT_FALSE(setting->Actived());
    EXPECT_TRUE(NoPauseHolder());
    setting->OnCloseUI();
    EXPECT_TRUE(NoPauseHolder());
}

TEST_F(BoardPopupsTest, APausingPopupThatCannotBeMadeLeavesTheGamePlaying) {
    // No template of that name: nothing could ever release a pause held for it.
    LogCapture logs;
    // The window type is a real one and only the name is unknown, so the null result comes from
    // the missing template.
    EXPECT_EQ(ShowPausingWindow<SettingUI>(Consts::UIGroup::SettingUI, "NoSuchWindow"), nullptr);
    EXPECT_FALSE(flow->IsPausedBy("NoSuchWindow"));
    EXPECT_TRUE(NoPauseHolder());
    // The real one holds the pause until it closes.
    auto* setting = ShowPausingWindow<SettingUI>(Consts::UIGroup::SettingUI, Consts::UI::SettingUI);
    ASSERT_NE(setting, nullptr);
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::SettingUI));
    setting->OnCloseUI();
    EXPECT_TRUE(NoPauseHolder());
}

TEST_F(BoardPopupsTest, TheNewGearPopupClosesOnceAndSendsTheGearFlyingToTheMage) {
    EventProbe oks(EGameEventTypes::ON_CLICK_NEW_TIER_OK);
    EventProbe landed(EGameEventTypes::ON_EQUIP_GEAR_ANIM_FINISH);
    // A hat's bonus is its health cut to a whole number.
    Model()->GetData("hat_2")->health = 12.9f;
    AudioCapture audio;
    Player()->MergeItemCtrl().Add("hat_2");
    auto* popup = Window<NewTierItemPopup>(Consts::UI::NewItemPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Actived());
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::NewItemPopup));
    EXPECT_EQ(popup->m_itemName->text, Model()->GetItemName("hat_2"));
    EXPECT_EQ(SpriteOf(popup->m_itemImg), "hat_2");
    // 12.9 is cut to 12; rounding would show 13.
    EXPECT_EQ(popup->m_addValueTxt->text, "<color=#00ff00>+12</color> Health");
    EXPECT_TRUE(audio.Has("ItemUnlocked"));
    Step(0.7f);
    TapOn(Find(popup->gameObject(), "OKBtn"));
    EXPECT_FALSE(popup->Actived());
    EXPECT_TRUE(NoPauseHolder());
    ASSERT_EQ(oks.count(), 1);
    // The event carries the item's key, so a listener knows which gear was confirmed.
    EXPECT_EQ(std::any_cast<std::string>(oks.payloads[0]), "hat_2");
    auto flying = engine::World::Get().FindObjectsOfType<EquipGearAnim>();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_TRUE(flying[0]->transform().IsChildOf(&Layout()->transform()));
    EXPECT_EQ(SpriteOf(flying[0]->m_gearImg), "hat_2");
    // A second OK on the closed popup must not start another flight, which is why exactly one
    // landing is expected afterwards.
    popup->OnClickOK();
    Step(0.7f);
    EXPECT_EQ(landed.count(), 1);
    // The timer of that opening does nothing more.
    Step(2.0f);
    // By now 3.4 s have passed since the popup opened, well beyond its 2.25 s, so a timer still
    // alive would have sent a second event.
    EXPECT_EQ(oks.count(), 1);

    // Untouched, a staff's popup shows its attack and closes by itself after 2.25 s.
    Player()->MergeItemCtrl().Add("staff_5");
    EXPECT_EQ(popup->m_addValueTxt->text,
              fmt::format("<color=#00ff00>+{0}</color> Attack", static_cast<int>(Model()->GetData("staff_5")->attak)));
    // 2.1 s is just short of the 2.25 s and the next step reaches 2.3 s, so the closing is pinned
    // between the two.
    Step(2.1f);
    EXPECT_TRUE(popup->Actived());
    Step(0.2f);
    EXPECT_FALSE(popup->Actived());
    EXPECT_EQ(oks.count(), 2);
    EXPECT_TRUE(NoPauseHolder());
}

}  // namespace
