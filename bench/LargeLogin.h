// Large accounts for the whole-client benchmarks: the local server's data with one kind of owned record
// multiplied (and the table rows that define them), the server run as a program of its own so that the
// figures are the client's, and one client start until the first progress report the server answered.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientStart.h"
#include "platform/LogSink.h"
#include "player/StoryLogic.h"

extern char** environ;

namespace bench_large_login {

namespace fs = std::filesystem;
using nlohmann::json;

// One kind of owned record: where its list stands in the login's "game_data", the key that tells its
// records apart and, when each record names a row of its own, the table list that defines it.
struct OwnedKind {
    const char* name;        // the counter's suffix
    const char* object;      // the member of "game_data"
    const char* list;        // its list of records
    const char* key;         // the record's key: "Bulk00001" ... as text, 1 ... as a number
    bool textKey;
    const char* tableSet;    // model/tables/<set>.json; nullptr: the records share the sample's rows
    const char* tableObject;
    const char* tableList;
    const char* rowKey;      // the row's member that the record's key names
    int numberBase = 0;      // a numeric key's first value
    // Makes record number i (from 1) of a copy of the sample's first record; may be empty.
    std::function<void(json& record, int i)> shape;
    // Makes row number i of a copy of the sample's first row, beyond its key; may be empty.
    std::function<void(json& row, json& set, int i)> shapeRow;
};

inline std::string bulkName(int i) {
    char type[16];
    std::snprintf(type, sizeof type, "Bulk%05d", i);
    return type;
}

inline const OwnedKind& guardians() {
    static const OwnedKind kind{
        "guardians", "guardian_data", "guardian_list", "guardian_type", true, "guardian", "guardian_model_set",
        "guardian_model_list", "guardian_type", 0,
        [](json& r, int i) {
            r["level"] = 1 + i % 200;
            r["party_one"] = i <= 5;
            r["party_two"] = false;
            r["party_three"] = false;
            r["invention1"] = 0;
        },
        [](json& row, json& set, int i) {
            row["id"] = 1000 + i;
            set["guardian_id_model"].push_back({{"guardian_type", bulkName(i)}, {"idx", 1000 + i}});
        }};
    return kind;
}

inline const OwnedKind& equipment() {
    static const OwnedKind kind{"equipment", "equipment_data", "equipment_list", "equipment_name", true,
                                "equipment", "equipment_model_set", "equipment_model_list", "equipment_name", 0,
                                [](json& r, int) {
                                    r["deck_one"] = 0;
                                    r["deck_two"] = 0;
                                    r["deck_three"] = 0;
                                },
                                {}};
    return kind;
}

inline const OwnedKind& inventions() {
    static const OwnedKind kind{"inventions", "invention_data", "invention_list", "id", false, nullptr, nullptr,
                                nullptr, nullptr, 1,
                                [](json& r, int) { r["guardian"] = "None"; }, {}};
    return kind;
}

inline const OwnedKind& dmons() {
    static const OwnedKind kind{"dmons", "dmon_data", "dmon_list", "dmon_type", true, "dmon", "dmon_model_set",
                                "dmon_model_list", "dmon_type", 0, {},
                                [](json& row, json&, int i) { row["idx"] = 1000 + i; }};
    return kind;
}

inline const OwnedKind& clothes() {
    static const OwnedKind kind{"clothes", "guardian_clothes_data", "guardian_clothes_list", "clothes_id", false,
                                "guardian_clothes", "guardian_clothes_model_set", "guardian_clothes_model_list", "id",
                                200'000, {}, {}};
    return kind;
}

inline const OwnedKind& miners() {
    static const OwnedKind kind{"miners", "mine_data", "mine_worker_list", "worker_type", true, "command_center",
                                "command_center_model_set", "mine_model_list", "worker_type", 0,
                                [](json& r, int i) { r["index"] = i - 1; }, {}};
    return kind;
}

inline const OwnedKind& pieces() {
    static const OwnedKind kind{"pieces", "dispatch_data", "player_piece_list", "piece_id", false, "dispatch",
                                "dispatch_model_set", "dispatch_piece_list", "id", 1000, {}, {}};
    return kind;
}

inline const std::vector<const OwnedKind*>& allKinds() {
    static const std::vector<const OwnedKind*> kinds = {&guardians(), &equipment(), &inventions(), &dmons(),
                                                         &clothes(),   &miners(),    &pieces()};
    return kinds;
}

inline json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

inline size_t writeJson(const fs::path& path, const json& doc) {
    const std::string text = doc.dump();
    std::ofstream(path, std::ios::binary) << text;
    return text.size();
}

inline json keyOf(const OwnedKind& kind, int i) {
    return kind.textKey ? json(bulkName(i)) : json(kind.numberBase + i - 1);
}

// The server's sample data in dir with the list of `kind` replaced by `owned` records and, for a kind
// with rows of its own, `rows` rows added to its table (rows >= owned). Returns the login file's size.
inline size_t makeServerData(const fs::path& dir, const OwnedKind& kind, int rows, int owned) {
    fs::remove_all(dir);
    fs::create_directories(dir.parent_path());
    fs::copy(GAME_SERVER_DATA_DIR, dir, fs::copy_options::recursive);
    if (kind.tableSet) {
        const fs::path file = dir / "model/tables" / (std::string(kind.tableSet) + ".json");
        json tables = readJson(file);
        json& set = tables[kind.tableObject];
        const json row = set[kind.tableList][0];
        for (int i = 1; i <= rows; ++i) {
            json made = row;
            made[kind.rowKey] = keyOf(kind, i);
            if (kind.shapeRow) kind.shapeRow(made, set, i);
            set[kind.tableList].push_back(std::move(made));
        }
        writeJson(file, tables);
    }
    json login = readJson(dir / "auth/Login.json");
    json& list = login["login_data"]["game_data"][kind.object][kind.list];
    const json record = list[0];
    list = json::array();
    for (int i = 1; i <= owned; ++i) {
        json made = record;
        made[kind.key] = keyOf(kind, i);
        if (kind.shape) kind.shape(made, i);
        list.push_back(std::move(made));
    }
    return writeJson(dir / "auth/Login.json", login);
}

// The local server's program over a data folder, listening on a free loopback port until destroyed.
class ServerProcess {
  public:
    explicit ServerProcess(const fs::path& dataDir) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string program = GAME_SERVER_PROGRAM, data = dataDir.string();
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>("--port"),
                                   const_cast<char*>("0"), const_cast<char*>("--data"),
                                   const_cast<char*>(data.c_str()), nullptr};
        const bool spawned = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (!spawned) {
            pid_ = -1;
            close(out[0]);
            return;
        }
        // "listening on 127.0.0.1:PORT"
        std::string line;
        char c = 0;
        while (line.size() < 200 && read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
        close(out[0]);
        if (const auto colon = line.rfind(':'); line.starts_with("listening on") && colon != std::string::npos)
            port_ = std::atoi(line.c_str() + colon + 1);
    }
    ~ServerProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool listening() const { return port_ > 0; }
    std::string serviceUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::string baseUrl() const { return serviceUrl() + "game/"; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

inline double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Bytes the allocator hands out now, in every arena and in mapped blocks.
inline double heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

// What one start noted: whether the first report was answered, and the size of its logged form text.
struct Start {
    bool answered = false;
    size_t reportBytes = 0;
};

// One first start over a fresh client folder, until the first progress report is answered (or two
// minutes of wall time pass).
inline Start runToFirstReport(const fs::path& clientData, const ServerProcess& server) {
    testing_support::stopWriters();  // the previous start's save writer and preference store
    fs::remove_all(clientData);
    fs::create_directories(clientData);
    bench_support::startClient(clientData, server.baseUrl(), server.serviceUrl());
    Start start;
    // The request's log line: "... story/AbsentTime name=value&name=value ...".
    const int listener = platform::addLogListener([&start](platform::LogKind, const std::string& line) {
        constexpr std::string_view kAction = "story/AbsentTime";
        const size_t at = line.find(kAction);
        if (at == std::string::npos || start.reportBytes != 0 || line.find(" ok ") != std::string::npos) return;
        const size_t from = at + kAction.size() + 1;
        if (from < line.size()) start.reportBytes = line.size() - from;
    });
    game::AutoPlayer player;
    start.answered = bench_support::stepUntil(
        player, [] { return game::StoryLogic::reportsAcknowledged != 0; }, std::chrono::minutes(2));
    platform::removeLogListener(listener);
    return start;
}

// Folders of this process's runs under the temporary folder.
inline fs::path runRoot(std::string_view name) {
    return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
}

// The whole client against a login of `count` owned records of one kind (each with a row of its own
// where the kind has rows), to the first answered progress report; the counters give the client's
// peak resident memory, the login reply's size and the size of the report's form text.
inline void runLargeLogin(benchmark::State& state, const OwnedKind& kind, int count) {
    const fs::path root = runRoot("bench-large-login");
    const size_t loginBytes = makeServerData(root / "server", kind, count, count);
    ServerProcess server(root / "server");
    if (!server.listening()) {
        state.SkipWithError("the local server does not listen");
        return;
    }
    size_t reportBytes = 0;
    for (auto _ : state) {
        const Start start = runToFirstReport(root / "client", server);
        if (!start.answered) state.SkipWithError("no progress report was answered");
        reportBytes = start.reportBytes;
    }
    state.counters["peak_MiB"] = peakResidentMiB();
    state.counters["login_MiB"] = static_cast<double>(loginBytes) / (1024.0 * 1024.0);
    state.counters["report_KiB"] = static_cast<double>(reportBytes) / 1024.0;
    testing_support::removeDataFolder(root);
}

}  // namespace bench_large_login
