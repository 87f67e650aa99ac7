// Stepwise routines: C++20 coroutines resumed by the frame loop, owned by a host and stopped with it.
//
//   platform::Routine waitThenCall(std::function<void()> f) {
//       co_await platform::waitSeconds(2);
//       f();
//   }
//   host.startRoutine(waitThenCall(f));
//
// A routine runs at once up to its first wait. Waits: nextFrame(), endOfFrame(), waitSeconds(s) in
// scaled frame time, waitUntil(pred) and waitWhile(pred) (checked at once, then once per frame), and
// co_await of another Routine (runs it to its end).
//
// g++ 12 destroys the temporaries inside a co_await expression twice. Never write a temporary with a
// destructor in the operand: name the wait first when its predicate captures anything that owns
// memory (auto w = waitUntil([p] { return p->done(); }); co_await w;), and pass lvalues, not
// temporaries, to routines being awaited.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class RoutineHost;

// Shared by every coroutine of one started routine (the routine and the routines it awaits).
struct RoutineState {
    std::coroutine_handle<> top;
    bool alive = true;
    bool running = false;
    bool destroyRequested = false;
    bool finished = false;
    // Destroys the coroutine frames now, or after the current resume when it is running.
    void stop();
    ~RoutineState();
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        std::coroutine_handle<> continuation;
        std::shared_ptr<RoutineState> state;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return bool(h_); }
    bool done() const { return !h_ || h_.done(); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        h_.promise().state = parent.promise().state;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

    // Hands the coroutine frame over (used by the host).
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

// Owns started routines; stopping or destroying the host stops them.
class RoutineHost {
public:
    RoutineHost() = default;
    RoutineHost(const RoutineHost&) = delete;
    RoutineHost& operator=(const RoutineHost&) = delete;
    virtual ~RoutineHost();

    // Starts a routine: it runs at once up to its first wait. Returns its state (stop() ends it).
    std::shared_ptr<RoutineState> startRoutine(Routine r);
    void stopAllRoutines();
    // Routines started and not yet finished or stopped.
    int runningRoutines();

private:
    void prune();
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

namespace detail {
enum class WaitKind { NextFrame, EndOfFrame, Seconds, Until };
// seconds: the length of a Seconds wait from now, in scaled frame time.
void addWait(const std::shared_ptr<RoutineState>& st, std::coroutine_handle<> h, WaitKind kind, double seconds,
             std::function<bool()> pred);

template <class P>
std::shared_ptr<RoutineState> stateOf(std::coroutine_handle<P> h) {
    return h.promise().state;
}
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::addWait(detail::stateOf(h), h, detail::WaitKind::NextFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::addWait(detail::stateOf(h), h, detail::WaitKind::EndOfFrame, 0, {});
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::addWait(detail::stateOf(h), h, detail::WaitKind::Seconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

// Holds its predicate on the heap behind a plain pointer, so the awaiter itself is trivially
// destructible: g++ 12 may destroy co_await temporaries twice.
struct WaitUntil {
    std::function<bool()>* pred;
    bool await_ready() {
        if ((*pred)()) {
            delete pred;
            pred = nullptr;
            return true;
        }
        return false;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto fn = std::move(*pred);
        delete pred;
        pred = nullptr;
        detail::addWait(detail::stateOf(h), h, detail::WaitKind::Until, 0, std::move(fn));
    }
    void await_resume() const noexcept {}
};

inline NextFrame nextFrame() { return {}; }
inline EndOfFrame endOfFrame() { return {}; }
inline WaitSeconds waitSeconds(double s) { return {s}; }
template <class F>
WaitUntil waitUntil(F&& pred) {
    return {new std::function<bool()>(std::forward<F>(pred))};
}
template <class F>
WaitUntil waitWhile(F&& pred) {
    return {new std::function<bool()>([p = std::function<bool()>(std::forward<F>(pred))] { return !p(); })};
}

}  // namespace platform
