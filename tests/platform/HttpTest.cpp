// The HTTP client over real HTTP on loopback: form encoding, status lines, failures, cookies, reset.
#include <gtest/gtest.h>
#include <curl/curl.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "support/TestServer.h"

using namespace platform;
using testing_support::TestServer;

namespace {

// Steps the frame loop until the request ends (the client's own pump does the work).
bool finish(const std::shared_ptr<HttpRequest>& req, std::chrono::seconds limit = std::chrono::seconds(5)) {
    // The deadline is in real time, while each step only tells the loop that 1/60 s has passed. A
    // request that never ends therefore gives false, which the callers assert on, rather than
    // hanging the test run.
    auto end = std::chrono::steady_clock::now() + limit;
    while (!req->done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        FrameLoop::step(1.0 / 60.0);
        // The short sleep leaves the server threads time to answer and keeps the loop from
        // spinning at full speed.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The server is a member, so gtest builds a new one for each test, and replies, delays and drops
// set in one test do not reach the next.
class HttpTest : public ::testing::Test {
protected:
    TestServer server;
};

TEST(HttpFormTest, BodyIsEscapedByteForByteAsLibcurlDoes) {
    // A space becomes %20 and not a plus sign, while a real plus becomes %2B. An empty value keeps
    // its "k=", the marks ~ . _ - stay as they are, and the two UTF-8 bytes of é are escaped one
    // by one as %C3%A9.
    EXPECT_EQ(Http::formBody({{"a b", "x+y=z&w"}, {"k", ""}, {"t~._-", "caf\xc3\xa9/?"}}),
              "a%20b=x%2By%3Dz%26w&k=&t~._-=caf%C3%A9%2F%3F");
    EXPECT_EQ(Http::formBody({}), "");
    // Every byte value, against libcurl's own escaping.
    std::string all;
    // The counter is an int because an 8-bit one could not reach 256 and the loop would not end.
    // The first byte added is a NUL, so the string has to be passed on with its length.
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    CURL* easy = curl_easy_init();
    ASSERT_NE(easy, nullptr);
    char* escaped = curl_easy_escape(easy, all.data(), static_cast<int>(all.size()));
    ASSERT_NE(escaped, nullptr);
    // Building a std::string from the C string loses nothing here: the NUL byte has become the
    // text %00, so the only terminator is at the end.
    EXPECT_EQ(Http::formBody({{"v", all}}), "v=" + std::string(escaped));
    // The escaped text was allocated by libcurl and has to go back through curl_free.
    curl_free(escaped);
    curl_easy_cleanup(easy);
}

TEST_F(HttpTest, FormFieldsReachTheServerUnchangedAndInOrder) {
    // The values hold characters that would split or change the form if sent raw. The %20 in
    // "mixed" must arrive as those three characters, neither decoded twice nor turned into a
    // space, and the last entry puts & and = into a name.
    const Http::Fields fields = {
        {"plain", "abc"},
        {"amp", "a&b"},
        {"equals", "x=y"},
        {"plus", "1+1"},
        {"space", "two words"},
        {"korean", "부서원"},
        {"mixed", "é&=+%20?#"},
        {"empty", ""},
        {"na me&=", "v"},
    };
    auto req = Http::post(server.baseUrl() + "story/Stage", fields);
    ASSERT_TRUE(finish(req));
    EXPECT_EQ(server.lastFields("story/Stage"), fields);
}

TEST_F(HttpTest, NoFieldsSendsAnEmptyForm) {
    auto req = Http::post(server.baseUrl() + "story/Stage", {});
    ASSERT_TRUE(finish(req));
    // The count shows that a request did arrive; an empty field list alone would not tell an empty
    // form from nothing sent.
    EXPECT_EQ(server.receivedFor("story/Stage").size(), 1u);
    EXPECT_TRUE(server.lastFields("story/Stage").empty());
}

TEST_F(HttpTest, StatusCodeTextAndBodyComeFromTheReply) {
    struct Case {
        int status;
        std::string body;
        std::string text;
    };
    // An error status is still a complete reply: 403, 404, 500 and 503 must leave error() empty
    // just as 200 does. The 204, 500 and 503 cases also cover a reply with no body.
    const std::vector<Case> cases = {
        {200, R"({"a":1})", "OK"},
        {204, "", "No Content"},
        {403, R"({"message":"rejoin_delay"})", "Forbidden"},
        {404, "missing", "Not Found"},
        {500, "", "Internal Server Error"},
        {503, "", "Service Unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        server.setStatus("etc/Probe", c.status, c.body);
        auto req = Http::post(server.baseUrl() + "etc/Probe", {{"k", "v"}});
        ASSERT_TRUE(finish(req));
        EXPECT_EQ(req->status(), c.status);
        EXPECT_EQ(req->statusText(), c.text);
        EXPECT_EQ(req->body(), c.body);
        EXPECT_TRUE(req->error().empty());
    }
}

TEST_F(HttpTest, TransportFailuresHaveNoStatusAndAnErrorText) {
    server.setDrop("etc/Drop");
    // Two ways to fail: a server that was told to drop the request, and a port with nothing
    // listening.
    const std::vector<std::string> urls = {
        server.baseUrl() + "etc/Drop",
        "http://127.0.0.1:" + std::to_string(testing_support::closedPort()) + "/game/etc/Refused",
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto req = Http::post(url, {{"a", "1"}});
        ASSERT_TRUE(finish(req));
        // Status 0 marks a request that got no usable reply; the reason is then in error() and not
        // in the status text.
        EXPECT_EQ(req->status(), 0);
        EXPECT_TRUE(req->statusText().empty());
        EXPECT_TRUE(req->body().empty());
        EXPECT_FALSE(req->error().empty());
    }
}

TEST_F(HttpTest, ValidUrlTakesAbsoluteHttpAndHttpsOnly) {
    struct Case {
        std::string url;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/game/story/Stage", true},
        {"https://example.invalid/vexa/gate/info", true},
        {"story/Stage", false},
        {"", false},
        {"/chat/send", false},
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/passwd", false},
        {"http://", false},
        {"http://127.0.0.1/a b", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Http::validUrl(c.url), c.valid) << c.url;
}

TEST_F(HttpTest, InvalidUrlEndsAtOnceWithoutSending) {
    auto req = Http::post("story/Stage", {{"a", "1"}});
    // There is no finish() here on purpose: the request has to be done when post returns, before
    // any frame step.
    EXPECT_TRUE(req->done());
    EXPECT_EQ(req->status(), 0);
    EXPECT_FALSE(req->error().empty());
    EXPECT_EQ(Http::inFlight(), 0);
}

TEST_F(HttpTest, RequestsInFlightEndInTheOrderTheyAreAnswered) {
    // The slow request is posted first but held back 300 ms, so ending second shows that requests
    // do not wait for one another.
    server.setDelay("etc/Slow", 300);
    server.setReply("etc/Slow", {{"who", "slow"}});
    server.setReply("etc/Fast", {{"who", "fast"}});
    auto slow = Http::post(server.baseUrl() + "etc/Slow", {});
    auto fast = Http::post(server.baseUrl() + "etc/Fast", {});
    // Both count as in flight as soon as they are posted, before the first frame step.
    EXPECT_EQ(Http::inFlight(), 2);
    ASSERT_TRUE(finish(fast));
    EXPECT_FALSE(slow->done());
    ASSERT_TRUE(finish(slow));
    EXPECT_EQ(nlohmann::json::parse(slow->body())["who"], "slow");
    EXPECT_EQ(nlohmann::json::parse(fast->body())["who"], "fast");
    EXPECT_EQ(Http::inFlight(), 0);
}

TEST_F(HttpTest, ResetAbortsRequestsInFlight) {
    // The delay is far longer than the single step below, so the request is still open when the
    // reset comes.
    server.setDelay("etc/Slow", 800);
    auto req = Http::post(server.baseUrl() + "etc/Slow", {});
    FrameLoop::step(1.0 / 60.0);
    Http::reset();
    EXPECT_TRUE(req->done());
    EXPECT_EQ(req->status(), 0);
    EXPECT_EQ(req->error(), "aborted");
    EXPECT_EQ(Http::inFlight(), 0);
    // The client works again afterwards, with the frame loop's pump registered anew.
    FrameLoop::reset();
    auto again = Http::post(server.baseUrl() + "etc/Fast", {});
    ASSERT_TRUE(finish(again));
    // No reply was set for etc/Fast in this test, so the server answers 404. That is still a real
    // HTTP status, which an aborted or failed request would not have.
    EXPECT_EQ(again->status(), 404);
}

// A plain local server for what the game server does not answer: downloads and cookies.
class HttpLocalTest : public ::testing::Test {
protected:
    // The routes are registered before the listening thread starts, so no request can meet a
    // half-filled table.
    void SetUp() override {
        http.Get("/set", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "sid=abc123; Path=/");
            res.set_content("set", "text/plain");
        });
        http.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            // The length is given because the bytes include a NUL: 1 + 3 ("PNG") + 1 (NUL) + 5
            // ("bytes") = 10. Without it the string would end after "PNG".
            res.set_content(std::string("\x89PNG\0bytes", 10), "image/png");
        });
        http.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Sends back the Cookie header it received, or an empty body if there was none, so a
            // test can read what the client sent.
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        // 64 MB in chunks, with no length announced; streamed counts what the client took.
        http.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'x');
                while (streamed < 64 * 1024 * 1024) {
                    // The write fails once the client has closed the connection, which ends the
                    // stream early. The count goes up only after a write succeeds.
                    if (!sink.write(chunk.data(), chunk.size())) return false;
                    streamed += chunk.size();
                }
                sink.done();
                return true;
            });
        });
        http.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'y'), "text/plain");
        });
        // n bytes of "z" in chunks of 1000, with no length announced.
        http.Get("/chunks", [](const httplib::Request& req, httplib::Response& res) {
            const size_t n = std::stoul(req.get_param_value("n"));
            res.set_chunked_content_provider("text/plain", [n](size_t, httplib::DataSink& sink) {
                const std::string chunk(1000, 'z');
                // The last chunk is cut to what is left: 1048577 bytes go out as 1048 chunks of
                // 1000 and one of 577.
                for (size_t sent = 0; sent < n; sent += chunk.size())
                    if (!sink.write(chunk.data(), std::min(chunk.size(), n - sent))) return false;
                sink.done();
                return true;
            });
        });
        // Announces n bytes of "v" and sends `sent`.
        http.Get("/over", [](const httplib::Request& req, httplib::Response& res) {
            const size_t n = std::stoul(req.get_param_value("n"));
            const size_t sent = std::stoul(req.get_param_value("sent"));
            res.set_content_provider(n, "text/plain", [sent](size_t offset, size_t, httplib::DataSink& sink) {
                // The first call sends everything at once, past the announced n; a later call at a
                // higher offset adds nothing.
                if (offset > 0) return true;
                const std::string all(sent, 'v');
                return sink.write(all.data(), all.size());
            });
        });
        // A few bytes, then nothing until the test ends.
        http.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                sink.write("abc", 3);
                // Waits at most 2000 x 5 ms = 10 s, longer than the 8 s its test allows, so it is
                // the client that has to give up first. TearDown sets released to cut the wait
                // short.
                for (int i = 0; i < 2000 && !released; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return false;
            });
        });
        // Binding happens on the test's thread, so the port is known to url() before the accept
        // loop starts on its own thread.
        port = http.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { http.listen_after_bind(); });
        // A stop() issued before the accept loop runs would be lost.
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        // Set before the join below, so that a handler still waiting in /stall returns instead of
        // holding up the shutdown.
        released = true;
        Http::reset();  // closes the kept-alive connections
        http.stop();
        // The join has to come before the fixture is destroyed: the handlers use streamed and
        // released, and destroying a std::thread that is still joinable ends the program.
        thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    httplib::Server http;
    std::thread thread;
    int port = 0;
    // Atomic, as is released below, because the server's threads and the test's thread both use
    // it.
    std::atomic<size_t> streamed{0};
    std::atomic<bool> released{false};
};

TEST_F(HttpLocalTest, GetReadsTheBody) {
    auto req = Http::get(url("/picture.png"));
    ASSERT_TRUE(finish(req));
    EXPECT_EQ(req->status(), 200);
    // Comparing all 10 bytes shows that the body is not cut at the NUL.
    EXPECT_EQ(req->body(), std::string("\x89PNG\0bytes", 10));
}

// Cookies set by a reply go back with later requests of the run, and a reset forgets them.
TEST_F(HttpLocalTest, RepliesSetCookiesForLaterRequestsUntilReset) {
    // Shows that no cookie is sent at first, so the one seen later can only come from /set.
    auto before = Http::post(url("/echo"), {});
    ASSERT_TRUE(finish(before));
    EXPECT_EQ(before->body(), "");

    ASSERT_TRUE(finish(Http::get(url("/set"))));
    auto after = Http::post(url("/echo"), {});
    ASSERT_TRUE(finish(after));
    // Only the name and value go back; the Path attribute stays with the client.
    EXPECT_EQ(after->body(), "sid=abc123");

    Http::reset();
    auto fresh = Http::post(url("/echo"), {});
    ASSERT_TRUE(finish(fresh));
    EXPECT_EQ(fresh->body(), "");
}

TEST_F(HttpLocalTest, AReplyPastTheSizeBoundFailsWhileItArrives) {
    HttpLimits limits;
    // The limits are shared by all requests, not held by the fixture; the Http::reset in TearDown
    // puts the defaults back for the next test.
    limits.maxReplyBytes = 1024 * 1024;
    Http::setLimits(limits);

    // No length is announced on this route, so the bound can only be noticed by counting the bytes
    // as they come in.
    auto streamedReq = Http::get(url("/stream"));
    ASSERT_TRUE(finish(streamedReq));
    EXPECT_EQ(streamedReq->status(), 0);
    EXPECT_EQ(streamedReq->error(), "reply larger than 1048576 bytes");
    EXPECT_TRUE(streamedReq->body().empty());
    // Stopped early: what the socket buffers took beyond the bound, far from the whole 64 MB.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_LT(streamed.load(), 16u * 1024 * 1024);

    struct Case {
        size_t bytes;
        int status;
    };
    // The bound is inclusive: 1048576 bytes pass and 1048577 fail. A failed reply keeps no partial
    // body, hence the expected size of 0.
    for (const Case c : {Case{1024 * 1024, 200}, Case{1024 * 1024 + 1, 0}, Case{0, 200}}) {
        SCOPED_TRACE(c.bytes);
        auto req = Http::get(url("/sized?n=" + std::to_string(c.bytes)));
        ASSERT_TRUE(finish(req));
        EXPECT_EQ(req->status(), c.status);
        EXPECT_EQ(req->body().size(), c.status == 200 ? c.bytes : 0u);
    }
}

// A body handed over keeps the reader's room past its end, with or without an announced length, and
// never takes more room than the bound allows; one past the bound still fails.
TEST_F(HttpLocalTest, ABodyHandedOverKeepsTheReadersRoomWithinTheBound) {
    HttpLimits limits;
    limits.maxReplyBytes = 1024 * 1024;
    Http::setLimits(limits);
    struct Case {
        const char* path;
        size_t bytes;
        int status;
        char fill;
    };
    // The same sizes go through both routes, since a client can reserve room up front for an
    // announced length but has to grow the body for chunks. Each route has its own fill letter.
    const Case cases[] = {
        {"/sized", 1, 200, 'y'},          {"/sized", 5000, 200, 'y'},        {"/sized", 300000, 200, 'y'},
        {"/sized", 1048576, 200, 'y'},    {"/sized", 1048577, 0, 'y'},       {"/chunks", 1, 200, 'z'},
        {"/chunks", 5000, 200, 'z'},      {"/chunks", 300000, 200, 'z'},     {"/chunks", 1048576, 200, 'z'},
        {"/chunks", 1048577, 0, 'z'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.bytes));
        auto req = Http::get(url(std::string(c.path) + "?n=" + std::to_string(c.bytes)));
        ASSERT_TRUE(finish(req));
        ASSERT_EQ(req->status(), c.status);
        const std::string body = req->takeBody();
        // takeBody moves the body out of the request, so nothing is left behind in it, whether the
        // reply succeeded or failed.
        EXPECT_TRUE(req->body().empty());
        if (c.status == 0) {
            EXPECT_EQ(req->error(), "reply larger than 1048576 bytes");
            EXPECT_TRUE(body.empty());
            continue;
        }
        EXPECT_EQ(body, std::string(c.bytes, c.fill));
        // At 1048576 bytes this check and the next one meet: the capacity must be exactly the
        // bound plus kReadAhead, so growing by doubling must stop there.
        EXPECT_GE(body.capacity(), c.bytes + json::kReadAhead);
        EXPECT_LE(body.capacity(), 1048576u + json::kReadAhead);
    }
}

// A reply longer than it announced gives the announced bytes, within the room taken for them. (The
// bytes past them spoil the connection for its next request, so each case starts on a fresh one.)
TEST_F(HttpLocalTest, AReplyLongerThanAnnouncedGivesTheAnnouncedBytes) {
    HttpLimits limits;
    limits.maxReplyBytes = 1024 * 1024;
    for (const size_t n : {size_t{10}, size_t{5000}}) {
        SCOPED_TRACE(n);
        Http::reset();  // closes the kept-alive connections
        // The reset just above also restores the default limits, so they have to be set again
        // after it in each round.
        Http::setLimits(limits);
        auto req = Http::get(url("/over?n=" + std::to_string(n) + "&sent=" + std::to_string(n + 200000)));
        ASSERT_TRUE(finish(req));
        ASSERT_EQ(req->status(), 200);
        const std::string body = req->takeBody();
        EXPECT_EQ(body, std::string(n, 'v'));
        EXPECT_GE(body.capacity(), n + json::kReadAhead);
        // Ties the room to the announced n and not to the bytes sent, which are 200000 more.
        EXPECT_LE(body.capacity(), 2 * (n + json::kReadAhead));
    }
}

TEST_F(HttpLocalTest, AStalledReplyEndsAfterTheLowSpeedTime) {
    HttpLimits limits;
    // With the default of 1 byte per second, a transfer that brings nothing for about a second is
    // ended.
    limits.lowSpeedSeconds = 1;
    Http::setLimits(limits);
    const auto started = std::chrono::steady_clock::now();
    auto req = Http::get(url("/stall"));
    // The limit is above the helper's usual 5 s but below the 10 s the handler can wait, so an end
    // within it comes from the client.
    ASSERT_TRUE(finish(req, std::chrono::seconds(8)));
    EXPECT_EQ(req->status(), 0);
    EXPECT_FALSE(req->error().empty());
    // Shows that the client did wait and did not fail at once; 900 ms leaves some slack below the
    // full second.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
}

// A loopback listener that never accepts, its queue filled: a connection to it is never set up.
TEST(HttpLimitsTest, AConnectionThatIsNeverSetUpEndsAfterTheConnectTimeout) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 0), 0);
    // The zero port in addr let the system choose one at bind; getsockname reads it back for the
    // fillers and the URL.
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, so that connect returns at once even when the queue is full and the
        // connection cannot complete.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers.push_back(fd);
    }
    // Gives the fillers time to take their places in the queue before the client tries.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    HttpLimits limits;
    limits.connectTimeoutMs = 300;
    Http::setLimits(limits);
    const auto started = std::chrono::steady_clock::now();
    auto req = Http::get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    ASSERT_TRUE(finish(req, std::chrono::seconds(5)));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(req->status(), 0);
    EXPECT_FALSE(req->error().empty());
    EXPECT_GE(took, std::chrono::milliseconds(250));
    // Far below the default of 10000 ms, so the end must come from the 300 ms set here.
    EXPECT_LT(took, std::chrono::seconds(3));
    // The fillers stay open until the request has ended, as they are what keeps the queue full.
    for (int fd : fillers) close(fd);
    close(listener);
}

TEST(HttpLimitsTest, DefaultsAndResetPutsThemBack) {
    // The limits are shared by the whole process and an earlier test may have left its own, so the
    // defaults are read only after a reset.
    Http::reset();
    EXPECT_EQ(Http::limits().connectTimeoutMs, 10000);
    EXPECT_EQ(Http::limits().lowSpeedSeconds, 30);
    EXPECT_EQ(Http::limits().lowSpeedBytesPerSecond, 1);
    // 32 x 1024 x 1024, that is 32 MiB.
    EXPECT_EQ(Http::limits().maxReplyBytes, 33554432u);
    Http::setLimits({100, 2, 5, 10});
    EXPECT_EQ(Http::limits().maxReplyBytes, 10u);
    Http::reset();
    EXPECT_EQ(Http::limits().maxReplyBytes, 33554432u);
}

// A self-signed certificate for 127.0.0.1, written to PEM files.
struct SelfSigned {
    std::string certPath, keyPath;
    SelfSigned() {
        auto dir = std::filesystem::temp_directory_path();
        // The process id in the names keeps test programs running at the same time from
        // overwriting each other's files.
        certPath = (dir / ("http_test_cert_" + std::to_string(getpid()) + ".pem")).string();
        keyPath = (dir / ("http_test_key_" + std::to_string(getpid()) + ".pem")).string();
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from now for 3600 seconds, so the dates give the client no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        // This points into the certificate, which keeps ownership, so it is not freed on its own.
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Using the subject as the issuer is what makes the certificate self-signed.
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above; changing one
        // afterwards would make it invalid.
        X509_sign(cert, key, EVP_sha256());
        FILE* f = std::fopen(certPath.c_str(), "w");
        PEM_write_X509(f, cert);
        std::fclose(f);
        f = std::fopen(keyPath.c_str(), "w");
        // With no cipher and no passphrase the key is written unencrypted, so the server can load
        // it without asking for one.
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    ~SelfSigned() {
        std::filesystem::remove(certPath);
        std::filesystem::remove(keyPath);
    }
};

TEST(HttpTlsTest, AnUntrustedCertificateIsRefused) {
    SelfSigned files;
    httplib::SSLServer https(files.certPath.c_str(), files.keyPath.c_str());
    ASSERT_TRUE(https.is_valid());
    // A plain bool is enough: the server's thread writes it, and the test reads it only after
    // joining that thread.
    bool answered = false;
    https.Post("/game/story/Stage", [&](const httplib::Request&, httplib::Response& res) {
        answered = true;
        res.set_content("{}", "application/json");
    });
    int port = https.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { https.listen_after_bind(); });
    while (!https.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto req = Http::post("https://127.0.0.1:" + std::to_string(port) + "/game/story/Stage", {{"a", "1"}});
    // EXPECT and not ASSERT: returning here would skip the join and destroy a running std::thread,
    // which ends the whole program.
    EXPECT_TRUE(finish(req));
    Http::reset();
    https.stop();
    thread.join();
    EXPECT_EQ(req->status(), 0);
    // The text has to name the certificate, since status 0 alone could also mean that the
    // connection failed.
    EXPECT_NE(req->error().find("certificate"), std::string::npos) << req->error();
    // The refusal comes during the handshake, so the form never reaches the handler.
    EXPECT_FALSE(answered);
}

}  // namespace
