// The local game server: answers form posts on 127.0.0.1 from handlers and data files.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "FileCache.h"
#include "Form.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// One request as the server received it.
struct Received {
    std::string action;  // "auth/Login", or "vexa/gate/info" for the service gateway
    Fields fields;
};

// A body sent as the pieces it is made of, in order, without joining them: views of texts kept elsewhere
// (held by keep) and texts made for this reply (in made).
struct Pieces {
    std::vector<std::string_view> parts;
    std::deque<std::string> made;
    std::shared_ptr<const void> keep;
    size_t size = 0;  // of all parts
};

// What the server answers to one request.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    bool drop = false;  // close the connection without any HTTP response
    bool hang = false;  // never answer: wait until the client gives up or the server stops, then close
    // A body kept elsewhere (a data file's bytes), sent as it stands in place of body.
    std::shared_ptr<const std::string> kept = nullptr;
    // A body sent as its pieces, in place of body.
    std::shared_ptr<const Pieces> pieces = nullptr;

    static Reply json(const nlohmann::json& body, int status = 200);
    // Status 200 with a data file's bytes, sent without a copy.
    static Reply stored(const std::shared_ptr<const FileContent>& content);
    static Reply text(std::string body, int status = 200);
    static Reply dropped();
    static Reply silent();
    // Status 200 with a body of exactly `bytes` bytes: a JSON object {"pad":"xx..."} from 10 bytes
    // on, spaces below.
    static Reply ofSize(size_t bytes);
};

// Replies the built-in actions share: a refusal with its message (403), a missing or malformed
// parameter (400), a data file that cannot be read (500).
Reply refused(const char* message);
Reply invalid();
Reply badData();

// Moves guardians in or out of one party of a run's owned guardians (by type), whose membership is the
// boolean member flag: join and exit name one guardian each or are empty. Refused: a guardian not owned,
// leaving a party it is not in, joining one it is in, joining a full party without anyone leaving, and,
// with keepOne, leaving the party empty. The reply lists the changed guardians.
Reply deployInParty(std::map<std::string, nlohmann::json>& guardians, const char* flag, int partySize,
                    const std::string& join, const std::string& exit, bool keepOne);

// The wall clock in whole seconds since the epoch.
long long nowSeconds();
// Holds nowSeconds at unix for every server in the process (tests whose device clock is fixed); 0 lets it
// follow the wall clock again.
void setFixedNowSeconds(long long unix);

// Answers one action from the request's fields.
using Handler = std::function<Reply(const Fields&)>;

class GameServer {
public:
    using Observer = std::function<void(const Received&)>;
    using LogSink = std::function<void(const std::string&)>;

    // dataDir holds <action>.json files; the default is the server's own data folder.
    explicit GameServer(std::string dataDir = defaultDataDir());
    ~GameServer();  // stops the server
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    static std::string defaultDataDir();
    // The folder the data files are read from.
    const std::string& dataDir() const { return dataDir_; }
    // The data files as last read by the handlers, kept by their bytes (shared by the servers of the process).
    FileCache& files() const { return dataFiles(); }

    // Listens on 127.0.0.1:port (0 picks a free port) on a background thread. False when the port
    // cannot be bound or the server already runs.
    bool start(int port = 0);
    // Makes ahead what the first requests of a session make of the data files (the table list with its
    // checksums, each listed table's check as JSON, the login reply's texts), so that those requests are
    // answered as later ones are. What changes in a file after it is still seen at the next request.
    void prepare();
    void stop();
    bool running() const;

    int port() const { return port_; }
    std::string baseUrl() const;     // "http://127.0.0.1:PORT/game/"
    std::string serviceUrl() const;  // "http://127.0.0.1:PORT/"

    // The answer of an action, looked up in this order: override, handler, data file, 404.
    void setHandler(const std::string& action, Handler handler);
    void setOverride(const std::string& action, Reply reply);
    // Removes the override and the delay of an action.
    void clearOverride(const std::string& action);
    // Waits ms milliseconds before answering the action (0 removes the delay).
    void setDelay(const std::string& action, int ms);

    // Called on a server thread with every request, before it is answered.
    void setObserver(Observer observer);
    // Receives one line per request; the default writes to stderr, an empty sink silences it.
    void setLogSink(LogSink sink);

    // The action of a request path: the part after "/game/", or the path without its leading "/".
    static std::string actionOf(const std::string& path);

private:
    void handle(const httplib::Request& req, httplib::Response& res);
    Reply answer(const Received& request);
    Reply fromDataFile(const std::string& action) const;
    void log(const Received& request, const Reply& reply, int delayMs);
    void hangUntilGone(const httplib::Request& req);

    std::string dataDir_;
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};

    mutable std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::map<std::string, Reply> overrides_;
    std::map<std::string, int> delays_;
    std::multiset<int> busy_;  // client ports of the requests being answered
    Observer observer_;
    LogSink logSink_;
};

// Registers actions over one state kept per server run: loaded from the data folder by the first request
// (a load that fails answers badData), then read and changed under the state's mutex. The state may be
// shared with handlers of the same run registered otherwise.
template <class State, size_t N>
void registerRunActions(GameServer& server, std::shared_ptr<State> state,
                        const std::pair<const char*, Reply (*)(State&, const Fields&)> (&actions)[N],
                        bool (*load)(State&, const std::string& dataDir)) {
    for (const auto& entry : actions) {
        auto* handler = entry.second;
        server.setHandler(entry.first, [state, handler, load, dataDir = server.dataDir()](const Fields& fields) {
            std::lock_guard lock(state->mutex);
            if (!load(*state, dataDir)) return badData();
            return handler(*state, fields);
        });
    }
}

template <class State, size_t N>
void registerRunActions(GameServer& server,
                        const std::pair<const char*, Reply (*)(State&, const Fields&)> (&actions)[N],
                        bool (*load)(State&, const std::string& dataDir)) {
    registerRunActions(server, std::make_shared<State>(), actions, load);
}

// The whole file as bytes; none when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

}  // namespace server
