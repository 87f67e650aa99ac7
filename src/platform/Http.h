// The HTTP client: form posts and downloads on one libcurl multi handle, pumped once per frame on the
// main thread; cookies are kept in memory for the run and TLS certificates are always verified.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One exchange. Read it once done() holds; it is filled on the main thread by Http::pump.
class HttpRequest {
public:
    bool done() const { return done_; }
    // The reply's status code; 0 when no complete reply arrived (refused, dropped, aborted).
    int status() const { return status_; }
    // The reason phrase of the status line ("OK"); empty without a reply.
    const std::string& statusText() const { return statusText_; }
    const std::string& body() const { return body_; }
    // Hands the body over, leaving it empty. It keeps json::kReadAhead bytes of room past its end
    // (capacity), so that a JSON reader reads it in place.
    std::string takeBody() { return std::move(body_); }
    // The transport failure text; empty when a reply arrived.
    const std::string& error() const { return error_; }

private:
    friend class Http;
    friend struct HttpDetail;
    bool done_ = false;
    int status_ = 0;
    std::string statusText_;
    std::string body_;
    std::string error_;
};

// Bounds of every exchange. One that passes a bound ends as a transport failure (status 0).
struct HttpLimits {
    long connectTimeoutMs = 10000;           // to open the connection
    long lowSpeedSeconds = 30;               // aborted after this long below lowSpeedBytesPerSecond
    long lowSpeedBytesPerSecond = 1;
    size_t maxReplyBytes = 32 * 1024 * 1024;  // of the body, checked while it arrives
};

class Http {
public:
    using Fields = std::vector<std::pair<std::string, std::string>>;

    // The bounds of exchanges started from now on; reset() puts back the defaults.
    static void setLimits(const HttpLimits& limits);
    static const HttpLimits& limits();

    // Posts the fields URL-encoded ("name=value&...") in order. Starts at once; never blocks.
    static std::shared_ptr<HttpRequest> post(const std::string& url, const Fields& fields);
    // The URL-encoded body post sends for the fields.
    static std::string formBody(const Fields& fields);
    // maxBytes > 0 bounds this reply's body below the common bound.
    static std::shared_ptr<HttpRequest> get(const std::string& url, size_t maxBytes = 0);
    // Advances every exchange without waiting and completes those that ended. The frame loop calls it
    // while exchanges are in flight.
    static void pump();
    // An absolute http or https URL.
    static bool validUrl(const std::string& url);
    // Requests in flight.
    static int inFlight();
    // Aborts every exchange (each ends with status 0) and forgets the cookies.
    static void reset();
};

}  // namespace platform
