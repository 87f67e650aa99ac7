// Heap allocations of the running battle, counted by this program's operator new: after one warm battle,
// frames that start no attack, skill or effect allocate nothing, and all frames together under one a
// frame on average. With BENCH_TRACE_ALLOCS set, prints a stack trace of each allocation of a quiet frame
// to stderr.
#include <benchmark/benchmark.h>

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

#include "support/BattleLane.h"
#include "support/CountingNew.h"

namespace {

// Stack traces of the allocations of the frame being measured, printed when the frame turns out quiet.
constexpr int kTraceDepth = 24, kTracesKept = 16;
void* traces[kTracesKept][kTraceDepth];
int traceDepths[kTracesKept];
int tracesTaken = 0;

const std::thread::id mainThread = std::this_thread::get_id();
std::atomic<size_t> otherThreadAllocations{0};  // made meanwhile by the save writer and other threads
bool tracing = false;

void watchAllocation(std::size_t) {
    static thread_local bool inside = false;
    if (std::this_thread::get_id() != mainThread) {
        otherThreadAllocations.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    if (!tracing || inside || tracesTaken >= kTracesKept) return;
    inside = true;
    traceDepths[tracesTaken] = backtrace(traces[tracesTaken], kTraceDepth);
    ++tracesTaken;
    inside = false;
}

void printTraces() {
    for (int i = 0; i < tracesTaken; ++i) {
        backtrace_symbols_fd(traces[i], traceDepths[i], STDERR_FILENO);
        (void)!write(STDERR_FILENO, "--\n", 3);
    }
}

constexpr int kBattleFrames = 30 * 60;

void BM_BattleFrameAllocations(benchmark::State& state) {
    bench_lane::Scene scene;
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    // One warm battle: every pool, cache and list has grown to what a battle needs.
    bench_lane::startStage(false);
    for (int i = 0; i < kBattleFrames; ++i) platform::FrameLoop::step(bench_lane::kStep);

    size_t frames = 0, quietFrames = 0, quietAllocs = 0, allAllocs = 0, worstQuiet = 0;
    bench_lane::Starts starts;
    tracing = std::getenv("BENCH_TRACE_ALLOCS") != nullptr;
    for (auto _ : state) {
        bench_lane::startStage(false);
        for (int i = 0; i < kBattleFrames; ++i) {
            starts.take();
            tracesTaken = 0;
            testing_support::allocationWatch() = watchAllocation;
            const size_t before = testing_support::allocationCount();
            platform::FrameLoop::step(bench_lane::kStep);
            const size_t made = testing_support::allocationCount() - before;
            testing_support::allocationWatch() = nullptr;
            state.PauseTiming();
            ++frames;
            allAllocs += made;
            if (!starts.started()) {
                ++quietFrames;
                quietAllocs += made;
                worstQuiet = std::max(worstQuiet, made);
                if (tracing) printTraces();
            }
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_in_quiet_frames"] = static_cast<double>(quietAllocs);
    state.counters["worst_quiet_frame"] = static_cast<double>(worstQuiet);
    state.counters["other_thread_allocs"] = static_cast<double>(otherThreadAllocations.load());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allAllocs) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BattleFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
