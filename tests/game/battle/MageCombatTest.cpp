// The mage's weapons, projectiles, hit effects, skeleton and orb.
#include <gtest/gtest.h>

#include <tuple>

#include "BattleTestBed.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/AtkWeapon.h"
#include "game/battle/AttackObj.h"
#include "game/battle/MageOrbImg.h"
#include "game/battle/MageSkeleton.h"
#include "game/battle/WeaponHitObj.h"

namespace battletest {
namespace {

// The attachment the glow spell puts on the staff.
const char* const kStaffGlow = "effect_MuniteCaster";

// Each test begins on a map with nine slimes and a boss. The spawner's own first monster comes
// only after five seconds, so in shorter tests the monsters are just those made by Spawn.
class MageCombatTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartBattle("slimes");
    }
    // The requested hit points are capped by the monster's record, so the default of 1000 yields a
    // slime with its full 24. The spawn is announced during the call itself, which is why the
    // newest unit can be read right after it.
    MonsterUnit* Spawn(float hp = 1000) {
        Spawner()->SpawnMonsterImmdiately(hp);
        return battlefield->units.back().get();
    }
    // Wears the gear without the new-item popup and redresses the mage.
    void Wear(const std::string& key) {
        Player()->GearCtrl().DebugEquipGear(key);
        ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_EQUIP_GEAR_ANIM_FINISH);
    }
    // The tests rely on this search leaving out inactive objects: a projectile or burst that is
    // back in its pool must not be found.
    static std::vector<AttackObj*> Projectiles() { return engine::World::Get().FindObjectsOfType<AttackObj>(); }
    static std::vector<WeaponHitObj*> Hits() { return engine::World::Get().FindObjectsOfType<WeaponHitObj>(); }
    engine::SkeletonAnimation* Body() const { return mage->Skeleton()->m_skeletonAnimation; }
    std::string Animation() const {
        // Track 0 carries the body animation; an empty track is reported as an empty string
        // instead of dereferencing null.
        auto* e = Body()->state()->GetCurrent(0);
        return e ? e->animationName() : "";
    }
    std::string Attachment(const char* slot) const { return Body()->skeleton()->FindSlot(slot)->attachmentName(); }
    // Every projectile launched from now on, by the id of its monster (a flight is told apart by
    // its object and where it aims).
    std::vector<int> TargetsOverTime(float seconds) {
        std::vector<int> seen;
        // Projectiles are pooled, so the pointer alone cannot identify a flight. A reused object
        // aimed at a new point makes a new key and is counted again, while the same flight seen on
        // later frames is not.
        std::set<std::tuple<const AttackObj*, float, float>> counted;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Step(1.0f / 60);
            for (AttackObj* p : Projectiles())
                if (counted.insert({p, p->Data().EndPos.x, p->Data().EndPos.y}).second)
                    seen.push_back(p->Data().AttackMonsterUUid);
        }
        return seen;
    }
    // Steps until the event has come (at most a few seconds).
    static void RunUntil(const EventProbe& probe, int count = 1) {
        // Gives up after 600 steps, ten seconds of game time. The assertion leaves only this
        // helper, so a calling test carries on after the failure is recorded.
        for (int i = 0; i < 600 && probe.count() < count; ++i) Step(1.0f / 60);
        ASSERT_GE(probe.count(), count);
    }
};

TEST_F(MageCombatTest, TheMageStartsDressedInTheWornGearAtFullHealth) {
    EXPECT_EQ(Animation(), "IdleMageStaff");
    EXPECT_EQ(Attachment("Staffs"), "Staff_0");  // staff_1: gear index 0
    EXPECT_EQ(Attachment("torso"), "torso_0");
    EXPECT_EQ(Attachment("Capes"), "torsoCape_0");
    EXPECT_EQ(Attachment("Arms"), "Arm_0");
    EXPECT_EQ(Attachment("Armsleeve2"), "Armsleeve_0");
    EXPECT_EQ(Attachment("Hats"), "");  // no hat worn
    EXPECT_EQ(Attachment("handUp"), "");
    EXPECT_FALSE(mage->Skeleton()->m_orbImg->gameObject()->activeSelf());  // no orb worn
    EXPECT_EQ(mage->m_hpTxt->text, "50");
    EXPECT_EQ(mage->m_hpBar->fillAmount, 1.0f);
    EXPECT_EQ(mage->Staff()->WeponType(), GearType::Staff);
    // With no orb worn, the orb weapon reports -1 as its next attack time.
    EXPECT_EQ(mage->Orb()->NextAtkTime(), -1.0f);

    // The art index is the tier minus one, so staff_3 shows Staff_2. A hat fills two slots, one of
    // them beneath, while the orb's sprites are named after the whole key.
    Wear("staff_3");
    Wear("hat_2");
    Wear("orb_2");
    EXPECT_EQ(Attachment("Staffs"), "Staff_2");
    EXPECT_EQ(Attachment("Hats"), "Hat_1");
    EXPECT_EQ(Attachment("Hat_beneath"), "Hat_beneath_1");
    MageOrbImg* orb = mage->Skeleton()->m_orbImg;
    EXPECT_TRUE(orb->gameObject()->activeSelf());
    ASSERT_NE(orb->m_orbFrontImg->sprite(), nullptr);
    EXPECT_EQ(orb->m_orbFrontImg->sprite()->name, "orb_2front");
    EXPECT_EQ(orb->m_orbBackImg->sprite()->name, "orb_2back");
    // The scale grows by 0.005 per tier, so tier 2 gives 1 + 2 × 0.005 = 1.01.
    EXPECT_FLOAT_EQ(orb->transform().localScale().x, 1.01f);
    EXPECT_EQ(mage->Orb()->WeponType(), GearType::Orb);

    // Leaves 0.4 hit points, and the label shows 1: fractions round up, so a mage who still has
    // health does not read 0. Taking one more would give -0.6, which is shown as 0.
    Player()->ChangeHp(-Player()->HP() + 0.4f);
    EXPECT_EQ(mage->m_hpTxt->text, "1");
    Player()->ChangeHp(-1);
    EXPECT_EQ(mage->m_hpTxt->text, "0");
}

TEST_F(MageCombatTest, BothWeaponsShootTheOldestLivingMonsterUntilItDiesTheBossOnlyWhenAloneOfThem) {
    Wear("orb_1");
    MonsterUnit* first = Spawn();
    MonsterUnit* second = Spawn();
    // A plain staff hit takes 10 - 1 = 9 of the slime's 24 hit points. With both weapons firing, a
    // second and a half is enough to hurt the first monster while the second must stay untouched.
    auto targets = TargetsOverTime(1.5f);
    ASSERT_GE(targets.size(), 2u);
    for (int id : targets) EXPECT_EQ(id, first->UUid());
    EXPECT_LT(first->GetMonster()->HP(), 24.0f);
    EXPECT_EQ(second->GetMonster()->HP(), 24.0f);

    while (first->GetMonster()->IsAlive()) Step(1.0f / 60);
    auto next = TargetsOverTime(0.7f);
    EXPECT_FALSE(next.empty());
    for (int id : next) EXPECT_EQ(id, second->UUid());
    // The boss check below needs this slime alive, since it has to draw the aim away from the
    // boss.
    ASSERT_TRUE(second->GetMonster()->IsAlive());

    Spawner()->SpawnBoss();
    MonsterPtr boss = Spawner()->GetAllMonsters().back();
    EXPECT_EQ(mage->Staff()->FindTargetMonster(), second->GetMonster());
    // 1000 is far above the slime's defence and hit points, so one call kills it and leaves the
    // boss as the only target.
    Spawner()->AttackMonster(second->UUid(), 1000);
    EXPECT_EQ(mage->Staff()->FindTargetMonster(), boss);
    EXPECT_EQ(mage->Orb()->FindTargetMonster(), boss);
}

TEST_F(MageCombatTest, TheStaffFiresOnTheShootEventAndTheOrbAtOnceEachWithItsSound) {
    Spawn();
    EventProbe shoot(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION);
    EventProbe anim(EGameEventTypes::ON_PLAY_ATK_ANIMATION);
    // The swing is requested first and the shot follows from an event later in the animation.
    // Waiting for the two events in this order separates the moments.
    RunUntil(anim);
    EXPECT_NE(Animation().find("MageAttack"), std::string::npos);
    EXPECT_FLOAT_EQ(Body()->timeScale, 1.1f);
    EXPECT_TRUE(Projectiles().empty());  // the staff's shot waits for the swing
    RunUntil(shoot);
    ASSERT_EQ(Projectiles().size(), 1u);
    EXPECT_EQ(Projectiles()[0]->Data().WeaponType, GearType::Staff);
    auto sounds = PlayedSounds();
    // Either staff sound may be picked, so the sum is checked: one of them, once.
    EXPECT_EQ(sounds.count("StaffAttack") + sounds.count("StaffAttackBuffed"), 1u);
    // The swing ends in the idle loop.
    Run(0.6f);
    // The swing's faster time scale has to be undone as well, or the idle loop would run at 1.1.
    EXPECT_EQ(Animation(), "IdleMageStaff");
    EXPECT_FLOAT_EQ(Body()->timeScale, 1.0f);

    // A newly worn orb shoots on the next frame, at once, with its own sound.
    Wear("orb_1");
    Step(1.0f / 60);
    std::vector<AttackObj*> orbShots;
    // Staff shots may be in the air at the same time, so the orb's are picked out by weapon type.
    for (AttackObj* p : Projectiles())
        if (p->Data().WeaponType == GearType::Orb) orbShots.push_back(p);
    EXPECT_EQ(orbShots.size(), 1u);
    EXPECT_EQ(PlayedSounds().count("ArcaneSpell04"), 1u);
}

TEST_F(MageCombatTest, AProjectileFliesToWhereTheUnitStoodAndHitsWithTheMagesAttack) {
    Spells()->ChangePlayerPropertyScale(PlayerProperty::Atk, 1.5f);
    MonsterUnit* u = Spawn();
    // Where the unit stands at the moment of the shot (heard after the staff's own handler).
    engine::Vec3 unitAtShot;
    ZAL::Event::EventListener atShot;
    atShot.ListenForEvent(
        EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION,
        [&](const std::any&) {
            unitAtShot = u->transform().position();
            return std::optional<EventResult>();
        },
        false, -1000);
    EventProbe shoot(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION);
    RunUntil(shoot);
    // Unhooked right away, so that the next swing cannot overwrite the recorded position.
    atShot.Destroy();
    ASSERT_EQ(Projectiles().size(), 1u);
    AttackObj* p = Projectiles()[0];
    EXPECT_EQ(p->transform().parent(), effectRoot);
    EXPECT_EQ(p->Data().EndPos, unitAtShot);
    EXPECT_NE(u->transform().position(), unitAtShot);  // the monster walked on; the shot does not follow
    EXPECT_EQ(p->Data().StartPos, mage->Staff()->m_launchPos->position());
    EXPECT_FLOAT_EQ(p->Data().AttackValue, 15.0f);  // 10 × the attack spell's 1.5
    // Copied because the projectile returns to its pool on landing and its data may then belong to
    // another flight.
    engine::Vec3 aim = p->Data().EndPos;
    EventProbe hurt(EGameEventTypes::ON_MONSTER_GET_HURT);
    // Brackets the flight time: 33 steps are too few to land, and the 6 steps that follow are
    // enough.
    Run(0.55f);
    EXPECT_EQ(hurt.count(), 0);
    Run(0.1f);
    ASSERT_EQ(hurt.count(), 1);
    EXPECT_FLOAT_EQ(hurt.last<OnMonsterGerHurt>().AtkValue, 14.0f);  // minus the slime's defence
    EXPECT_FALSE(p->gameObject()->activeSelf());  // back in its pool
    // The burst plays where the projectile landed and goes back to its pool by itself.
    ASSERT_EQ(Hits().size(), 1u);
    EXPECT_EQ(Hits()[0]->transform().position(), aim);
    EXPECT_EQ(Hits()[0]->transform().parent(), effectRoot);
    // Compares object pointers with the staff's hit pool, which proves that the burst came from
    // that pool and not from the orb's.
    const auto& staffHits = ZAL::Singleton<ZAL::Pool::PoolManager>::Instance()->GetAllObjs(Consts::Resource::STAFF_HIT_EFFECT);
    EXPECT_TRUE(std::any_of(staffHits.begin(), staffHits.end(),
                            [&](const auto& o) { return o.get() == Hits()[0]->gameObject(); }));
    Run(0.7f);
    EXPECT_TRUE(Hits().empty());
}

TEST_F(MageCombatTest, ATargetThatDiesInFlightTakesTheLandingWithoutAnyChange) {
    MonsterUnit* u = Spawn();
    EventProbe shoot(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION);
    RunUntil(shoot);
    Spawner()->AttackMonster(u->UUid(), 1000);
    // The probes and the coin count start after the kill, so its own events and reward are left
    // out and only the landing is measured.
    EventProbe hurt(EGameEventTypes::ON_MONSTER_GET_HURT);
    EventProbe died(EGameEventTypes::ON_MONSTER_DIED);
    int coins = Player()->Coin();
    Run(0.7f);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_EQ(hurt.count(), 0);
    EXPECT_EQ(died.count(), 0);
    EXPECT_EQ(Player()->Coin(), coins);
}

TEST_F(MageCombatTest, AProjectileLandingOutsidePlayDealsNoDamageAndShowsNoBurst) {
    MonsterUnit* u = Spawn();
    EventProbe shoot(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION);
    RunUntil(shoot);
    // The flight goes on during the pause and the projectile still returns to its pool; it is the
    // landing that depends on the game being in Play. Hence there is no burst and the slime keeps
    // its 24 hit points.
    game->ChangeToPauseState("SettingUI");
    Run(0.7f);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_TRUE(Hits().empty());
    EXPECT_EQ(u->GetMonster()->HP(), 24.0f);
    // Nor does a paused mage swing again.
    EventProbe anim(EGameEventTypes::ON_PLAY_ATK_ANIMATION);
    // Two seconds cover more than one staff interval of 1.0 s, so a swing would have shown up.
    Run(2);
    EXPECT_EQ(anim.count(), 0);
}

TEST_F(MageCombatTest, NoLivingMonsterMeansNoSwingNoShotNoSound) {
    EventProbe anim(EGameEventTypes::ON_PLAY_ATK_ANIMATION);
    // Three staff intervals pass, yet the run ends before the spawner lets its first monster in at
    // five seconds.
    Run(3);
    EXPECT_EQ(anim.count(), 0);
    EXPECT_TRUE(Projectiles().empty());
    EXPECT_TRUE(PlayedSounds().empty());
    EXPECT_EQ(Animation(), "IdleMageStaff");
}

TEST_F(MageCombatTest, ABetterStaffAttacksOnTheNextFrameAndEachShootStillFiresOnce) {
    Spawn();
    EventProbe anim(EGameEventTypes::ON_PLAY_ATK_ANIMATION);
    RunUntil(anim);  // the first swing
    EXPECT_GT(mage->Staff()->NextAtkTime(), engine::Time::time());
    engine::LogCapture log;
    Wear("staff_2");
    Wear("orb_1");
    Wear("orb_2");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // each new gear registers the weapon afresh
    // New gear sets the next attack to the current time, dropping what was left of the old
    // interval.
    EXPECT_FLOAT_EQ(mage->Staff()->NextAtkTime(), engine::Time::time());
    EXPECT_EQ(mage->Staff()->GearData()->key, "staff_2");
    Step(1.0f / 60);
    EXPECT_EQ(anim.count(), 2);  // the rhythm starts over at once
    // Re-wearing the same key changes nothing, and one "Shoot" is one projectile.
    mage->Staff()->Init("staff_2");
    mage->UpdateGear();
    // No frame passes between the two counts, so the difference comes from the event alone. A
    // weapon registered twice would add two projectiles.
    size_t before = Projectiles().size();
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_TRIGGER_SHOOT_ANIMATION);
    EXPECT_EQ(Projectiles().size(), before + 1);
}

TEST_F(MageCombatTest, SpeedSpellsSetTheIntervalFromTheRecordNeverCompounded) {
    EXPECT_FLOAT_EQ(mage->Staff()->AtkTime(), 1.0f);
    // From a record of 1.0 s the interval is 1 - (scale - 1): 1.2 gives 0.8 and 1.5 gives 0.5. Had
    // the second spell built on the first, 0.8 × 0.5 = 0.4 would come out. A scale of 2.5 would
    // give -0.5 and is held at 0.
    Spells()->ChangeGearProperty(GearType::Staff, GearSpellProperty::Speed, 1.2f);
    EXPECT_FLOAT_EQ(mage->Staff()->AtkTime(), 0.8f);
    Spells()->ChangeGearProperty(GearType::Staff, GearSpellProperty::Speed, 1.5f);
    EXPECT_FLOAT_EQ(mage->Staff()->AtkTime(), 0.5f);
    Spells()->ChangeGearProperty(GearType::Staff, GearSpellProperty::Speed, 2.5f);
    EXPECT_FLOAT_EQ(mage->Staff()->AtkTime(), 0.0f);
    // Another gear's spell leaves the staff alone; the orb ring shows for an orb speed spell only.
    Wear("orb_1");
    MageOrbImg* orb = mage->Skeleton()->m_orbImg;
    // The staff's speed spell is still active here, and it must not light the orb's ring.
    EXPECT_FALSE(orb->m_spellEffectImg->gameObject()->activeSelf());
    Spells()->ChangeGearProperty(GearType::Orb, GearSpellProperty::Speed, 1.2f);
    EXPECT_FLOAT_EQ(mage->Staff()->AtkTime(), 0.0f);
    EXPECT_FLOAT_EQ(mage->Orb()->AtkTime(), 0.8f);
    EXPECT_TRUE(orb->m_spellEffectImg->gameObject()->activeSelf());
}

TEST_F(MageCombatTest, TheOrbSpinsUpInTheLastSecondBeforeItsShot) {
    Wear("orb_1");
    Spawn();
    MageOrbImg* orb = mage->Skeleton()->m_orbImg;
    // Shots every second: the spin-up window (0.1 … 1 s before) covers most of it.
    Run(0.5f);
    // The target speed switches at once while the actual speed climbs towards it, so the latter is
    // only checked to be above normal.
    EXPECT_EQ(orb->TargetSpeed(), MageOrbImg::SHOOT_SPEED);
    EXPECT_GT(orb->Speed(), MageOrbImg::NORMAL_SPEED);
    float angle = orb->m_orbBackImg->transform().localRotation();
    Step(1.0f / 60);
    EXPECT_LT(orb->m_orbBackImg->transform().localRotation(), angle);  // clockwise
}

// Each tier adds 0.005 up to 20, where the scale is 1.1. Tier 25 is five steps down, 1.1 - 0.025 =
// 1.075, tier 40 is back at 1.0, and tier 45 shows the growth starting again.
TEST(MageOrbImgTest, TheOrbGrowsToTierTwentyThenShrinks) {
    EXPECT_FLOAT_EQ(MageOrbImg::ScaleForTier(0), 1.0f);
    EXPECT_FLOAT_EQ(MageOrbImg::ScaleForTier(5), 1.025f);
    EXPECT_FLOAT_EQ(MageOrbImg::ScaleForTier(20), 1.1f);
    EXPECT_FLOAT_EQ(MageOrbImg::ScaleForTier(25), 1.075f);
    EXPECT_FLOAT_EQ(MageOrbImg::ScaleForTier(40), 1.0f);
    EXPECT_FLOAT_EQ(MageOrbImg::ScaleForTier(45), 1.025f);
}

// The tier is the number after the underscore, however many digits it has. A key without an
// underscore gives -1, which is no valid art index.
TEST(MageSkeletonTest, GetIdxIsTheTierMinusOne) {
    EXPECT_EQ(MageSkeleton::GetIdx("staff_5"), 4);
    EXPECT_EQ(MageSkeleton::GetIdx("robe_12"), 11);
    EXPECT_EQ(MageSkeleton::GetIdx("hat_1"), 0);
    EXPECT_EQ(MageSkeleton::GetIdx("nounderscore"), -1);
}

TEST_F(MageCombatTest, AfterTheMageDiesAttackRequestsNoLongerMoveIt) {
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_PLAYER_DIED);
    EXPECT_EQ(Animation(), "IdleMageStaff");
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_PLAY_ATK_ANIMATION);
    EXPECT_EQ(Animation(), "IdleMageStaff");
    // Calls the skeleton directly as well, so the block is shown to sit in PlayAnim's path and not
    // just in the event handler.
    mage->Skeleton()->PlayAnim(MageSkeletonAnim::Attack);
    EXPECT_EQ(Animation(), "IdleMageStaff");
}

TEST_F(MageCombatTest, TheGlowSpellLightsTheStaffAndAutoEquipIsPassedOn) {
    // One event fills both glow slots with the same attachment.
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_SPELL_CHANGE_STAFF_GLOW_EFFECT);
    EXPECT_EQ(Attachment("glow"), kStaffGlow);
    EXPECT_EQ(Attachment("glow2"), kStaffGlow);
    Wear("staff_2");  // redressing keeps the glow
    EXPECT_EQ(Attachment("glow"), kStaffGlow);

    EventProbe finished(EGameEventTypes::ON_PLAYER_EQUIP_GEAR_FINISH);
    // The payload is a shared pointer, and the comparison below is by pointer: the very same item
    // has to arrive in the finish event, not an equal copy.
    auto item = std::make_shared<MergeItem>();
    item->Id = "staff_3";
    ZAL::Singleton<ZAL::Event::EventManager>::Instance()->SendEvent(EGameEventTypes::ON_AUTO_EQUIP_FINISH, item);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.last<MergeItemPtr>(), item);
}

}  // namespace
}  // namespace battletest
