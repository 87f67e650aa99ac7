// Routine frames, their host and the end of a routine.
#include "platform/Routine.h"

#include <exception>
#include <string>

#include "platform/LogSink.h"

namespace platform {

// Controls how long coroutine frames live. The host and the frame's promise share one state, whose
// handle to the outermost frame is destroyed on stop or completion. A stop during a resume only
// leaves a request, which startRoutine carries out once the resume returns.
void RoutineState::stop() {
    alive = false;
    if (running) {
        destroyRequested = true;
        return;
    }
    if (top) {
        top.destroy();
        top = {};
    }
    finished = true;
}

RoutineState::~RoutineState() {
    if (top && !running) top.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // An awaited routine passes control straight to its awaiting one; an outermost routine returns
    // to whoever resumed it.
    if (p.continuation) return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    // The error ends here: an awaiting routine continues as if this one had finished normally.
    writeLog(LogKind::Error, "[Routine] stopped by an error: " + what);
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

RoutineHost::~RoutineHost() { stopAllRoutines(); }

std::shared_ptr<RoutineState> RoutineHost::startRoutine(Routine r) {
    prune();
    auto st = std::make_shared<RoutineState>();
    if (!r.valid()) {
        st->finished = true;
        st->alive = false;
        return st;
    }
    auto h = r.release();
    h.promise().state = st;
    st->top = h;
    routines_.push_back(st);
    st->running = true;
    h.resume();
    st->running = false;
    // The routine ended, or was stopped from inside, before its first wait; its list entry goes at
    // the next prune.
    if (st->destroyRequested || h.done()) {
        st->alive = false;
        if (st->top) st->top.destroy();
        st->top = {};
        st->finished = true;
    }
    return st;
}

void RoutineHost::stopAllRoutines() {
    // Emptied first, because destroying frames runs destructors that may call back into this host.
    auto list = std::move(routines_);
    routines_.clear();
    for (auto& st : list) st->stop();
}

int RoutineHost::runningRoutines() {
    prune();
    return static_cast<int>(routines_.size());
}

void RoutineHost::prune() {
    std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& st) { return st->finished || !st->alive; });
}

}  // namespace platform
