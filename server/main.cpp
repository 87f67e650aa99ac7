// game-server [--port N] [--data DIR] [--war-sample NAME]: runs the local game server until SIGINT or SIGTERM.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "GameServer.h"
#include "WarActions.h"

namespace {

// Returns the exit status for a bad command line, 2, which callers can tell from the 1 that main
// returns when the folder or the port fails.
int usage() {
    std::fprintf(stderr, "usage: game-server [--port N] [--data DIR] [--war-sample NAME]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    std::string dataDir = server::GameServer::defaultDataDir();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Each option takes a value, so a last argument standing alone, such as "--port", ends in
        // the usage text.
        if (i + 1 >= argc) return usage();
        std::string_view value = argv[++i];
        if (arg == "--port") {
            // from_chars stops at the first character that is not part of the number. Comparing
            // end with the end of the text refuses "80x", and error catches an empty text or a
            // number too large for int.
            auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            if (error != std::errc() || end != value.data() + value.size() || port < 0 || port > 65535) {
                return usage();
            }
        } else if (arg == "--data") {
            dataDir = value;
        } else if (arg == "--war-sample") {
            server::setDefaultWarSample(std::string(value));
        } else {
            return usage();
        }
    }
    if (!std::filesystem::is_directory(dataDir)) {
        std::fprintf(stderr, "game-server: no data folder %s\n", dataDir.c_str());
        return 1;
    }

    // Block the stop signals before any thread starts, so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    server::GameServer gameServer(dataDir);
    if (!gameServer.start(port)) {
        std::fprintf(stderr, "game-server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // Runs before the line below is printed, so whoever waits for that line knows that the
    // preparation has returned.
    gameServer.prepare();
    std::printf("listening on 127.0.0.1:%d\n", gameServer.port());
    // Output to a pipe is buffered, so without the flush a program that started this one could
    // wait in vain for the line.
    std::fflush(stdout);

    int received = 0;
    // A stop signal that arrived during start-up was blocked and stayed pending, so sigwait takes
    // it at once instead of losing it.
    sigwait(&stopSignals, &received);
    gameServer.stop();
    return 0;
}
