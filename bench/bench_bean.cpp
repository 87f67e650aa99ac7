// Cost of filling records from JSON next to the cost of parsing the same text.
#include <benchmark/benchmark.h>

#include <string>

#include "core/foundation/Bean.h"

namespace {

using game::Bean;
using game::Json;

// A typical player row: twelve plain fields of mixed kinds and one read by the override.
struct PlayerGuardianRow : Bean {
    int32_t id = 0;
    int32_t guardian_id = 0;
    int32_t level = 0;
    int32_t grade = 0;
    std::optional<std::string> name;
    // The sample rows hold null here at each index divisible by 3, so the fill meets both null and
    // text.
    std::optional<std::string> skin_code;
    int64_t exp = 0;
    int64_t created_at = 0;
    float power_rate = 0;
    float crit_rate = 0;
    bool is_lock = false;
    bool is_main = false;
    // Left out of the table in the constructor, so fillPlain does not know it and setdata reads it
    // by hand.
    double atk_multiplier = 0;

    PlayerGuardianRow() {
        // A function-local static, so the table is registered when the first row is constructed
        // and later rows only pass the check that it is done. The names must match the JSON keys,
        // and a new plain field needs an entry here to be filled.
        static const bool kInit = Bean::initBean<PlayerGuardianRow>({
            {"id", &PlayerGuardianRow::id},
            {"guardian_id", &PlayerGuardianRow::guardian_id},
            {"level", &PlayerGuardianRow::level},
            {"grade", &PlayerGuardianRow::grade},
            {"name", &PlayerGuardianRow::name},
            {"skin_code", &PlayerGuardianRow::skin_code},
            {"exp", &PlayerGuardianRow::exp},
            {"created_at", &PlayerGuardianRow::created_at},
            {"power_rate", &PlayerGuardianRow::power_rate},
            {"crit_rate", &PlayerGuardianRow::crit_rate},
            {"is_lock", &PlayerGuardianRow::is_lock},
            {"is_main", &PlayerGuardianRow::is_main},
        });
        (void)kInit;
    }

    // Fills the registered fields first, then the one that is not in the table. A row without
    // atk_multiplier keeps the value it had, which is 0 in a new record.
    void setdata(const platform::json::Value& json) override {
        fillPlain(json);
        if (const auto v = json.find("atk_multiplier"); v.present())
            atk_multiplier = v.toDouble("atk_multiplier");
    }
};

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// The benchmarks call it before their loops, which keeps the building out of the timing and gives
// them all the same text.
const std::string& recordsText() {
    static const std::string text = [] {
        Json rows = Json::array();
        for (int i = 0; i < 10000; ++i) {
            // Row 300 gets guardian_id 1009, level 51, grade 0, a null skin_code and is_main true.
            // The exp and created_at values do not fit in 32 bits, so they exercise the 64-bit
            // fields.
            rows.push_back({
                {"id", i},
                {"guardian_id", 1000 + i % 97},
                {"level", 1 + i % 250},
                {"grade", i % 6},
                {"name", "guardian_" + std::to_string(i)},
                {"skin_code", i % 3 == 0 ? Json() : Json("skin_" + std::to_string(i % 11))},
                {"exp", 5000000000LL + i},
                {"created_at", 1700000000000LL + i * 1000LL},
                {"power_rate", 1.25 + i % 10},
                {"crit_rate", 0.05 * (i % 7)},
                {"is_lock", i % 2 == 0},
                {"is_main", i % 50 == 0},
                {"atk_multiplier", 1.0 + i * 0.001},
            });
        }
        return rows.dump();
    }();
    return text;
}

// The baseline: its time can be subtracted from BM_ParseAndMakeBeanList to estimate the cost of
// the fill.
void BM_Parse(benchmark::State& state) {
    const std::string& text = recordsText();
    for (auto _ : state) {
        Json doc = Json::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    // Total bytes over all passes, from which the library reports throughput. The benchmarks that
    // parse in the loop use the same text, so their rates compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_ParseAndMakeBeanList(benchmark::State& state) {
    const std::string& text = recordsText();
    for (auto _ : state) {
        const Json doc = Json::parse(text);
        // The list and the document are both destroyed at the end of the pass, so freeing 10,000
        // records is counted as well.
        auto list = Bean::makeBeanList<PlayerGuardianRow>(doc);
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseAndMakeBeanList)->Unit(benchmark::kMillisecond);

// The text read by simdjson and the records filled from its document in place.
void BM_ReadInPlaceAndMakeBeanList(benchmark::State& state) {
    const std::string& text = recordsText();
    for (auto _ : state) {
        // The document must outlive the fill, because the records are read from it through root().
        const platform::json::Document doc(text);
        auto list = Bean::makeBeanList<PlayerGuardianRow>(doc.root());
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadInPlaceAndMakeBeanList)->Unit(benchmark::kMillisecond);

// The fill alone, on a document parsed once.
void BM_MakeBeanList(benchmark::State& state) {
    const Json doc = Json::parse(recordsText());
    for (auto _ : state) {
        auto list = Bean::makeBeanList<PlayerGuardianRow>(doc);
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_MakeBeanList)->Unit(benchmark::kMillisecond);

// The fill alone on a document read in place once: the records' own reading calls fillPlain, as the
// login's owned records do.
void BM_MakeBeanListInPlace(benchmark::State& state) {
    // Declared outside the loop, so that its root stays readable in each pass and no parse is
    // timed.
    const platform::json::Document doc(recordsText());
    for (auto _ : state) {
        auto list = Bean::makeBeanList<PlayerGuardianRow>(doc.root());
        benchmark::DoNotOptimize(list);
    }
}
BENCHMARK(BM_MakeBeanListInPlace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
