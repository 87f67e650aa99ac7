// The largest monster count a story row can carry (2^31-1): the pool draw and the whole story stage
// start with it, with the heap bytes they hold at their peak, counted by this program's operator new.
// Both stay at the size of the largest stage the lane can field, not of the count.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include "support/BattleLane.h"

namespace {

// Bytes in blocks now held through the operators below, for the whole process. It is
// constant-initialised, so allocations made while other statics are constructed are already
// counted correctly.
std::atomic<size_t> live{0};
// Highest value of live since peakOver last reset it.
std::atomic<size_t> peak{0};

void note(void* p) {
    // fetch_add returns the total before the addition, so the block's size is added once more: 100
    // bytes held and a block of 24 give 124.
    const size_t now = live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

void* counted(std::size_t size) {
    // malloc(0) may return null, which would be mistaken for exhausted memory, so one byte is
    // requested instead.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    note(p);
    return p;
}

void* countedAligned(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    // The size is rounded up to a multiple of the alignment, as aligned_alloc expects: 100 bytes
    // at alignment 64 become 128.
    void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
    if (!p) throw std::bad_alloc();
    note(p);
    return p;
}

void release(void* p) noexcept {
    if (!p) return;
    // The size must be read before the block is freed. It is the same measure note added, so live
    // returns to its earlier level.
    live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
// Failure has to come back as null here, so this form does not go through counted, whose exception
// would end the program in a noexcept function.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p) note(p);
    return p;
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p) note(p);
    return p;
}
void* operator new(std::size_t size, std::align_val_t align) { return countedAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return countedAligned(size, align); }
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
// Memory from aligned_alloc is also returned with free, so the aligned forms can share release.
void operator delete(void* p, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { release(p); }

namespace {

constexpr int kWorstCount = std::numeric_limits<int32_t>::max();

// Heap bytes held at the peak of f over those held before it.
template <class F>
size_t peakOver(F&& f) {
    const size_t before = live.load();
    // Starting the peak at the current level drops earlier highs. If 5,000 bytes are held and f
    // climbs to 9,000 before freeing them, the result is 4,000; an f that allocates nothing gives
    // 0.
    peak.store(before);
    f();
    return peak.load() - before;
}

void BM_PickWorstCount(benchmark::State& state) {
    game::MonsterPoolModel pool;
    pool.id = "bench_pool";
    for (const char* t : {"m1", "m2", "m3"})
        pool.pool_monster_info_list.push_back(std::make_shared<game::PoolMonsterInfo>(t, false, 0));
    platform::setLogEcho(false);
    size_t picked = 0, bytes = 0;
    for (auto _ : state) {
        // The list dies inside the lambda, so its memory counts towards the peak but is gone
        // before the next round.
        bytes = std::max(bytes, peakOver([&] {
                             auto list = pool.pickMonsterList(kWorstCount);
                             picked = list.size();
                             benchmark::DoNotOptimize(list.data());
                         }));
    }
    state.counters["picked"] = static_cast<double>(picked);
    state.counters["peak_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PickWorstCount);

// The story stage start with the lane's ten-monster pool asked for the worst count.
void BM_StoryStageStartWorstCount(benchmark::State& state) {
    bench_lane::Scene scene;
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    // The rows are reached through pointers to const, hence the cast. The count has to be in place
    // before the loop, where the stage is started.
    for (auto& row : game::StoryDataSet::stage_info_model_list)
        if (row->start_stage == bench_lane::kStage)
            std::const_pointer_cast<game::StageInfoModel>(row)->total_monster_count = kWorstCount;
    size_t bytes = 0;
    bool started = true;
    for (auto _ : state) {
        // After one failed start the && skips all further starts, and the failure is reported once
        // the loop has ended.
        bytes = std::max(bytes, peakOver([&] { started = started && bench_lane::startStage(false); }));
    }
    if (!started) {
        state.SkipWithError("the stage did not start");
        return;
    }
    // Read after the loop, so this is the enemy party as the last start left it.
    state.counters["monsters"] = static_cast<double>(bench_lane::units().enemyParty.unitEntry.size());
    state.counters["peak_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StoryStageStartWorstCount)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
