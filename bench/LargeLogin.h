// Large accounts for the whole-client benchmarks: the local server's data with one kind of owned record
// multiplied (and the table rows that define them), the server run as a program of its own so that the
// figures are the client's, and one client start until the first progress report the server answered.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ClientStart.h"
#include "core/login/GameLogin.h"
#include "platform/HeapPages.h"
#include "player/StoryLogic.h"
#include "support/LargeLogin.h"
#include "GamePaths.h"

extern char** environ;

namespace bench_large_login {

namespace fs = std::filesystem;
using nlohmann::json;

using testing_support::OwnedKind;

inline json readJson(const fs::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

inline size_t writeJson(const fs::path& path, const json& doc) {
    const std::string text = doc.dump();
    std::ofstream(path, std::ios::binary) << text;
    return text.size();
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
        testing_support::addOwnedRows(tables, kind, rows);
        writeJson(file, tables);
    }
    json login = readJson(dir / "auth/Login.json");
    testing_support::setOwnedRecords(login, kind, owned);
    return writeJson(dir / "auth/Login.json", login);
}

// makeServerData in a child process, so that the documents it builds stay out of this process's peak
// resident memory, which the counters give as the client's. 0 when the child made nothing.
inline size_t makeServerDataApart(const fs::path& dir, const OwnedKind& kind, int rows, int owned) {
    int out[2];
    if (pipe(out) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        size_t bytes = 0;
        try {
            bytes = makeServerData(dir, kind, rows, owned);
        } catch (const std::exception&) {
            bytes = 0;
        }
        // The data reaches the disk before any start: else a start's first flush of its own files waits for it.
        if (const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
            ::syncfs(fd);
            ::close(fd);
        }
        const bool told = write(out[1], &bytes, sizeof bytes) == sizeof bytes;
        _exit(told ? 0 : 1);
    }
    close(out[1]);
    size_t bytes = 0;
    if (pid < 0 || read(out[0], &bytes, sizeof bytes) != sizeof bytes) bytes = 0;
    close(out[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return bytes;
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
        // Its line per request stays out of the figures' output.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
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

// Whether the last login reply has been handed over to the data sets to its end.
inline bool loginApplied() {
    const auto& steps = game::GameLogin::stepsRun;
    return !steps.empty() && steps.back() == "Lock.end(title)";
}

inline bool firstReportAnswered() { return game::StoryLogic::reportsAcknowledged != 0; }

// Takes the previous start down (its scenes, save writer and preference store) and empties the
// client folder: what a start finds in a fresh process.
inline void prepareStart(const fs::path& clientData) {
    testing_support::stopWriters();
    fs::remove_all(clientData);
    fs::create_directories(clientData);
}

// One first start over a client folder made ready by prepareStart, until `done` holds: by default,
// until the first progress report is answered. False when two minutes of wall time pass first.
inline bool startPrepared(const fs::path& clientData, const ServerProcess& server,
                          bool (*done)() = firstReportAnswered) {
    bench_support::startClient(clientData, server.baseUrl(), server.serviceUrl());
    game::AutoPlayer player;
    return bench_support::stepUntil(player, done, std::chrono::minutes(2));
}

// prepareStart and startPrepared at once.
inline bool runStart(const fs::path& clientData, const ServerProcess& server,
                     bool (*done)() = firstReportAnswered) {
    prepareStart(clientData);
    return startPrepared(clientData, server, done);
}

// Folders of this process's runs under the temporary folder.
inline fs::path runRoot(std::string_view name) {
    return fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(getpid()));
}

// The whole client against a login of `count` owned records of one kind (each with a row of its own
// where the kind has rows), from the start to the first answered progress report (the previous
// start's teardown is not timed); the counters give the client's peak resident memory (the server's
// data is made in a child process) and the login reply's size. (The report's form is not seen here: the server's
// own process reads it, and the client's log hides its snapshot.)
inline void runLargeLogin(benchmark::State& state, const OwnedKind& kind, int count) {
    const fs::path root = runRoot("bench-large-login");
    const size_t loginBytes = makeServerDataApart(root / "server", kind, count, count);
    if (loginBytes == 0) {
        state.SkipWithError("the server's data was not made");
        return;
    }
    ServerProcess server(root / "server");
    if (!server.listening()) {
        state.SkipWithError("the local server does not listen");
        return;
    }
    for (auto _ : state) {
        // The previous start's teardown is no part of this one.
        state.PauseTiming();
        prepareStart(root / "client");
        state.ResumeTiming();
        if (!startPrepared(root / "client", server)) state.SkipWithError("no progress report was answered");
    }
    state.counters["peak_MiB"] = peakResidentMiB();
    state.counters["login_MiB"] = static_cast<double>(loginBytes) / (1024.0 * 1024.0);
    testing_support::removeDataFolder(root);
}

// A benchmark program's main: the process runs with the client's own heap settings, as the client's main
// asks for them.
inline int runBenchmarks(int argc, char** argv) {
    platform::useLargeHeapPages(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_large_login
