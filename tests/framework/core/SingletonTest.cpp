/*
 * Checks how global managers are created, found and dropped. A singleton is made on first access
 * as a named object, survives scene loads, and can be removed or destroyed and then made again. A
 * scene instance works the other way round: it is never created, only found among the active
 * components of the loaded scene. Two small helpers, for destroying through an interface and for
 * shortening type names, are covered at the end.
 */
#include "framework/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/core/Destroyable.h"
#include "framework/core/SceneInstance.h"
#include "framework/event/EventListener.h"
#include "framework/event/EventManager.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::World;
using ZAL::Singleton;
using ZAL::Event::EventManager;

namespace {

// Counts its Awake calls, and value serves as a mark that tells a surviving instance from a new
// one.
class Counter : public engine::Component {
public:
    void Awake() override { ++awakes; }
    int awakes = 0;
    int value = 0;
};

class PlacedMgr : public engine::Component, public ZAL::SceneInstance<PlacedMgr> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        // The scenes are registered after the reset, and their functions build the content when
        // the scene is loaded.
        World::Get().RegisterScene("Empty", [] {});
        World::Get().RegisterScene("WithMgr", [] { engine::GameObject::Create("Mgr")->AddComponent<PlacedMgr>(); });
    }
    void TearDown() override { World::Get().Reset(); }
};

TEST_F(SingletonTest, FirstAccessCreatesANamedObjectOnceAndLogsOnce) {
    LogCapture log;
    // Asked before the first access, to show that Has only looks and does not create.
    EXPECT_FALSE(Singleton<EventManager>::Has());
    EventManager* a = Singleton<EventManager>::Instance();
    EventManager* b = Singleton<EventManager>::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(Singleton<EventManager>::Has());
    EXPECT_EQ(a->gameObject()->name(), "[Singleton] - EventManager");
    EXPECT_EQ(log.Count(LogLevel::Info, "[Singleton] - \"EventManager\" has set up."), 1);
}

TEST_F(SingletonTest, CreationHookHasRunWhenTheAccessorReturns) {
    Counter* c = Singleton<Counter>::Instance();
    // No frame has run yet, so Awake must have been called during creation.
    EXPECT_EQ(c->awakes, 1);
}

TEST_F(SingletonTest, SurvivesSceneLoadsWithItsState) {
    // A scene is loaded first, so that the singleton is born inside one that the next load
    // replaces.
    World::Get().LoadSceneImmediate("Empty");
    Counter* c = Singleton<Counter>::Instance();
    c->value = 42;
    ZAL::Event::EventListener listener;
    listener.ListenForEvent(3, [](const std::any&) -> std::optional<ZAL::Event::EventResult> { return std::nullopt; });

    World::Get().LoadSceneImmediate("WithMgr");
    // Lets removals left for the end of the frame happen before the survivors are checked.
    World::Get().Step(0.1f);
    EXPECT_EQ(Singleton<Counter>::Instance(), c);
    EXPECT_EQ(c->value, 42);
    EXPECT_EQ(Singleton<EventManager>::Instance()->ListenerCount(3), 1);
}

TEST_F(SingletonTest, RemoveThenAccessCreatesAndLogsANewInstance) {
    Counter* first = Singleton<Counter>::Instance();
    first->value = 7;
    LogCapture log;
    Singleton<Counter>::Remove();
    // Has and Existing read empty at once, although the object itself lives until the frame ends.
    EXPECT_FALSE(Singleton<Counter>::Has());
    EXPECT_EQ(Singleton<Counter>::Existing(), nullptr);
    World::Get().Step(0.1f);  // the old object goes at the end of the frame
    Counter* second = Singleton<Counter>::Instance();
    // The value tells the instances apart: 0 instead of 7. Comparing pointers would not do, as a
    // new object may get the old address.
    EXPECT_EQ(second->value, 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "[Singleton] - \"Counter\" has set up."));
    Singleton<Counter>::Remove();
    Singleton<Counter>::Remove();  // nothing left to remove
}

TEST_F(SingletonTest, AccessorNeverFindsAComponentPlacedInTheScene) {
    Counter* placed = engine::GameObject::Create("Placed")->AddComponent<Counter>();
    // Singletons go by their own record and do not search the world, so a placed component of the
    // same type is passed over.
    EXPECT_NE(Singleton<Counter>::Instance(), placed);
}

TEST_F(SingletonTest, DestroyedInstanceReadsEmptyAndIsMadeAgain) {
    Counter* c = Singleton<Counter>::Instance();
    // Destroyed directly rather than through Remove, so the singleton has to notice by itself that
    // its object is gone.
    engine::Destroy(c->gameObject());
    World::Get().Step(0.1f);
    EXPECT_FALSE(Singleton<Counter>::Has());
    EXPECT_NE(Singleton<Counter>::Instance(), nullptr);
}

TEST_F(SingletonTest, SceneInstanceFindsThePlacedManagerOnlyWhileItsSceneIsLoaded) {
    World::Get().LoadSceneImmediate("Empty");
    EXPECT_EQ(PlacedMgr::Instance(), nullptr);

    World::Get().LoadSceneImmediate("WithMgr");
    PlacedMgr* mgr = PlacedMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(PlacedMgr::Instance(), mgr);

    World::Get().LoadSceneImmediate("Empty");
    // The instance found earlier must not be handed out once its scene has been replaced.
    EXPECT_EQ(PlacedMgr::Instance(), nullptr);
}

TEST_F(SingletonTest, SceneInstanceSkipsInactiveComponents) {
    engine::GameObject* go = engine::GameObject::Create("Hidden");
    go->AddComponent<PlacedMgr>();
    go->SetActive(false);
    EXPECT_EQ(PlacedMgr::Instance(), nullptr);
    go->SetActive(true);
    // The earlier empty result is not remembered: the component is found as soon as its object is
    // active.
    EXPECT_NE(PlacedMgr::Instance(), nullptr);
}

TEST(Destroyable, DestroysWhatIsSetAndIgnoresNull) {
    struct Probe : ZAL::IDestroyable {
        int destroyed = 0;
        void Destroy() override { ++destroyed; }
    } probe;
    ZAL::Destroyable::Destroy(&probe);
    ZAL::Destroyable::Destroy(nullptr);
    EXPECT_EQ(probe.destroyed, 1);
}

TEST(SimpleTypeName, DropsNamespacesOutsideTemplateArguments) {
    EXPECT_EQ(ZAL::SimpleTypeName<EventManager>(), "EventManager");
    EXPECT_EQ(ZAL::SimpleTypeName("ZAL::Pool::PoolManager"), "PoolManager");
    // The cut comes at the last :: before the template bracket. Cutting at the very last one would
    // leave "Item>".
    EXPECT_EQ(ZAL::SimpleTypeName("a::Box<b::Item>"), "Box<b::Item>");
    EXPECT_EQ(ZAL::SimpleTypeName("Plain"), "Plain");
}

}  // namespace
