// The step kinds no script uses, and the edge cases of those it does, played alone on the real
// main scene through pointer events.
#include "TutorialTestBed.h"

#include "engine/ui/Button.h"
#include "game/battle/Monster.h"
#include "game/battle/MonsterCreateMgr.h"
#include "game/merge/MergeItemMgr.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/MergeUiBase.h"
#include "game/screens/PlayerMageUnit.h"
#include "game/screens/SpellTreeUI.h"
#include "tutorial/TutorialBoardActions.h"
#include "tutorial/TutorialGuideActions.h"
#include "tutorial/TutorialSimpleActions.h"
#include "tutorial/TutorialText.h"

namespace {

using tutorialtest::TutorialScene;
using ZAL::Singleton;

class TutorialKindsTest : public TutorialScene {
protected:
    // The base scene has to stand before a map can start. Waves and chest countdowns are then
    // stopped, so that nothing but the step under test changes the board or the battlefield during
    // the waits.
    void SetUp() override {
        TutorialScene::SetUp();
        StartMap("map_3");
        Singleton<MonsterCreateMgr>::Instance()->EnableForceStopCreateMonster(true);
        Model()->EnableChestDownTime(false);
        Seconds(3.0f);  // the map's banner passes
    }
    static MergeItemMgr* Model() { return Singleton<MergeItemMgr>::Instance(); }
    // Fills the cells in order and empties the rest; an empty cell shows its chest. {"", "",
    // "staff_5"} puts the staff in the third cell and chests everywhere else. Keys beyond the last
    // cell are ignored.
    static void Lay(const std::vector<std::string>& keys) {
        const auto& items = Model()->GetMergeItemsByGearCategory(Model()->CurentSelectGearCategory());
        for (size_t i = 0; i < items.size(); ++i) {
            items[i]->Id = i < keys.size() ? keys[i] : "";
            items[i]->IsChestVisible = items[i]->Id.empty();
        }
        // The items were changed directly in the model, so the board has to be told to draw them
        // again.
        Board()->UpdateUI();
    }
    template <class T>
    static std::unique_ptr<T> Make(const std::string& key, TutorialActionData data) {
        // The caller owns the step, and no manager group holds it. It begins and ends by what the
        // test does, and no other step follows it.
        auto step = std::make_unique<T>();
        step->Init("KindsTest", key, data);
        return step;
    }
};

}  // namespace

TEST_F(TutorialKindsTest, AGuideEndsOnItsTimeOnATapOrNever) {
    // The parameters are text, x, y, seconds and the tap flag. With 3.5 s set, the guide must
    // still play at 3.3 s and be gone at 3.6 s.
    auto timed = Make<TutorialShowGuideAction>("k_timed", {"Timed", "0", "0", "3.5", ""});
    timed->Begin();
    EXPECT_TRUE(Finished("k_timed"));
    engine::TestInput::Tap({0, 0});
    Seconds(3.3f);
    EXPECT_TRUE(timed->IsPlaying()) << "taps do not end it";
    Seconds(0.3f);
    EXPECT_FALSE(timed->IsPlaying());

    auto tapped = Make<TutorialShowGuideAction>("k_tap", {"Tap", "0", "0", "", "TRUE"});
    tapped->Begin();
    Seconds(0.5f);
    engine::TestInput::Tap({300, -700});
    EXPECT_FALSE(tapped->IsPlaying()) << "the first tap anywhere ends it";

    // A time of 0 means no limit, not an immediate end. The step is stored as finished all the
    // same, because that happens when it begins.
    auto forever = Make<TutorialShowGuideAction>("k_forever", {"Stay", "0", "0", "0", "FALSE"});
    forever->Begin();
    Seconds(10.0f);
    EXPECT_TRUE(forever->IsPlaying());
    EXPECT_TRUE(Finished("k_forever"));
}

TEST_F(TutorialKindsTest, AHighlightWithoutButtonEndsOnAGuideTapAndTheFlagsSwitchTheBackground) {
    // "MapBanner" has no button: the guide catches taps; no finger at (0, 0).
    auto plain = Make<TutorialShowGuideAndHilightUIAction>(
        "k_plain", {"Look", "0", "300", "HUD", "MapBanner", "0", "0", "", "TRUE"});
    plain->Begin();
    ASSERT_TRUE(plain->IsPlaying());
    EXPECT_EQ(plain->FingerObj(), nullptr);
    EXPECT_TRUE(plain->GuideObj()->HasClickEvent());
    EXPECT_TRUE(BgShown()) << "an empty flag keeps the background";
    EXPECT_TRUE(Layer()->IsTapToContinueVisible());
    // Gives the guide time to open before the tap. The tap lands away from the bubble at (0, 300),
    // since the catcher takes it anywhere.
    Seconds(0.5f);
    engine::TestInput::Tap({0, -600});
    EXPECT_FALSE(plain->IsPlaying());
    EXPECT_FALSE(BgShown());

    // The eighth parameter turns the background off, where the empty one above left it on. A
    // finger position other than (0, 0) brings the finger, and the missing ninth parameter is
    // allowed.
    auto noBg = Make<TutorialShowGuideAndHilightUIAction>(
        "k_nobg", {"Press", "0", "300", "MergeLayoutUI", "SpellBtn", "78", "-50", "FALSE"});
    noBg->Begin();
    EXPECT_FALSE(BgShown());
    EXPECT_NE(noBg->FingerObj(), nullptr);
    // Nobody presses the button here, so the step is ended by hand to undo its lift.
    noBg->OnDestroy();
}

TEST_F(TutorialKindsTest, AHighlightPressesItsButtonOrSkipsAMissingWindow) {
    auto press = Make<TutorialHightlightUIAction>("k_press", {"MergeLayoutUI", "SpellBtn"});
    press->Begin();
    engine::GameObject* book = Board()->m_spellBookBtn->gameObject();
    // The real button is moved to the tutorial layer, not a copy of it. One tap therefore both
    // ends the step and opens the window the button stands for.
    EXPECT_EQ(book->transform().parent(), &Layer()->transform());
    EXPECT_TRUE(Finished("k_press"));
    engine::TestInput::TapOn(*book);
    EXPECT_FALSE(press->IsPlaying());
    EXPECT_NE(book->transform().parent(), &Layer()->transform());
    EXPECT_NE(Shown<SpellTreeUI>(Consts::UI::SpellTreeUI), nullptr) << "the button did its own job too";

    engine::LogCapture log;
    auto missing = Make<TutorialHightlightUIAction>("k_missing", {"NoSuchWindow", "SpellBtn"});
    missing->Begin();
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_TRUE(Finished("k_missing"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "can not find the win ui = NoSuchWindow"), 1);
    // The window exists this time and the button in it does not, which is logged with a text of
    // its own.
    auto noBtn = Make<TutorialHightlightUIAction>("k_nobtn", {"MergeLayoutUI", "NoSuchBtn"});
    noBtn->Begin();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "can not find the btn ui = NoSuchBtn"), 1);
}

TEST_F(TutorialKindsTest, ATextHintShowsForItsTime) {
    auto text = Make<TutorialShowTxtAction>("k_txt", {"Hello there", "0", "200", "1.5"});
    text->Begin();
    ASSERT_NE(text->TextObj(), nullptr);
    EXPECT_EQ(text->TextObj()->m_text->text, "Hello there");
    EXPECT_EQ(text->TextObj()->transform().parent(), &Layer()->transform());
    EXPECT_EQ(text->TextObj()->transform().localPosition().y, 200.0f);
    // Just past the 1.5 s given as the fourth parameter. The step also lets go of its text object,
    // so the pointer must not be kept across the end.
    Seconds(1.6f);
    EXPECT_FALSE(text->IsPlaying());
    EXPECT_EQ(text->TextObj(), nullptr);
}

TEST_F(TutorialKindsTest, ASpawnedChestIsOpenedThroughItsGuide) {
    // All cells empty, so the step has chests to choose from. The test takes the chosen cell from
    // the lifted targets and does not assume which one it is.
    Lay({});
    auto spawn = Make<TutorialSpawnChestAction>("k_spawn", {"Orb", "Open it!", "60", "-58", "0", "-400"});
    spawn->Begin();
    ASSERT_TRUE(spawn->IsPlaying());
    ASSERT_FALSE(spawn->TargetObjs().empty());
    auto* cell = spawn->TargetObjs().front().Obj->GetComponent<MergeUiBase>();
    EXPECT_EQ(Model()->GetGearType(cell->GetMergeId()), GearType::Orb);
    // The chest is not yet showing when Begin returns, so one frame has to pass before it is
    // checked.
    Step();
    EXPECT_TRUE(cell->IsChestVisible()) << "the chest shows again at the end of the frame";
    EXPECT_TRUE(spawn->GuideObj()->HasClickEvent());
    engine::TestInput::TapOn(*cell->gameObject());
    EXPECT_FALSE(spawn->IsPlaying()) << "the chest took the tap through the guide's catcher";
    EXPECT_FALSE(cell->IsChestVisible());
    // The model is shared, so the forced gear type is reset here and cannot decide what later
    // chests hold.
    Model()->ForceSpawnGearType = GearType::None;
}

TEST_F(TutorialKindsTest, DraggingToTheMageIsShownAndEndsWhenTheGearIsWorn) {
    auto none = Make<TutorialDragToMageAction>("k_none", {"Hat", "Put it on!", "0", "300"});
    // A staff is on the board but the step asks for a hat. With nothing to drag it ends at once
    // and counts as finished, so a group would not get stuck.
    Lay({"staff_1"});
    none->Begin();
    EXPECT_FALSE(none->IsPlaying()) << "no hat on the board";
    EXPECT_TRUE(Finished("k_none"));

    Lay({"", "", "staff_5"});
    auto drag = Make<TutorialDragToMageAction>("k_mage", {"Staff", "Put it on!", "0", "300"});
    drag->Begin();
    ASSERT_TRUE(drag->IsPlaying());
    PlayerMageUnit* mage = Board()->GetPlayerMerge();
    // Index 2 is the cell that received staff_5, after the two empty keys. Both ends of the drag,
    // cell and mage, are lifted above the background.
    MergeUiBase* cell = Board()->MergeUIBases()[2];
    EXPECT_EQ(mage->transform().parent(), &Layer()->transform());
    EXPECT_EQ(cell->transform().parent(), &Layer()->transform());
    ASSERT_NE(drag->DragUnit(), nullptr);
    EXPECT_EQ(drag->DragUnit()->EndPos().xy(), Board()->m_battlefield.MagePosition().xy());
    engine::TestInput::Drag(engine::TestInput::CenterOf(*cell->gameObject()), engine::TestInput::CenterOf(*mage->gameObject()), 12);
    // The gear is worn some time after the drop, so the test waits for the step to end and does
    // not check straight away.
    ASSERT_TRUE(Until([&] { return !drag->IsPlaying(); }, 5.0f)) << "the staff was worn";
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Staff), "staff_5");
    EXPECT_NE(mage->transform().parent(), &Layer()->transform());
}

TEST_F(TutorialKindsTest, AMergeLessonWithOneItemEndsAtOnceAndPutsTheCellBack) {
    // One staff and one hat: a merge needs two items of the wanted type, so there is no partner.
    // The cell must be back under its own parent even though the lesson never showed a drag.
    Lay({"", "staff_1", "hat_1"});
    MergeUiBase* cell = Board()->MergeUIBases()[1];
    engine::Transform* parent = cell->transform().parent();
    auto grid = Make<TutorialDragGridAction>("k_grid", {"Staff", "Merge!", "0", "-820"});
    grid->Begin();
    EXPECT_FALSE(grid->IsPlaying());
    EXPECT_TRUE(Finished("k_grid"));
    EXPECT_EQ(cell->transform().parent(), parent);
    EXPECT_EQ(grid->DragUnit(), nullptr);
    ZAL::UI::UIWindowManager::Instance()->ShowTutorialBg(false, false);
}

TEST_F(TutorialKindsTest, TheResultScreensScrollsAreShownUntilTheGuideIsTapped) {
    // A player past the scroll lesson: the result screen comes alone.
    engine::PlayerPrefs::SetInt("tutorial_4_0", 1);
    auto* windows = ZAL::UI::UIWindowManager::Instance();
    auto* result = windows->ShowWindow<GameResultUI>(Consts::UI::GameResultUI, Consts::UI::GameResultUI);
    ASSERT_NE(result, nullptr);
    result->Init("map_3");
    Seconds(1.0f);
    auto scroll = Make<TutorialShowFinishUIScrollAction>("k_scroll", {"Scrolls!", "0", "500"});
    scroll->Begin();
    EXPECT_EQ(result->GetScrollRoot()->transform().parent(), &Layer()->transform());
    EXPECT_TRUE(BgShown());
    EXPECT_TRUE(scroll->GuideObj()->HasClickEvent());
    engine::TestInput::Tap({0, -300});
    EXPECT_FALSE(scroll->IsPlaying());
    EXPECT_NE(result->GetScrollRoot()->transform().parent(), &Layer()->transform());
    EXPECT_FALSE(BgShown());
}

TEST_F(TutorialKindsTest, TheSpellLessonsWeakMonsterWalksInWhileTheGamePauses) {
    auto spawn = Make<TutorialSpawnMonsterForSpellAction>("k_monster", {});
    spawn->Begin();
    // The step ends itself within Begin, yet the pause it set stays. Going back to play is the
    // work of a separate step, begun further down.
    EXPECT_FALSE(spawn->IsPlaying());
    EXPECT_EQ(Game()->State(), GameState::Pause);
    auto live = Singleton<MonsterCreateMgr>::Instance()->GetAllLiveMonster();
    // SetUp stopped the waves, so the one monster alive is the one the step made. The stop does
    // not hold this step back.
    ASSERT_EQ(live.size(), 1u);
    EXPECT_FLOAT_EQ(live.front()->HP(), 1.0f);
    auto play = Make<TutorialChangeGameStateAction>("k_play", {"play"});
    play->Begin();
    EXPECT_EQ(Game()->State(), GameState::Play);
    engine::LogCapture log;
    auto noSpell = Make<TutorialSpellUpdateAvaliableTimeAction>("k_spell", {"", "3"});
    noSpell->Begin();
    EXPECT_TRUE(log.HasSubstring(engine::LogLevel::Error, "no spell id = "));
    EXPECT_TRUE(noSpell->IsPlaying()) << "an empty spell key keeps its group waiting";
    // Unlike the waiting steps above, this one is not stored as finished when it begins, so it
    // would be due again at the next start.
    EXPECT_FALSE(Finished("k_spell"));
}
