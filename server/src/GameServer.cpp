// The local game server: routing, reply lookup, dropped connections and the request log.
#include "GameServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include <httplib.h>

#include "Actions.h"
#include "GamePaths.h"

namespace server {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr std::string_view kGamePrefix = "/game/";
constexpr size_t kKeepAliveRequests = 1000;  // requests on one connection before the server closes it

// An action is area and operation names of letters, digits, "_" and "-" joined by "/"; anything
// else (dots, empty segments) never reaches the file system.
bool isSafeAction(const std::string& action) {
    if (action.empty() || action.front() == '/' || action.back() == '/') return false;
    char previous = '/';
    for (char c : action) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                     c == '-';
        if (!plain && !(c == '/' && previous != '/')) return false;
        previous = c;
    }
    return true;
}

std::optional<std::pair<std::string, int>> endpoint(const sockaddr_storage& address) {
    if (address.ss_family != AF_INET) return std::nullopt;
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &in.sin_addr, text, sizeof text)) return std::nullopt;
    return std::make_pair(std::string(text), static_cast<int>(ntohs(in.sin_port)));
}

// One accepted connection of the server: its descriptor, its socket's inode and the client's end.
struct Connection {
    int fd = -1;
    ino_t inode = 0;
    std::string peerAddress;
    int peerPort = 0;
};

// The connected sockets of this process whose local end is port, found through /proc/self/fd:
// httplib does not hand its sockets to handlers.
std::vector<Connection> connectionsOn(int port) {
    std::vector<Connection> out;
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return out;
    while (dirent* entry = readdir(dir)) {
        char* end = nullptr;
        long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0') continue;
        sockaddr_storage local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        auto ours = endpoint(local);
        auto theirs = endpoint(peer);
        if (!ours || !theirs || ours->second != port) continue;
        struct stat info {};
        if (fstat(static_cast<int>(fd), &info) != 0) continue;
        out.push_back({static_cast<int>(fd), info.st_ino, theirs->first, theirs->second});
    }
    closedir(dir);
    return out;
}

// The accepted socket of a request; -1 when not found.
int socketOf(const httplib::Request& req) {
    for (const Connection& c : connectionsOn(req.local_port))
        if (c.peerPort == req.remote_port && c.peerAddress == req.remote_addr) return c.fd;
    return -1;
}

// Shuts down the accepted socket of a request, so that the client sees the connection end without
// any reply.
bool dropConnection(const httplib::Request& req) {
    const int fd = socketOf(req);
    return fd >= 0 && shutdown(fd, SHUT_RDWR) == 0;
}

// Ends the kept-alive connections on port whose client port is not in busy: their reading side is
// shut, so that the worker waiting on each sees the end and closes it. Waits (a second at most) until
// they are closed, so that no client can send its next request on one of them.
void closeIdleConnections(int port, const std::multiset<int>& busy) {
    std::set<ino_t> closing;
    for (const Connection& c : connectionsOn(port)) {
        if (busy.count(c.peerPort)) continue;
        if (shutdown(c.fd, SHUT_RD) == 0) closing.insert(c.inode);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!closing.empty() && std::chrono::steady_clock::now() < deadline) {
        std::set<ino_t> open;
        for (const Connection& c : connectionsOn(port))
            if (closing.count(c.inode)) open.insert(c.inode);
        closing = std::move(open);
        if (!closing.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A field value for the one-line log: control characters escaped.
std::string logValue(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void writeToStderr(const std::string& line) {
    std::string out = line + "\n";
    std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Reply Reply::json(const nlohmann::json& body, int status) {
    return Reply{status, body.dump(), "application/json", false};
}

Reply Reply::stored(const std::shared_ptr<const FileContent>& content) {
    Reply reply;
    reply.kept = std::shared_ptr<const std::string>(content, &content->bytes());
    return reply;
}

Reply Reply::text(std::string body, int status) {
    return Reply{status, std::move(body), "text/plain; charset=utf-8", false};
}

Reply Reply::dropped() {
    Reply reply;
    reply.drop = true;
    return reply;
}

Reply Reply::silent() {
    Reply reply;
    reply.hang = true;
    return reply;
}

Reply Reply::ofSize(size_t bytes) {
    constexpr std::string_view kOpen = "{\"pad\":\"", kClose = "\"}";
    if (bytes < kOpen.size() + kClose.size()) return Reply{200, std::string(bytes, ' '), "application/json", false};
    std::string body;
    body.reserve(bytes);
    body += kOpen;
    body.append(bytes - kOpen.size() - kClose.size(), 'x');
    body += kClose;
    return Reply{200, std::move(body), "application/json", false};
}

Reply refused(const char* message) {
    return Reply::json({{"message", message}}, 403);
}

Reply invalid() {
    return Reply::json({{"message", "invalid_parameter"}}, 400);
}

Reply badData() {
    return Reply::json({{"message", "bad_data_file"}}, 500);
}

Reply deployInParty(std::map<std::string, nlohmann::json>& guardians, const char* flag, int partySize,
                    const std::string& join, const std::string& exit, bool keepOne) {
    int members = 0;
    for (const auto& entry : guardians) members += entry.second.value(flag, false) ? 1 : 0;
    const auto joining = join.empty() ? guardians.end() : guardians.find(join);
    const auto leaving = exit.empty() ? guardians.end() : guardians.find(exit);
    if ((!join.empty() && joining == guardians.end()) || (!exit.empty() && leaving == guardians.end()))
        return refused("not_found_guardian");
    if (leaving != guardians.end() && !leaving->second.value(flag, false)) return refused("not_in_party");
    if (joining != guardians.end() && joining->second.value(flag, false)) return refused("already_in_party");
    if (joining != guardians.end() && leaving == guardians.end() && members >= partySize)
        return refused("party_full");
    if (keepOne && joining == guardians.end() && members <= 1) return refused("party_needs_one");
    nlohmann::json changed = nlohmann::json::array();
    if (leaving != guardians.end()) {
        leaving->second[flag] = false;
        changed.push_back(leaving->second);
    }
    if (joining != guardians.end()) {
        joining->second[flag] = true;
        changed.push_back(joining->second);
    }
    return Reply::json({{"guardian_deploy_response", {{"guardian_list", changed}}}});
}

namespace {
std::atomic<long long> gFixedNowSeconds{0};
}  // namespace

void setFixedNowSeconds(long long unix) { gFixedNowSeconds.store(unix); }

long long nowSeconds() {
    if (const long long fixed = gFixedNowSeconds.load()) return fixed;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

GameServer::GameServer(std::string dataDir) : dataDir_(std::move(dataDir)), logSink_(writeToStderr) {
    registerActions(*this);
}

GameServer::~GameServer() {
    stop();
    // What the handlers kept of this folder's files.
    dataFiles().forget(dataDir_ + "/");
}

std::string GameServer::defaultDataDir() { return GAME_SERVER_DATA_DIR; }

bool GameServer::start(int port) {
    if (http_) return false;
    auto http = std::make_unique<httplib::Server>();
    // Plain SO_REUSEADDR: httplib's default also sets SO_REUSEPORT, which would let a second
    // server share a busy port.
    auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
    http->set_socket_options([listening](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *listening = sock;
    });
    // Connections stay open for further requests, as on a real game server. stop() and an armed
    // drop end the idle ones themselves (see closeIdleConnections).
    http->set_keep_alive_max_count(kKeepAliveRequests);
    // A reply's header and body go out in separate writes: without this, the body of a reply on a
    // kept-alive connection waits for the client's delayed acknowledgement.
    http->set_tcp_nodelay(true);
    http->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
    // Pictures, such as the banners at the login reply's "banner_url".
    http->Get("/banner/.*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });

    int bound = port;
    if (port == 0) {
        bound = http->bind_to_any_port(kHost);
    } else if (!http->bind_to_port(kHost, port)) {
        bound = -1;
    }
    if (bound <= 0) return false;
    // httplib listens with a queue of 5; every request opens a connection, so give it room.
    if (*listening != INVALID_SOCKET) ::listen(*listening, 128);

    http_ = std::move(http);
    port_ = bound;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([http = http_.get(), finished] {
        http->listen_after_bind();
        *finished = true;
    });
    // A stop() issued before the accept loop runs would be lost, so wait for it.
    while (!http_->is_running() && !*finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void GameServer::prepare() {
    // The login's texts are made beside the tables' checksums and checks.
    std::thread login([this] { (void)answer({"auth/Login", {}}); });
    const Reply list = answer({"model/List", {}});
    if (list.status == 200) {
        const auto doc = nlohmann::json::parse(list.body, nullptr, false);
        const auto model = doc.is_object() ? doc.find("model") : doc.end();
        if (model != doc.end() && model->is_array()) {
            for (const auto& entry : *model) {
                if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string()) continue;
                (void)answer({"model/Detail", {{"key", entry["key"].get<std::string>()}}});
            }
        }
    }
    login.join();
}

void GameServer::stop() {
    if (!http_) return;
    stopping_ = true;
    http_->stop();
    // A worker on an idle kept-alive connection would otherwise wait out its time-out.
    closeIdleConnections(port_, {});
    if (thread_.joinable()) thread_.join();
    http_.reset();
    port_ = 0;
    stopping_ = false;
}

bool GameServer::running() const { return http_ && http_->is_running(); }

std::string GameServer::baseUrl() const { return serviceUrl() + "game/"; }

std::string GameServer::serviceUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(port_) + "/"; }

void GameServer::setHandler(const std::string& action, Handler handler) {
    std::lock_guard lock(mutex_);
    handlers_[action] = std::move(handler);
}

void GameServer::setOverride(const std::string& action, Reply reply) {
    const bool drop = reply.drop;
    std::multiset<int> busy;
    {
        std::lock_guard lock(mutex_);
        overrides_[action] = std::move(reply);
        busy = busy_;
    }
    // libcurl sends a request again, unseen by its caller, when a reused connection ends without a
    // byte: a dropped reply must come on a fresh connection, or the server would see it twice. While
    // a drop is armed every reply closes its connection, and the connections idle now are ended.
    if (drop && http_) closeIdleConnections(port_, busy);
}

void GameServer::clearOverride(const std::string& action) {
    std::lock_guard lock(mutex_);
    overrides_.erase(action);
    delays_.erase(action);
}

void GameServer::setDelay(const std::string& action, int ms) {
    std::lock_guard lock(mutex_);
    if (ms > 0) {
        delays_[action] = ms;
    } else {
        delays_.erase(action);
    }
}

void GameServer::setObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

void GameServer::setLogSink(LogSink sink) {
    std::lock_guard lock(mutex_);
    logSink_ = std::move(sink);
}

std::string GameServer::actionOf(const std::string& path) {
    if (path.starts_with(kGamePrefix)) return path.substr(kGamePrefix.size());
    if (path.starts_with('/')) return path.substr(1);
    return path;
}

void GameServer::handle(const httplib::Request& req, httplib::Response& res) {
    Received request{actionOf(req.path), parseForm(req.body)};
    Observer observer;
    int delayMs = 0;
    {
        std::lock_guard lock(mutex_);
        busy_.insert(req.remote_port);
        observer = observer_;
        if (auto it = delays_.find(request.action); it != delays_.end()) delayMs = it->second;
    }
    struct Done {
        GameServer& server;
        httplib::Response& res;
        int port;
        ~Done() {
            std::lock_guard lock(server.mutex_);
            const bool dropArmed = std::any_of(server.overrides_.begin(), server.overrides_.end(),
                                               [](const auto& o) { return o.second.drop; });
            if (dropArmed) res.set_header("Connection", "close");
            server.busy_.erase(server.busy_.find(port));
        }
    } done{*this, res, req.remote_port};
    if (observer) observer(request);

    Reply reply = answer(request);
    if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    log(request, reply, delayMs);
    if (reply.hang) {
        hangUntilGone(req);
        reply.drop = true;
    }
    if (reply.drop) {
        if (dropConnection(req)) return;
        reply = Reply::json({{"message", "drop_failed"}}, 500);
    }
    res.status = reply.status;
    res.headers.erase("Content-Type");
    if (reply.kept && !reply.kept->empty()) {
        // Written from where it is kept: the same header and bytes as the body would give.
        res.set_content_provider(reply.kept->size(), reply.contentType,
                                 [kept = reply.kept](size_t offset, size_t length, httplib::DataSink& sink) {
                                     return sink.write(kept->data() + offset, length);
                                 });
        return;
    }
    if (reply.pieces && reply.pieces->size > 0) {
        // Each piece written from where it stands; offsets come in rising order, so the piece holding one is
        // looked for from the last one found.
        res.set_content_provider(
            reply.pieces->size, reply.contentType,
            [pieces = reply.pieces, part = size_t(0), at = size_t(0)](size_t offset, size_t, httplib::DataSink& sink) mutable {
                if (offset < at) part = at = 0;
                while (part < pieces->parts.size() && at + pieces->parts[part].size() <= offset)
                    at += pieces->parts[part++].size();
                if (part == pieces->parts.size()) return false;
                const std::string_view piece = pieces->parts[part];
                return sink.write(piece.data() + (offset - at), piece.size() - (offset - at));
            });
        return;
    }
    // What set_content does, without copying the body.
    res.body = std::move(reply.body);
    res.set_header("Content-Type", reply.contentType);
}

// Holds the request unanswered until the client closes its end, the server stops, or a minute passes.
void GameServer::hangUntilGone(const httplib::Request& req) {
    const int fd = socketOf(req);
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (fd >= 0 && !stopping_ && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN | POLLRDHUP, 0};
        if (poll(&p, 1, 20) < 0) return;
        if (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) return;
        char byte;
        if ((p.revents & POLLIN) && recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0) return;
    }
}

Reply GameServer::answer(const Received& request) {
    Handler handler;
    {
        std::lock_guard lock(mutex_);
        if (auto it = overrides_.find(request.action); it != overrides_.end()) return it->second;
        if (auto it = handlers_.find(request.action); it != handlers_.end()) handler = it->second;
    }
    if (handler) return handler(request.fields);
    return fromDataFile(request.action);
}

Reply GameServer::fromDataFile(const std::string& action) const {
    if (isSafeAction(action)) {
        if (const auto file = files().read(dataDir_ + "/" + action + ".json")) {
            if (!file->isJson()) return Reply::json({{"message", "bad_data_file"}}, 500);
            return Reply::stored(file);
        }
    }
    return Reply::json({{"message", "unknown_action"}}, 404);
}

void GameServer::log(const Received& request, const Reply& reply, int delayMs) {
    LogSink sink;
    {
        std::lock_guard lock(mutex_);
        sink = logSink_;
    }
    if (!sink) return;
    std::string line = "[server] " + logValue(request.action);
    for (const auto& [name, value] : request.fields) {
        line += " " + logValue(name) + "=" + (isSecretField(name) ? "<redacted>" : logValue(value));
    }
    line += reply.hang ? " -> no reply" : reply.drop ? " -> dropped" : " -> " + std::to_string(reply.status);
    if (delayMs > 0) line += " after " + std::to_string(delayMs) + " ms";
    sink(line);
}

}  // namespace server
