// Heap allocations of the running battle, counted by this program's operator new: after one warm battle,
// frames that start no attack, skill or effect allocate nothing, and all frames together under one a
// frame on average.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "BattleLane.h"

namespace {

std::atomic<size_t> allocations{0};

void* counted(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* countedAligned(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return countedAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return countedAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr int kBattleFrames = 30 * 60;

// What a frame started: attacks and skills (a unit's next attack time moved on) and their blows and shots
// (its attack count moved on), effects, projectiles, floating texts and entering units (a pool handed out
// more objects than before).
struct Starts {
    std::vector<double> nextAttack;
    size_t pooled = 0;

    static size_t inUse() {
        using game::ObjectManager;
        size_t n = ObjectManager::unitPool.usingQueue.size() + ObjectManager::scoImgTxtQueue.usingQueue.size();
        for (const auto& [k, p] : ObjectManager::scoInstantEffPoolDict) n += p.usingQueue.size();
        for (const auto& [k, p] : ObjectManager::scoSpineFxPoolDict) n += p.usingQueue.size();
        for (const auto& [k, p] : ObjectManager::shotEffPoolDict) n += p.usingList.size();
        return n;
    }
    static std::vector<double> attacks() {
        std::vector<double> out;
        auto& units = bench_lane::units();
        for (const game::UnitParty* party : {&units.allyParty, &units.enemyParty})
            for (const game::UnitObject* u : party->unitList) {
                out.push_back(u->next_atk_time);
                out.push_back(u->atk_count);
            }
        return out;
    }
    void take() {
        nextAttack = attacks();
        pooled = inUse();
    }
    // True when something started since take().
    bool started() const { return inUse() > pooled || attacks() != nextAttack; }
};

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
    Starts starts;
    for (auto _ : state) {
        bench_lane::startStage(false);
        for (int i = 0; i < kBattleFrames; ++i) {
            starts.take();
            const size_t before = allocations.load(std::memory_order_relaxed);
            platform::FrameLoop::step(bench_lane::kStep);
            const size_t made = allocations.load(std::memory_order_relaxed) - before;
            state.PauseTiming();
            ++frames;
            allAllocs += made;
            if (!starts.started()) {
                ++quietFrames;
                quietAllocs += made;
                worstQuiet = std::max(worstQuiet, made);
            }
            state.ResumeTiming();
        }
    }
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["quiet_frames"] = static_cast<double>(quietFrames);
    state.counters["allocs_in_quiet_frames"] = static_cast<double>(quietAllocs);
    state.counters["worst_quiet_frame"] = static_cast<double>(worstQuiet);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allAllocs) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_BattleFrameAllocations)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
