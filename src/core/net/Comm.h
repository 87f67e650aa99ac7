// The request layer: every request to the game server, the chat server and the service gateway goes
// through Comm, which sends it as a form post and reacts to failures centrally.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Param.h"
#include "core/net/Request.h"
#include "core/net/RequestBuilder.h"
#include "platform/Routine.h"

namespace game {

class Comm {
public:
    enum class Type { login = 0, main = 1, chat = 2, service = 3 };
    static const char* typeName(Type type);

    // Keeps the start object on which the send routines run and empties the site map.
    static void init(platform::RoutineHost* mb);
    // Adds or replaces the base URL of a kind; the request URL is base URL followed by action.
    static void setSite(Type type, const std::string& site);

    // `param` alternates names and values. A failure gets the central handling.
    static void request(const std::string& action, ResponseCallback successCallback, const Params& param = {});
    static void request(Type type, const std::string& action, ResponseCallback successCallback,
                        const Params& param = {});
    // A failure goes to failCallback alone (the central handling runs when failCallback is empty).
    static void request(Type type, const std::string& action, ResponseCallback successCallback,
                        ResponseCallback failCallback, const Params& param);
    static void request(Type type, const std::string& action, ResponseCallback successCallback,
                        ResponseCallback failCallback, Response::Type resType, const Params& param);

    // How a request shows the communication spinner while it waits for its reply.
    enum class Spinner {
        none,
        delayed,  // its picture appears after a second
        at_once,
    };
    // Where the spinner of a request ends when its reply arrives (a failure ends it first in any case).
    enum class SpinnerEnd {
        on_reply,       // before the handler runs
        after_handler,  // once the handler, its continuation included, has returned; after onMissing too
    };
    // What a request of one response object does besides handing the object on.
    struct SendOptions {
        Spinner spinner = Spinner::none;
        SpinnerEnd spinnerEnd = SpinnerEnd::on_reply;
        // A reply without the response object, after the log line.
        std::function<void()> onMissing{};
        // A failure, after comm_fail and before the central handling, which still runs.
        std::function<void()> onFail{};
        Type type = Type::main;
    };
    // A view of the response object, read in place.
    using ReplyHandler = std::function<void(const platform::json::Value& body)>;

    // Sends action with param and hands the reply's object named response to handle; a reply without
    // that object is logged and skipped. The spinner shows from the send and ends where spinnerEnd says,
    // or with the failure. False (logged) when nothing could be sent.
    static bool send(const std::string& action, std::string response, const Params& param, ReplyHandler handle,
                     SendOptions options);
    static bool send(const std::string& action, std::string response, const Params& param, ReplyHandler handle);
    // The object named name of a reply; none when the reply lacks it or it is not an object.
    static const platform::Json* responseOf(const Response& res, std::string_view name);

    // A builder on the kind's base URL; none (logged) when the kind has no base URL.
    static std::optional<RequestBuilder> newBuilder(Type type = Type::main);
    // Logs the request and starts its send routine.
    static void call(std::shared_ptr<Request> req);
    static void call(RequestBuilder& builder);

    static Params makeParam(Params data) { return data; }

    // The values of a refused request's text ("SERVER_" + the reply's message) that a content holds,
    // registered by the content under that key from its own folder at start-up; a second
    // registration of a key is logged and ignored. The function gives none when the text takes no
    // values. Returns true, for use as an initialiser.
    using ErrorParams = std::optional<std::vector<std::string>> (*)();
    static bool addErrorParams(const std::string& key, ErrorParams params);

    // Logs and quits the application (the button of the 409 and 503 alerts).
    static void onQuitApp();

    // While the comm_fail listeners run: the request that failed and its response; null otherwise.
    static const Request* failedRequest();
    static const Response* failedResponse();

    static void reset();

private:
    static platform::Routine callCoroutin(std::shared_ptr<Request> req);
    // The failure path: comm_fail, the request's failure callback, then the central handling by status.
    // noReplyCode is the code the alert of a request without reply shows.
    static void error(Response& res, const Request& req, const std::string& body, const char* noReplyCode = "5");
    static void openError(const std::string& body);
};

}  // namespace game
