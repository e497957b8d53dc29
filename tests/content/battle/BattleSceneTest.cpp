// The battle in the real main scene: monsters walk the board screen's lanes, the mage shoots them
// and wears gear dropped on it, the boss countdown and the end-of-map windows open over the
// battlefield. The screenshot tests write pictures for a person to look at.
#include <gtest/gtest.h>

#include <cmath>

#include "../ui/BoardSceneTestBed.h"
#include "content/battle/BattleTemplates.h"
#include "data/MapDataMgr.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/gfx/Bitmap.h"
#include "game/battle/AtkWeapon.h"
#include "game/battle/AttackObj.h"
#include "game/battle/BaseMonsterModel.h"
#include "game/battle/MageSkeleton.h"
#include "game/battle/MonsterUnit.h"
#include "game/screens/BossDebutPopup.h"
#include "game/screens/GameFailedUI.h"
#include "game/screens/GameResultUI.h"
#include "game/screens/MapStartUI.h"
#include "game/screens/MergeBossFrame.h"
#include "game/screens/PlayerMageUnit.h"

namespace {

using boardtest::BoardScene;
using boardtest::EventProbe;
using engine::LogCapture;
using engine::LogLevel;
using ZAL::Event::EGameEventTypes;

// BRIM_SHOTS_DIR chooses where the pictures go, so they can be kept for viewing; without it they
// land in the temporary folder.
std::filesystem::path BattleShotsDir() {
    if (const char* dir = std::getenv("BRIM_SHOTS_DIR")) return dir;
    return std::filesystem::temp_directory_path() / "brim_battle_shots";
}

class BattleSceneTest : public BoardScene {
protected:
    static MonsterCreateMgr* Spawner() { return ZAL::Singleton<MonsterCreateMgr>::Instance(); }
    PlayerMageUnit* Mage() const { return Layout()->GetPlayerMerge(); }
    static std::vector<AttackObj*> Projectiles() { return engine::World::Get().FindObjectsOfType<AttackObj>(); }
    static std::string Attachment(PlayerMageUnit* mage, const char* slot) {
        return mage->Skeleton()->m_skeletonAnimation->skeleton()->FindSlot(slot)->attachmentName();
    }
    // Asks over the event bus, the way other code finds a unit by its id. Null means either that
    // nobody answered or that the answer held no unit. The cast needs the response to hold exactly
    // a MonsterUnit pointer and throws otherwise.
    static MonsterUnit* UnitOf(int uuid) {
        auto answer = ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::GET_MONSTER_UNIT,
                                                                                      uuid);
        return answer ? std::any_cast<MonsterUnit*>(answer->Response) : nullptr;
    }
};

TEST_F(BattleSceneTest, MonstersWalkTheScreensLanesAndTheMageShootsThemDown) {
    ASSERT_NE(Mage(), nullptr);
    EXPECT_EQ(Attachment(Mage(), "Staffs"), "Staff_0");
    EXPECT_EQ(Attachment(Mage(), "torso"), "torso_0");
    EventProbe created(EGameEventTypes::CREATE_MONSTER);
    EventProbe died(EGameEventTypes::ON_MONSTER_DIED);
    // Long enough for the first monster to appear and too short for a second, which the exact
    // counts below rely on.
    Step(5.2f);
    ASSERT_EQ(created.count(), 1);
    MonsterUnit* unit = UnitOf(std::any_cast<int>(created.payloads[0]));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->transform().parent(), Layout()->m_monsterRoot);
    EXPECT_EQ(Layout()->MonsterUnits().size(), 1u);
    // It walks toward a lane's end, looking its lane's size.
    const engine::Vec3 from = unit->transform().position();
    Step(kStep);
    const engine::Vec3 step = unit->transform().position() - from;
    bool towardALanesEnd = false;
    for (size_t i = 0; i < Layout()->m_endPos.size(); ++i) {
        const engine::Vec3 rest = Layout()->m_endPos[i]->position() - from;
        const float lengths = std::hypot(step.x, step.y) * std::hypot(rest.x, rest.y);
        // The dot product divided by both lengths is the cosine of the angle between the step and
        // the way to the lane's end. Above 0.9995 means within about 1.8 degrees. The test for
        // lengths above zero avoids dividing by zero when the monster has not moved.
        towardALanesEnd = towardALanesEnd || (lengths > 0 && (step.x * rest.x + step.y * rest.y) / lengths > 0.9995f);
    }
    EXPECT_TRUE(towardALanesEnd);
    EXPECT_FLOAT_EQ(unit->MonsterModel()->transform().localScale().x, Layout()->m_startPos[0]->localScale().x);
    // The mage keeps shooting until the first monster falls and pays its coins.
    for (int i = 0; i < 1800 && died.count() == 0; ++i) Step(kStep);
    // The loop before this is capped at 1800 steps, so a mage who cannot win fails the test here
    // instead of hanging it.
    ASSERT_EQ(died.count(), 1);
    EXPECT_GT(Player()->Coin(), 0);
    // The unit is switched off some time after its death is announced, so the test gives it time
    // first.
    Step(1.8f);
    EXPECT_FALSE(unit->gameObject()->activeSelf());
}

TEST_F(BattleSceneTest, AMonsterUnitWhoseObjectIsGoneIsNoLongerFound) {
    EventProbe created(EGameEventTypes::CREATE_MONSTER);
    Step(5.2f);
    ASSERT_EQ(created.count(), 1);
    const int uuid = std::any_cast<int>(created.payloads[0]);
    MonsterUnit* unit = UnitOf(uuid);
    ASSERT_NE(unit, nullptr);
    engine::Destroy(unit->gameObject());
    Step(kStep);
    // The list keeps its entry for a destroyed unit, and the entry then tests as null. Code that
    // walks MonsterUnits() has to check entries before using them, and the size is no count of
    // living monsters.
    ASSERT_EQ(Layout()->MonsterUnits().size(), 1u);
    EXPECT_FALSE(Layout()->MonsterUnits()[0]);
    EXPECT_EQ(UnitOf(uuid), nullptr);
    // The tutorial's walk order skips the gap.
    Layout()->MoveMonsterToMage();
    // There is nothing to compare here: the test passes if walking past the null entry does not
    // crash.
    Step(1.0f);
}

TEST_F(BattleSceneTest, GearDroppedOnTheMageIsWornWhenBetterAndSnapsBackOtherwise) {
    EventProbe equipped(EGameEventTypes::ON_PLAYER_EQUIP_GEAR_FINISH);
    // The better staff goes on first. The second staff is then worse than what is worn, which is
    // the case that must be refused.
    Put(0, "staff_2");
    Put(1, "staff_1");
    Redraw();
    engine::GameObject* target = Find(Mage()->gameObject(), "DropArea");
    ASSERT_NE(target, nullptr);
    engine::TestInput::DragOnto(*View(0)->m_itemUnit->m_itemImg->gameObject(), *target);
    Step(0.1f);
    ConfirmNewGearIfShown();
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Staff), "staff_2");
    ASSERT_GE(equipped.count(), 1);
    // The event carries the very item that lies in cell 0, so listeners can find the cell it came
    // from.
    EXPECT_EQ(std::any_cast<MergeItemPtr>(equipped.payloads[0]), Cells()[0]);
    // Gear keys count from 1 and the skeleton's pictures from 0, so staff_2 is drawn as Staff_1.
    EXPECT_EQ(Attachment(Mage(), "Staffs"), "Staff_1");
    EXPECT_EQ(Mage()->Staff()->GearData()->key, "staff_2");
    // The worn cell turns green.
    EXPECT_EQ(View(0)->m_baseBg->sprite()->name, "MergeTileGreen");

    // A worse staff is refused and goes back to its cell.
    int before = equipped.count();
    // Taken before the drag, since the drag moves the item; the check afterwards expects exactly
    // this position again.
    engine::Vec3 home = View(1)->m_itemUnit->transform().position();
    engine::TestInput::DragOnto(*View(1)->m_itemUnit->m_itemImg->gameObject(), *target);
    Step(0.1f);
    EXPECT_EQ(Player()->GearCtrl().GetGearByType(GearType::Staff), "staff_2");
    EXPECT_EQ(equipped.count(), before);
    EXPECT_EQ(View(1)->m_itemUnit->transform().position(), home);
    // The refusal must leave the board's data alone as well as the picture on it.
    EXPECT_EQ(Cells()[1]->Id, "staff_1");
}

TEST_F(BattleSceneTest, TheBossEntranceFramesEveryCellAndSpawnsTheBossAfterTheCountdown) {
    EventProbe boss(EGameEventTypes::CREATE_BOSS);
    Spawner()->Reset();
    // Goes straight to a map with a boss, so the entrance can be tested without playing through
    // the map's monsters.
    Spawner()->StartCreate("map_2");
    flow->CreateBoss({});
    EXPECT_TRUE(flow->IsInBossState());
    BossDebutPopup* popup = Layout()->m_bossDebutPopup;
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(popup->CurrentCountdown(), 3);
    for (size_t i = 0; i < Cells().size(); ++i) EXPECT_TRUE(View(i)->m_bossFrame->gameObject()->activeSelf()) << i;
    // The countdown starts at 3 and takes a second for each number, so 3.1 s is just past its end.
    // The boss is created at that point and not when the popup opens.
    Step(3.1f);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    ASSERT_EQ(boss.count(), 1);
    MonsterUnit* unit = UnitOf(std::any_cast<int>(boss.payloads[0]));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetMonster()->Type(), MonsterType::Boss);
    // Broad and tall as it is, it comes down the middle lane with its head under the display.
    const float ceiling = Layout()->m_battlefield.monsterCeiling->position().y;
    // Position plus head room is the top of the boss's head. The two bounds keep it between 40
    // below the ceiling and half a unit above it, so a boss that starts far too low fails as
    // surely as one that is cut off.
    EXPECT_LE(unit->transform().position().y + unit->HeadRoom(), ceiling + 0.5f);
    EXPECT_GT(unit->transform().position().y + unit->HeadRoom(), ceiling - 40.0f);
    // The middle of the lanes has index 1. The boss must still be above that lane's end, with its
    // walk ahead of it.
    EXPECT_GT(unit->transform().position().y, Layout()->m_endPos[1]->position().y);
}

TEST_F(BattleSceneTest, TheMapNameBannerPassesAtTheStartOfALaterMap) {
    EventProbe finished(EGameEventTypes::ON_MAP_START_UI_FINISH);
    Layout()->ShowMapStartUI("map_2");
    MapStartUI* banner = Layout()->m_mapStartUI;
    EXPECT_TRUE(banner->gameObject()->activeInHierarchy());
    EXPECT_EQ(banner->m_mapName->text, "Meadow Path");
    Step(2.4f);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(banner->gameObject()->activeSelf());
}

// --- pictures ---------------------------------------------------------------------------------

class BattleScreenshotTest : public BattleSceneTest {
protected:
    // The scene is built first and the display opened on top of it. If the display can't open, the
    // fatal assertion makes googletest skip the test body, while TearDown still runs.
    void SetUp() override {
        BattleSceneTest::SetUp();
        engine::DisplayOptions opt;
        opt.headless = true;
        ASSERT_TRUE(display.Open(opt));
        display.SetDrawEnabled(false);
        std::filesystem::create_directories(BattleShotsDir());
    }
    // Undoes SetUp in reverse, so the scene is gone before its display closes.
    void TearDown() override {
        BattleSceneTest::TearDown();
        display.Close();
    }
    // Writes the frame and answers how many distinct colours a coarse sample of it holds.
    int Shot(const std::string& name) {
        // The colour count is a cheap sign that something was really drawn: a blank or nearly
        // empty frame stays far below the 40 or 60 that the tests ask for.
        return boardtest::ShotColours(display, BattleShotsDir() / (name + ".png"));
    }
    // A board with items, a mage in better gear, and a few monsters on their way.
    void Fight() {
        // The board gets 15 cells to match the 15 keys below; an empty key stands for an empty
        // cell. Change the count, the keys and the loop together.
        Player()->SetMergeBaseCount(15);
        const char* keys[] = {"staff_2", "orb_1", "hat_1", "", "robe_1", "staff_1", "orb_2", "",
                              "staff_1", "hat_2", "", "orb_1", "robe_2", "", "staff_3"};
        for (size_t i = 0; i < 15; ++i) Put(i, keys[i]);
        Redraw();
        // Equips directly instead of dragging, so the mage's look has to be refreshed by hand with
        // UpdateGear.
        for (const char* key : {"staff_3", "orb_2", "hat_2", "robe_2"}) Player()->GearCtrl().DebugEquipGear(key);
        Mage()->UpdateGear();
        Redraw();
        Spawner()->Reset();
        Spawner()->StartCreate("map_7");
        // The pause after each spawn spreads the four monsters along their way instead of leaving
        // them in one heap.
        for (int i = 0; i < 4; ++i) {
            Spawner()->SpawnMonsterImmdiately(10000);
            Step(0.7f);
        }
    }
    engine::Display display;
};

TEST_F(BattleScreenshotTest, AFightWithSeveralMonstersAndShotsInTheAir) {
    Fight();
    // Two shots out, one of them half-way to its monster.
    auto inFlight = [] {
        // Counts the shots that are more than 90 units from where they were fired. One of those
        // and two shots in total make the picture worth taking.
        int far = 0;
        for (AttackObj* p : Projectiles())
            far += engine::Distance(p->transform().position(), p->Data().StartPos) > 90.0f ? 1 : 0;
        return Projectiles().size() >= 2 && far >= 1;
    };
    // Looks before each step and stops at the first frame that fits. After 600 steps it gives up,
    // and the next line reports it.
    for (int i = 0; i < 600 && !inFlight(); ++i) Step(kStep);
    EXPECT_TRUE(inFlight());
    EXPECT_GT(Shot("battle_fight"), 60);
}

TEST_F(BattleScreenshotTest, TheMapNameBanner) {
    Fight();
    Layout()->ShowMapStartUI("map_7");
    Step(0.8f);
    EXPECT_GT(Shot("battle_map_banner"), 60);
}

TEST_F(BattleScreenshotTest, TheBossCountdown) {
    Fight();
    Spawner()->StartCreate("map_7");
    flow->CreateBoss({});
    // After 1.2 s one full second has passed, so the countdown has gone from 3 to 2.
    Step(1.2f);
    EXPECT_EQ(Layout()->m_bossDebutPopup->m_countdownTxt->text, "2");
    EXPECT_GT(Shot("battle_boss_countdown"), 60);
}

TEST_F(BattleScreenshotTest, TheResultWindow) {
    Fight();
    // Read before the state changes, so the reward below is looked up for the map that was fought
    // even if finishing moves the player on to the next.
    const std::string won = Player()->MapCtrl().CurentMap();
    flow->ChangeState(GameState::Finish);
    Step(3.0f);
    auto* result = Window<GameResultUI>(Consts::UI::GameResultUI);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->Actived());
    EXPECT_EQ(result->m_getCoinTxt->text,
              "+" + std::to_string(ZAL::Singleton<MapDataMgr>::Instance()->GetData(won)->level_complete_soft_curency));
    EXPECT_GT(Shot("battle_result"), 40);
}

TEST_F(BattleScreenshotTest, TheFailureWindow) {
    Fight();
    // A fixed purse makes the loss predictable, so the label can be compared with a plain "-150".
    Player()->SetCoin(1000);
    // Takes away exactly the health that is left, so the defeat comes through the normal change of
    // health rather than by forcing a state.
    Player()->ChangeHp(-Player()->HP());
    Step(2.0f);
    auto* failed = Window<GameFailedUI>(Consts::UI::GameFailedUI);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->Actived());
    EXPECT_EQ(failed->m_loseCoinTxt->text, "-150");
    EXPECT_GT(Shot("battle_failed"), 40);
}

}  // namespace
