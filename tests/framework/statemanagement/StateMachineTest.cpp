/*
 * Tests a two-level state machine. A StateManager holds one current State, and each State has a
 * TaskManager whose sub-state bits decide which tasks are active, updated and able to hear events.
 * Time flows from the manager through the current state to its active tasks, while events reach
 * tasks over the shared EventManager. Replacing the state tears down its tasks and registrations,
 * even in the middle of an update. The last test runs the whole chain from a BaseEngine component
 * driven by world steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/World.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventManager.h"
#include "framework/statemanagement/BaseEngine.h"
#include "framework/statemanagement/State.h"
#include "framework/statemanagement/StateManager.h"
#include "framework/statemanagement/Task.h"
#include "framework/statemanagement/TaskManager.h"

using engine::World;
using namespace ZAL::StateManagement;

namespace {

// Records what the task manager does to it: the Show calls in order, and the sum of the frame
// times it received.
class ProbeTask : public Task {
public:
    void Show(bool show) override { shows.push_back(show); }
    void Update(float deltaTime) override {
        updated += deltaTime;
        // Runs after the time is added, so a callback that replaces the state still leaves this
        // frame counted in updated.
        if (onUpdate) onUpdate();
    }
    std::vector<bool> shows;
    float updated = 0;
    std::function<void()> onUpdate;
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { World::Get().Reset(); }
    void TearDown() override { World::Get().Reset(); }
    ZAL::Event::EventManager* Bus() { return ZAL::Singleton<ZAL::Event::EventManager>::Instance(); }
};

TEST_F(StateMachineTest, SubStateIdsAreSingleBitsMadeWithA32BitShift) {
    TaskManager tasks(nullptr);
    std::vector<int64_t> ids;
    // Going to 33 reaches past the width of the shift. Indices 0 to 30 give distinct positive
    // bits, index 31 lands on the sign bit, and index 32 repeats the first id, so a manager has 31
    // plain single-bit ids to hand out.
    for (int i = 0; i < 33; ++i) ids.push_back(tasks.CreateState());
    EXPECT_EQ(ids[0], 1);
    EXPECT_EQ(ids[1], 2);
    EXPECT_EQ(ids[2], 4);
    EXPECT_EQ(ids[30], int64_t{1} << 30);
    EXPECT_EQ(ids[31], static_cast<int64_t>(INT32_MIN));  // sign-extended: not a usable single bit
    EXPECT_EQ(ids[32], 1);                                // wrapped

    TaskManager fresh(nullptr);
    fresh.CreateState();
    fresh.CreateState();
    // Two calls hand out ids 1 and 2, yet the mask is 7 and not 3: AllStates also covers the bit
    // after the last id created.
    EXPECT_EQ(fresh.AllStates(), 0b111);
}

TEST_F(StateMachineTest, ContainStateNeedsEveryBitOfTheId) {
    struct Case {
        // The results match (flags & id) == id. For flags 0b001 and id 0b011 the overlap is 0b001,
        // which is not the whole id, so sharing one bit is not enough.
        int64_t flags, id;
        bool contained;
    } cases[] = {{0b011, 0b001, true}, {0b001, 0b011, false}, {0b110, 0b001, false}, {0b111, 0b111, true}};
    for (const Case& c : cases) EXPECT_EQ(TaskManager::ContainState(c.flags, c.id), c.contained) << c.flags << "/" << c.id;
}

TEST_F(StateMachineTest, TaskIsActiveExactlyInTheSubStatesOfItsMask) {
    TaskManager tasks(nullptr);
    int64_t a = tasks.CreateState(), b = tasks.CreateState(), c = tasks.CreateState();
    auto task = std::make_shared<ProbeTask>();
    // The ids are 1, 2 and 4, so the mask is 3. It contains 1 and 2 but not 4, which gives active,
    // active, inactive below.
    tasks.AddTask(task, a | b);
    EXPECT_EQ(task->GetTaskManager(), &tasks);
    EXPECT_TRUE(task->shows.empty());  // adding leaves the flag alone

    tasks.ChangeState(a);
    EXPECT_TRUE(task->Active());
    tasks.ChangeState(b);
    EXPECT_TRUE(task->Active());
    tasks.ChangeState(c);
    EXPECT_FALSE(task->Active());
    EXPECT_EQ(tasks.CurrentState(), c);
    // Every assignment shows or hides, also when nothing changes.
    EXPECT_EQ(task->shows, (std::vector<bool>{true, true, false}));
}

TEST_F(StateMachineTest, DeactivationsComeBeforeActivations) {
    TaskManager tasks(nullptr);
    int64_t a = tasks.CreateState(), b = tasks.CreateState();
    std::vector<std::string> order;
    // Both tasks write into one shared list, which makes the order between them visible. This Show
    // replaces the one in ProbeTask, so shows stays empty here.
    struct Named : ProbeTask {
        std::vector<std::string>* order = nullptr;
        std::string name;
        void Show(bool show) override {
            if (order) order->push_back(name + (show ? "+" : "-"));
        }
    };
    auto inB = std::make_shared<Named>();
    auto inA = std::make_shared<Named>();
    inB->order = inA->order = &order;
    inB->name = "inB";
    inA->name = "inA";
    tasks.AddTask(inB, b);
    tasks.AddTask(inA, a);
    tasks.ChangeState(a);
    // inB was never active, yet it still logs a hide, because each state change assigns the flag
    // to every task.
    EXPECT_EQ(order, (std::vector<std::string>{"inB-", "inA+"}));
}

TEST_F(StateMachineTest, InactiveTaskIsNotUpdatedAndHearsOnlyCallWhenInactiveEvents) {
    TaskManager tasks(nullptr);
    int64_t a = tasks.CreateState(), b = tasks.CreateState();
    auto task = std::make_shared<ProbeTask>();
    int heard = 0, heardAlways = 0;
    task->ListenForEvent(1, [&](const std::any&) -> std::optional<ZAL::Event::EventResult> {
        ++heard;
        return std::nullopt;
    });
    task->ListenForEvent(2, [&](const std::any&) -> std::optional<ZAL::Event::EventResult> {
        ++heardAlways;
        // The trailing true marks the listener as one that is called even while its task is
        // inactive.
        return std::nullopt;
    }, true);
    // The mask holds only a (1), so changing to b (2) makes the task inactive.
    tasks.AddTask(task, a);
    tasks.ChangeState(b);
    tasks.Update(0.5f);
    Bus()->SendEvent(1);
    Bus()->SendEvent(2);
    EXPECT_EQ(task->updated, 0);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(heardAlways, 1);

    tasks.ChangeState(a);
    tasks.Update(0.5f);
    Bus()->SendEvent(1);
    // The total is 0.5 and not 1.0, which shows that the update made while inactive was skipped
    // and not saved up.
    EXPECT_FLOAT_EQ(task->updated, 0.5f);
    EXPECT_EQ(heard, 1);
}

TEST_F(StateMachineTest, ChangingStateDestroysThePreviousStateWithItsTasksAndRegistrations) {
    StateManager manager;
    // The test keeps its own references to the state and the task, so both objects outlive the
    // change and their torn-down condition can be inspected.
    auto first = std::make_shared<State>(&manager);
    auto task = std::make_shared<ProbeTask>();
    first->GetTaskManager()->AddTask(task, first->GetTaskManager()->CreateState());
    task->ListenForEvent(5, [](const std::any&) -> std::optional<ZAL::Event::EventResult> { return std::nullopt; });
    first->ListenForEvent(6, [](const std::any&) -> std::optional<ZAL::Event::EventResult> { return std::nullopt; });
    manager.ChangeState(first);
    EXPECT_EQ(manager.CurrentState(), first.get());
    EXPECT_EQ(task->GetStateManager(), &manager);

    manager.ChangeState(std::make_shared<State>(&manager));
    EXPECT_NE(manager.CurrentState(), first.get());
    EXPECT_FALSE(first->IsListener(6));
    EXPECT_FALSE(task->IsListener(5));
    // Both sides must let go: the listener's own record, checked above, and the bus's count. An
    // entry left on the bus could call into an object that is no longer in use.
    EXPECT_EQ(Bus()->ListenerCount(5), 0);
    EXPECT_EQ(Bus()->ListenerCount(6), 0);
    EXPECT_EQ(task->GetTaskManager(), nullptr);
    EXPECT_TRUE(first->GetTaskManager()->Tasks().empty());
    EXPECT_EQ(first->GetTaskManager()->CreateState(), 1);  // the sub-state count starts over
}

TEST_F(StateMachineTest, PausedManagerDoesNotUpdateButEventsStillArrive) {
    StateManager manager;
    auto state = std::make_shared<State>(&manager);
    auto task = std::make_shared<ProbeTask>();
    int64_t on = state->GetTaskManager()->CreateState();
    state->GetTaskManager()->AddTask(task, on);
    state->GetTaskManager()->ChangeState(on);
    int heard = 0;
    task->ListenForEvent(1, [&](const std::any&) -> std::optional<ZAL::Event::EventResult> {
        ++heard;
        return std::nullopt;
    });
    manager.ChangeState(state);
    // Pausing stops only the time passed down by Update. Events come over the bus and do not pass
    // through the manager, so the listener still counts one.
    manager.IsPause = true;
    manager.Update(1.0f);
    Bus()->SendEvent(1);
    EXPECT_EQ(task->updated, 0);
    EXPECT_EQ(heard, 1);
    manager.IsPause = false;
    manager.Update(1.0f);
    EXPECT_FLOAT_EQ(task->updated, 1.0f);
}

TEST_F(StateMachineTest, TaskCanChangeTheStateFromItsOwnUpdate) {
    StateManager manager;
    auto state = std::make_shared<State>(&manager);
    auto first = std::make_shared<ProbeTask>();
    auto second = std::make_shared<ProbeTask>();
    int64_t on = state->GetTaskManager()->CreateState();
    state->GetTaskManager()->AddTask(first, on);
    state->GetTaskManager()->AddTask(second, on);
    state->GetTaskManager()->ChangeState(on);
    // The swap happens while the old state is still walking its own task list, so that walk must
    // cope with the list being emptied under it.
    first->onUpdate = [&] { manager.ChangeState(std::make_shared<State>(&manager)); };
    manager.ChangeState(state);
    // Without this reset the test's reference would keep the old state alive, and the case of its
    // last owner letting go during Update would not be exercised.
    state.reset();  // the manager held the only other reference
    manager.Update(0.1f);
    EXPECT_FLOAT_EQ(first->updated, 0.1f);
    EXPECT_EQ(second->updated, 0);  // its state was gone before its turn
    EXPECT_EQ(first->GetTaskManager(), nullptr);
}

class TwoStateGame : public BaseEngine {
public:
    void Initialize() override {
        initialized = true;
        auto state = std::make_shared<State>(GetStateManager());
        task = std::make_shared<ProbeTask>();
        int64_t on = state->GetTaskManager()->CreateState();
        state->GetTaskManager()->AddTask(task, on);
        state->GetTaskManager()->ChangeState(on);
        // The state is handed over last, once its task and sub-state are set, so the first frame
        // already finds an active task.
        GetStateManager()->ChangeState(state);
    }
    bool initialized = false;
    std::shared_ptr<ProbeTask> task;
};

TEST_F(StateMachineTest, BaseEngineSetsUpInItsCreationHookAndUpdatesWithFrameTime) {
    auto* game = engine::GameObject::Create("Game")->AddComponent<TwoStateGame>();
    // No step has run yet, so Initialize must have been called within AddComponent. The task
    // pointer read below depends on that.
    EXPECT_TRUE(game->initialized);
    World::Get().Step(0.25f);
    World::Get().Step(0.25f);
    EXPECT_FLOAT_EQ(game->task->updated, 0.5f);
    game->GetStateManager()->IsPause = true;
    World::Get().Step(0.25f);
    EXPECT_FLOAT_EQ(game->task->updated, 0.5f);
}

}  // namespace
