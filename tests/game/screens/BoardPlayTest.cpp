// The board played by touch: chests, opening, dragging, merging, swapping, trash.
#include "../../content/ui/BoardSceneTestBed.h"
#include "game/battle/GetCoinAnimUnit.h"
#include "game/hud/BaseTabBtn.h"
#include "game/hud/BaseTabUI.h"
#include "game/merge/MergeItemMgr.h"
#include "game/player/PlayerGearCtrl.h"
#include "game/screens/ChestCountdownBtn.h"
#include "game/screens/SellItemBtn.h"

namespace {

using boardtest::BoardScene;
using boardtest::EventProbe;
using ZAL::Event::EGameEventTypes;
using engine::AudioCapture;
using engine::LogCapture;
using engine::LogLevel;

std::vector<float> Pitches(const AudioCapture& audio, const std::string& clip) {
    std::vector<float> out;
    for (const auto& e : audio.Entries())
        if (e.clip == clip) out.push_back(e.pitch);
    return out;
}

std::string SpriteOf(const engine::Image* img) { return img && img->sprite() ? img->sprite()->name : ""; }

class BoardPlayTest : public BoardScene {};

TEST_F(BoardPlayTest, TheScreenShowsAsManyCellsAsTheBoardHas) {
    ASSERT_NE(Layout(), nullptr);
    EXPECT_TRUE(Layout()->Actived());
    ASSERT_EQ(Layout()->MergeUIBases().size(), 30u);
    EXPECT_EQ(Cells().size(), 9u);
    for (size_t i = 0; i < 30; ++i) EXPECT_EQ(View(i)->gameObject()->activeSelf(), i < 9) << i;
    // The board was selected by the screen's tab, which is hidden.
    EXPECT_EQ(Model()->CurentSelectGearCategory(), GearCategory::All);
    ASSERT_EQ(Layout()->m_tabUI->TabBtns().size(), 1u);
    EXPECT_FALSE(Layout()->m_tabUI->TabBtns()[0]->gameObject()->activeSelf());
    // The model knows how many cells the screen can show.
    auto answer = ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::GET_MAX_GRID_ITEM_COUNT);
    ASSERT_TRUE(answer);
    EXPECT_EQ(std::any_cast<int>(answer->Response), 30);
    // The names the tutorial looks for.
    for (const char* name : {"SpellBtn", "UseSpellBtn1", "UseSpellBtn2", "UseSpellBtn3", "UseSpellBtn4"})
        EXPECT_NE(Find(Layout()->gameObject(), name), nullptr) << name;

    // A growing board shows more cells; a board larger than the screen shows its first cells.
    Player()->SetMergeBaseCount(15);
    EXPECT_EQ(Cells().size(), 15u);
    for (size_t i = 0; i < 30; ++i) EXPECT_EQ(View(i)->gameObject()->activeSelf(), i < 15) << i;
    Player()->SetMergeBaseCount(34);
    EXPECT_EQ(Cells().size(), 34u);
    for (size_t i = 0; i < 30; ++i) EXPECT_TRUE(View(i)->gameObject()->activeSelf()) << i;
}

TEST_F(BoardPlayTest, CellsDrawChestsTilesAndAnswerTheTutorialsQuestions) {
    Put(0, "staff_1");                                 // worn
    Put(1, "staff_1", true);                           // the worn key, still in its chest
    Put(2, "orb_1", true, MergeItemType::Shop);
    Put(3, "hat_1", true, MergeItemType::Random);
    Put(4, "staff_3");
    Redraw();
    EXPECT_EQ(SpriteOf(View(0)->m_baseBg), "MergeTileGreen");
    EXPECT_EQ(SpriteOf(View(0)->m_sameGearGlowImg), "MergeGlowAssistantGreen");
    EXPECT_EQ(SpriteOf(View(1)->m_baseBg), "MergeTile");
    EXPECT_EQ(SpriteOf(View(1)->m_chestImg), "ChestInMergtile");
    EXPECT_EQ(SpriteOf(View(2)->m_chestImg), "ChestInMergtileShop");
    EXPECT_EQ(SpriteOf(View(3)->m_chestImg), "ChestInMergtileRandom");
    EXPECT_EQ(SpriteOf(View(4)->m_baseBg), "MergeTile");
    EXPECT_FALSE(View(5)->IsChestVisible());
    EXPECT_FALSE(View(5)->m_itemUnit->gameObject()->activeSelf());
    EXPECT_EQ(View(5)->GetGearType(), GearType::None);

    EXPECT_EQ(Layout()->GetMergeUiBaseByMergeItem(Cells()[4]), View(4));
    EXPECT_EQ(Layout()->GetMergeUiBaseByMergeItem(std::make_shared<MergeItem>()), nullptr);
    EXPECT_EQ(Layout()->GetMergeUIBaseWithNonOpen(), View(1));
    EXPECT_EQ(Layout()->GetMergeUIBaseWithGear(GearType::Staff), (std::vector<MergeUiBase*>{View(0), View(4)}));
    EXPECT_TRUE(Layout()->GetMergeUIBaseWithGear(GearType::Orb).empty());
    EXPECT_EQ(View(4)->GetMergeId(), "staff_3");
    EXPECT_TRUE(View(4)->SameMergeId("staff_3"));

    // The tutorial's trick: the chest hides and shows again at the end of the frame.
    View(2)->DelayShowChestImg();
    EXPECT_FALSE(View(2)->IsChestVisible());
    Step(kStep);
    EXPECT_TRUE(View(2)->IsChestVisible());
}


int FilledCells() {
    int n = 0;
    for (const auto& c : BoardScene::Model()->GetMergeItemsByGearCategory(GearCategory::All)) n += c->IsEmpty() ? 0 : 1;
    return n;
}

int FirstFilledAfter(int after) {
    const auto& cells = BoardScene::Model()->GetMergeItemsByGearCategory(GearCategory::All);
    for (int i = after + 1; i < static_cast<int>(cells.size()); ++i)
        if (!cells[static_cast<size_t>(i)]->IsEmpty()) return i;
    return -1;
}

float LevelBarWidth() {
    auto* hud = BoardScene::Windows()->GetHUD<LobbyHUD>();
    return hud->m_levelBar->rect().width;
}

TEST_F(BoardPlayTest, TenTapsDropAChestThatOpensAndMergesWithItsTwinWithThePop) {
    // The countdown held, as the tutorial holds it: only the taps move it.
    Model()->EnableChestDownTime(false);
    Model()->Reset();
    Model()->ForceSpawnGearType = GearType::Staff;
    engine::GameObject* chestBtn = Layout()->TimeChest()->gameObject();
    engine::Text* timer = Layout()->m_chestCountdownBtn->m_timerTxt;

    for (int i = 0; i < 9; ++i) TapOn(chestBtn);
    EXPECT_EQ(FilledCells(), 0);
    EXPECT_EQ(timer->text, "1");
    TapOn(chestBtn);
    ASSERT_EQ(FilledCells(), 1);
    EXPECT_EQ(timer->text, "10");
    const int first = FirstFilledAfter(-1);
    MergeUiBase* a = View(static_cast<size_t>(first));
    EXPECT_TRUE(a->IsChestVisible());
    EXPECT_EQ(SpriteOf(a->m_chestImg), "ChestInMergtile");
    EXPECT_FALSE(a->m_itemUnit->gameObject()->activeSelf());

    // Tapping the chest shows the item.
    TapOn(a->m_chestImg);
    EXPECT_FALSE(a->IsChestVisible());
    ASSERT_TRUE(a->m_itemUnit->gameObject()->activeSelf());
    EXPECT_EQ(SpriteOf(a->m_itemUnit->m_itemImg), "staff_1");
    EXPECT_EQ(a->m_itemUnit->m_itemTierNumTxt->text, "1");
    // The mage wears a staff of this tier already: its cell is the worn one's green.
    EXPECT_EQ(SpriteOf(a->m_baseBg), "MergeTileGreen");

    for (int i = 0; i < 10; ++i) TapOn(chestBtn);
    ASSERT_EQ(FilledCells(), 2);
    const int second = first == FirstFilledAfter(-1) ? FirstFilledAfter(first) : FirstFilledAfter(-1);
    MergeUiBase* b = View(static_cast<size_t>(second));
    TapOn(b->m_chestImg);
    ASSERT_TRUE(b->IsHasGear());

    const float barBefore = LevelBarWidth();
    // Past the first second of play, so that this merge starts no streak.
    Step(1.0f);
    AudioCapture audio;
    DragCell(static_cast<size_t>(first), static_cast<size_t>(second));
    EXPECT_TRUE(Cells()[static_cast<size_t>(first)]->IsEmpty());
    EXPECT_EQ(Cells()[static_cast<size_t>(second)]->Id, "staff_2");
    EXPECT_FALSE(a->m_itemUnit->gameObject()->activeSelf());
    EXPECT_EQ(SpriteOf(b->m_itemUnit->m_itemImg), "staff_2");
    EXPECT_EQ(b->m_itemUnit->m_itemTierNumTxt->text, "2");
    EXPECT_EQ(Pitches(audio, "ItemMerge"), std::vector<float>{1.0f});
    // The pop: from nothing, past full size, back to it; the merge glow flashes.
    EXPECT_LT(b->m_itemUnit->m_itemImg->transform().localScale().x, 0.5f);
    EXPECT_TRUE(b->m_unlockNewGearEffect->gameObject()->activeSelf());
    float largest = 0;
    for (int i = 0; i < 40; ++i) {
        Step(kStep);
        largest = std::max(largest, b->m_itemUnit->m_itemImg->transform().localScale().x);
    }
    EXPECT_GT(largest, 1.02f);
    EXPECT_FLOAT_EQ(b->m_itemUnit->m_itemImg->transform().localScale().x, 1.0f);
    EXPECT_GT(LevelBarWidth(), barBefore);
    // The merged staff is better than the worn one: the mage wears it and the new-gear popup says so.
    EXPECT_TRUE(Player()->GearCtrl().IsEquip("staff_2"));
    auto* popup = Window<NewTierItemPopup>(Consts::UI::NewItemPopup);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Actived());
    EXPECT_TRUE(flow->IsPausedBy(Consts::UI::NewItemPopup));
    ConfirmNewGearIfShown();
    EXPECT_TRUE(NoPauseHolder());
}

TEST_F(BoardPlayTest, QuickMergesRaiseTheMergeSoundsPitch) {
    for (size_t i = 0; i < 6; ++i) Put(i, "orb_1");
    Redraw();
    Step(1.0f);
    AudioCapture audio;
    DragCell(0, 1);
    ConfirmNewGearIfShown();
    DragCell(2, 3);
    DragCell(4, 5);
    const auto pitches = Pitches(audio, "ItemMerge");
    ASSERT_EQ(pitches.size(), 3u);
    EXPECT_FLOAT_EQ(pitches[0], 1.0f);
    // The popup of the first merge took its time; the last two came within a second.
    EXPECT_FLOAT_EQ(pitches[2], pitches[1] + 0.5f);
}

TEST_F(BoardPlayTest, DropsMoveSwapAndSnapBack) {
    Put(0, "orb_1");
    Put(1, "staff_2");
    Put(2, "hat_1", true);
    Redraw();
    MergeItemUnit* unit0 = View(0)->m_itemUnit;
    const engine::Vec3 home = unit0->transform().position();

    // Onto an empty cell: a move.
    AudioCapture audio;
    DragCell(0, 4);
    EXPECT_TRUE(Cells()[0]->IsEmpty());
    EXPECT_EQ(Cells()[4]->Id, "orb_1");
    EXPECT_EQ(SpriteOf(View(4)->m_itemUnit->m_itemImg), "orb_1");
    EXPECT_FALSE(View(0)->m_itemUnit->gameObject()->activeSelf());
    EXPECT_EQ(unit0->transform().position(), home);
    EXPECT_TRUE(audio.Has("UISelect"));

    // Onto a different item: a swap; onto a closed chest: a swap with the chest.
    DragCell(4, 1);
    EXPECT_EQ(Cells()[4]->Id, "staff_2");
    EXPECT_EQ(Cells()[1]->Id, "orb_1");
    EXPECT_TRUE(audio.Has("SwapItems"));
    DragCell(1, 2);
    EXPECT_EQ(Cells()[1]->Id, "hat_1");
    EXPECT_TRUE(View(1)->IsChestVisible());
    EXPECT_EQ(Cells()[2]->Id, "orb_1");

    // Onto itself, onto the battlefield, off the board: nothing moves and the item snaps back.
    const std::string before = Model()->ToJson();
    MergeItemUnit* unit2 = View(2)->m_itemUnit;
    const engine::Vec3 home2 = unit2->transform().position();
    DragCell(2, 2);
    DragCellTo(2, {0, 600});
    DragCellTo(2, {-530, -700});
    EXPECT_EQ(Model()->ToJson(), before);
    EXPECT_EQ(unit2->transform().position(), home2);
    EXPECT_TRUE(unit2->m_itemImg->gameObject()->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_EQ(unit2->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_TRUE(unit2->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    // A closed chest or an empty cell cannot be dragged at all.
    engine::TestInput::DragOnto(*View(1)->m_chestImg->gameObject(), *View(5)->gameObject());
    engine::TestInput::DragOnto(*View(6)->gameObject(), *View(2)->gameObject());
    EXPECT_EQ(Model()->ToJson(), before);
}

TEST_F(BoardPlayTest, ADraggedItemRisesAboveTheBoardAndHintsAtItsPartners) {
    Put(0, "staff_1");
    Put(3, "staff_1");
    Put(5, "staff_1");
    Put(7, "staff_1", true);
    Put(8, "orb_1");
    Redraw();
    EventProbe drags(EGameEventTypes::ON_GEAR_DRAG);
    const engine::Vec2 from = engine::TestInput::CenterOf(*View(0)->m_itemUnit->m_itemImg->gameObject());
    engine::TestInput::PointerDown(from);
    for (int i = 1; i <= 5; ++i) engine::TestInput::PointerMove(from + engine::Vec2{0, -12.0f * i});
    MergeItemUnit* unit = View(0)->m_itemUnit;
    ASSERT_TRUE(unit->IsDragging());
    EXPECT_EQ(drags.count(), 1);
    auto* canvas = unit->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, 900);
    EXPECT_FALSE(unit->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
    EXPECT_NEAR(unit->transform().position().y, from.y - 60, 1.0f);
    // Open partners get the larger drop area; only the first shows the hint; the chest and the orb none.
    EXPECT_FLOAT_EQ(View(3)->m_triggerArea->transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(View(5)->m_triggerArea->transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(View(7)->m_triggerArea->transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(View(8)->m_triggerArea->transform().localScale().x, 1.0f);
    EXPECT_TRUE(View(3)->m_sameGearEffect->activeSelf());
    EXPECT_FALSE(View(5)->m_sameGearEffect->activeSelf());
    // A second finger while dragging changes nothing.
    const int ticks = Model()->CurrentSpawnTime();
    engine::TestInput::Tap(engine::TestInput::CenterOf(*Layout()->TimeChest()->gameObject()), 3);
    EXPECT_EQ(Model()->CurrentSpawnTime(), ticks);

    // The enlarged area of a partner takes a drop just beside its tile.
    const engine::Vec2 beside = engine::TestInput::CenterOf(*View(3)->gameObject()) + engine::Vec2{0, -88};
    engine::TestInput::PointerMove(beside);
    engine::TestInput::PointerUp(beside);
    EXPECT_EQ(Cells()[3]->Id, "staff_2");
    EXPECT_TRUE(Cells()[0]->IsEmpty());
    for (size_t i : {3u, 5u}) {
        EXPECT_FLOAT_EQ(View(i)->m_triggerArea->transform().localScale().x, 1.0f);
        EXPECT_FALSE(View(i)->m_sameGearEffect->activeSelf());
    }
    EXPECT_EQ(MergeUiBase::CurrentMergeDropBase.get(), View(3));
}

TEST_F(BoardPlayTest, TheTrashSellsWithTheCoinPopAndRefusesWornGear) {
    Put(0, "staff_2");
    Put(1, "staff_1");  // worn from the start
    Redraw();
    const int coins = Player()->Coin();
    SellItemBtn* trash = Layout()->m_sellCoinBtn;
    GetCoinAnimUnit* pop = Layout()->m_sellCoinAnim;
    AudioCapture audio;
    engine::TestInput::DragOnto(*View(0)->m_itemUnit->m_itemImg->gameObject(), *trash->gameObject());
    EXPECT_TRUE(Cells()[0]->IsEmpty());
    const int paid = ZAL::Singleton<MergeItemMgr>::Instance()->GetSellMoney("staff_2");
    EXPECT_EQ(Player()->Coin(), coins + paid);
    EXPECT_EQ(Windows()->GetHUD<LobbyHUD>()->m_coinTxt->text, std::to_string(coins + paid));
    EXPECT_TRUE(audio.Has("SellItem"));
    ASSERT_TRUE(pop->gameObject()->activeSelf());
    EXPECT_EQ(pop->m_coinTxt->text, std::to_string(paid));
    EXPECT_FLOAT_EQ(trash->m_trashIcon->color.a, 0.0f);
    const float startY = pop->transform().position().y;
    Step(1.3f);
    EXPECT_FALSE(pop->gameObject()->activeSelf());
    EXPECT_GT(pop->transform().position().y, startY + 90);
    EXPECT_FLOAT_EQ(trash->m_trashIcon->color.a, 1.0f);

    // The worn staff is refused and snaps back to its cell.
    LogCapture log;
    MergeItemUnit* unit = View(1)->m_itemUnit;
    const engine::Vec3 home = unit->transform().position();
    engine::TestInput::DragOnto(*unit->m_itemImg->gameObject(), *trash->gameObject());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "can not sell the equipped item"));
    EXPECT_EQ(Cells()[1]->Id, "staff_1");
    EXPECT_EQ(unit->transform().position(), home);
    EXPECT_EQ(Player()->Coin(), coins + paid);
    EXPECT_EQ(scene.popupMsg->m_msg->text, "can not sell the equipped item");
    EXPECT_TRUE(scene.popupMsg->m_root->activeSelf());

    // An item worth nothing is sold without the coin pop; the board still redraws.
    Model()->GetData("orb_1")->sell_money = 0;
    Put(2, "orb_1");
    Redraw();
    audio.Clear();
    engine::TestInput::DragOnto(*View(2)->m_itemUnit->m_itemImg->gameObject(), *trash->gameObject());
    EXPECT_TRUE(Cells()[2]->IsEmpty());
    EXPECT_FALSE(View(2)->m_itemUnit->gameObject()->activeSelf());
    EXPECT_FALSE(pop->gameObject()->activeSelf());
    EXPECT_FALSE(audio.Has("SellItem"));
}

TEST_F(BoardPlayTest, HoveringTheTrashWithAnItemFadesItsIcon) {
    Put(0, "staff_2");
    Redraw();
    SellItemBtn* trash = Layout()->m_sellCoinBtn;
    const engine::Vec2 from = engine::TestInput::CenterOf(*View(0)->m_itemUnit->m_itemImg->gameObject());
    const engine::Vec2 over = engine::TestInput::CenterOf(*trash->gameObject());
    engine::TestInput::PointerDown(from);
    engine::TestInput::PointerMove(from + engine::Vec2{0, -20});
    engine::TestInput::PointerMove(over);
    EXPECT_FLOAT_EQ(trash->m_trashIcon->color.a, 0.5f);
    engine::TestInput::PointerMove(from);
    EXPECT_FLOAT_EQ(trash->m_trashIcon->color.a, 1.0f);
    engine::TestInput::PointerUp(from);
    // A mouse passing over it without a drag leaves it alone.
    engine::TestInput::PointerMove(over);
    EXPECT_FLOAT_EQ(trash->m_trashIcon->color.a, 1.0f);
}

}  // namespace
