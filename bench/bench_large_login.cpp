// The whole client against a login of 50,000 owned guardians (and the guardian tables that define
// them), on the fixed-step frame loop: from start-up to the first progress report the server has
// answered. The counters give the process's peak resident memory, the login reply's size and the
// size of the report's form body; the local server runs in the same process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "ClientStart.h"
#include "GameServer.h"
#include "player/StoryLogic.h"
#include "shell/start/StartMain.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kGuardians = 50'000;

const fs::path kRoot = fs::temp_directory_path() / ("bench-large-login-" + std::to_string(getpid()));
const fs::path kServerData = kRoot / "server";
const fs::path kClientData = kRoot / "client";

json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

size_t writeJson(const fs::path& path, const json& doc) {
    const std::string text = doc.dump();
    std::ofstream(path, std::ios::binary) << text;
    return text.size();
}

// The local server's data with the sample login's guardians replaced by kGuardians owned ones
// ("Bulk00001" ...), the first five in story deck 1, each defined by a copy of the sample's first row.
// Returns the login file's size.
size_t makeServerData() {
    fs::remove_all(kRoot);
    fs::create_directories(kRoot);
    fs::copy(GAME_SERVER_DATA_DIR, kServerData, fs::copy_options::recursive);
    json tables = readJson(kServerData / "model/tables/guardian.json");
    json& set = tables["guardian_model_set"];
    const json row = set["guardian_model_list"][0];
    json login = readJson(kServerData / "auth/Login.json");
    json& list = login["login_data"]["game_data"]["guardian_data"]["guardian_list"];
    const json record = list[0];
    list = json::array();
    for (int i = 1; i <= kGuardians; ++i) {
        char type[16];
        std::snprintf(type, sizeof type, "Bulk%05d", i);
        json model = row;
        model["guardian_type"] = type;
        model["id"] = 1000 + i;
        set["guardian_model_list"].push_back(model);
        set["guardian_id_model"].push_back({{"guardian_type", type}, {"idx", 1000 + i}});
        json owned = record;
        owned["guardian_type"] = type;
        owned["level"] = 1 + i % 200;
        owned["party_one"] = i <= 5;
        owned["party_two"] = false;
        owned["party_three"] = false;
        owned["invention1"] = 0;
        list.push_back(owned);
    }
    writeJson(kServerData / "model/tables/guardian.json", tables);
    return writeJson(kServerData / "auth/Login.json", login);
}

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// One first start over a fresh client folder, until the first progress report is answered; false
// when that does not happen within two minutes of wall time.
bool runToFirstReport(server::GameServer& server) {
    testing_support::stopWriters();  // the previous start's save writer and preference store
    fs::remove_all(kClientData);
    fs::create_directories(kClientData);
    bench_support::startClient(kClientData, server.baseUrl(), server.serviceUrl());
    game::AutoPlayer player;
    return bench_support::stepUntil(player, [] { return game::StoryLogic::reportsAcknowledged != 0; },
                                    std::chrono::minutes(2));
}

void BM_Login50000GuardiansToFirstReport(benchmark::State& state) {
    const size_t loginBytes = makeServerData();
    server::GameServer server(kServerData.string());
    server.setLogSink(nullptr);
    // The decoded fields of the offline grant's report, the first of a start, noted on a server thread.
    std::atomic<size_t> reportBytes = 0;
    server.setObserver([&reportBytes](const server::Received& r) {
        if (r.action != "story/AbsentTime") return;
        size_t bytes = 0;
        for (const auto& [name, value] : r.fields) bytes += name.size() + value.size() + 2;
        size_t none = 0;
        reportBytes.compare_exchange_strong(none, bytes);
    });
    if (!server.start(0)) {
        state.SkipWithError("the local server does not listen");
        return;
    }
    for (auto _ : state) {
        reportBytes = 0;
        if (!runToFirstReport(server)) state.SkipWithError("no progress report was answered");
    }
    state.counters["peak_MiB"] = peakResidentMiB();
    state.counters["login_MiB"] = static_cast<double>(loginBytes) / (1024.0 * 1024.0);
    state.counters["report_KiB"] = static_cast<double>(reportBytes) / 1024.0;
    server.stop();
    testing_support::removeDataFolder(kRoot);
}
BENCHMARK(BM_Login50000GuardiansToFirstReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
