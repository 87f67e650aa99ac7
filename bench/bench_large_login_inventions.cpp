// The whole client against a login of 100,000 owned inventions, to the first progress report the
// server has answered; the counters are those of bench_large_login.
#include "LargeLogin.h"

namespace {

void BM_Login100000InventionsToFirstReport(benchmark::State& state) {
    bench_large_login::runLargeLogin(state, testing_support::inventionKind(), 100'000);
}
BENCHMARK(BM_Login100000InventionsToFirstReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench_large_login::runBenchmarks(argc, argv); }
