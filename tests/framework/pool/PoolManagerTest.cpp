/*
 * Drives the PoolManager singleton through prewarming, lending, returning and bulk recovery, and
 * checks where objects end up. The fixture registers two templates and one scene in a freshly
 * reset world, and the tests reach the manager through the singleton accessor. InitPool builds
 * objects inactive under their pool's root, GetObject hands one out active, and RecoverObject or
 * RecoverAllPools sends it back. The remaining tests cover the edges: unknown pools, strangers,
 * repeated returns, missing templates, destroyed objects and scene loads.
 */
#include "framework/pool/PoolManager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "framework/core/Singleton.h"

using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using ZAL::Singleton;
using ZAL::Pool::PoolManager;

namespace {

const char* kBullet = "Test/PoolBullet";
const char* kSpark = "Test/PoolSpark";

// The tests reuse the same two pool names with different sizes, so each must start without pools.
// A pool left over from an earlier test would make InitPool warn and keep the old size, and the
// size checks would then fail.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        engine::Resources::RegisterTemplate(kBullet, [] { return GameObject::Create("Bullet"); });
        engine::Resources::RegisterTemplate(kSpark, [] { return GameObject::Create("Spark"); });
        // The scene builder is empty, so loading "Battle" adds nothing and simply replaces
        // whatever scene was there.
        World::Get().RegisterScene("Battle", [] {});
    }
    void TearDown() override {
        World::Get().Reset();
        engine::Resources::UnregisterTemplate(kBullet);
        engine::Resources::UnregisterTemplate(kSpark);
    }
    PoolManager* Pools() { return Singleton<PoolManager>::Instance(); }

    // Parked means three things together: inactive, a direct child of the pool's root, and at
    // local position zero.
    static void ExpectParked(GameObject* obj, ZAL::Pool::Pool* pool) {
        EXPECT_FALSE(obj->activeSelf()) << obj->name();
        EXPECT_EQ(obj->transform().parent(), &pool->Root()->transform());
        EXPECT_EQ(obj->transform().localPosition(), engine::Vec3(0, 0, 0));
    }
};

TEST_F(PoolTest, PrewarmedObjectsAreParkedUnderTheNamedRoots) {
    Pools()->InitPool(kBullet, 3);
    ZAL::Pool::Pool* pool = Pools()->GetPool(kBullet);
    ASSERT_EQ(pool->GetObjs().size(), 3u);
    EXPECT_EQ(pool->Root()->name(), "[Pool] Test/PoolBullet");
    EXPECT_EQ(pool->Root()->transform().parent(), &Pools()->Root()->transform());
    EXPECT_EQ(Pools()->Root()->name(), "[PoolManager]");
    for (auto& obj : pool->GetObjs()) ExpectParked(obj.get(), pool);
}

TEST_F(PoolTest, ReturnedObjectsComeBackAndAFourthRequestGrowsThePool) {
    Pools()->InitPool(kBullet, 3);
    // A set of pointers compares identity and ignores the order in which the pool hands objects
    // out.
    std::set<GameObject*> prewarmed;
    for (auto& o : Pools()->GetAllObjs(kBullet)) prewarmed.insert(o.get());

    for (int round = 0; round < 2; ++round) {
        std::set<GameObject*> got;
        for (int i = 0; i < 3; ++i) {
            GameObject* obj = Pools()->GetObject(kBullet);
            EXPECT_TRUE(obj->activeSelf());
            got.insert(obj);
        }
        // Equality proves two things at once: the three requests gave three different objects, and
        // none was newly built. A repeated object would shrink the set to two.
        EXPECT_EQ(got, prewarmed) << "round " << round;
        for (GameObject* obj : got) Pools()->RecoverObject(obj);
    }

    std::vector<GameObject*> inUse;
    for (int i = 0; i < 4; ++i) inUse.push_back(Pools()->GetObject(kBullet));
    // With all three prewarmed objects lent out, the fourth request (index 3) has to produce one
    // that was not in the original set.
    EXPECT_EQ(prewarmed.count(inUse[3]), 0u);
    EXPECT_TRUE(inUse[3]->activeSelf());
    for (GameObject* obj : inUse) Pools()->RecoverObject(obj);
    // The extra object stays in the pool after its return: 3 prewarmed + 1 grown = 4.
    EXPECT_EQ(Pools()->GetAllObjs(kBullet).size(), 4u);
}

TEST_F(PoolTest, UnknownPoolIsCreatedWithOneObjectAndAWarning) {
    LogCapture log;
    GameObject* obj = Pools()->GetObject(kSpark);
    ASSERT_NE(obj, nullptr);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[PoolManager] - Pool \"Test/PoolSpark\" doesn't exist. Register a new \"Test/PoolSpark\" pool "
                        "with initial size 1."));
    EXPECT_TRUE(Pools()->HasPool(kSpark));
    // The object is still lent out here, so GetAllObjs counts objects in use as well as parked
    // ones.
    EXPECT_EQ(Pools()->GetAllObjs(kSpark).size(), 1u);
}

TEST_F(PoolTest, InitPoolTwiceWarnsAndKeepsTheFirstPool) {
    Pools()->InitPool(kBullet, 2);
    ZAL::Pool::Pool* first = Pools()->GetPool(kBullet);
    LogCapture log;
    Pools()->InitPool(kBullet, 5);
    EXPECT_TRUE(log.Has(LogLevel::Warning,
                        "[PoolManager] - Pool \"Test/PoolBullet\" already exists. Don't need to register it again."));
    EXPECT_EQ(Pools()->GetPool(kBullet), first);
    // The size stays 2: the second call neither resizes to 5 nor adds 5 more.
    EXPECT_EQ(first->GetObjs().size(), 2u);
}

TEST_F(PoolTest, RecoveringAStrangerLogsAndLeavesItAlone) {
    Pools()->InitPool(kBullet, 1);
    // The stray gets a parent of its own so the test can tell that a refused recovery did not move
    // it.
    GameObject* holder = GameObject::Create("Holder");
    GameObject* stray = GameObject::Create("Stray", &holder->transform());
    LogCapture log;
    Pools()->RecoverObject(stray);
    Pools()->RecoverObject(nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "this recovery obj = Stray doesn't register"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "this recovery obj = null doesn't register"));
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(stray->transform().parent(), &holder->transform());
}

TEST_F(PoolTest, RecoverAllPoolsParksObjectsInUseAndTheySurviveASceneLoad) {
    Pools()->InitPool(kBullet, 2);
    Pools()->InitPool(kSpark, 1);
    GameObject* sceneParent = GameObject::Create("Battlefield");
    // kBullet appears twice to empty its pool of two, so every pooled object is in use when
    // recovery runs.
    for (const char* name : {kBullet, kBullet, kSpark}) {
        GameObject* obj = Pools()->GetObject(name);
        // Moving the objects under a scene object and away from the origin means only a real
        // recovery can satisfy ExpectParked later.
        obj->transform().SetParent(&sceneParent->transform());
        obj->transform().SetLocalPosition({12, 34, 0});
    }
    // Recovery has to come before the load, while the objects still hang under a parent that
    // belongs to the outgoing scene.
    Pools()->RecoverAllPools();
    World::Get().LoadSceneImmediate("Battle");
    World::Get().Step(0.1f);

    for (const char* name : {kBullet, kSpark}) {
        ZAL::Pool::Pool* pool = Pools()->GetPool(name);
        for (auto& obj : pool->GetObjs()) {
            // A pool entry can turn empty when its object is destroyed, so this must stop the test
            // before the pointer is used.
            ASSERT_TRUE(obj) << name;
            ExpectParked(obj.get(), pool);
        }
    }
    EXPECT_EQ(Pools()->GetAllObjs(kBullet).size(), 2u);
}

TEST_F(PoolTest, ReturningTwiceKeepsOneParkedCopy) {
    Pools()->InitPool(kBullet, 1);
    GameObject* obj = Pools()->GetObject(kBullet);
    Pools()->RecoverObject(obj);
    Pools()->RecoverObject(obj);
    // This is a third return of the same object, by the route that names the pool. A duplicate
    // entry from any of the three would raise the count above 1.
    Pools()->SetObject(kBullet, obj);
    EXPECT_EQ(Pools()->GetAllObjs(kBullet).size(), 1u);
    ExpectParked(obj, Pools()->GetPool(kBullet));
    EXPECT_EQ(Pools()->GetObject(kBullet), obj);
}

TEST_F(PoolTest, SetObjectParksInTheNamedPoolWithoutReRegistering) {
    Pools()->InitPool(kBullet, 1);
    Pools()->InitPool(kSpark, 1);
    GameObject* bullet = Pools()->GetObject(kBullet);
    // SetObject goes by the name it is given, while RecoverObject goes by the pool the object was
    // registered with, so the two can send one object to different roots.
    Pools()->SetObject(kSpark, bullet);
    EXPECT_EQ(bullet->transform().parent(), &Pools()->GetPool(kSpark)->Root()->transform());
    Pools()->RecoverObject(bullet);  // still known as a bullet
    ExpectParked(bullet, Pools()->GetPool(kBullet));
}

TEST_F(PoolTest, MissingTemplateGivesNothingInsteadOfCrashing) {
    Pools()->InitPool("Test/NoSuchTemplate", 3);
    EXPECT_TRUE(Pools()->GetAllObjs("Test/NoSuchTemplate").empty());
    // Callers have to expect null from GetObject when the template cannot be loaded.
    EXPECT_EQ(Pools()->GetObject("Test/NoSuchTemplate"), nullptr);
}

TEST_F(PoolTest, ObjectDestroyedByItsUserIsDroppedAndReplaced) {
    Pools()->InitPool(kBullet, 1);
    GameObject* obj = Pools()->GetObject(kBullet);
    engine::Destroy(obj);
    World::Get().Step(0.1f);
    // Nobody told the pool about the destruction; its list drops the dead entry by itself once the
    // frame has run.
    EXPECT_TRUE(Pools()->GetAllObjs(kBullet).empty());
    GameObject* fresh = Pools()->GetObject(kBullet);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    Pools()->RecoverAllPools();
    EXPECT_FALSE(fresh->activeSelf());
}

TEST_F(PoolTest, FirstUseInsideASceneBuildStillParksUnderTheKeptRoot) {
    // The manager is first requested inside the scene builder, so its root is created while a
    // scene that will later be replaced is being built.
    World::Get().RegisterScene("Prewarm", [] { Singleton<PoolManager>::Instance()->InitPool(kBullet, 2); });
    World::Get().LoadSceneImmediate("Prewarm");
    World::Get().LoadSceneImmediate("Battle");
    ASSERT_EQ(Pools()->GetAllObjs(kBullet).size(), 2u);
    for (auto& obj : Pools()->GetAllObjs(kBullet)) EXPECT_TRUE(obj->IsPersistent());
    EXPECT_EQ(Pools()->Root()->transform().parent(), &Pools()->gameObject()->transform());
    // Only the bullet pool was made, so its root is the single child.
    EXPECT_EQ(Pools()->Root()->transform().childCount(), 1);
}

}  // namespace
