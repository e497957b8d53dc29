#pragma once
// Stepped routines as C++20 coroutines. A routine is started on a component, runs at once up to
// its first wait, and is stopped with its component (destroyed or its object deactivated).
//   engine::Coroutine Blink() { co_await engine::WaitForSeconds{0.8f}; ... }
//   StartCoroutine(Blink());
// A routine may co_await another Coroutine; the inner one runs to its end first.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Until };

// Shared by a started routine and every nested routine it awaits.
struct RoutineState {
    std::coroutine_handle<> leaf;  // the innermost suspended frame, resumed by the scheduler
    WaitKind kind = WaitKind::None;
    double until = 0;
    long long frameSet = 0;
    std::function<bool()> predicate;
    bool done = false;
    bool stopped = false;
};

class Coroutine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> continuation;
        std::exception_ptr error;

        Coroutine get_return_object() { return Coroutine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) return p.continuation;
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : m_handle(h) {}
    Coroutine(Coroutine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine() {
        if (m_handle) m_handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_handle); }
    Handle release() { return std::exchange(m_handle, {}); }

    // Awaiting a routine from a routine runs it nested, sharing the outer routine's waits.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept {
        m_handle.promise().state = outer.promise().state;
        m_handle.promise().continuation = outer;
        if (auto& s = outer.promise().state) s->leaf = m_handle;
        return m_handle;
    }
    void await_resume() {
        if (m_handle && m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
    }

private:
    Handle m_handle;
};

namespace detail {
void SetWait(RoutineState& state, std::coroutine_handle<> leaf, WaitKind kind, double until,
             std::function<bool()> pred);
double GameTimeNow();
double RealTimeNow();
}  // namespace detail

// Resumes once the game time (scaled) has advanced by the given seconds.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(*h.promise().state, h, WaitKind::Seconds, detail::GameTimeNow() + seconds, {});
    }
    void await_resume() const noexcept {}
};

// Resumes once real (unscaled) time has advanced by the given seconds.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(*h.promise().state, h, WaitKind::RealSeconds, detail::RealTimeNow() + seconds, {});
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after the components' updates.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(*h.promise().state, h, WaitKind::NextFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame, after drawing.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(*h.promise().state, h, WaitKind::EndOfFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the predicate holds (checked after the updates).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Coroutine::Handle h) const {
        detail::SetWait(*h.promise().state, h, WaitKind::Until, 0, predicate);
    }
    void await_resume() const noexcept {}
};

// A started routine, to stop it early.
using CoroutineHandle = std::weak_ptr<RoutineState>;

}  // namespace engine
