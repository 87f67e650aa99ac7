// The whole client against a login of 50,000 owned pieces of equipment (and the equipment rows that
// define them), to the first progress report the server has answered; the counters are those of
// bench_large_login.
#include "LargeLogin.h"

namespace {

void BM_Login50000EquipmentToFirstReport(benchmark::State& state) {
    bench_large_login::runLargeLogin(state, testing_support::equipmentKind(), 50'000);
}
BENCHMARK(BM_Login50000EquipmentToFirstReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench_large_login::runBenchmarks(argc, argv); }
