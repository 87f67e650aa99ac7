// The request layer: site map, request entry points, the send routine and the central failure handling.
#include "core/net/Comm.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Turns an action and its parameters into a form post, waits for the reply in a routine and hands
// the result to the request's callbacks. The request and send functions configure a builder from
// newBuilder and pass it to call, which starts callCoroutin on the start object; that routine
// classifies the reply and ends in the success callback or in error. init has to come first and
// setSite after it, because init empties the site map and a kind without a site gets no builder.
// The shared State also publishes the failed request while the comm_fail listeners run.
struct State {
    // Null until init and again after reset; call and send then log and send nothing.
    platform::RoutineHost* mb = nullptr;
    std::map<Comm::Type, std::string> siteMap;
    // Borrowed from the running send routine, so a listener must not keep either pointer past its
    // own call.
    const Request* failedReq = nullptr;    // set while comm_fail is raised
    const Response* failedRes = nullptr;
};

State& S() {
    static State s;
    return s;
}

const bool kCommReset = platform::onReset([] { Comm::reset(); });

// Falls back to CommUi::fill while no text function is installed, so failure texts still work
// before the interface is up.
std::string text(const std::string& key, const std::vector<std::string>& params = {}) {
    return CommUi::text ? CommUi::text(key, params) : CommUi::fill(key, params);
}

// The interface functions are optional: this one and the two below do nothing while theirs is not
// set.
void endLoading() {
    if (CommUi::endCommLoading) CommUi::endCommLoading();
}

void showAlert(const std::string& message, bool quitOnConfirm) {
    if (CommUi::alert) CommUi::alert(message, quitOnConfirm);
}

void showToast(const std::string& message) {
    if (CommUi::toast) CommUi::toast(message);
}

// Leaves the bracket open for the caller to close: call adds "]", and the outcome lines end with
// elapsed(), giving for example "[Comm #7 ok 12ms]".
std::string prefix(const Request& req) { return "[Comm #" + std::to_string(req.id); }

// The body as a JSON object, or nothing.
std::optional<platform::Json> parseObject(const std::string& body) {
    // Valid JSON of another kind, such as an array or a number, counts as no object too, so
    // callers can read keys without checking the type again.
    auto doc = platform::json::parse(body);
    if (doc && doc->is_object()) return doc;
    return std::nullopt;
}

// Registered at start-up by the contents; kept across resets.
std::map<std::string, Comm::ErrorParams, std::less<>>& errorParams() {
    // Kept outside State because the contents register once, through initialisers, and Comm::reset
    // must not lose those entries.
    static std::map<std::string, Comm::ErrorParams, std::less<>> params;
    return params;
}

}  // namespace

const char* Comm::typeName(Type type) {
    switch (type) {
        case Type::login: return "login";
        case Type::main: return "main";
        case Type::chat: return "chat";
        case Type::service: return "service";
    }
    // Reached only by a value outside the enum, for example one cast from an integer.
    return "unknown";
}

void Comm::init(platform::RoutineHost* mb) {
    S().mb = mb;
    S().siteMap.clear();
}

void Comm::setSite(Type type, const std::string& site) { S().siteMap[type] = site; }

void Comm::request(const std::string& action, ResponseCallback successCallback, const Params& param) {
    request(Type::main, action, std::move(successCallback), param);
}

void Comm::request(Type type, const std::string& action, ResponseCallback successCallback, const Params& param) {
    auto builder = newBuilder(type);
    // Without a site for the kind, neither callback runs; the log line from newBuilder is the only
    // sign.
    if (!builder) return;
    builder->setAction(action).setSuccessCallback(std::move(successCallback)).addParams(param);
    call(*builder);
}

void Comm::request(Type type, const std::string& action, ResponseCallback successCallback,
                   ResponseCallback failCallback, const Params& param) {
    request(type, action, std::move(successCallback), std::move(failCallback), Response::Type::json, param);
}

void Comm::request(Type type, const std::string& action, ResponseCallback successCallback,
                   ResponseCallback failCallback, Response::Type resType, const Params& param) {
    auto builder = newBuilder(type);
    if (!builder) return;
    // With the flag set, a non-empty failCallback replaces the alerts. An empty one is skipped in
    // error together with the flag, which leaves the central handling in charge.
    builder->setAction(action)
        .setSuccessCallback(std::move(successCallback))
        .setFailCallback(std::move(failCallback))
        .setOnlyCallbackOnFail(true)
        .setResponseType(resType)
        .addParams(param);
    call(*builder);
}

bool Comm::send(const std::string& action, std::string response, const Params& param, ReplyHandler handle,
                SendOptions options) {
    auto builder = newBuilder(options.type);
    if (!builder) return false;
    // call makes the same check, but only after the spinner would have started; testing here keeps
    // a request that cannot run from showing a spinner that nothing ends.
    if (!S().mb) {
        Log::e("[Comm] " + action + " not sent: no start object");
        return false;
    }
    const bool spinner = options.spinner != Spinner::none;
    // At most one of the two is true, and both are false without a spinner, so a request never
    // ends a spinner that another one started. They matter on success only; error ends the spinner
    // itself.
    const bool endFirst = spinner && options.spinnerEnd == SpinnerEnd::on_reply;
    const bool endLast = spinner && options.spinnerEnd == SpinnerEnd::after_handler;
    builder->setAction(action)
        .setSuccessCallback([action, response = std::move(response), endFirst, endLast,
                             handle = std::move(handle), onMissing = std::move(options.onMissing)](const Response& res) {
            if (endFirst) endLoading();
            // body is a view into the reply's document, so a handler that needs values later has
            // to copy them out.
            if (const platform::json::Value body = res.view().find(response); body.isObject()) {
                if (handle) handle(body);
            } else {
                Log::w("[Comm]", action + ": reply without " + response);
                if (onMissing) onMissing();
            }
            // Comes after both branches, so a reply without the object ends the spinner as well.
            if (endLast) endLoading();
        })
        .setResponseType(Response::Type::view)
        .addParams(param);
    if (options.onFail) {
        // Not only on failure: the central handling runs after it.
        builder->setFailCallback([onFail = std::move(options.onFail)](const Response&) { onFail(); })
            .setOnlyCallbackOnFail(false);
    }
    // Started before call, so that the spinner is already showing when the reply or the failure
    // comes to end it.
    if (spinner && CommUi::startCommLoading) CommUi::startCommLoading(options.spinner == Spinner::delayed);
    call(*builder);
    // True says that the request was passed on, not that it succeeded; a bad address or a failed
    // reply shows up later, through onFail and the central handling.
    return true;
}

bool Comm::send(const std::string& action, std::string response, const Params& param, ReplyHandler handle) {
    return send(action, std::move(response), param, std::move(handle), SendOptions{});
}

// Works for replies of type json only: view and text requests leave res.json empty and give null
// here. The pointer leads into res and is valid no longer than it.
const platform::Json* Comm::responseOf(const Response& res, std::string_view name) {
    const platform::Json* body = res.json ? platform::json::find(*res.json, name) : nullptr;
    return body && body->is_object() ? body : nullptr;
}

std::optional<RequestBuilder> Comm::newBuilder(Type type) {
    auto& map = S().siteMap;
    auto it = map.find(type);
    if (it == map.end()) {
        Log::e("Comm.newBuilder site not exist", typeName(type));
        return std::nullopt;
    }
    return RequestBuilder(it->second);
}

void Comm::call(RequestBuilder& builder) { call(builder.build()); }

void Comm::call(std::shared_ptr<Request> req) {
    if (!req) return;
    Log::i(prefix(*req) + "] " + req->uri, req->paramString);
    if (!S().mb) {
        Log::e(prefix(*req) + " not sent: no start object]");
        return;
    }
    // The routine takes the shared pointer by value, so the request lives in its frame until the
    // reply has been handled, even if the caller drops its own.
    S().mb->startRoutine(callCoroutin(std::move(req)));
}

platform::Routine Comm::callCoroutin(std::shared_ptr<Request> req) {
    const auto started = std::chrono::steady_clock::now();
    auto elapsed = [started] {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        return std::to_string(ms.count()) + "ms]";
    };

    std::string unsendable;
    // Names and values must pair up: {"device_id", uid, "popup_type"} has three entries and is
    // refused before anything is posted.
    if (req->badParams)
        unsendable = " fail invalid parameter ";
    else if (!platform::Http::validUrl(req->uri))
        unsendable = " fail invalid uri ";
    if (!unsendable.empty()) {
        Log::e(prefix(*req) + unsendable + elapsed(), req->badParams ? "the parameter array has an odd length"
                                                                      : "not an absolute http(s) URL: " + req->uri);
        // Fails as a request that got no reply, so that whoever waits for it hears of it.
        Response res;
        res.message = "invalid request";
        if (req->commonCallback) req->commonCallback(res);
        // Passes "2" in place of the default "5", so the alert tells a request that was never
        // posted from one that got no reply.
        error(res, *req, "", "2");
        co_return;
    }

    // The wait condition below captures its own copy of this shared pointer, so the object
    // outlives each suspension of the routine.
    auto http = platform::Http::post(req->uri, req->paramList ? *req->paramList : ParamPairs{});
    // A named awaiter: temporaries with destructors inside a co_await expression are not safe with GCC 12.
    auto untilDone = platform::waitUntil([http] { return http->done(); });
    co_await untilDone;

    Response res;
    std::optional<std::string> statusText;
    std::string body;
    std::string transportError;
    // Status 0 means that no HTTP reply came. res then keeps its no-reply state, success stays
    // unset, and error shows the alert with noReplyCode.
    if (http->status() != 0) {
        res.statusCode = http->status();
        res.message = statusText = http->statusText();
        res.success = res.statusCode >= 200 && res.statusCode <= 299;
        body = http->takeBody();
    } else {
        transportError = http->error();
    }
    http.reset();

    bool badBody = false;
    // An empty body passes as a success for the json and view types, with neither res.json nor
    // res.doc set, so callbacks have to allow for that. Bodies of type text are handed over
    // unparsed.
    if (res.success) {
        if (req->responsetype == Response::Type::text) {
            res.text = std::move(body);
        } else if (req->responsetype == Response::Type::view && !body.empty()) {
            // The document keeps the body and reads it where it stands.
            platform::json::Document doc(std::move(body));
            // A 200 reply with the body [1] parses but is no object, so it becomes a failure that
            // keeps its status 200. Without a failure callback, error then falls to the default
            // case and shows code "6".
            if (doc.ok() && doc.root().isObject()) {
                res.eventCheck = platform::json::getLong(doc.root(), "event_check", 0);
                if (!req->keepsBody) doc.releaseText();
                res.doc = std::make_shared<platform::json::Document>(std::move(doc));
            } else {
                // The document had taken over the body; it is taken back because error reads it
                // for the failure.
                body = doc.takeText();
                badBody = true;
                res.success = false;
                res.message = "DATA_PARSE_ERROR";
            }
        } else if (!body.empty()) {
            if (auto doc = parseObject(body)) {
                res.eventCheck = platform::json::getLong(*doc, "event_check", 0);
                res.json = std::move(doc);
                res.body = std::move(body);  // the success path below has no further use for it
            } else {
                badBody = true;
                res.success = false;
                res.message = "DATA_PARSE_ERROR";
            }
        }
    }

    // Runs for every outcome, before the success or failure callback, and already sees a body that
    // could not be parsed as a failure.
    if (req->commonCallback) req->commonCallback(res);

    if (res.success) {
        Log::i(prefix(*req) + " ok " + elapsed());
        if (req->successCallback) req->successCallback(res);
        co_return;
    }
    if (res.statusCode != 0) {
        if (badBody)
            Log::e(prefix(*req) + " fail" + std::to_string(res.statusCode) + " " + elapsed(), statusText,
                   "DATA_PARSE_ERROR");
        else
            Log::e(prefix(*req) + " fail" + std::to_string(res.statusCode) + " " + elapsed(), statusText);
    } else {
        Log::e(prefix(*req) + " error" + transportError + " " + elapsed(), statusText);
    }
    error(res, *req, body);
}

// Runs in a fixed order: spinner, comm_fail listeners, the request's own callback, then the alert
// by status. res is not const because its message is replaced before the callback sees it.
void Comm::error(Response& res, const Request& req, const std::string& body, const char* noReplyCode) {
    // Called for every failure, whether or not this request showed a spinner.
    endLoading();
    S().failedReq = &req;
    S().failedRes = &res;
    Updater::runCallback(Updater::CallbackKey::comm_fail);
    // Cleared as soon as the listeners return, since both pointers refer to objects of the routine
    // that is about to finish.
    S().failedReq = nullptr;
    S().failedRes = nullptr;

    if (req.failCallback) {
        // Without a reply there is no body to parse. Otherwise the callback gets the server's
        // "message" text in res.message, or "DATA_PARSE_ERROR" when the body is no JSON object.
        auto doc = res.statusCode != 0 ? parseObject(body) : std::nullopt;
        if (doc) {
            res.message = platform::json::getText(*doc, "message");
        } else {
            Log::e(std::string("error_callback ") + (res.statusCode != 0 ? "body is not a JSON object" : "no reply"));
            res.message = "DATA_PARSE_ERROR";
        }
        req.failCallback(res);
        // send with onFail clears the flag, so its callback runs and the alert below still
        // follows.
        if (req.onlyCallbackOnFail) return;
    }

    Log::e("res.statusCode  = " + std::to_string(res.statusCode));
    // 401 shows nothing here, so a reaction to it has to come from a comm_fail listener or the
    // failure callback. 403 is a refusal with a reason in its body and gives a toast; 409 and 503
    // pass true, so confirming their alert quits.
    switch (res.statusCode) {
        case 0: showAlert(text("CLIENT_INVALID_URL_OR_PARAMETER", {noReplyCode}), false); break;
        case 401: break;
        case 403: openError(body); break;
        case 409: showAlert(text("SERVER_duplicate_user"), true); break;
        case 500: showAlert(text("SERVER_internal_server_error"), false); break;
        case 503: showAlert(text("SERVER_server_in_maintenance"), true); break;
        default: showAlert(text("CLIENT_INVALID_URL_OR_PARAMETER", {"6"}), false); break;
    }
}

void Comm::openError(const std::string& body) {
    auto doc = parseObject(body);
    if (!doc) {
        Log::e("error_view_parse" + platform::json::clip(body) + " , StackTrace = body is not a JSON object");
        showToast(text("CLIENT_INVALID_URL_OR_PARAMETER", {"1"}));
        return;
    }
    // A message of "x" gives the key "SERVER_x"; a body without a message leaves the bare
    // "SERVER_", which is then looked up like any other key.
    std::string key = "SERVER_" + platform::json::getText(*doc, "message").value_or("");
    Log::i("orgKey= " + key);

    const auto it = errorParams().find(key);
    // The registered function is called at the time of the refusal, so the text shows the values
    // that hold now. No entry and a function that gives none both lead to the text without values.
    const auto params = it != errorParams().end() ? it->second() : std::nullopt;
    showToast(params ? text(key, *params) : text(key));
}

bool Comm::addErrorParams(const std::string& key, ErrorParams params) {
    // A null function is never stored, which is why openError can call what it finds without a
    // check.
    if (!params) return true;
    // emplace keeps the entry already there, so the first registration of a key wins.
    if (!errorParams().emplace(key, params).second) Log::e("[Comm] error text values registered twice", key);
    return true;
}

const Request* Comm::failedRequest() { return S().failedReq; }

const Response* Comm::failedResponse() { return S().failedRes; }

void Comm::onQuitApp() {
    Log::e("onQuitApp");
    platform::Device::quit();
}

// Afterwards init and setSite have to run again before anything can be sent; the registered error
// values stay.
void Comm::reset() {
    S().mb = nullptr;
    S().siteMap.clear();
    S().failedReq = nullptr;
    S().failedRes = nullptr;
}

}  // namespace game
