// The local game server: routing, reply lookup, dropped connections and the request log.
#include "GameServer.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <httplib.h>

#include "Actions.h"

namespace server {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr std::string_view kGamePrefix = "/game/";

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

// The accepted socket of a request, found by its address pair; -1 when not found. httplib does not
// hand the socket to handlers.
int socketOf(const httplib::Request& req) {
    DIR* dir = opendir("/proc/self/fd");
    if (!dir) return -1;
    int found = -1;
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
        if (!ours || !theirs) continue;
        if (ours->second == req.local_port && theirs->second == req.remote_port && theirs->first == req.remote_addr) {
            found = static_cast<int>(fd);
            break;
        }
    }
    closedir(dir);
    return found;
}

// Shuts the request's socket down, so that the client sees the connection end without any reply.
bool dropConnection(const httplib::Request& req) {
    const int fd = socketOf(req);
    return fd >= 0 && shutdown(fd, SHUT_RDWR) == 0;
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

GameServer::GameServer(std::string dataDir) : dataDir_(std::move(dataDir)), logSink_(writeToStderr) {
    registerActions(*this);
}

GameServer::~GameServer() { stop(); }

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
    // One request per connection: stop() never waits for an idle kept-alive connection, and a
    // dropped reply never lands on a reused connection, which libcurl would silently retry.
    http->set_keep_alive_max_count(1);
    http->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });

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

void GameServer::stop() {
    if (!http_) return;
    stopping_ = true;
    http_->stop();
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
    std::lock_guard lock(mutex_);
    overrides_[action] = std::move(reply);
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
        observer = observer_;
        if (auto it = delays_.find(request.action); it != delays_.end()) delayMs = it->second;
    }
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
    res.set_content(reply.body, reply.contentType);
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
        if (auto text = readFile(dataDir_ + "/" + action + ".json")) {
            if (nlohmann::json::parse(*text, nullptr, false).is_discarded()) {
                return Reply::json({{"message", "bad_data_file"}}, 500);
            }
            return Reply{200, std::move(*text), "application/json", false};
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
