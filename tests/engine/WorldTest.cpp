/*
 * Pins down the frame loop: when component hooks run, when destruction and scene loads take
 * effect, how templates wake, how coroutines wait, and who gets Start and Update when objects
 * change in the middle of a walk. Test components append to a shared call log or to their own
 * list, the tests advance the world frame by frame, and the recorded order is compared with the
 * expected one. The fixture resets the world first and clears the log after that, so each test
 * begins with an empty world and an empty log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Coroutine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"

using namespace engine;

namespace {
// Shared by the test components below, so that calls from different objects end up in one
// sequence.
std::vector<std::string> g_calls;

struct Recorder : Component {
    // Can be changed only once AddComponent has returned, so on an active object Awake and
    // OnEnable are logged under the default tag.
    std::string tag = "r";
    void Awake() override { g_calls.push_back(tag + ":Awake"); }
    void OnEnable() override { g_calls.push_back(tag + ":OnEnable"); }
    void Start() override { g_calls.push_back(tag + ":Start"); }
    void Update() override { g_calls.push_back(tag + ":Update"); }
    void LateUpdate() override { g_calls.push_back(tag + ":LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tag + ":OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tag + ":OnDestroy"); }
};

// Records the game time at which its coroutines resume, so the tests can check both whether and
// when they ran.
struct Waiter : Component {
    std::vector<float> resumedAt;
    Coroutine Run(float seconds) {
        co_await WaitForSeconds{seconds};
        resumedAt.push_back(Time::time());
        co_await NextFrame{};
        resumedAt.push_back(Time::time());
    }
    Coroutine Inner() {
        co_await WaitForSeconds{0.5f};
        // A marker that cannot be mistaken for a game time, which is never negative here.
        resumedAt.push_back(-1);
    }
    Coroutine Outer() {
        // Suspends Outer until Inner has run to its end, so the marker is recorded before the time
        // below.
        co_await Inner();
        resumedAt.push_back(Time::time());
    }
};

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        g_calls.clear();
    }
    void TearDown() override { World::Get().Reset(); }
    // A quarter of a second is exact in binary, so four frames add up to exactly one second
    // without rounding drift.
    static void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) World::Get().Step(dt);
    }
};
}  // namespace

TEST_F(WorldTest, HooksRunInOrderAcrossALifetime) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Both hooks run inside AddComponent, while Start waits for the next step.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frames(1);
    // Switching off and on between frames gives OnDisable and OnEnable at once. Start is not
    // repeated, so the second frame goes straight to Update.
    go->SetActive(false);
    go->SetActive(true);
    Destroy(go);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r:OnDestroy"), 0) << "destruction waits for the frame end";
    // The object marked for destruction still gets Update and LateUpdate in this frame. OnDisable
    // and OnDestroy follow at its end.
    Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
                                                 "r:OnDisable", "r:OnEnable", "r:Update", "r:LateUpdate",
                                                 "r:OnDisable", "r:OnDestroy"}));
}

TEST_F(WorldTest, DestroyedObjectHandleReadsEmptyAndOnDestroyRanOnce) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Recorder> recRef(rec);
    Destroy(parent);
    Destroy(child);  // destroyed twice: once through the parent
    EXPECT_TRUE(parentRef) << "still there until the frame ends";
    Frames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r:OnDestroy"), 1);
    EXPECT_EQ(World::Get().ObjectCount(), 0u);
}

TEST_F(WorldTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* go = GameObject::Create("sleeper");
    // Deactivated before the component is added, so Awake and OnEnable are held back until the
    // activation below.
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    go->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(WorldTest, TemplatesWakeOnceTheWholeTreeExists) {
    struct NeedsChild : Component {
        bool sawChild = false;
        void Awake() override { sawChild = transform().Find("Child") != nullptr; }
    };
    // The component is added before the child exists. If Awake ran inside AddComponent, as it does
    // on a plain active object, sawChild would stay false, so Instantiate has to hold it until the
    // factory has returned.
    Resources::RegisterTemplate("Test/Tree", [] {
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<NeedsChild>();
        GameObject::Create("Child", &root->transform());
        return root;
    });
    GameObject* parent = GameObject::Create("Parent");
    // An offset parent shows that the instance keeps its local position of zero under it and so
    // lands at x = 10 in the world.
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* made = Resources::Instantiate("Test/Tree", &parent->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetComponent<NeedsChild>()->sawChild);
    EXPECT_EQ(made->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(made->transform().position().x, 10);
    // Removes the name again, so that the registration ends with the test.
    Resources::UnregisterTemplate("Test/Tree");
}

TEST_F(WorldTest, UnknownTemplateIsLoggedAndEmpty) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load("Nope/Missing"));
    EXPECT_EQ(Resources::Instantiate("Nope/Missing"), nullptr);
    EXPECT_TRUE(log.HasSubstring(LogLevel::Error, "Nope/Missing"));
}

TEST_F(WorldTest, SceneLoadKeepsObjectsMarkedToSurvive) {
    World::Get().RegisterScene("A", [] { GameObject::Create("fromA")->AddComponent<Recorder>()->tag = "a"; });
    World::Get().RegisterScene("B", [] { GameObject::Create("fromB"); });
    // Takes effect within the call, so the keeper made next is added to a world in which scene A
    // is already loaded.
    World::Get().LoadSceneImmediate("A");
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* keptChild = GameObject::Create("keptChild", &keeper->transform());
    DontDestroyOnLoad(keptChild);  // marks the root
    Ref<GameObject> keeperRef(keeper);
    // Only requests the change. The switch happens inside the next step, after the name check
    // below.
    World::Get().LoadScene("B");
    EXPECT_EQ(World::Get().activeSceneName(), "A") << "loads at the end of the frame";
    Frames(1);
    EXPECT_EQ(World::Get().activeSceneName(), "B");
    // The root survives although its child was the one passed in.
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(World::Get().Find("fromA"), nullptr);
    EXPECT_NE(World::Get().Find("fromB"), nullptr);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a:OnDestroy"), 1);
}

TEST_F(WorldTest, RoutineResumesAfterItsWaitInGameTime) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // The wait covers four frames of 0.25 s. After three the clock is at 0.75 and nothing is
    // recorded, the fourth reaches 1.0, and NextFrame resumes one frame later at 1.25.
    w->StartCoroutine(w->Run(1.0f));
    Frames(3);
    EXPECT_TRUE(w->resumedAt.empty());
    Frames(1);
    ASSERT_EQ(w->resumedAt.size(), 1u);
    EXPECT_FLOAT_EQ(w->resumedAt[0], 1.0f);
    Frames(1);
    ASSERT_EQ(w->resumedAt.size(), 2u);
    EXPECT_FLOAT_EQ(w->resumedAt[1], 1.25f);
}

TEST_F(WorldTest, TimeScaleSlowsGameTimeWaits) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    // Each 0.25 s step now adds 0.125 s of game time, so seven frames reach 0.875 and the eighth
    // reaches 1.0.
    Time::SetTimeScale(0.5f);
    w->StartCoroutine(w->Run(1.0f));
    Frames(7);
    EXPECT_TRUE(w->resumedAt.empty());
    Frames(1);
    EXPECT_EQ(w->resumedAt.size(), 1u);
}

TEST_F(WorldTest, NestedRoutineRunsToItsEndFirst) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Outer());
    // Two frames reach the 0.5 s that Inner waits for. Outer goes on in that same frame, so its
    // time is 0.5 and not 0.75.
    Frames(2);
    EXPECT_EQ(w->resumedAt, (std::vector<float>{-1, 0.5f}));
}

TEST_F(WorldTest, RoutinesStopWithTheirObject) {
    GameObject* go = GameObject::Create("w");
    auto* w = go->AddComponent<Waiter>();
    w->StartCoroutine(w->Run(0.5f));
    // Stops the coroutine before its first resume. Activating the object again does not bring it
    // back, although the four frames below last twice as long as the wait.
    go->SetActive(false);
    go->SetActive(true);
    Frames(4);
    EXPECT_TRUE(w->resumedAt.empty()) << "deactivation stops routines";
    w->StartCoroutine(w->Run(0.5f));
    Destroy(go);
    Frames(4);  // must not touch the freed component
    SUCCEED();
}

TEST_F(WorldTest, StartCoroutineOnInactiveObjectIsRefused) {
    GameObject* go = GameObject::Create("w");
    auto* w = go->AddComponent<Waiter>();
    go->SetActive(false);
    LogCapture log;
    // StartCoroutine returns a handle that can expire. A refused start gives one that is expired
    // from the outset, along with one logged error.
    EXPECT_TRUE(w->StartCoroutine(w->Run(0.1f)).expired());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(WorldTest, StartsRunOncePerFrameInTheOrderComponentsWereAdded) {
    // Each starter logs "name@frame" and may act on the others from its Start.
    struct Starter : Component {
        std::string name;
        // Optional; runs after the call is logged, so whatever it triggers comes later in the log.
        std::function<void()> onStart;
        void Start() override {
            g_calls.push_back(name + "@" + std::to_string(World::Get().frameCount()));
            if (onStart) onStart();
        }
    };
    using Starters = std::vector<Starter*>;
    struct Case {
        std::string name;
        // Gets the four starters a, b, c, d (added in that order) before the first frame.
        std::function<void(Starters&)> setUp;
        // The whole log over all frames run, so a missing, repeated or misplaced Start fails the
        // case.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"all ready", [](Starters&) {}, {"a@1", "b@1", "c@1", "d@1"}},
        {"one woken by an earlier one's Start starts in the same pass",
         [](Starters& s) {
             // The pass reaches a before c, so c is awake again by the time its turn comes.
             s[2]->gameObject()->SetActive(false);
             s[0]->onStart = [c = s[2]] { c->gameObject()->SetActive(true); };
         },
         {"a@1", "b@1", "c@1", "d@1"}},
        {"one woken by a later one's Start waits for the next frame",
         [](Starters& s) {
             // The turn of a has already gone by when c wakes it, so its Start falls to frame 2.
             s[0]->gameObject()->SetActive(false);
             s[2]->onStart = [a = s[0]] { a->gameObject()->SetActive(true); };
         },
         {"b@1", "c@1", "d@1", "a@2"}},
        {"one enabled in a later frame starts then",
         [](Starters& s) {
             // Disables the component and leaves its object active, so the rule is checked for
             // SetEnabled as well as SetActive.
             s[1]->SetEnabled(false);
             s[3]->onStart = [b = s[1]] { b->SetEnabled(true); };
         },
         {"a@1", "c@1", "d@1", "b@2"}},
        {"one added during a Start waits for the next frame",
         [](Starters& s) {
             s[1]->onStart = [a = s[0]] {
                 // The new component sits on the object of a but counts as added last. Although
                 // that place is still ahead of the pass, it must wait for frame 2. Its name can
                 // be set afterwards because Start has not run yet.
                 auto* e = a->gameObject()->AddComponent<Starter>();
                 e->name = "e";
             };
         },
         {"a@1", "b@1", "c@1", "d@1", "e@2"}},
        {"one switched off and on again before its turn starts once",
         [](Starters& s) {
             s[0]->onStart = [c = s[2]] {
                 // The pending Start must be neither lost by the disabling nor queued a second
                 // time by the enabling.
                 c->SetEnabled(false);
                 c->SetEnabled(true);
             };
         },
         {"a@1", "b@1", "c@1", "d@1"}},
        {"one woken behind the pass and destroyed at the frame's end never starts",
         [](Starters& s) {
             s[1]->gameObject()->SetActive(false);
             // By itself the waking would give b@2, but the destruction at the end of frame 1
             // comes first.
             s[3]->onStart = [b = s[1]] {
                 b->gameObject()->SetActive(true);
                 Destroy(b->gameObject());
             };
         },
         {"a@1", "c@1", "d@1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also starts the frame count again, which is why the expected frames begin at 1 in each
        // case.
        World::Get().Reset();
        g_calls.clear();
        std::vector<Starter*> starters;
        for (const char* name : {"a", "b", "c", "d"}) {
            starters.push_back(GameObject::Create(name)->AddComponent<Starter>());
            starters.back()->name = name;
        }
        c.setUp(starters);
        // One frame more than the latest expected Start, so that a repeated one would be seen. The
        // starters must not be touched after this, since one case destroys an object.
        Frames(3);
        EXPECT_EQ(g_calls, c.expected);
    }
}

TEST_F(WorldTest, UpdatesReachWhoIsLiveWhenItsTurnComesWhateverChangesDuringTheWalk) {
    // Each ticker logs "name@frame" from its Update (and "name'@frame" from its LateUpdate) and
    // may act on the others on a chosen frame. Most frames change nothing, so a frame that acts
    // follows quiet frames that called only the live ones.
    struct Ticker : Component {
        std::string name;
        // Frames are counted from 1 during the steps, so the default of 0 never matches.
        int actOnFrame = 0;
        std::function<void()> act;
        void Update() override {
            g_calls.push_back(name + "@" + std::to_string(World::Get().frameCount()));
            if (act && World::Get().frameCount() == actOnFrame) act();
        }
        void LateUpdate() override {
            // One logger is enough to show that the late updates come after the whole Update walk,
            // including anything added during it.
            if (name == "d") g_calls.push_back("d'@" + std::to_string(World::Get().frameCount()));
        }
    };
    using Tickers = std::vector<Ticker*>;
    struct Case {
        std::string name;
        // Gets the four tickers a, b, c, d (added in that order, c pooled: inactive) before frame 1.
        std::function<void(Tickers&)> setUp;
        std::vector<std::string> expected;  // frames 3 and 4
    };
    const std::vector<Case> cases{
        {"quiet frames", [](Tickers&) {}, {"a@3", "b@3", "d@3", "d'@3", "a@4", "b@4", "d@4", "d'@4"}},
        {"one taken from the pool by an earlier one runs in the same frame",
         [](Tickers& s) {
             s[0]->actOnFrame = 3;
             // The walk visits a before c, so c is active when its place is reached and runs in
             // frame 3 already.
             s[0]->act = [c = s[2]] { c->gameObject()->SetActive(true); };
         },
         {"a@3", "b@3", "c@3", "d@3", "d'@3", "a@4", "b@4", "c@4", "d@4", "d'@4"}},
        {"one taken from the pool by a later one runs from the next frame",
         [](Tickers& s) {
             s[3]->actOnFrame = 3;
             // The place of c has been passed when d acts, so it first runs in frame 4.
             s[3]->act = [c = s[2]] { c->gameObject()->SetActive(true); };
         },
         {"a@3", "b@3", "d@3", "d'@3", "a@4", "b@4", "c@4", "d@4", "d'@4"}},
        {"one put back by a later one still ran this frame and stops the next",
         [](Tickers& s) {
             s[3]->actOnFrame = 3;
             // The change comes after a has had its turn, so a@3 stays in the log and a@4 is
             // missing.
             s[3]->act = [a = s[0]] { a->gameObject()->SetActive(false); };
         },
         {"a@3", "b@3", "d@3", "d'@3", "b@4", "d@4", "d'@4"}},
        {"one put back by an earlier one misses its turn",
         [](Tickers& s) {
             s[0]->actOnFrame = 3;
             // Here b is still ahead of the walk and inactive when its turn comes, so it misses
             // frame 3 as well.
             s[0]->act = [b = s[1]] { b->gameObject()->SetActive(false); };
         },
         {"a@3", "d@3", "d'@3", "a@4", "d@4", "d'@4"}},
        {"one switched off and on again before its turn runs",
         [](Tickers& s) {
             s[0]->actOnFrame = 3;
             s[0]->act = [b = s[1]] {
                 b->SetEnabled(false);
                 b->SetEnabled(true);
             };
         },
         {"a@3", "b@3", "d@3", "d'@3", "a@4", "b@4", "d@4", "d'@4"}},
        {"one added during the walk runs from the next frame",
         [](Tickers& s) {
             s[1]->actOnFrame = 3;
             s[1]->act = [a = s[0]] {
                 // In frame 4 the new one runs after d although it shares its object with a: the
                 // order follows when components were added, not which object holds them.
                 auto* e = a->gameObject()->AddComponent<Ticker>();
                 e->name = "e";
             };
         },
         {"a@3", "b@3", "d@3", "d'@3", "a@4", "b@4", "d@4", "e@4", "d'@4"}},
        {"one destroyed during the walk runs no more",
         [](Tickers& s) {
             s[0]->actOnFrame = 3;
             // Destroys the component, not its object. It still gets its Update and LateUpdate in
             // frame 3, because the removal waits for the frame's end.
             s[0]->act = [d = s[3]] { Destroy(d); };
         },
         {"a@3", "b@3", "d@3", "d'@3", "a@4", "b@4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World::Get().Reset();
        g_calls.clear();
        Tickers tickers;
        for (const char* name : {"a", "b", "c", "d"}) {
            tickers.push_back(GameObject::Create(name)->AddComponent<Ticker>());
            tickers.back()->name = name;
        }
        Frames(1);  // every one starts
        // Put away after it has started, as a pooled object would be, so waking it later involves
        // no first Start.
        tickers[2]->gameObject()->SetActive(false);
        c.setUp(tickers);
        // Frame 2 changes nothing, as the actions are set for frame 3. Its calls are then cleared,
        // which leaves frames 3 and 4 in the log.
        Frames(1);
        g_calls.clear();
        Frames(2);
        EXPECT_EQ(g_calls, c.expected);
    }
}
