// Request round trips on loopback: the whole request layer (build, send, parse, handler) against bare
// libcurl posting the same form to the same local game server, 8 requests in flight.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <string>
#include <vector>

#include "core/net/Comm.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "support/TestServer.h"

namespace {

// Both benchmarks start this many requests and let each completion start the next, so eight stay
// in flight until the last of the batch is sent.
constexpr int kInFlight = 8;
// Has to be at least kInFlight, because the opening loop of a batch sends its eight requests
// without looking at this limit.
constexpr int kBatch = 400;  // requests per benchmark iteration
const char* kAction = "story/Stage";

// Made on first use and shared by both benchmarks, so they talk to the same server instance.
testing_support::TestServer& server() {
    static testing_support::TestServer s;
    return s;
}

// The echo is turned off to keep log printing out of the timings. The reply carries the stage
// field that the success handler reads.
void setUpServer() {
    platform::setLogEcho(false);
    server().setReply(kAction, {{"stage_update_response", {{"stage", 1234}, {"new_mail", false}, {"server_tick", 1700000000}}},
                                {"event_check", 0}});
}

const std::string& snapshot() {
    static const std::string s(120, 'x');
    return s;
}

void BM_CommRoundTrip(benchmark::State& state) {
    platform::resetAll();
    setUpServer();
    platform::RoutineHost host;
    game::Comm::init(&host);
    game::Comm::setSite(game::Comm::Type::main, server().baseUrl());

    int sent = 0, done = 0, failed = 0;
    // A std::function, because the lambda has to call itself by name. The handlers capture these
    // locals by reference, so no request may outlive them; each batch waits for its last reply
    // before returning.
    std::function<void()> sendOne;
    sendOne = [&] {
        ++sent;
        game::Comm::request(
            game::Comm::Type::main, kAction,
            [&](const game::Response& res) {
                ++done;
                benchmark::DoNotOptimize((*res.json)["stage_update_response"]["stage"].get<int>());
                if (sent < kBatch) sendOne();
            },
            [&](const game::Response&) {
                // A failed request counts as done too, otherwise the wait for kBatch completions
                // would never end.
                ++done;
                ++failed;
                if (sent < kBatch) sendOne();
            },
            game::Comm::makeParam({"sfggm", snapshot(), "is_sync", true, "stage", 1234}));
    };

    auto batch = [&] {
        // The previous batch has no request left open here, so both counts can restart. The failed
        // count is left to add up, warm-up included.
        sent = done = 0;
        for (int i = 0; i < kInFlight; ++i) sendOne();
        while (done < kBatch) platform::FrameLoop::step(0);
        server().clearReceived();
    };
    batch();  // warm-up: the server's worker threads and first connections

    int64_t total = 0;
    for (auto _ : state) {
        batch();
        total += kBatch;
    }
    state.SetItemsProcessed(total);
    state.counters["failed"] = failed;
    platform::resetAll();
}
// Wall time is used because much of a round trip is spent in the server's threads, which the CPU
// time of this thread would miss.
BENCHMARK(BM_CommRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

// Bare libcurl: one multi, the same form, the same server, 8 in flight, no layer around it.
void BM_BareCurlRoundTrip(benchmark::State& state) {
    setUpServer();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURLM* multi = curl_multi_init();
    const std::string url = server().baseUrl() + kAction;
    CURL* probe = curl_easy_init();
    auto escape = [&](const std::string& s) {
        char* e = curl_easy_escape(probe, s.data(), static_cast<int>(s.size()));
        // Copied before curl_free releases the buffer that libcurl allocated.
        std::string out(e);
        curl_free(e);
        return out;
    };
    // Escaping leaves the 120 letters as they are, so the body is 6 + 120 + 13 + 11 = 150 bytes.
    const std::string form = "sfggm=" + escape(snapshot()) + "&is_sync=True&stage=1234";
    // An empty Expect header stops libcurl from adding its own and waiting for a 100-continue
    // answer. All handles share this list, so it is freed only after the last batch.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    struct Slot {
        CURL* easy = nullptr;
        std::string body;
    };
    // The size must not change from here on: libcurl holds pointers to the slots and their bodies.
    std::vector<Slot> slots(kInFlight);
    // The plus turns the lambda into a plain function pointer, which the variadic curl_easy_setopt
    // needs. Returning any other count than the one received would abort the transfer.
    auto onBody = +[](char* data, size_t size, size_t n, void* user) {
        static_cast<std::string*>(user)->append(data, size * n);
        return size * n;
    };

    int sent = 0, done = 0, failed = 0;
    auto start = [&](Slot& slot) {
        ++sent;
        slot.body.clear();
        slot.easy = curl_easy_init();
        curl_easy_setopt(slot.easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(slot.easy, CURLOPT_NOSIGNAL, 1L);
        // libcurl keeps this pointer without copying the text, so form must live until the
        // transfers end.
        curl_easy_setopt(slot.easy, CURLOPT_POSTFIELDS, form.c_str());
        curl_easy_setopt(slot.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
        curl_easy_setopt(slot.easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(slot.easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(slot.easy, CURLOPT_WRITEDATA, &slot.body);
        curl_easy_setopt(slot.easy, CURLOPT_PRIVATE, &slot);
        curl_multi_add_handle(multi, slot.easy);
    };

    auto batch = [&] {
        sent = done = 0;
        for (auto& slot : slots) start(slot);
        while (done < kBatch) {
            int running = 0;
            // Returns without waiting for the network, so the loop spins until replies arrive.
            curl_multi_perform(multi, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Slot* slot = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &slot);
                // Counts transfer errors only; an HTTP error status still gives CURLE_OK. The
                // result is read before the handle is removed, since the message does not survive
                // the removal.
                if (msg->data.result != CURLE_OK) ++failed;
                benchmark::DoNotOptimize(slot->body.data());
                curl_multi_remove_handle(multi, slot->easy);
                curl_easy_cleanup(slot->easy);
                slot->easy = nullptr;
                ++done;
                if (sent < kBatch) start(*slot);
            }
        }
        server().clearReceived();
    };
    batch();  // warm-up

    int64_t total = 0;
    for (auto _ : state) {
        batch();
        total += kBatch;
    }
    state.SetItemsProcessed(total);
    state.counters["failed"] = failed;
    curl_slist_free_all(headers);
    curl_easy_cleanup(probe);
    curl_multi_cleanup(multi);
}
BENCHMARK(BM_BareCurlRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
