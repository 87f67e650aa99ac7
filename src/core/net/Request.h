// One request to a server, the response handed to its handlers, and the named sequence counters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace game {

class Response {
public:
    // view: a JSON object read in place, in doc (json stays empty).
    enum class Type { json = 0, text = 1, view = 2 };

    bool success = false;       // status 200 to 299
    int32_t statusCode = 0;     // 0 when no reply arrived
    std::optional<std::string> message;  // the status text; a failure handler gets the server's "message"
    std::optional<platform::Json> json;  // success of a json request with a non-empty body
    std::string body;                    // beside json: the body it was read from, as received
    std::optional<std::string> text;     // success of a text request
    // Success of a view request; a handler that keeps the body may take the document's text.
    std::shared_ptr<platform::json::Document> doc;
    // The reply's object: of doc for a view request, else of json; empty when neither holds one.
    platform::json::Value view() const {
        if (doc) return doc->root();
        return json ? platform::json::Value(*json) : platform::json::Value();
    }
    // The body as received: doc keeps it for a view request, body for the others.
    std::string_view received() const { return doc ? doc->text() : std::string_view(body); }
    int64_t eventCheck = 0;              // the body's "event_check", 0 when absent
};

using ResponseCallback = std::function<void(const Response&)>;
using ParamPairs = std::vector<std::pair<std::string, std::string>>;

struct Request {
    int32_t id = 0;
    std::string uri;
    std::string methods = "POST";
    std::optional<ParamPairs> paramList;  // absent when there are no parameters
    std::string paramString;              // for the log only: secret values written as "<redacted>"
    ResponseCallback commonCallback;
    ResponseCallback successCallback;
    ResponseCallback failCallback;
    bool onlyCallbackOnFail = false;
    Response::Type responsetype = Response::Type::json;
    // A view reply's document keeps the body as received (Response::received); else it is freed once read.
    bool keepsBody = true;
    // The parameter array could not be read (odd length): the request is not sent.
    bool badParams = false;
};

// Named sequence counters for the process.
class Counter {
public:
    // 1 the first time a key is asked, then one more each time.
    static int32_t next(const std::string& key);
    static void reset();
};

}  // namespace game
