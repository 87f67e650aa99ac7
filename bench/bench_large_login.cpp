// The whole client against a login of 50,000 owned guardians (and the guardian tables that define
// them), on the fixed-step frame loop: from start-up to the first progress report the server has
// answered. The counters give the client's peak resident memory and the login reply's size; the
// local server runs as a program of its own.
#include "LargeLogin.h"

namespace {

void BM_Login50000GuardiansToFirstReport(benchmark::State& state) {
    bench_large_login::runLargeLogin(state, testing_support::guardianKind(), 50'000);
}
BENCHMARK(BM_Login50000GuardiansToFirstReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench_large_login::runBenchmarks(argc, argv); }
