// The frame trace names what took a slow frame's time: the world's hooks by component and
// object, templates and routines, nested as they ran.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/Coroutine.h"
#include "engine/FrameTrace.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

struct Sluggish : Component {
    std::chrono::milliseconds updateFor{0};
    std::chrono::milliseconds lateFor{0};
    bool build = false;
    void Update() override {
        std::this_thread::sleep_for(updateFor);
        if (build) {
            build = false;
            Resources::Instantiate("Test/SlowPopup");
        }
    }
    void LateUpdate() override { std::this_thread::sleep_for(lateFor); }
    Coroutine Nap() {
        co_await NextFrame{};
        std::this_thread::sleep_for(3ms);
    }
};

class FrameTraceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Get().Reset();
        FrameTrace::Enable(true);
        Resources::RegisterTemplate("Test/SlowPopup", [] {
            std::this_thread::sleep_for(4ms);
            return GameObject::Create("SlowPopup");
        });
    }
    void TearDown() override {
        FrameTrace::Enable(false);
        World::Get().Reset();
    }
};

const FrameTrace::Entry* Find(const std::vector<FrameTrace::Entry>& list, const std::string& what) {
    for (const auto& e : list)
        if (e.what == what) return &e;
    return nullptr;
}

}  // namespace

TEST_F(FrameTraceTest, TheWorldsLongPiecesAreNamedNestedAndInTheOrderTheyStarted) {
    GameObject* go = GameObject::Create("Shop");
    auto* s = go->AddComponent<Sluggish>();
    World::Get().Step(0.016f);  // starts it
    FrameTrace::Take();

    s->updateFor = 2ms;
    s->lateFor = 2ms;
    s->build = true;
    World::Get().StartRoutine(s, s->Nap());
    World::Get().Step(0.016f);
    const auto trace = FrameTrace::Take();
    const auto* update = Find(trace, "update Sluggish on Shop");
    const auto* built = Find(trace, "build Test/SlowPopup");
    const auto* late = Find(trace, "late update Sluggish on Shop");
    const auto* routine = Find(trace, "routine Sluggish on Shop");
    ASSERT_TRUE(update && built && late && routine);
    // The template was built inside the update; the rest ran on their own, update first.
    EXPECT_EQ(update->depth, 0);
    EXPECT_EQ(built->depth, 1);
    EXPECT_GE(update->ms, built->ms);
    EXPECT_GE(built->ms, 4.0f);
    EXPECT_LT(update->order, built->order);
    EXPECT_LT(built->order, routine->order);
    EXPECT_LT(routine->order, late->order);

    // Quick pieces are not kept, and a frame's trace starts empty.
    s->updateFor = s->lateFor = 0ms;
    World::Get().Step(0.016f);
    const auto quick = FrameTrace::Take();
    EXPECT_EQ(Find(quick, "build Test/SlowPopup"), nullptr);
    EXPECT_EQ(Find(quick, "late update Sluggish on Shop"), nullptr);

    // Switched off, nothing is traced.
    FrameTrace::Enable(false);
    s->updateFor = 2ms;
    World::Get().Step(0.016f);
    EXPECT_TRUE(FrameTrace::Take().empty());
}

TEST_F(FrameTraceTest, AFrameKeepsItsLongestPiecesWhenItHasTooMany) {
    for (size_t i = 0; i < FrameTrace::kMaxEntries + 5; ++i) {
        const std::string name = std::to_string(i);
        FrameTrace::Scope piece("piece", name);
        // The first five are the short ones (by far, so that a busy machine's late wake-ups
        // do not turn them around).
        std::this_thread::sleep_for(i < 5 ? 1100us : 25ms);
    }
    const auto trace = FrameTrace::Take();
    EXPECT_EQ(trace.size(), FrameTrace::kMaxEntries);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Find(trace, "piece " + std::to_string(i)), nullptr) << i;
}
