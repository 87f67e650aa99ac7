// Static-table load of 5 MB of table JSON (five sets of 1 MB) through the request layer against the
// in-process local game server: the first start (list, five downloads, parse, loaders, cache writes),
// a start served from the cache in memory, and one that reads the cache back from the store's file.
#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ModelActions.h"
#include "core/foundation/Bean.h"
#include "core/foundation/FlatMap.h"
#include "core/foundation/Lock.h"
#include "core/foundation/TableSet.h"
#include "core/net/Comm.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/JsonScratch.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "support/TestServer.h"

namespace {

namespace fs = std::filesystem;
using game::ModelControl;
using platform::Json;

constexpr size_t kSetBytes = 1 << 20;
const std::vector<std::string> kOtherSets = {"story", "equipment", "dmon", "shop"};

// A typical table row for the sets whose data sets are not built yet.
struct BenchRow : game::Bean {
    BenchRow() {
        static const bool kInit = Bean::initBean<BenchRow>({{"id", &BenchRow::id},
                                                            {"name", &BenchRow::name},
                                                            {"grade", &BenchRow::grade},
                                                            {"rate", &BenchRow::rate},
                                                            {"unlock_at", &BenchRow::unlock_at},
                                                            {"enabled", &BenchRow::enabled}});
        (void)kInit;
    }
    int32_t id = 0;
    std::string name;
    int32_t grade = 0;
    float rate = 0;
    int64_t unlock_at = 0;
    bool enabled = false;
};

// Keyed as the data sets key their tables.
using BenchTable = game::FlatMap<int32_t, std::shared_ptr<BenchRow>>;
std::map<std::string, BenchTable> gBenchTables;

std::string numbered(const char* prefix, int i) {
    std::string text(prefix);
    text += std::to_string(i);
    return text;
}

Json guardianRow(int i) {
    return {{"guardian_type", numbered("G", i)}, {"grade", 1 + i % 5}, {"active_skill_id", numbered("skill_", i)},
            {"move_type", "walk"}, {"attack_type", i % 2 ? "range" : "melee"}, {"is_large_unit", i % 7 == 0},
            {"attack_speed", 1.1}, {"attack_range", 4.5}, {"move_speed", 1.2}, {"critical_rate", 10},
            {"critical_damage", 150}, {"shot_obj", i % 2 ? "12,13" : "0"}, {"is_splash_attack", "1,1.5"},
            {"attack_attribute", "P"}, {"group", "Patch"}, {"job", "dealer"}, {"attack", 100 + i},
            {"health", 1000 + i}, {"defense", 50}, {"magic_resist", 40}, {"evade", 0.05}, {"id", i}};
}

Json benchRow(int i) {
    return {{"id", i}, {"name", numbered("row_name_", i)}, {"grade", i % 6}, {"rate", 0.25 * (i % 8)},
            {"unlock_at", 1700000000 + i}, {"enabled", i % 3 == 0}, {"reward", "Gold,1000"}, {"note", "kept, unread"}};
}

// A set of about kSetBytes: {"<set>": {"<list>": [rows...]}}.
std::string makeSet(const std::string& setName, const std::string& listName, Json (*row)(int)) {
    Json rows = Json::array();
    size_t bytes = 0;
    for (int i = 0; bytes < kSetBytes; ++i) {
        rows.push_back(row(i));
        bytes += rows.back().dump().size() + 1;
    }
    return Json{{setName, {{listName, std::move(rows)}}}}.dump();
}

struct Fixture {
    fs::path root = fs::temp_directory_path() / ("bench-model-" + std::to_string(getpid()));
    testing_support::TestServer server;
    platform::RoutineHost host;
    size_t totalBytes = 0;
    std::vector<std::pair<std::string, std::string>> sets;  // key, table text, in list order

    Fixture() {
        platform::setLogEcho(false);
        fs::remove_all(root);
        Json list = Json::array();
        auto add = [&](const std::string& key, std::string text) {
            list.push_back({{"key", key}, {"checksum", server::modelChecksum(text)}});
            totalBytes += text.size();
            sets.emplace_back(key, std::move(text));
        };
        add("guardian", makeSet("guardian_model_set", "guardian_model_list", guardianRow));
        for (const auto& key : kOtherSets) add(key, makeSet(key + "_model_set", key + "_model_list", benchRow));
        // Answered from memory, as a server holding its tables does: the local server's own reading
        // and hashing of table files at every request is not the client's time.
        const std::string listText = Json{{"model", list}}.dump();
        server.server().setHandler("model/List", [listText](const server::Fields&) {
            return server::Reply{200, listText};
        });
        server.server().setHandler("model/Detail", [this](const server::Fields& fields) {
            for (const auto& [name, value] : fields) {
                if (name != "key") continue;
                for (const auto& [key, text] : sets)
                    if (key == value) return server::Reply{200, text};
            }
            return server::Reply{404, R"({"message": "unknown_model"})"};
        });
        // Warm-up: the server's worker threads, the first connections.
        restart();
        load();
    }
    ~Fixture() { fs::remove_all(root); }

    // A fresh process state; the preference store's file stays.
    void restart() {
        platform::resetAll();
        platform::DataDir::set(root / "data");
        game::Comm::init(&host);
        game::Comm::setSite(game::Comm::Type::main, server.baseUrl());
        gBenchTables.clear();  // the last run's tables are not freed on the clock
        for (const auto& key : kOtherSets) {
            ModelControl::modelInitializer()[key] = [key](const platform::json::Value& json) {
                BenchTable dict;
                for (auto& row :
                     game::Bean::makeBeanList<BenchRow>(json.find(key + "_model_set").find(key + "_model_list")))
                    game::placeInOrder(dict, row->id, std::move(row));
                gBenchTables[key] = std::move(dict);
                return true;
            };
        }
    }

    void load() {
        game::Lock::start("title");
        host.startRoutine(ModelControl::load());
        while (game::Lock::onLock("title")) platform::FrameLoop::step(0);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void report(benchmark::State& state, const Fixture& f) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.totalBytes));
    state.counters["MB"] = static_cast<double>(f.totalBytes) / (1 << 20);
    state.counters["guardians"] = static_cast<double>(game::GuardianDataSet::guardian_model_dict.size());
}

// The floor set by the JSON reader: parsing the 5 MB of table text into documents and freeing them.
void BM_JsonParseOnly(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        for (const auto& [key, text] : f.sets) {
            auto doc = platform::json::parse(text);
            benchmark::DoNotOptimize(doc);
        }
    }
    report(state, f);
}
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The bare fast reader on the same bytes: simdjson's parse into its own document, nothing more.
void BM_SimdjsonParseOnly(benchmark::State& state) {
    Fixture& f = fixture();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        for (const auto& [key, text] : f.sets) {
            simdjson::dom::element root;
            if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS)
                state.SkipWithError("parse");
            benchmark::DoNotOptimize(root);
        }
    }
    report(state, f);
}
BENCHMARK(BM_SimdjsonParseOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The read alone: each set read in place into a document, one after another inside one scratch as the
// load holds it, and freed (the part of BM_TablesIntoRecordLists_InPlace before the records).
void BM_TableDocumentsRead(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const platform::json::LargeTextScratch scratch;
        for (const auto& [key, text] : f.sets) {
            const platform::json::Document doc(text);
            if (!doc.ok()) state.SkipWithError("read");
            benchmark::DoNotOptimize(doc.root());
        }
    }
    report(state, f);
}
BENCHMARK(BM_TableDocumentsRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The 5 MB parsed into records (guardian rows into the guardian data set's table, the bench rows keyed as
// the data sets key their tables):
// from a view of each set, read in place when `inPlace`, else of the parsed tree. The records are
// freed off the clock: at start-up the data sets hold no tables to free.
template <bool inPlace>
void tablesIntoRecords(benchmark::State& state) {
    Fixture& f = fixture();
    game::GuardianModelTable guardians;
    std::map<std::string, BenchTable> tables;
    for (auto _ : state) {
        const platform::json::LargeTextScratch scratch;  // as the load holds it
        for (const auto& [key, text] : f.sets) {
            std::optional<Json> tree;
            std::optional<platform::json::Document> doc;
            platform::json::Value root;
            if constexpr (inPlace) {
                root = doc.emplace(text).root();
            } else {
                tree = platform::json::parse(text);
                root = *tree;
            }
            if (key == "guardian") {
                auto rows = game::Bean::makeBeanList<game::GuardianModel>(
                    root.find("guardian_model_set").find("guardian_model_list"));
                std::vector<game::GuardianModelTable::value_type> slots;
                slots.reserve(rows.size());
                for (auto& m : rows) {
                    m->setData();
                    slots.emplace_back(m->guardian_type, std::move(m));
                }
                guardians.placeAll(std::move(slots), [](const auto&) {});
            } else {
                auto rows = game::Bean::makeBeanList<BenchRow>(
                    root.find(key + "_model_set").find(key + "_model_list"));
                auto& dict = tables[key];
                dict.reserve(rows.size());
                for (auto& row : rows) game::placeInOrder(dict, row->id, std::move(row));
            }
        }
        benchmark::DoNotOptimize(guardians);
        benchmark::DoNotOptimize(tables);
        state.counters["guardians"] = static_cast<double>(guardians.size());
        state.PauseTiming();
        guardians.clear();
        tables.clear();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.totalBytes));
    state.counters["MB"] = static_cast<double>(f.totalBytes) / (1 << 20);
}

// The records of the 5 MB as lists, not keyed, as both list benchmarks fill them.
struct RecordLists {
    std::vector<std::shared_ptr<game::GuardianModel>> guardians;
    std::vector<std::vector<std::shared_ptr<BenchRow>>> tables;

    // The rows of the set `key` from its read document.
    void add(const std::string& key, const platform::json::Value& root) {
        if (key == "guardian") {
            guardians = game::Bean::makeBeanList<game::GuardianModel>(
                root.find("guardian_model_set").find("guardian_model_list"));
            for (auto& m : guardians) m->setData();
        } else {
            tables.push_back(
                game::Bean::makeBeanList<BenchRow>(root.find(key + "_model_set").find(key + "_model_list")));
        }
    }
    // Kept from the optimiser, then freed off the clock.
    void freeOffTheClock(benchmark::State& state) {
        benchmark::DoNotOptimize(guardians);
        benchmark::DoNotOptimize(tables);
        state.PauseTiming();
        guardians.clear();
        tables.clear();
        state.ResumeTiming();
    }
};

// The same 5 MB read in place into lists of records, not keyed; freed off the clock too.
void BM_TablesIntoRecordLists_InPlace(benchmark::State& state) {
    Fixture& f = fixture();
    RecordLists lists;
    for (auto _ : state) {
        const platform::json::LargeTextScratch scratch;  // as the load holds it
        for (const auto& [key, text] : f.sets) {
            const platform::json::Document doc(text);
            lists.add(key, doc.root());
        }
        lists.freeOffTheClock(state);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.totalBytes));
}
BENCHMARK(BM_TablesIntoRecordLists_InPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The records alone: the same lists filled from the 5 MB read in place once, before the clock runs (the
// part of BM_TablesIntoRecordLists_InPlace past the parse, with the documents' pages warm).
void BM_TableRowsFromReadDocuments(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<platform::json::Document> docs;
    for (const auto& [key, text] : f.sets) docs.emplace_back(text);
    RecordLists lists;
    for (auto _ : state) {
        for (size_t i = 0; i < f.sets.size(); ++i) lists.add(f.sets[i].first, docs[i].root());
        lists.freeOffTheClock(state);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(f.totalBytes));
}
BENCHMARK(BM_TableRowsFromReadDocuments)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_TablesIntoRecords_InPlace(benchmark::State& state) {
    tablesIntoRecords<true>(state);
}
BENCHMARK(BM_TablesIntoRecords_InPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_TablesIntoRecords_Tree(benchmark::State& state) {
    tablesIntoRecords<false>(state);
}
BENCHMARK(BM_TablesIntoRecords_Tree)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// The client's own work on a download without the network: each set's text parsed as the request
// layer does, then handed to nextModel (loader and cache writes).
void BM_ModelParseAndCache(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.restart();
        platform::Prefs::DeleteAll();
        ModelControl::loadQueue.emplace();
        for (const auto& [key, text] : f.sets) ModelControl::loadQueue->emplace_back(key, 1000 + text.size());
        state.ResumeTiming();
        const platform::json::LargeTextScratch scratch;  // as the load holds it
        for (const auto& [key, text] : f.sets) {
            ModelControl::currLoad = ModelControl::loadQueue->front();
            const platform::json::Document doc(text);
            ModelControl::nextModel(doc.root(), text);
        }
    }
    report(state, f);
}
BENCHMARK(BM_ModelParseAndCache)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// First start: every set downloaded, applied and cached; with range(0) 1 the store is also written to disk.
void BM_ModelLoad_Download(benchmark::State& state) {
    Fixture& f = fixture();
    const bool save = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.restart();
        platform::Prefs::DeleteAll();
        platform::Prefs::Save();
        state.ResumeTiming();
        f.load();
        if (save) platform::Prefs::Save();
    }
    report(state, f);
    state.counters["details"] = static_cast<double>(ModelControl::totalGetModel);
}
BENCHMARK(BM_ModelLoad_Download)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

// Later start, nothing changed: one list request, every set parsed from the cache and applied. With
// range(0) 1 the store is closed first, so the cache is read back from its file.
void BM_ModelLoad_FromCache(benchmark::State& state) {
    Fixture& f = fixture();
    const bool fromFile = state.range(0) != 0;
    f.restart();
    platform::Prefs::DeleteAll();
    f.load();
    platform::Prefs::Save();
    for (auto _ : state) {
        state.PauseTiming();
        f.restart();
        if (!fromFile) platform::Prefs::HasKey("warm");  // opens the store before the clock runs
        state.ResumeTiming();
        f.load();
    }
    report(state, f);
    state.counters["details"] = static_cast<double>(ModelControl::totalGetModel);
}
BENCHMARK(BM_ModelLoad_FromCache)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
