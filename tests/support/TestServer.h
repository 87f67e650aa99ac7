// The local game server started in-process on a free port, with replies set by the test and
// every request recorded.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"

namespace testing_support {

class TestServer {
public:
    // Starts at once; the request log is silent unless GAME_TEST_LOG is set.
    TestServer();
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return server_.port(); }
    std::string baseUrl() const { return server_.baseUrl(); }        // "http://127.0.0.1:PORT/game/"
    std::string serviceUrl() const { return server_.serviceUrl(); }  // "http://127.0.0.1:PORT/"
    server::GameServer& server() { return server_; }

    // Replies for one action until cleared; they win over handlers and data files.
    // The whole body as JSON, status 200 (a JSON string value is sent as a JSON string).
    void setReply(const std::string& action, const nlohmann::json& body);
    // A status with a body as written (sent as JSON when it parses as JSON, else as text).
    void setStatus(const std::string& action, int status, const std::string& body = "");
    // Status 200 with a body that is not JSON.
    void setRawBody(const std::string& action, const std::string& text);
    // Closes the connection without any HTTP response.
    void setDrop(const std::string& action);
    // Never answers: the request is held until the client gives up (or the server stops).
    void setSilent(const std::string& action);
    // Status 200 with a body of exactly `bytes` bytes (a JSON object from 10 bytes on).
    void setSized(const std::string& action, size_t bytes);
    void setDelay(const std::string& action, int ms);
    // Back to the normal answer, without delay.
    void clearReply(const std::string& action);

    // Every request so far, in the order received.
    std::vector<server::Received> received() const;
    std::vector<server::Received> receivedFor(const std::string& action) const;
    // Fields of the latest request of an action; empty when there was none.
    server::Fields lastFields(const std::string& action) const;
    // Waits until at least count requests have arrived; false on time-out.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void clearReceived();

private:
    server::GameServer server_;
    mutable std::mutex mutex_;
    mutable std::condition_variable arrived_;
    std::vector<server::Received> received_;
};

// A loopback port with nothing listening on it.
int closedPort();

}  // namespace testing_support
