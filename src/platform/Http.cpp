// The HTTP client on libcurl's multi interface: transfers, the per-frame pump and the cookie share.
#include "platform/Http.h"

#include <algorithm>
#include <array>

#include <curl/curl.h>

#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/JsonScratch.h"
#include "platform/Reset.h"

namespace platform {

struct HttpDetail {
    static void complete(HttpRequest& r, int status, std::string statusText, std::string body) {
        r.status_ = status;
        r.statusText_ = std::move(statusText);
        r.body_ = std::move(body);
        r.done_ = true;
    }
    static void fail(HttpRequest& r, std::string error) {
        r.status_ = 0;
        r.statusText_.clear();
        r.body_.clear();
        r.error_ = error.empty() ? std::string("transfer failed") : std::move(error);
        r.done_ = true;
    }
};

namespace {

// libcurl's receive buffer of each transfer.
constexpr long kReceiveBufferBytes = 512 * 1024;

struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string postBody;
    std::string body;
    std::string reason;  // of the latest status line
    size_t maxBody = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct HttpState {
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    curl_slist* formHeaders = nullptr;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers;
    int pumpId = 0;
    HttpLimits limits;
};

HttpState& httpState() {
    static HttpState s;
    return s;
}

const bool kHttpReset = onReset([] { Http::reset(); });

void globalInit() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

// The multi handle, the cookie share and the form headers, made on first use after a reset.
HttpState& ready() {
    auto& s = httpState();
    if (s.multi) return s;
    globalInit();
    s.multi = curl_multi_init();
    s.share = curl_share_init();
    curl_share_setopt(s.share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    s.formHeaders = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    // No "Expect: 100-continue" round trip before larger bodies.
    s.formHeaders = curl_slist_append(s.formHeaders, "Expect:");
    return s;
}

// Moves the body into a buffer of exactly `capacity` bytes (reserve may round it up to twice the old).
void growBody(std::string& body, size_t capacity) {
    std::string grown;
    grown.reserve(capacity);
    json::adviseLargePages(grown.data(), grown.capacity());
    grown.append(body);
    body.swap(grown);
}

// Refuses the bytes that would take the body past its bound, which ends the transfer. A body of an
// announced length (within the bound) is given its room at once, with the reader's room past its end.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n > t->maxBody - t->body.size()) {
        t->tooLarge = true;
        return 0;
    }
    if (t->body.capacity() < json::kReadAhead) {
        curl_off_t announced = -1;
        if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) != CURLE_OK) announced = -1;
        const size_t expected = announced > 0 ? static_cast<size_t>(announced) : n;
        growBody(t->body, std::max(std::min(expected, t->maxBody), n) + json::kReadAhead);
    } else if (t->body.size() + n + json::kReadAhead > t->body.capacity()) {
        // No length was announced: grown by half, within the bound, keeping the reader's room.
        const size_t need = t->body.size() + n;
        growBody(t->body, std::max(need, std::min(t->body.capacity() / 2 * 3, t->maxBody)) + json::kReadAhead);
    }
    t->body.append(data, n);
    return n;
}

// Keeps the reason phrase of each status line ("HTTP/1.1 200 OK" gives "OK").
size_t onHeader(char* data, size_t size, size_t count, void* user) {
    size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        auto* t = static_cast<Transfer*>(user);
        t->reason.clear();
        auto first = line.find(' ');
        if (first != std::string_view::npos) {
            auto second = line.find(' ', first + 1);
            if (second != std::string_view::npos) {
                auto reason = line.substr(second + 1);
                while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) reason.remove_suffix(1);
                t->reason = std::string(reason);
            }
        }
    }
    return n;
}

void ensurePump(HttpState& s) {
    if (s.pumpId != 0) return;
    s.pumpId = FrameLoop::addPump([] { Http::pump(); });
}

std::shared_ptr<HttpRequest> start(const std::string& url, const Http::Fields* fields, size_t maxBytes = 0) {
    auto request = std::make_shared<HttpRequest>();
    if (!Http::validUrl(url)) {
        HttpDetail::fail(*request, "invalid URL: " + url);
        return request;
    }
    auto& s = ready();
    auto t = std::make_unique<Transfer>();
    t->request = request;
    CURL* easy = curl_easy_init();
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_SHARE, s.share);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    // Large replies come in reads of this size rather than of 16 KB: a 22 MB table took some 1,400 reads,
    // each with a poll of the socket, spread over the frames that pump the transfer.
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
    t->maxBody = maxBytes > 0 ? std::min(maxBytes, s.limits.maxReplyBytes) : s.limits.maxReplyBytes;
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, s.limits.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, s.limits.lowSpeedBytesPerSecond);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, s.limits.lowSpeedSeconds);
    // A declared length past the bound fails before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBody));
    if (fields) {
        t->postBody = Http::formBody(*fields);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, s.formHeaders);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    CURLMcode rc = curl_multi_add_handle(s.multi, easy);
    if (rc != CURLM_OK) {
        curl_easy_cleanup(easy);
        HttpDetail::fail(*request, curl_multi_strerror(rc));
        return request;
    }
    s.transfers.emplace(easy, std::move(t));
    ensurePump(s);
    // Put the request on the wire now rather than at the next frame.
    int running = 0;
    curl_multi_perform(s.multi, &running);
    return request;
}

}  // namespace

namespace {

// Percent-encoding as libcurl does it: letters, digits and "-._~" stay, every other byte is "%XX".
constexpr std::array<bool, 256> kUnreserved = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '.' || c == '_' || c == '~';
    return t;
}();

size_t escapedSize(std::string_view text) {
    size_t n = text.size();
    for (const unsigned char c : text) n += kUnreserved[c] ? 0 : 2;
    return n;
}

// Writes text escaped at p (escapedSize(text) bytes) and returns the end.
char* writeEscaped(char* p, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const unsigned char c : text) {
        if (kUnreserved[c]) {
            *p++ = static_cast<char>(c);
        } else {
            *p++ = '%';
            *p++ = kHex[c >> 4];
            *p++ = kHex[c & 0xf];
        }
    }
    return p;
}

}  // namespace

std::string Http::formBody(const Fields& fields) {
    // Sized exactly first: a progress snapshot makes the body some kilobytes long.
    size_t size = fields.empty() ? 0 : fields.size() - 1;
    for (const auto& [name, value] : fields) size += escapedSize(name) + 1 + escapedSize(value);
    std::string body(size, '\0');
    char* p = body.data();
    for (const auto& [name, value] : fields) {
        if (p != body.data()) *p++ = '&';
        p = writeEscaped(p, name);
        *p++ = '=';
        p = writeEscaped(p, value);
    }
    return body;
}

std::shared_ptr<HttpRequest> Http::post(const std::string& url, const Fields& fields) { return start(url, &fields); }

std::shared_ptr<HttpRequest> Http::get(const std::string& url, size_t maxBytes) {
    return start(url, nullptr, maxBytes);
}

void Http::pump() {
    auto& s = httpState();
    if (!s.multi) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = s.transfers.find(easy);
        if (it == s.transfers.end()) continue;
        auto t = std::move(it->second);
        s.transfers.erase(it);
        if (result == CURLE_OK) {
            long code = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            HttpDetail::complete(*t->request, static_cast<int>(code), std::move(t->reason), std::move(t->body));
        } else if (t->tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            HttpDetail::fail(*t->request, "reply larger than " + std::to_string(t->maxBody) + " bytes");
        } else {
            std::string text = t->errorBuffer[0] ? std::string(t->errorBuffer) : std::string(curl_easy_strerror(result));
            HttpDetail::fail(*t->request, std::move(text));
        }
        curl_multi_remove_handle(s.multi, easy);
        curl_easy_cleanup(easy);
    }
    if (s.transfers.empty() && s.pumpId != 0) {
        FrameLoop::removePump(s.pumpId);
        s.pumpId = 0;
    }
}

bool Http::validUrl(const std::string& url) {
    globalInit();
    CURLU* u = curl_url();
    bool ok = false;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            ok = (std::strcmp(scheme, "http") == 0 || std::strcmp(scheme, "https") == 0) && host[0] != '\0';
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return ok;
}

void Http::setLimits(const HttpLimits& limits) {
    httpState().limits = limits;
}

const HttpLimits& Http::limits() {
    return httpState().limits;
}

int Http::inFlight() {
    return static_cast<int>(httpState().transfers.size());
}

void Http::reset() {
    auto& s = httpState();
    auto transfers = std::move(s.transfers);
    s.transfers.clear();
    for (auto& [easy, t] : transfers) {
        curl_multi_remove_handle(s.multi, easy);
        curl_easy_cleanup(easy);
        HttpDetail::fail(*t->request, "aborted");
    }
    if (s.pumpId != 0) FrameLoop::removePump(s.pumpId);
    s.pumpId = 0;
    if (s.multi) curl_multi_cleanup(s.multi);
    if (s.share) curl_share_cleanup(s.share);
    curl_slist_free_all(s.formHeaders);
    s.multi = nullptr;
    s.share = nullptr;
    s.formHeaders = nullptr;
    s.limits = HttpLimits{};
}

}  // namespace platform
