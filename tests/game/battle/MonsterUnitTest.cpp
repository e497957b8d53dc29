#include "game/battle/MonsterUnit.h"

#include <gtest/gtest.h>

#include "BattleTestBed.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/BossModel.h"
#include "game/battle/GetCoinAnimUnit.h"
#include "game/battle/MonsterModel.h"

namespace battletest {
namespace {

using engine::LogCapture;
using engine::LogLevel;

class MonsterUnitTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle("m1", /*withMage=*/false);
    }
    // Lets the next monster of the map in at once and answers its unit.
    MonsterUnit* Spawn(float hp = 1000) {
        Spawner()->SpawnMonsterImmdiately(hp);
        return battlefield->units.back().get();
    }
    // Units of one kind: the map of that kind is started over (units already made stay).
    MonsterUnit* SpawnKind(const std::string& key, float hp = 1000) {
        if (m_kindMap != key + "s") {
            m_kindMap = key + "s";
            Spawner()->Reset();
            Spawner()->StartCreate(m_kindMap);
        }
        return Spawn(hp);
    }
    std::string m_kindMap;
    // The damage numbers in the air over a unit: copies of the hidden template, oldest first.
    static std::vector<engine::Text*> FloatingNumbers(MonsterUnit* u) {
        std::vector<engine::Text*> numbers;
        for (auto* t : u->m_subHpTxt->transform().parent()->children())
            if (auto* text = t->gameObject()->GetComponent<engine::Text>();
                text && text != u->m_subHpTxt && t->gameObject()->activeSelf() && t->gameObject()->name() == "SubHpTxt")
                numbers.push_back(text);
        return numbers;
    }
    static std::string State(MonsterUnit* u) { return u->MonsterModel()->m_anim->currentStateName(); }
    static std::string HpText(MonsterUnit* u) { return u->m_hpTxt->text; }
    // The walk is the one tween on the unit itself.
    static bool Walking(MonsterUnit* u) { return engine::Tweens::IsTweening(&u->transform()); }
    // Every attack plays one of the monster's two swipe sounds (the units are alone: no mage).
    size_t Attacks() const { return PlayedSounds().size(); }
    bool AtALanesEnd(MonsterUnit* u) const {
        for (auto* end : battlefield->endPos)
            if (u->transform().position() == end->position()) return true;
        return false;
    }
};

TEST_F(MonsterUnitTest, WalksItsLaneInTheRecordsTimeThenAttacksAtOnceAndAtItsRhythm) {
    EventProbe reached(EGameEventTypes::ON_MONSTER_REACH_PLAYER_POS);
    MonsterUnit* u = SpawnKind("bat");  // walks 3 s, hits for 20 every 1 s
    EXPECT_EQ(State(u), "Run");
    float hp = Player()->HP();
    Run(2.9f);
    EXPECT_TRUE(Walking(u));
    EXPECT_EQ(reached.count(), 0);
    EXPECT_EQ(Player()->HP(), hp);
    Run(0.15f);
    EXPECT_EQ(reached.count(), 1);
    EXPECT_TRUE(AtALanesEnd(u));
    EXPECT_LT(Player()->HP(), hp);  // the first attack follows the arrival at once
    EXPECT_EQ(Attacks(), 1);
    EXPECT_EQ(State(u), "Attack");
    Run(0.8f);
    EXPECT_EQ(Attacks(), 1);
    EXPECT_EQ(State(u), "Idle");  // an attack is one lunge
    Run(0.3f);
    EXPECT_EQ(Attacks(), 2);
}

TEST_F(MonsterUnitTest, TheSpeedSpellStretchesTheWalk) {
    Spells()->ChangeMonsterSpeedScale(2.0f);
    MonsterUnit* u = SpawnKind("bat");
    Run(5.8f);
    EXPECT_TRUE(Walking(u));
    Run(0.3f);
    EXPECT_FALSE(Walking(u));
}

TEST_F(MonsterUnitTest, AMonsterThatArrivesDuringAPauseAttacksOnlyWhenPlayResumesThenKeepsItsRhythm) {
    MonsterUnit* u = SpawnKind("bat");
    game->ChangeToPauseState("PlayerLevelPopup");
    float hp = Player()->HP();
    Run(6);  // arrives after 3 s: the walk does not stop for the pause
    EXPECT_FALSE(Walking(u));
    EXPECT_EQ(Player()->HP(), hp);
    EXPECT_EQ(Attacks(), 0);
    game->RecoverPauseState("PlayerLevelPopup");
    Step(1.0f / 60);
    EXPECT_EQ(Attacks(), 1);  // once, not the three it missed
    EXPECT_LT(Player()->HP(), hp);
    Run(0.9f);
    EXPECT_EQ(Attacks(), 1);
    Run(0.2f);
    EXPECT_EQ(Attacks(), 2);
}

TEST_F(MonsterUnitTest, HitsOnTheMageGoThroughShieldAndDefence) {
    Player()->GearCtrl().DebugEquipGear("hat_1");  // defence 2 + 2, health 100 (no new-item popup)
    Spells()->ChangePlayerPropertyScale(PlayerProperty::Def, 1.25f);
    Spells()->UpdateShieldData(0.3f, 1000);
    ASSERT_FLOAT_EQ(Player()->GetDef(), 5);
    Player()->Reset();
    float hp = Player()->HP();
    MonsterUnit* bat = SpawnKind("bat");
    bat->AttackPlayer();
    EXPECT_FLOAT_EQ(Player()->HP(), hp - 9);  // 0.7 × 20 − 5
    Spawner()->AttackMonster(bat->UUid(), 1000);

    EventProbe hpChange(EGameEventTypes::ON_PLAYER_HP_CHANGE);
    MonsterUnit* tank = SpawnKind("tank");
    tank->MoveToTarget();
    Run(5);
    // The first attack asks for the tank's missing "atkSwipe2"; the second plays its "atkSwipe1".
    EXPECT_GE(PlayedSounds().count("BossSmash1"), 1u);
    EXPECT_FLOAT_EQ(Player()->HP(), hp - 9);
    EXPECT_EQ(hpChange.count(), 0);
}

TEST_F(MonsterUnitTest, AttackSoundsAlternateStartingWithTheSecondEntry) {
    SpawnKind("slime");
    Run(2.05f);  // a 2 s walk, then the first attack
    ASSERT_EQ(Attacks(), 1);
    EXPECT_EQ(PlayedSounds(), std::multiset<std::string>{"SlimeSplat2"});
    Run(1.6f);
    EXPECT_EQ(PlayedSounds(), (std::multiset<std::string>{"SlimeSplat1", "SlimeSplat2"}));
    Run(1.5f);
    EXPECT_EQ(PlayedSounds().count("SlimeSplat2"), 2u);
}

TEST_F(MonsterUnitTest, AMissingSoundEntryIsLoggedAndPlaysNothing) {
    MonsterUnit* tank = SpawnKind("tank");
    LogCapture log;
    tank->MoveToTarget();
    Step(1.0f / 60);  // the first attack asks for "atkSwipe2", which the tank lacks
    EXPECT_TRUE(log.Has(LogLevel::Error, "no this sound key = atkSwipe2 can get data "));
    EXPECT_TRUE(PlayedSounds().empty());
}

TEST_F(MonsterUnitTest, AHitShakesFloatsTheTruncatedDamageAndUpdatesTheBar) {
    MonsterUnit* u = SpawnKind("slime");  // 24 hp, defence 1
    auto* model = u->MonsterModel();
    engine::Vec3 rest = model->transform().localPosition();
    Spawner()->AttackMonster(u->UUid(), 13.7f);
    EXPECT_TRUE(engine::Tweens::IsTweening(&model->transform()));
    // The floating copy sits beside the hidden template.
    std::vector<engine::Text*> numbers = FloatingNumbers(u);
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text, "-12");
    EXPECT_FALSE(u->m_subHpTxt->gameObject()->activeSelf());
    EXPECT_EQ(HpText(u), "11");  // 24 − 12.7 truncated
    EXPECT_NEAR(u->m_hpBar->fillAmount, 11.3f / 24.0f, 1e-4);
    float startY = numbers[0]->transform().localPosition().y;
    engine::Ref<engine::GameObject> copy(numbers[0]->gameObject());
    Run(0.3f);
    EXPECT_GT(copy->transform().localPosition().y, startY);
    // A second hit ends the first shake at the rest position before shaking again.
    Spawner()->AttackMonster(u->UUid(), 3);
    Run(0.7f);
    EXPECT_FALSE(copy);  // the number is gone once it has risen
    EXPECT_EQ(model->transform().localPosition(), rest);

    // A hit on another monster changes nothing here.
    MonsterUnit* other = SpawnKind("slime");
    std::string before = HpText(u);
    Spawner()->AttackMonster(other->UUid(), 50);
    EXPECT_EQ(HpText(u), before);
}

// Quick hits start their numbers on top of each other: the newest is the one to read.
TEST_F(MonsterUnitTest, QuickHitsKeepTheNewestNumberOpaqueAndFadeTheOnesItCovers) {
    struct Case {
        float gap;  // seconds between hits
        int hits;
    };
    for (const Case c : {Case{1.0f / 60, 3}, Case{0.07f, 5}, Case{0.3f, 2}}) {
        SCOPED_TRACE(testing::Message() << c.hits << " hits " << c.gap << " s apart");
        MonsterUnit* u = SpawnKind("tank");  // 100 hp, defence 50: no hit here kills
        std::vector<engine::Ref<engine::Text>> numbers;
        for (int i = 0; i < c.hits; ++i) {
            if (i > 0) Run(c.gap);
            Spawner()->AttackMonster(u->UUid(), 60.0f + i);
            auto now = FloatingNumbers(u);
            ASSERT_EQ(now.size(), static_cast<size_t>(i + 1));
            numbers.emplace_back(now.back());
            EXPECT_EQ(numbers.back()->color.a, 1.0f);
        }
        Run(0.16f);
        for (size_t i = 0; i + 1 < numbers.size(); ++i) {
            ASSERT_TRUE(numbers[i]) << "number " << i << " went before its rise ended";
            EXPECT_EQ(numbers[i]->color.a, 0.0f) << "number " << i << " still shows under a newer one";
        }
        EXPECT_EQ(numbers.back()->color.a, 1.0f);
        EXPECT_EQ(numbers.back()->text, "-" + std::to_string(10 + c.hits - 1));
        Run(0.6f);
        EXPECT_TRUE(FloatingNumbers(u).empty());
    }
}

TEST_F(MonsterUnitTest, ALoneNumberStaysOpaqueThroughItsRiseAndFadesAtItsEnd) {
    MonsterUnit* u = SpawnKind("tank");
    Spawner()->AttackMonster(u->UUid(), 60);
    engine::Ref<engine::Text> number(FloatingNumbers(u).at(0));
    const float x = number->transform().localPosition().x;
    EXPECT_GE(x, -10.0f);
    EXPECT_LE(x, 10.0f);
    Run(0.33f);
    EXPECT_EQ(number->color.a, 1.0f);
    Run(0.2f);
    EXPECT_GT(number->color.a, 0.0f);
    EXPECT_LT(number->color.a, 0.5f);
    Run(0.1f);
    EXPECT_FALSE(number);
}

TEST_F(MonsterUnitTest, HpTextRoundsAPartialPointUpToOneAndShowsZeroWhenDead) {
    MonsterUnit* u = SpawnKind("slime");
    Spawner()->GetMonster(u->UUid())->SetHp(0.4f);
    u->UpdateHp();
    EXPECT_EQ(HpText(u), "1");
    Spawner()->GetMonster(u->UUid())->SetHp(0);
    u->UpdateState();
    EXPECT_EQ(HpText(u), "0");
    EXPECT_EQ(u->m_hpBar->fillAmount, 0.0f);
}

TEST_F(MonsterUnitTest, AMonsterKilledOnItsWayStopsDiesParksAndHides) {
    MonsterUnit* u = SpawnKind("slime");
    Run(1);
    engine::Vec3 where = u->transform().position();
    Spawner()->AttackMonster(u->UUid(), 5000);
    EXPECT_FALSE(Walking(u));
    EXPECT_EQ(State(u), "Death");
    EXPECT_EQ(HpText(u), "0");
    // The coin pop shows the monster's table value.
    auto coins = engine::World::Get().FindObjectsOfType<GetCoinAnimUnit>();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->m_coinTxt->text, "4");
    EXPECT_EQ(coins[0]->transform().parent(), u->transform().parent());
    Run(1.4f);
    EXPECT_EQ(u->transform().position(), where);
    EXPECT_TRUE(u->gameObject()->activeSelf());
    Run(0.15f);
    EXPECT_EQ(u->transform().localPosition(), (engine::Vec3{5000, 5000, 0}));
    EXPECT_EQ(State(u), "Idle");
    EXPECT_TRUE(u->gameObject()->activeSelf());
    Run(0.25f);
    EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_EQ(u->MonsterModel()->transform().parent(), &u->transform());
    EXPECT_TRUE(engine::World::Get().FindObjectsOfType<GetCoinAnimUnit>().empty());

    // A parked unit stays parked when the monsters are told to walk again.
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::MONSTER_MOVE_ENABLE);
    EXPECT_FALSE(Walking(u));
}

TEST_F(MonsterUnitTest, WalksStopOnFailureAndOnTheMoveEventsAndRestartWithTheFullDuration) {
    MonsterUnit* u = SpawnKind("bat");
    auto* bus = ZAL::Singleton<ZAL::Event::EventManager>::Instance();
    Run(1);
    bus->SendEvent(EGameEventTypes::MONSTER_MOVE_DISABLE);
    engine::Vec3 stopped = u->transform().position();
    Run(1);
    EXPECT_EQ(u->transform().position(), stopped);
    bus->SendEvent(EGameEventTypes::MONSTER_MOVE_ENABLE);
    Run(2.9f);
    EXPECT_TRUE(Walking(u));  // a restarted walk takes the whole 3 s again
    Run(0.2f);
    EXPECT_FALSE(Walking(u));

    MonsterUnit* walker = SpawnKind("slime");
    Run(0.5f);
    game->ChangeState(GameState::Failed);
    engine::Vec3 at = walker->transform().position();
    Run(1);
    EXPECT_EQ(walker->transform().position(), at);
    EXPECT_FALSE(Walking(walker));
}

TEST_F(MonsterUnitTest, MoveToTargetJumpsToTheMageAndStartsAttacking) {
    EventProbe reached(EGameEventTypes::ON_MONSTER_REACH_PLAYER_POS);
    MonsterUnit* u = SpawnKind("bat");
    u->MoveToTarget();
    EXPECT_TRUE(AtALanesEnd(u));
    EXPECT_EQ(reached.count(), 1);
    Step(1.0f / 60);
    EXPECT_EQ(Attacks(), 1);
}

TEST_F(MonsterUnitTest, LaterUnitsDrawInFrontAndBossesUseTheirOwnStates) {
    MonsterUnit* a = SpawnKind("slime");
    MonsterUnit* b = SpawnKind("slime");
    EXPECT_LT(a->transform().GetSiblingIndex(), b->transform().GetSiblingIndex());
    Spawner()->SpawnBoss();
    MonsterUnit* boss = battlefield->units.back().get();
    ASSERT_NE(dynamic_cast<BossModel*>(boss->MonsterModel()), nullptr);
    EXPECT_EQ(State(boss), "Walk");
    boss->MoveToTarget();
    Step(1.0f / 60);
    EXPECT_EQ(State(boss), "Attack01");
    Spawner()->AttackMonster(boss->UUid(), 100000);
    EXPECT_EQ(State(boss), "Die");
    // The HP display sits over the model's head anchor.
    EXPECT_EQ(a->m_hpBar->transform().parent()->position(), a->MonsterModel()->GetHpPos()->position());
}

TEST_F(MonsterUnitTest, AModelWithoutAnHpAnchorLogsAndUsesItsOwnPosition) {
    // A model whose template forgot the anchor.
    engine::Resources::RegisterTemplate("Monster/Slime", [] {
        engine::GameObject* go = content::battle::BuildMonsterModel("Slime", false);
        go->GetComponent<BaseMonsterModel>()->m_hpPos = nullptr;
        return go;
    });
    ZAL::Singleton<ZAL::Pool::PoolManager>::Instance()->RecoverAllPools();
    for (auto& obj : ZAL::Singleton<ZAL::Pool::PoolManager>::Instance()->GetAllObjs("Monster/Slime"))
        if (obj) obj->GetComponent<BaseMonsterModel>()->m_hpPos = nullptr;
    LogCapture log;
    MonsterUnit* u = SpawnKind("slime");
    EXPECT_TRUE(log.Has(LogLevel::Error, "no set hp pos!!"));
    EXPECT_EQ(u->m_hpBar->transform().parent()->position(), u->MonsterModel()->transform().position());
    content::battle::RegisterBattleContent();
}

TEST(MonsterModelTest, ChangeCanvasSortingLayerRaisesEveryActiveCanvasOnce) {
    engine::World::Get().Reset();
    auto* root = engine::GameObject::CreateUI("Model");
    auto* model = root->AddComponent<MonsterModel>();
    auto* c1 = engine::GameObject::CreateUI("A", &root->transform())->AddComponent<engine::Canvas>();
    auto* hidden = engine::GameObject::CreateUI("B", &root->transform());
    auto* c2 = hidden->AddComponent<engine::Canvas>();
    c1->sortingOrder = 5;
    hidden->SetActive(false);
    model->ChangeCanvasSortingLayer(120);
    model->ChangeCanvasSortingLayer(130);
    EXPECT_EQ(c1->sortingOrder, 125);
    EXPECT_EQ(c2->sortingOrder, 0);
    engine::World::Get().Reset();
}

}  // namespace
}  // namespace battletest
