// The in-process test server: reply settings and the record of received requests.
#include "support/TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

// Wraps the game server so that a test can script its replies and inspect its traffic. An observer
// copies each request into received_ under mutex_ and wakes waiters, while the set functions
// install an override or delay per action on the server itself. The readers take the same mutex
// and return copies, so a result stays valid while further requests arrive.
TestServer::TestServer() {
    if (!std::getenv("GAME_TEST_LOG")) server_.setLogSink(nullptr);
    server_.setObserver([this](const server::Received& request) {
        {
            std::lock_guard lock(mutex_);
            received_.push_back(request);
        }
        // Notified after the lock is released, so that a woken waiter can take the mutex at once.
        arrived_.notify_all();
    });
    // Port 0 lets the system pick a free port. The observer is already set, so the first request
    // is recorded too.
    if (!server_.start(0)) throw std::runtime_error("test server cannot listen on 127.0.0.1");
}

// Stopped while the observer's members still exist: server_ is declared first and so destroyed
// last, after mutex_, arrived_ and received_.
TestServer::~TestServer() { server_.stop(); }

void TestServer::setReply(const std::string& action, const nlohmann::json& body) {
    server_.setOverride(action, server::Reply::json(body));
}

void TestServer::setStatus(const std::string& action, int status, const std::string& body) {
    // Parsing with exceptions off marks bad input as discarded: {"message":"no"} goes out as JSON,
    // a bare no as text.
    bool isJson = !nlohmann::json::parse(body, nullptr, false).is_discarded();
    server::Reply reply = isJson ? server::Reply{status, body, "application/json", false}
                                 : server::Reply::text(body, status);
    server_.setOverride(action, std::move(reply));
}

void TestServer::setRawBody(const std::string& action, const std::string& text) {
    server_.setOverride(action, server::Reply::text(text));
}

void TestServer::setDrop(const std::string& action) { server_.setOverride(action, server::Reply::dropped()); }

void TestServer::setSilent(const std::string& action) { server_.setOverride(action, server::Reply::silent()); }

void TestServer::setSized(const std::string& action, size_t bytes) {
    server_.setOverride(action, server::Reply::ofSize(bytes));
}

void TestServer::setDelay(const std::string& action, int ms) { server_.setDelay(action, ms); }

void TestServer::clearReply(const std::string& action) { server_.clearOverride(action); }

std::vector<server::Received> TestServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<server::Received> TestServer::receivedFor(const std::string& action) const {
    std::lock_guard lock(mutex_);
    std::vector<server::Received> out;
    for (const auto& request : received_) {
        if (request.action == action) out.push_back(request);
    }
    return out;
}

server::Fields TestServer::lastFields(const std::string& action) const {
    std::lock_guard lock(mutex_);
    for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
        if (it->action == action) return it->fields;
    }
    return {};
}

bool TestServer::waitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    // The count covers everything since the last clearReceived, so requests that came before the
    // call satisfy it without waiting.
    return arrived_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

void TestServer::clearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The system chose the port at bind. The socket never listens, so connections to it are
    // refused.
    int port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

}  // namespace testing_support
