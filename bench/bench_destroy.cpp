// Destroying scene trees: a parent of many children (a long list's rows) and a tree of many parents.
// The time should grow in proportion to the objects destroyed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Engine.h"

namespace {

struct DestroyBenchEnder : platform::Component {
    int* ended = nullptr;
    void onDestroy() override { ++*ended; }
};

// A parent of state.range(0) children, each with a component.
void BM_DestroyWideParent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    int ended = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto root = platform::GameObject::create("root");
        auto parent = root->addChild("list");
        for (int i = 0; i < n; ++i) parent->addChild("row")->addComponent<DestroyBenchEnder>()->ended = &ended;
        state.ResumeTiming();
        parent->destroy();
        parent.reset();
        benchmark::DoNotOptimize(root->children().size());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetComplexityN(n);
    benchmark::DoNotOptimize(ended);
}
BENCHMARK(BM_DestroyWideParent)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

// state.range(0) parents of 100 children each under one root.
void BM_DestroyTreeOfLists(benchmark::State& state) {
    const int lists = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto root = platform::GameObject::create("root");
        for (int i = 0; i < lists; ++i) {
            auto list = root->addChild("list");
            for (int j = 0; j < 100; ++j) list->addChild("row");
        }
        state.ResumeTiming();
        root->destroy();
        root.reset();
    }
    state.SetItemsProcessed(state.iterations() * lists * 101);
    state.SetComplexityN(lists);
}
BENCHMARK(BM_DestroyTreeOfLists)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
