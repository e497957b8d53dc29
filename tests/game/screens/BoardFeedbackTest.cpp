// What the board answers to a touch: drop targets that light up under a dragged item they would
// take, drops that do nothing shaking the item with the refusal sound, and the coins of a reward
// flying to the counter, which reaches the new balance when the last one lands.
#include "../../content/ui/BoardSceneTestBed.h"
#include "engine/Tween.h"
#include "engine/input/TestInput.h"
#include "framework/utils/GameUtility.h"
#include "game/hud/CoinFlyAnimUnit.h"
#include "game/hud/GameUtilityAnims.h"
#include "game/hud/OfflineRewardUI.h"
#include "game/hud/PriceTag.h"
#include "game/player/PlayerGearCtrl.h"
#include "game/screens/BuyMergeItemPopup.h"
#include "game/screens/BuyMergeItemUnit.h"
#include "game/screens/DropHighlight.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/PlayerMageUnit.h"
#include "game/screens/SellItemBtn.h"

namespace {

using boardtest::BoardScene;
using boardtest::EventProbe;
using engine::AudioCapture;
namespace input = engine::TestInput;

// Fixture for the board's answers to a drag. The helpers turn cells, the mage and the trash into
// pointer positions, so the tests act through touches and then read the lights, sounds and texts
// that result.
class BoardFeedbackTest : public BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        // The mage wears the first staff; the countdown is held so no chest falls in between.
        Model()->EnableChestDownTime(false);
        // The table cases below count on staff_1 being the worn key: staff_2 is an improvement on
        // it, and another staff_1 is not.
        Player()->GearCtrl().DebugEquipGear("staff_1");
    }
    // The highlight sits on the same object as the component passed in. A target without one gives
    // null, which the table test asserts against before reading it.
    static DropHighlight* HighlightOf(engine::Component* target) {
        return target->gameObject()->GetComponent<DropHighlight>();
    }
    // Aims at the drawn item image, not at the cell. The position is measured at the call, so the
    // cell must already be filled and redrawn.
    static engine::Vec2 ItemAt(size_t cell) { return input::CenterOf(*View(cell)->m_itemUnit->m_itemImg->gameObject()); }
    static engine::Vec2 Mage() { return input::CenterOf(*Find(Layout()->GetPlayerMerge()->gameObject(), "DropArea")); }
    static engine::Vec2 Trash() { return input::CenterOf(*Layout()->m_sellCoinBtn->gameObject()); }
    // Picks the item up and holds it over a point.
    static void HoldOver(engine::Vec2 from, engine::Vec2 to) {
        // The pointer stays down at the end, so the caller has to send the PointerUp. Six equal
        // moves give the drag a path to follow: for a distance of 600 they stop every 100, and i =
        // 6 ends at the target itself.
        input::PointerDown(from);
        for (int i = 1; i <= 6; ++i) input::PointerMove(from + (to - from) * (i / 6.0f));
    }
    // An empty spot of the battlefield.
    static constexpr engine::Vec2 kNowhere{-380, 620};
    // Reports a running tween of whatever kind on the image's transform, not the shake in
    // particular, so other animations of that image must be over before it is asked.
    static bool Shaking(size_t cell) { return engine::Tweens::IsTweening(&View(cell)->m_itemUnit->m_itemImg->transform()); }
};

TEST_F(BoardFeedbackTest, DropTargetsLightUpOnlyUnderAnItemTheyWouldTake) {
    // Cells 0 and 1 are a pair that merges, cell 2 is of another kind, and cell 3 repeats the worn
    // staff.
    Put(0, "staff_2");
    Put(1, "staff_2");
    Put(2, "orb_1");
    Put(3, "staff_1");
    Redraw();
    // Point and target are functions so that they are looked up when their case runs. The targets
    // are of different classes, hence the shared Component pointer.
    struct Case {
        const char* name;
        size_t item;
        std::function<engine::Vec2()> over;
        std::function<engine::Component*()> target;
        bool lit;
    };
    // Cell, mage and trash each appear twice, once with an item they take and once with one they
    // refuse, so a light that ignores the item fails half of the table.
    const Case cases[] = {
        {"its twin", 0, [] { return input::CenterOf(*View(1)->gameObject()); }, [] { return View(1); }, true},
        {"another kind", 0, [] { return input::CenterOf(*View(2)->gameObject()); }, [] { return View(2); }, false},
        {"the mage, better than the worn staff", 0, Mage, [] { return Layout()->GetPlayerMerge(); }, true},
        {"the mage, the staff it wears", 3, Mage, [] { return Layout()->GetPlayerMerge(); }, false},
        {"the trash, an item it can sell", 2, Trash, [] { return Layout()->m_sellCoinBtn; }, true},
        {"the trash, the worn staff", 3, Trash, [] { return Layout()->m_sellCoinBtn; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropHighlight* light = HighlightOf(c.target());
        ASSERT_NE(light, nullptr);
        // The cases share one board; a light left on by the case before would make this one
        // meaningless.
        EXPECT_FALSE(light->IsLit());
        const engine::Vec2 over = c.over();
        HoldOver(ItemAt(c.item), over);
        EXPECT_EQ(light->IsLit(), c.lit);
        // The flag and the visible glow are checked apart, since either could change without the
        // other.
        EXPECT_EQ(light->m_glow->gameObject()->activeInHierarchy(), c.lit);
        // Moving off puts it out; letting go out there changes nothing on the board.
        input::PointerMove(kNowhere);
        EXPECT_FALSE(light->IsLit());
        EXPECT_FALSE(light->m_glow->gameObject()->activeInHierarchy());
        input::PointerUp(kNowhere);
        // A drop on the battlefield shakes the item, so time passes before the next case measures
        // where to pick it up.
        Step(0.5f);
    }
    // Letting go over a lit target puts it out too.
    HoldOver(ItemAt(0), input::CenterOf(*View(1)->gameObject()));
    EXPECT_TRUE(HighlightOf(View(1))->IsLit());
    input::PointerUp(input::CenterOf(*View(1)->gameObject()));
    Step(kStep);
    EXPECT_FALSE(HighlightOf(View(1))->IsLit());
    // The two staff_2 merged in the target cell, which shows that the light went out on an
    // accepted drop.
    EXPECT_EQ(Cells()[1]->Id, "staff_3");
    ConfirmNewGearIfShown();
}

// Runs refused and accepted drops through the same checks. The accepted ones matter as much: they
// must stay silent.
TEST_F(BoardFeedbackTest, ADropThatDoesNothingShakesTheItemWithTheRefusalSound) {
    Put(0, "orb_1");
    Put(1, "staff_1");  // the worn key
    Put(2, "staff_1", true);
    Put(3, "hat_1");
    Redraw();
    struct Case {
        const char* name;
        size_t item;
        std::function<engine::Vec2()> to;
        bool refused;
        std::string message;  // "" when the game has nothing to say
    };
    // The last case is the one that changes the board, moving hat_1 from cell 3 to 5. The drops
    // before it leave their items in place, so one setup serves the whole table.
    const Case cases[] = {
        {"on the battlefield", 0, [] { return kNowhere; }, true, ""},
        {"on a locked cell", 0, [] { return input::CenterOf(*Find(Layout()->gameObject(), "Slot29")); }, true, ""},
        {"the worn staff on the mage", 1, Mage, true, ""},
        {"the worn staff on the trash", 1, Trash, true, "can not sell the equipped item"},
        {"back on its own cell", 0, [] { return input::CenterOf(*View(0)->gameObject()); }, false, ""},
        {"onto an empty cell: a move", 3, [] { return input::CenterOf(*View(5)->gameObject()); }, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied before the drag; read afterwards, it would be compared with itself.
        const std::string key = Cells()[c.item]->Id;
        // A new capture for every case keeps an earlier refusal sound from counting here.
        AudioCapture audio;
        // The message text is emptied first, so that "" afterwards means this drop said nothing.
        scene.popupMsg->m_msg->text = "";
        input::Drag(ItemAt(c.item), c.to());
        EXPECT_EQ(audio.Has(Consts::Sound::DROP_REFUSED), c.refused);
        if (c.refused) {
            EXPECT_EQ(Cells()[c.item]->Id, key) << "the item stays in its cell";
            EXPECT_TRUE(Shaking(c.item));
            Step(MergeItemUnit::kRefuseShakeTime + 0.1f);
            EXPECT_FALSE(Shaking(c.item));
            // The image rests 4 above the origin of its unit. A shake that ended off this point
            // would leave the item displaced in its cell.
            EXPECT_EQ(View(c.item)->m_itemUnit->m_itemImg->transform().localPosition(), (engine::Vec3{0, 4, 0}))
                << "and settles where it was";
        }
        EXPECT_EQ(scene.popupMsg->m_msg->text, c.message);
        Step(0.9f);
    }
}

// Follows two numbers apart: the stored balance, which jumps from 100 to 1334 on the tap, and the
// shown one, which catches up as the coins land.
TEST_F(BoardFeedbackTest, OfflineCoinsFlyToTheCounterWhichReachesTheNewTotalWithTheLastOne) {
    Player()->SetCoin(100);
    auto* hud = Windows()->GetHUD<LobbyHUD>();
    // The window is opened directly here, so the test sets the pause under its name itself.
    flow->ChangeToPauseState(Consts::UI::OfflineRewardUI);
    auto* ui = Windows()->ShowWindow<OfflineRewardUI>(Consts::UIGroup::OfflineRewardUI, Consts::UI::OfflineRewardUI);
    ui->Init();
    ui->SetReward(1234);
    Step(0.8f);
    TapOn(Find(ui->gameObject(), "CollectBtn"));
    // Stored at once: closing the game now loses nothing.
    EXPECT_EQ(Player()->Coin(), 1334);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerDataMgr::PLAYER_COIN_KEY), 1334);
    auto coins = engine::World::Get().FindObjectsOfType<CoinFlyAnimUnit>();
    ASSERT_EQ(coins.size(), 8u);
    int carried = 0;
    for (auto* c : coins) carried += c->Item().Amount;
    // 1234 does not divide by 8: 154 a coin makes 1232. The sum shows that the remaining 2 are
    // carried as well.
    EXPECT_EQ(carried, 1234);
    EXPECT_EQ(hud->m_coinTxt->text, "100") << "the counter waits for the coins";
    // It counts up coin by coin and reaches the total as the last coin lands.
    std::vector<std::string> shown;
    // Runs frame by frame until no coin is left and notes the counter's text when it changes. The
    // total must not appear while a coin still flies.
    while (!engine::World::Get().FindObjectsOfType<CoinFlyAnimUnit>().empty()) {
        EXPECT_NE(hud->m_coinTxt->text, ZAL::Utils::GameUtility::GetCoinFormatStr(1334));
        if (shown.empty() || shown.back() != hud->m_coinTxt->text) shown.push_back(hud->m_coinTxt->text);
        Step(kStep);
        // Ends the test if a coin never lands, instead of looping for ever.
        ASSERT_LT(engine::Time::time(), 30.0f);
    }
    EXPECT_EQ(hud->m_coinTxt->text, ZAL::Utils::GameUtility::GetCoinFormatStr(1334));
    // The starting "100" is one of these texts, and coins landing in the same frame share one, so
    // fewer than eight are accepted.
    EXPECT_GE(shown.size(), 4u) << "several steps on the way";
    EXPECT_EQ(Player()->Coin(), 1334);
    // Nothing is held back once the last coin is in: a later balance shows as it is.
    Player()->SetCoin(2000);
    EXPECT_EQ(hud->m_coinTxt->text, ZAL::Utils::GameUtility::GetCoinFormatStr(2000));
}

TEST_F(BoardFeedbackTest, VictoryCoinsLandBeforeTheNextMapLoads) {
    EventProbe load(ZAL::Event::EGameEventTypes::ON_LOAD_SCENE);
    Player()->SetCoin(0);
    auto* hud = Windows()->GetHUD<LobbyHUD>();
    auto* result = Windows()->ShowWindow<GameResultUI>(Consts::UIGroup::GameResultUI, Consts::UI::GameResultUI);
    result->Init(Player()->MapCtrl().CurentMap());
    // Read before the tap and required to be positive: without a reward there would be no flight
    // to wait for.
    const int reward = result->GetMoney();
    ASSERT_GT(reward, 0);
    Step(0.8f);
    TapOn(result->GetNextBtn());
    EXPECT_EQ(Player()->Coin(), reward);
    EXPECT_EQ(hud->m_coinTxt->text, "0");
    // Stops 0.1 s before the longest flight ends; the next step goes 0.1 s past it. The load has
    // to stay out until then and come once within the following second.
    Step(GameUtilityAnims::kLongestCoinFlight - 0.1f);
    EXPECT_EQ(load.count(), 0) << "still flying";
    Step(0.2f);
    EXPECT_TRUE(engine::World::Get().FindObjectsOfType<CoinFlyAnimUnit>().empty());
    EXPECT_EQ(hud->m_coinTxt->text, ZAL::Utils::GameUtility::GetCoinFormatStr(reward));
    Step(1.0f);
    EXPECT_EQ(load.count(), 1) << "then the next map loads";
}

}  // namespace

namespace {

TEST_F(BoardFeedbackTest, ShopRowsThePlayerCannotPayShowItAndStillSayWhyWhenTapped) {
    for (const char* key : {"staff_2", "staff_3"}) Player()->MergeItemCtrl().Add(key);
    for (int i = 0; i < 4; ++i) ConfirmNewGearIfShown();
    // The purse is exactly the price of staff_1, which tests the border: a price equal to the
    // balance is still affordable.
    const int purse = Model()->GetItemBuyMoney("staff_1");
    Player()->SetCoin(purse);
    TapOn(Layout()->m_buyItemBtn);
    Step(1.0f);
    auto* shop = Window<BuyMergeItemPopup>(Consts::UI::BuyMergeItemPopup);
    ASSERT_NE(shop, nullptr);
    int affordable = 0, short_ = 0;
    BuyMergeItemUnit* tooDear = nullptr;
    for (engine::Transform* t : shop->m_unitRoot->children()) {
        auto* row = t->gameObject()->GetComponent<BuyMergeItemUnit>();
        // Children that are not rows, or are hidden, are not on offer.
        if (!row || !t->gameObject()->activeSelf()) continue;
        const bool canPay = Model()->GetItemBuyMoney(row->MergeKey()) <= purse;
        SCOPED_TRACE(row->MergeKey());
        EXPECT_EQ(row->m_priceTag->Affordable(), canPay);
        if (canPay) {
            ++affordable;
            EXPECT_NE(row->m_coinNum->color, PriceTag::kShortAmount);
        } else {
            ++short_;
            tooDear = row;
            EXPECT_EQ(row->m_coinNum->color, PriceTag::kShortAmount);
            EXPECT_EQ(row->m_priceTag->m_icon->color, PriceTag::kShortIcon);
        }
    }
    EXPECT_GT(affordable, 0);
    // Guards tooDear, which stays null when no row is too dear. With the check above it also
    // proves that the loop met both kinds of row.
    ASSERT_GT(short_, 0);
    TapOn(Find(tooDear->gameObject(), "BuyBtn"));
    EXPECT_EQ(scene.popupMsg->m_msg->text, "not enough coin to buy");
    EXPECT_TRUE(shop->Actived());
}

}  // namespace
