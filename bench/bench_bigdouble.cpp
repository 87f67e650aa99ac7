// Benchmarks of big-number arithmetic and text: inputs vary per iteration so nothing folds.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "core/foundation/BigDouble.h"

namespace {

using game::BigDouble;

// Times BigDouble arithmetic, comparison, power, formatting and parsing over 64 fixed values made
// before the loops. The two-operand cases pass their operation to binary as a lambda, and the text
// cases walk the same values one at a time. Indices wrap with & 63, which is right only while the
// arrays hold 64 elements.
std::array<BigDouble, 64> inputs() {
    std::array<BigDouble, 64> values;
    // Index 61 gives 1.137 and 27. The first number stays between 1 and about 9.08, the second
    // between 0 and 39.
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = BigDouble(1.0 + 0.137 * static_cast<double>(i % 60), static_cast<double>(i * 7 % 40));
    return values;
}

// Op is a template parameter, so the compiler can inline the lambda and no indirect call is timed.
template <class Op>
void binary(benchmark::State& state, Op op) {
    const auto values = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        // The operands are 17 places apart and so never the same element; index 50 is paired with
        // 67 & 63 = 3.
        BigDouble r = op(values[i & 63], values[(i + 17) & 63]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}

void BM_Add(benchmark::State& state) {
    binary(state, [](const BigDouble& a, const BigDouble& b) { return a + b; });
}
void BM_Subtract(benchmark::State& state) {
    binary(state, [](const BigDouble& a, const BigDouble& b) { return a - b; });
}
void BM_Multiply(benchmark::State& state) {
    binary(state, [](const BigDouble& a, const BigDouble& b) { return a * b; });
}
void BM_Divide(benchmark::State& state) {
    binary(state, [](const BigDouble& a, const BigDouble& b) { return a / b; });
}
void BM_Compare(benchmark::State& state) {
    // The comparison result is wrapped to fit binary, so the cost of that construction is
    // included.
    binary(state, [](const BigDouble& a, const BigDouble& b) { return BigDouble(a.CompareTo(b)); });
}
void BM_Pow(benchmark::State& state) {
    // Raises to the significand of b alone, which keeps the power a small plain number.
    binary(state, [](const BigDouble& a, const BigDouble& b) { return BigDouble::Pow(a, b.significand); });
}

void BM_ToString(benchmark::State& state) {
    const auto values = inputs();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = values[i & 63].ToString();
        benchmark::DoNotOptimize(text);
        ++i;
    }
}

void BM_ParseText(benchmark::State& state) {
    std::array<std::string, 64> texts;
    const auto values = inputs();
    // The texts are prepared up front, so the loop times only the constructor that reads them.
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = values[i].ToString("10");
    std::size_t i = 0;
    for (auto _ : state) {
        BigDouble r(texts[i & 63]);
        benchmark::DoNotOptimize(r);
        ++i;
    }
}

BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_Compare);
BENCHMARK(BM_Pow);
BENCHMARK(BM_ToString);
BENCHMARK(BM_ParseText);

}  // namespace

BENCHMARK_MAIN();
