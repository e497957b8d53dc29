/*
 * Sends events through the bus and checks who is called, in what order, and what comes back. A
 * listener registers a callback under an id; a send walks that id's entries by priority, then by
 * registration, and stops at the first callback that returns an answer. Most tests change the
 * registrations while a walk is under way, which the bus must survive without calling removed
 * listeners or touching freed ones. The callbacks write their names into the shared calls list, so
 * its content gives the order.
 */
#include "framework/event/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "framework/core/Singleton.h"
#include "framework/event/EventListener.h"

using engine::LogCapture;
using engine::LogLevel;
using ZAL::Event::EGameEventTypes;
using ZAL::Event::EventListener;
using ZAL::Event::EventManager;
using ZAL::Event::EventResult;

namespace {

constexpr int kId = 8;
const char* kAlreadyRegistered = "[EventManager] - Listener is already registered for this object.";

class EventBusTest : public ::testing::Test {
protected:
    // The reset drops the bus together with its registrations, so each test starts with an empty
    // one.
    void SetUp() override { engine::World::Get().Reset(); }
    void TearDown() override { engine::World::Get().Reset(); }

    EventManager* Bus() { return ZAL::Singleton<EventManager>::Instance(); }

    // A callback that records its name and answers nothing.
    EventListener::EventCallback Record(std::string name) {
        // The callback keeps its own copy of the name but points to the fixture for calls. The
        // listeners are locals of the test bodies, so they are gone before the fixture is.
        return [this, name](const std::any&) -> std::optional<EventResult> {
            calls.push_back(name);
            return std::nullopt;
        };
    }

    std::vector<std::string> calls;
};

TEST_F(EventBusTest, HigherPriorityFirstThenRegistrationOrder) {
    EventListener a, b, c, d;
    a.ListenForEvent(kId, Record("a"), false, 0);
    b.ListenForEvent(kId, Record("b"), false, 100);
    c.ListenForEvent(kId, Record("c"), false, 0);
    d.ListenForEvent(kId, Record("d"), false, 100);
    EXPECT_FALSE(Bus()->SendEvent(kId).has_value());
    // The two entries at 100 come first and the two at 0 after them. Within each pair the order of
    // registration holds, giving b, d, a, c.
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "d", "a", "c"}));
}

TEST_F(EventBusTest, FirstAnswerEndsAQueryAndNullAnswersLetTheWalkGoOn) {
    EventListener silent, answer, late;
    silent.ListenForEvent(EGameEventTypes::GET_MONSTER_UNIT, Record("silent"));
    answer.ListenForEvent(EGameEventTypes::GET_MONSTER_UNIT, [this](const std::any& data) -> std::optional<EventResult> {
        calls.push_back("answer");
        // Answers for 7 only. For 8 it returns nothing, which lets the walk go on to late.
        if (std::any_cast<int>(data) != 7) return std::nullopt;
        return EventResult(std::string("unit 7"));
    });
    late.ListenForEvent(EGameEventTypes::GET_MONSTER_UNIT, Record("late"));

    auto result = Bus()->SendEvent(EGameEventTypes::GET_MONSTER_UNIT, 7);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(std::any_cast<std::string>(result->Response), "unit 7");
    // The missing "late" shows that the walk ended at the answer.
    EXPECT_EQ(calls, (std::vector<std::string>{"silent", "answer"}));

    calls.clear();
    EXPECT_FALSE(Bus()->SendEvent(EGameEventTypes::GET_MONSTER_UNIT, 8).has_value());
    EXPECT_EQ(calls, (std::vector<std::string>{"silent", "answer", "late"}));
}

TEST_F(EventBusTest, ListenerRegisteredDuringAWalkHearsOnlyTheNextSend) {
    EventListener first, added;
    first.ListenForEvent(kId, [&](const std::any&) -> std::optional<EventResult> {
        calls.push_back("first");
        // Registers on the first send only. A second registration under the same id would log an
        // error and replace the callback.
        if (!added.IsListener(kId)) added.ListenForEvent(kId, Record("added"));
        return std::nullopt;
    });
    Bus()->SendEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    Bus()->SendEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(EventBusTest, ListenerRemovedDuringAWalkIsNotCalled) {
    // Both ways of leaving the bus must have the same effect: dropping the one id, and destroying
    // the whole listener.
    for (bool byDestroy : {false, true}) {
        calls.clear();
        EventListener remover, removed, after;
        remover.ListenForEvent(kId, [&](const std::any&) -> std::optional<EventResult> {
            calls.push_back("remover");
            if (byDestroy)
                removed.Destroy();
            else
                removed.StopListenForEvent(kId);
            return std::nullopt;
        });
        // Registered after remover with the same priority, so the walk has not reached it yet when
        // it is removed.
        removed.ListenForEvent(kId, Record("removed"));
        after.ListenForEvent(kId, Record("after"));
        Bus()->SendEvent(kId);
        EXPECT_EQ(calls, (std::vector<std::string>{"remover", "after"})) << "byDestroy=" << byDestroy;
        // The remover and the last listener are left. All three go out of scope at the end of the
        // round, so the second round starts without them.
        EXPECT_EQ(Bus()->ListenerCount(kId), 2);
    }
}

TEST_F(EventBusTest, CallbackDestroyingItsOwnListenerDoesNotDisturbTheWalk) {
    EventListener after;
    EventListener self;
    self.ListenForEvent(kId, [&](const std::any&) -> std::optional<EventResult> {
        calls.push_back("self");
        // The entry being walked disappears while its own callback is running, and the walk must
        // still reach the next one.
        self.Destroy();
        return std::nullopt;
    });
    after.ListenForEvent(kId, Record("after"));
    Bus()->SendEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "after"}));
    EXPECT_FALSE(self.IsListener(kId));

    calls.clear();
    Bus()->SendEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

enum class SelfChange { Replace, Stop, Destroy };

// A listener whose callback changes its own registration, then goes on reading its captures.
struct SelfChanger {
    EventListener self;
    // Points to the fixture's list and must be set before the first send, as the callbacks use it
    // without a check.
    std::vector<std::string>* calls = nullptr;
    SelfChange change = SelfChange::Replace;

    // Called from inside the callback that self has registered. Replace listens again under the
    // same id, which swaps the callable while the old one is still running. Stop and Destroy
    // remove it.
    void Apply() {
        if (change == SelfChange::Replace)
            self.ListenForEvent(kId, [this](const std::any&) -> std::optional<EventResult> {
                calls->push_back("new");
                return std::nullopt;
            });
        else if (change == SelfChange::Stop)
            self.StopListenForEvent(kId);
        else
            self.Destroy();
    }
};

TEST_F(EventBusTest, CallbackChangingItsOwnRegistrationFinishesWithItsOwnCaptures) {
    for (SelfChange change : {SelfChange::Replace, SelfChange::Stop, SelfChange::Destroy}) {
        // A capture small enough to sit inside the callable itself, and one that lives on the heap.
        for (bool small : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "change " << static_cast<int>(change) << ", small " << small);
            calls.clear();
            // A new box for each of the six rounds, so its listener starts unregistered.
            SelfChanger box;
            box.calls = &calls;
            box.change = change;
            if (small)
                box.self.ListenForEvent(kId, [p = &box, tag = 7](const std::any&) -> std::optional<EventResult> {
                    // Apply comes first on purpose: p and tag are read after the registration has
                    // changed. This works only if the bus keeps the running callable alive until
                    // it returns.
                    p->Apply();
                    p->calls->push_back(std::to_string(tag));
                    return std::nullopt;
                });
            else
                box.self.ListenForEvent(kId, [p = &box, tag = std::string(64, '7')](const std::any&) -> std::optional<EventResult> {
                    p->Apply();
                    // Cut to one character, so both capture sizes share the expected "7".
                    p->calls->push_back(tag.substr(0, 1));
                    return std::nullopt;
                });
            Bus()->SendEvent(kId);
            // Only the old callback has run. With Replace, the new one is not called in the send
            // that installed it.
            EXPECT_EQ(calls, (std::vector<std::string>{"7"}));
            calls.clear();
            Bus()->SendEvent(kId);
            // The second send shows the lasting effect: the replacement answers after Replace, and
            // nobody does after Stop or Destroy.
            EXPECT_EQ(calls, change == SelfChange::Replace ? std::vector<std::string>{"new"} : std::vector<std::string>{});
        }
    }
}

TEST_F(EventBusTest, ListenerDeletedByItsOwnerInsideAWalkIsSkippedSafely) {
    // A tutorial step that finishes inside its callback may free its listener and the next one.
    auto owned = std::make_unique<EventListener>();
    auto next = std::make_unique<EventListener>();
    EventListener after;
    owned->ListenForEvent(kId, [&](const std::any&) -> std::optional<EventResult> {
        calls.push_back("owned");
        // next is still ahead in the walk when it is freed, so the bus must not touch its pointer
        // again.
        next.reset();
        // Frees the listener whose callback is running. It comes last because nothing after it
        // reads a capture.
        owned.reset();
        return std::nullopt;
    });
    next->ListenForEvent(kId, Record("next"));
    after.ListenForEvent(kId, Record("after"));
    Bus()->SendEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"owned", "after"}));
    EXPECT_EQ(Bus()->ListenerCount(kId), 1);
}

TEST_F(EventBusTest, AllListenersRemovedOrUnknownIdSendsNothing) {
    EventListener a;
    // This callback would answer if it were called, so the empty result below proves that it was
    // not.
    a.ListenForEvent(kId, [&](const std::any&) -> std::optional<EventResult> { return EventResult(1); });
    a.StopListenForEvent(kId);
    EXPECT_FALSE(Bus()->SendEvent(kId).has_value());
    EXPECT_FALSE(Bus()->SendEvent(9999, 5).has_value());
    Bus()->RemoveListener(9999, &a);  // unknown id: nothing happens
    EXPECT_EQ(Bus()->ListenerCount(9999), 0);
}

TEST_F(EventBusTest, InactiveListenerHearsOnlyEntriesMarkedCallWhenInactive) {
    EventListener l;
    l.ListenForEvent(1, Record("normal"), false);
    l.ListenForEvent(2, Record("always"), true);
    // Both registrations stay in place while the listener is inactive. The entry registered with
    // true is still called, and the other is heard again after reactivation without registering
    // anew.
    l.SetActive(false);
    Bus()->SendEvent(1);
    Bus()->SendEvent(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"always"}));
    l.SetActive(true);
    Bus()->SendEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"always", "normal"}));
}

TEST_F(EventBusTest, ListeningTwiceKeepsFirstPriorityTakesSecondCallbackAndLogsOnce) {
    LogCapture log;
    EventListener x, y;
    x.ListenForEvent(kId, Record("x-first"), false, 100);
    y.ListenForEvent(kId, Record("y"), false, 50);
    // Asks for priority 0, which would put x behind y at 50. The order below shows that x keeps
    // its 100 and takes only the new callback.
    x.ListenForEvent(kId, Record("x-second"), false, 0);

    EXPECT_EQ(log.Count(LogLevel::Error, kAlreadyRegistered), 1);
    EXPECT_EQ(Bus()->ListenerCount(kId), 2);
    Bus()->SendEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"x-second", "y"}));
}

TEST_F(EventBusTest, RegisteringTheSameListenerDirectlyTwiceChangesNothing) {
    LogCapture log;
    EventListener x;
    x.ListenForEvent(kId, Record("x"));
    // Goes past the listener and straight to the bus, which refuses the second entry. A duplicate
    // would have made the next send record "x" twice.
    Bus()->RegisterListener(kId, &x, 5);
    EXPECT_TRUE(log.Has(LogLevel::Error, kAlreadyRegistered));
    Bus()->SendEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"x"}));
    Bus()->RegisterListener(kId, nullptr, 0);  // ignored, no crash on the next send
    Bus()->SendEvent(kId);
    // Two sends and one call in each, so neither the duplicate nor the null entry was added.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(EventBusTest, DestroyClearsEveryIdAndTheListenerCanRegisterAgain) {
    EventListener l;
    l.ListenForEvent(1, Record("one"));
    l.ListenForEvent(2, Record("two"));
    l.Destroy();
    EXPECT_FALSE(l.IsListener(1));
    EXPECT_FALSE(l.IsListener(2));
    EXPECT_EQ(Bus()->ListenerCount(1), 0);
    EXPECT_EQ(Bus()->ListenerCount(2), 0);

    // Destroy leaves the listener usable: it can register again, and only the id it registers for
    // comes back.
    l.ListenForEvent(2, Record("two again"));
    Bus()->SendEvent(1);
    Bus()->SendEvent(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"two again"}));
}

TEST_F(EventBusTest, DeletedListenerLeavesNoRegistrationBehind) {
    {
        EventListener l;
        l.ListenForEvent(kId, Record("gone"));
        EXPECT_EQ(Bus()->ListenerCount(kId), 1);
    }
    // The listener's destructor took its entry off the bus. Otherwise the send below would follow
    // a pointer to a dead object.
    EXPECT_EQ(Bus()->ListenerCount(kId), 0);
    EXPECT_FALSE(Bus()->SendEvent(kId).has_value());
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusTest, NestedSendRunsToItsEndBeforeTheOuterWalkGoesOn) {
    EventListener outer1, outer2, inner;
    outer1.ListenForEvent(1, [&](const std::any&) -> std::optional<EventResult> {
        calls.push_back("outer1");
        // A send from inside a callback runs at once and is not queued, so "inner" comes before
        // "outer2".
        Bus()->SendEvent(2);
        return std::nullopt;
    });
    outer2.ListenForEvent(1, Record("outer2"));
    inner.ListenForEvent(2, Record("inner"));
    Bus()->SendEvent(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

TEST_F(EventBusTest, ExceptionFromACallbackEndsTheWalkAndReachesTheSender) {
    EventListener thrower, after;
    thrower.ListenForEvent(kId, [](const std::any&) -> std::optional<EventResult> { throw std::runtime_error("boom"); });
    after.ListenForEvent(kId, Record("after"));
    // The bus does not swallow the exception, and the listener behind the thrower is not reached.
    EXPECT_THROW(Bus()->SendEvent(kId), std::runtime_error);
    EXPECT_TRUE(calls.empty());
    // The bus is still usable.
    thrower.StopListenForEvent(kId);
    Bus()->SendEvent(kId);
    EXPECT_EQ(calls, (std::vector<std::string>{"after"}));
}

TEST_F(EventBusTest, PayloadReachesTheCallback) {
    EventListener l;
    int seen = 0;
    l.ListenForEvent(EGameEventTypes::ON_PLAYER_COIN_CHANGE, [&](const std::any& data) -> std::optional<EventResult> {
        // The payload must hold exactly the type asked for: any_cast throws on any other type,
        // even one that would convert to int.
        seen = std::any_cast<int>(data);
        return std::nullopt;
    });
    Bus()->SendEvent(EGameEventTypes::ON_PLAYER_COIN_CHANGE, 1234);
    EXPECT_EQ(seen, 1234);
}

TEST(EventContainer, CompareToOrdersHigherPriorityFirst) {
    // The containers have no listener, so the comparison can only go by priority.
    EventManager::ListenerContainer high{nullptr, 100, {}}, low{nullptr, 0, {}};
    EXPECT_LT(high.CompareTo(&low), 0);
    EXPECT_GT(low.CompareTo(&high), 0);
    EXPECT_EQ(low.CompareTo(&low), 0);
    // Comparing with null gives 0, the same as equal priority, rather than failing.
    EXPECT_EQ(low.CompareTo(nullptr), 0);
}

}  // namespace
