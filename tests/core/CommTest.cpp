// The request layer over real HTTP against the local game server: payloads, parameters, numbering and
// logs, the central failure handling by status, the requests' own failure handlers.
#include "core/net/Comm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>
#include <thread>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "guild/GuildDataSet.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/WrittenLog.h"

namespace game {
namespace {

using platform::json::Value;
using testing_support::TestServer;
using Events = std::vector<std::string>;

// Records what the layer shows (spinner end, alerts, toasts, comm_fail) and what reaches the handlers,
// all in one journal. Texts come back as key(params).
class CommTest : public testing::Test {
protected:
    // The hooks are shared state and their lambdas hold this, so they are set anew for each test.
    // Their output goes into the single events list, which lets a test check the order across
    // spinner, alerts, toasts and handlers.
    void SetUp() override {
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        Comm::setSite(Comm::Type::service, server.serviceUrl());
        CommUi::endCommLoading = [this] { events.push_back("end"); };
        CommUi::alert = [this](const std::string& text, bool quit) {
            events.push_back((quit ? "alert-quit " : "alert ") + text);
            // Stands in for a player who confirms the alert. It happens only when a test sets
            // confirmAlerts; otherwise the quit alert is merely recorded.
            if (quit && confirmAlerts) Comm::onQuitApp();
        };
        CommUi::toast = [this](const std::string& text) { events.push_back("toast " + text); };
        // Writes the key and its parameters in place of a real text, so "KEY" with "5" and "x"
        // becomes "KEY(5,x)" and a key without parameters stays bare. Expected events can then
        // name both.
        CommUi::text = [](const std::string& key, const std::vector<std::string>& params) {
            std::string out = key;
            for (size_t i = 0; i < params.size(); ++i) out += (i == 0 ? "(" : ",") + params[i];
            return params.empty() ? out : out + ")";
        };
        Updater::addCallbackNoParam(Updater::CallbackKey::comm_fail, this, "commFail",
                                    [this] { events.push_back("comm_fail"); });
    }

    // Steps the frame loop until every send routine has ended.
    bool settle() { return testing_support::settle(host); }

    // The tag is what appears in events, so a test with several requests can tell which handler
    // ran. The response is copied for checks after settle.
    ResponseCallback onOk(std::string tag = "ok") {
        return [this, tag](const Response& res) {
            ok.push_back(res);
            events.push_back(tag);
        };
    }
    ResponseCallback onFail() {
        return [this](const Response& res) {
            failed.push_back(res);
            events.push_back("fail");
        };
    }
    // Counts lines and not occurrences: a line that holds the text twice adds one.
    int linesWith(const std::string& text) const {
        int n = 0;
        for (const auto& line : logs.lines()) n += line.find(text) != std::string::npos;
        return n;
    }
    // Searches inside each line, so a pattern that must cover the whole line needs its own ^ and
    // $.
    bool anyLineMatches(const std::string& pattern) const {
        std::regex re(pattern);
        for (const auto& line : logs.lines())
            if (std::regex_search(line, re)) return true;
        return false;
    }
    // Empties the journals between the cases of a loop. Sites, hooks and the running request
    // number stay, which is why patterns in loops use #\d+ and not a fixed number.
    void clear() {
        events.clear();
        ok.clear();
        failed.clear();
        logs.clear();
        server.clearReceived();
    }

    TestServer server;
    platform::RoutineHost host;
    platform::LogCapture logs;
    Events events;
    std::vector<Response> ok;
    std::vector<Response> failed;
    bool confirmAlerts = false;
};

// ---- success

TEST_F(CommTest, SuccessHandsThePayloadUnderTheActionResponseKey) {
    // The payload sits under a key made from the last part of the action, RecvMail giving
    // recv_mail_response. event_check lies beside it at the top level and ends up in its own field
    // of the response.
    server.setReply("mail/RecvMail", {{"recv_mail_response", {{"count", 3}, {"mail_id", 12}}}, {"event_check", 5}});
    Comm::request("mail/RecvMail", onOk(), Comm::makeParam({"mail_id", 12, "is_all", true}));
    ASSERT_TRUE(settle());

    // An ASSERT, because the next line indexes the list; the same holds for the size checks in the
    // tests below.
    ASSERT_EQ(ok.size(), 1u);
    const Response& res = ok[0];
    EXPECT_TRUE(res.success);
    EXPECT_EQ(res.statusCode, 200);
    EXPECT_EQ(res.message, "OK");
    ASSERT_TRUE(res.json.has_value());
    EXPECT_EQ((*res.json)["recv_mail_response"]["count"], 3);
    EXPECT_EQ(res.eventCheck, 5);
    EXPECT_EQ(events, (Events{"ok"}));
    // Values travel as text, and a boolean is spelled with a capital: True.
    EXPECT_EQ(server.lastFields("mail/RecvMail"), (server::Fields{{"mail_id", "12"}, {"is_all", "True"}}));
}

TEST_F(CommTest, EmptySuccessBodyGivesNoJsonAndATextRequestGetsTheBody) {
    // A 204 without a body still counts as a success, but leaves both json and text unset.
    server.setStatus("etc/Ping", 204, "");
    server.setRawBody("locale/en", "HELLO=Hello\nBYE=Bye");
    Comm::request("etc/Ping", onOk("ping"));
    Comm::request(Comm::Type::main, "locale/en", onOk("locale"), onFail(), Response::Type::text, {});
    ASSERT_TRUE(settle());

    ASSERT_EQ(ok.size(), 2u);
    // The two exchanges may end in either order, so the status code and not the position tells the
    // replies apart.
    for (const auto& res : ok) {
        EXPECT_TRUE(res.success);
        EXPECT_FALSE(res.json.has_value());
        EXPECT_EQ(res.eventCheck, 0);
        if (res.statusCode == 204) {
            EXPECT_FALSE(res.text.has_value());
        } else {
            EXPECT_EQ(res.text, "HELLO=Hello\nBYE=Bye");
        }
    }
    EXPECT_TRUE(failed.empty());
}

// A view request reads the reply in place and keeps it as received, for small and large replies, or
// frees it once read where told so, its document reading the same; a body that is no object, or is cut
// short, fails as for a tree request.
TEST_F(CommTest, AViewRequestKeepsTheReplyAsReceivedOrFreesIt) {
    // Builds 30000 rows with ids from 0 to 29999, so the row count and the last id show together
    // that the large reply arrived complete.
    std::string large = "{\"list_response\": {\"rows\": [";
    for (int i = 0; i < 30000; ++i) large += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + "}";
    large += "]}, \"event_check\": 7}";
    struct Case {
        std::string body;
        bool ok;
        int64_t eventCheck;
        size_t rows;
        int lastId;
    };
    // The first body has two spaces after a comma. They survive only if received() gives the bytes
    // as they came and not a rewritten form. The cut body carries a message of its own, which must
    // not be used, since the text as a whole does not parse.
    const std::vector<Case> cases = {
        {"{\"list_response\": {\"rows\": [{\"id\": 4}]},  \"event_check\": 2}", true, 2, 1, 4},
        {large, true, 7, 30000, 29999},
        {"[1, 2]", false, 0, 0, 0},
        {"{\"message\": \"cut\", \"rows\": [1, 2", false, 0, 0, 0},
    };
    for (const bool keep : {true, false}) {
        for (const Case& c : cases) {
            // Only the first 40 characters go into the trace, as the large body would flood a
            // failure report.
            SCOPED_TRACE(c.body.substr(0, 40) + (keep ? " kept" : " freed"));
            clear();
            server.setRawBody("etc/List", c.body);
            auto builder = Comm::newBuilder(Comm::Type::main);
            ASSERT_TRUE(builder);
            // Callback-only is set so that a failing case reaches onFail without the central
            // alert. setKeepsBody is the one setting that changes between the two outer passes.
            builder->setAction("etc/List")
                .setSuccessCallback(onOk())
                .setFailCallback(onFail())
                .setOnlyCallbackOnFail(true)
                .setResponseType(Response::Type::view)
                .setKeepsBody(keep);
            Comm::call(*builder);
            ASSERT_TRUE(settle());
            if (!c.ok) {
                ASSERT_EQ(failed.size(), 1u);
                EXPECT_EQ(failed[0].message, "DATA_PARSE_ERROR");
                EXPECT_EQ(failed[0].doc, nullptr);
                continue;
            }
            ASSERT_EQ(ok.size(), 1u);
            const Response& res = ok[0];
            ASSERT_NE(res.doc, nullptr);
            // Freed means that received() is empty, while the view below must go on reading the
            // same values, so the document cannot depend on the kept body.
            EXPECT_EQ(res.received(), keep ? c.body : "");
            EXPECT_EQ(res.eventCheck, c.eventCheck);
            const platform::json::Value rows = res.view().find("list_response").find("rows");
            EXPECT_EQ(rows.size(), c.rows);
            EXPECT_EQ(rows.at(c.rows - 1).find("id").toInt(), c.lastId);
        }
    }
}

TEST_F(CommTest, TwoRequestsInFlightEachReachTheirOwnHandler) {
    // Holds back the request that is sent first, so that the second one ends before it and the
    // expected order is the reverse of the sending order.
    server.setDelay("raid/Info", 300);
    server.setReply("raid/Info", {{"info_response", {{"who", "raid"}}}});
    server.setReply("mail/List", {{"list_response", {{"who", "mail"}}}});
    Comm::request("raid/Info", [this](const Response& res) {
        events.push_back("raid " + (*res.json)["info_response"]["who"].get<std::string>());
    });
    Comm::request("mail/List", [this](const Response& res) {
        events.push_back("mail " + (*res.json)["list_response"]["who"].get<std::string>());
    });
    // Each request runs as a routine of its own on the host and is already in flight when the call
    // returns.
    EXPECT_EQ(host.runningRoutines(), 2);
    ASSERT_TRUE(settle());
    // Handlers run in the order the exchanges end.
    EXPECT_EQ(events, (Events{"mail mail", "raid raid"}));
}

// ---- requests of one response object

TEST_F(CommTest, SendHandsOnTheResponseObjectOrSkipsAReplyWithoutIt) {
    // The base fixture leaves this hook alone, so the tests that look at the start of the spinner
    // install their own.
    CommUi::startCommLoading = [this](bool isDelay) { events.push_back(isDelay ? "start delayed" : "start at once"); };
    struct Case {
        const char* name;
        std::function<void()> reply;
        Comm::Spinner spinner;
        Events events;
        bool missingLogged;
        // The default lets the earlier cases leave this field out; only the cases about
        // after_handler name it.
        Comm::SpinnerEnd spinnerEnd = Comm::SpinnerEnd::on_reply;
    };
    // Three rules show in the expected events. Without a spinner a success raises no "end", yet a
    // failure always does. A failure ends the spinner first even with after_handler. The failure
    // handler given to send runs before the central alert or toast and does not replace it.
    const std::vector<Case> cases = {
        {"found, delayed spinner",
         [this] { server.setReply("guardian/Deploy", {{"deploy_response", {{"who", "Mars"}}}, {"player", 1}}); },
         Comm::Spinner::delayed, {"start delayed", "end", "handled Mars"}, false},
        {"found, spinner at once",
         [this] { server.setReply("guardian/Deploy", {{"deploy_response", {{"who", "Onyx"}}}}); },
         Comm::Spinner::at_once, {"start at once", "end", "handled Onyx"}, false},
        {"found, no spinner", [this] { server.setReply("guardian/Deploy", {{"deploy_response", {{"who", "Nova"}}}}); },
         Comm::Spinner::none, {"handled Nova"}, false},
        {"other object", [this] { server.setReply("guardian/Deploy", {{"promote_response", {{"who", "Mars"}}}}); },
         Comm::Spinner::delayed, {"start delayed", "end", "missing"}, true},
        {"not an object", [this] { server.setReply("guardian/Deploy", {{"deploy_response", {1, 2}}}); },
         Comm::Spinner::none, {"missing"}, true},
        {"empty body", [this] { server.setStatus("guardian/Deploy", 204, ""); }, Comm::Spinner::delayed,
         {"start delayed", "end", "missing"}, true},
        {"failure with the central handling", [this] { server.setStatus("guardian/Deploy", 500, ""); },
         Comm::Spinner::delayed, {"start delayed", "end", "comm_fail", "failed", "alert SERVER_internal_server_error"},
         false},
        {"failure, no spinner asked", [this] { server.setStatus("guardian/Deploy", 403, R"({"message":"no_gold"})"); },
         Comm::Spinner::none, {"end", "comm_fail", "failed", "toast SERVER_no_gold"}, false},
        {"found, spinner ended after the handler",
         [this] { server.setReply("guardian/Deploy", {{"deploy_response", {{"who", "Mars"}}}}); },
         Comm::Spinner::delayed, {"start delayed", "handled Mars", "end"}, false, Comm::SpinnerEnd::after_handler},
        {"other object, spinner ended after onMissing",
         [this] { server.setReply("guardian/Deploy", {{"promote_response", {{"who", "Mars"}}}}); },
         Comm::Spinner::at_once, {"start at once", "missing", "end"}, true, Comm::SpinnerEnd::after_handler},
        {"no spinner asked, none ended after the handler",
         [this] { server.setReply("guardian/Deploy", {{"deploy_response", {{"who", "Nova"}}}}); },
         Comm::Spinner::none, {"handled Nova"}, false, Comm::SpinnerEnd::after_handler},
        {"failure ends the spinner first whatever was asked", [this] { server.setStatus("guardian/Deploy", 500, ""); },
         Comm::Spinner::delayed, {"start delayed", "end", "comm_fail", "failed", "alert SERVER_internal_server_error"},
         false, Comm::SpinnerEnd::after_handler},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // Removes what the previous case scripted for the same action, such as a status 500,
        // before this case sets its own reply.
        server.clearReply("guardian/Deploy");
        c.reply();
        // The handler gets the object under deploy_response and not the whole reply. If that key
        // is absent or holds something other than an object, onMissing runs instead and a line is
        // logged.
        const bool sent = Comm::send(
            "guardian/Deploy", "deploy_response", {"guardian_type", "Mars", "deck", 2},
            [this](const Value& body) {
                events.push_back("handled " + platform::json::getText(body, "who").value_or(""));
            },
            {.spinner = c.spinner,
             .spinnerEnd = c.spinnerEnd,
             .onMissing = [this] { events.push_back("missing"); },
             .onFail = [this] { events.push_back("failed"); }});
        // True means that the request went out. It says nothing about the reply, so the failure
        // cases return true as well.
        EXPECT_TRUE(sent);
        ASSERT_TRUE(settle());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(server.lastFields("guardian/Deploy"), (server::Fields{{"guardian_type", "Mars"}, {"deck", "2"}}));
        EXPECT_EQ(linesWith("[Comm]\tguardian/Deploy: reply without deploy_response"), c.missingLogged ? 1 : 0);
    }
}

TEST_F(CommTest, SendWithoutItsExtrasSkipsQuietlyAndReportsWhatCannotBeSent) {
    CommUi::startCommLoading = [this](bool) { events.push_back("start"); };
    server.setReply("etc/Notice", {{"other_response", nlohmann::json::object()}});
    int handled = 0;
    // Without options there is no spinner, and a reply that lacks the object leaves just its log
    // line: no handler, no event.
    EXPECT_TRUE(Comm::send("etc/Notice", "notice_response", {}, [&](const Value&) { ++handled; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(handled, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(linesWith("etc/Notice: reply without notice_response"), 1);

    // A failure without its own handler gets the central handling alone.
    clear();
    server.setStatus("etc/Notice", 500, "");
    EXPECT_TRUE(Comm::send("etc/Notice", "notice_response", {}, [&](const Value&) { ++handled; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(events, (Events{"end", "comm_fail", "alert SERVER_internal_server_error"}));

    // Another kind of server, and a kind without a base URL: nothing sent, no spinner left on.
    clear();
    server.setReply("vexa/gate/info", {{"response", {{"is_master", true}}}});
    EXPECT_TRUE(Comm::send("vexa/gate/info", "response", {}, [&](const Value& body) {
        // Adds 10 where the other handlers add 1, so the final total shows that this one ran
        // exactly once and the others not at all.
        handled += platform::json::getBool(body, "is_master", false) ? 10 : 0;
    }, {.type = Comm::Type::service}));
    // No site is set for chat, so send returns false. A spinner was asked for, yet events stays
    // empty: it must not start for a request that cannot go out, as nothing would end it.
    EXPECT_FALSE(Comm::send("chat/List", "list_response", {}, [&](const Value&) { ++handled; },
                            {.spinner = Comm::Spinner::delayed, .type = Comm::Type::chat}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(handled, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(server.received().size(), 1u);

    // No start object to run the send on.
    clear();
    Comm::init(nullptr);
    // The site is set again after init, so the absent start object is the only thing left to stop
    // the send.
    Comm::setSite(Comm::Type::main, server.baseUrl());
    EXPECT_FALSE(Comm::send("etc/Notice", "notice_response", {}, [&](const Value&) { ++handled; },
                            {.spinner = Comm::Spinner::delayed}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(linesWith("[Comm] etc/Notice not sent: no start object"), 1);
}

TEST_F(CommTest, TwoSendsOfOneActionKeepTheirOwnContinuations) {
    // The delay keeps both requests in flight at the same time. If continuations were stored by
    // action alone, the second would replace the first and "quest 8" would appear twice.
    server.setDelay("quest/QuestReceive", 300);
    server.setReply("quest/QuestReceive", {{"quest_receive_response", {{"ok", true}}}});
    for (int id : {7, 8})
        Comm::send("quest/QuestReceive", "quest_receive_response", {"quest_id", id},
                   [this, id](const Value&) { events.push_back("quest " + std::to_string(id)); });
    ASSERT_TRUE(settle());
    std::sort(events.begin(), events.end());  // the two exchanges may end in either order
    EXPECT_EQ(events, (Events{"quest 7", "quest 8"}));
}

// ---- parameters and the request log

TEST_F(CommTest, ParameterArraysBecomeOrderedFields) {
    // The parameter array alternates names and values. sent is what the server decodes, logged is
    // the text after the address in the request log, and nullLogs counts the lines about an absent
    // name or value.
    struct Case {
        const char* name;
        Params param;
        server::Fields sent;
        std::string logged;
        int nullLogs;
    };
    // A null on either side drops its pair alone. A repeated name keeps its first place and takes
    // its last value: a, b, a with 1, 2, 3 gives a=3&b=2. An empty text is a real value and is
    // sent. The log shows special characters unescaped, though the server still receives them
    // intact.
    const std::vector<Case> cases = {
        {"absent pair skipped", {"a", 1, "b", nullptr, "c", true}, {{"a", "1"}, {"c", "True"}}, "a=1&c=True", 1},
        {"absent name skipped", {nullptr, "x", "d", -5}, {{"d", "-5"}}, "d=-5", 1},
        {"repeat keeps place", {"a", 1, "b", 2, "a", 3}, {{"a", "3"}, {"b", "2"}}, "a=3&b=2", 0},
        {"empty array", {}, {}, "", 0},
        {"empty text value", {"name", ""}, {{"name", ""}}, "name=", 0},
        {"special text", {"note", "a&b=c+d 부서원 %41"}, {{"note", "a&b=c+d 부서원 %41"}}, "note=a&b=c+d 부서원 %41", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        Comm::request("story/Stage", onOk(), c.param);
        ASSERT_TRUE(settle());
        ASSERT_EQ(server.receivedFor("story/Stage").size(), 1u);
        EXPECT_EQ(server.lastFields("story/Stage"), c.sent);
        bool found = false;
        // The line starts with a request number that changes from case to case, so only its end is
        // compared. Matching up to the end of the line also rules out extra parameters.
        for (const auto& line : logs.lines())
            if (line.ends_with(server.baseUrl() + "story/Stage\t" + c.logged)) found = true;
        EXPECT_TRUE(found);
        EXPECT_EQ(linesWith("have_null_param"), c.nullLogs);
    }
}

TEST_F(CommTest, SecretsAreSentButNeverLogged) {
    // Six names carry values to be hidden, one of them written with capitals; is_sync shows that
    // an ordinary parameter stays readable beside them. The server must still get all seven
    // unchanged.
    Comm::request("story/Stage", onOk(),
                  {"sfggm", "SNAPSHOT", "client_key", "CK", "push_token", "PT", "user_password", "PW", "app_secret",
                   "AS", "Access_Token", "AT", "is_sync", true});
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("story/Stage"),
              (server::Fields{{"sfggm", "SNAPSHOT"},
                              {"client_key", "CK"},
                              {"push_token", "PT"},
                              {"user_password", "PW"},
                              {"app_secret", "AS"},
                              {"Access_Token", "AT"},
                              {"is_sync", "True"}}));
    EXPECT_EQ(linesWith("\tsfggm=<redacted>&client_key=<redacted>&push_token=<redacted>&user_password=<redacted>"
                        "&app_secret=<redacted>&Access_Token=<redacted>&is_sync=True"),
              1);
    // The short values are searched with the equals sign in front, because two letters such as AT
    // could turn up in unrelated log text.
    for (const char* secret : {"SNAPSHOT", "=CK", "=PT", "=PW", "=AS", "=AT"}) EXPECT_EQ(linesWith(secret), 0) << secret;
}

TEST_F(CommTest, AnOddParameterArrayIsNotSent) {
    // "c" has no value to go with it. The whole request is refused and not just the last name, but
    // it still takes a number and ends in the failure handling, with code 2.
    Comm::request("story/Stage", onOk(), {"a", 1, "b", 2, "c"});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.received().empty());
    EXPECT_EQ(linesWith("RequestBuilder\taddParamArray\todds_number_param"), 1);
    EXPECT_TRUE(anyLineMatches(R"(\[Comm #1 fail invalid parameter \d+ms\])"));
    EXPECT_EQ(events, (Events{"end", "comm_fail", "alert CLIENT_INVALID_URL_OR_PARAMETER(2)"}));
}

// An address the request layer refuses is never sent, and fails as a request without reply: the
// failure action runs (or the central alert, with code 2), so whoever waits for it hears of it.
TEST_F(CommTest, ARefusedAddressFailsLikeATransportFailure) {
    // An empty address, schemes other than HTTP and an address without a scheme are all refused
    // before anything is sent.
    for (const char* site : {"", "ftp://127.0.0.1/game/", "file:///tmp/game/", "javascript:alert(1)//",
                             "127.0.0.1:8080/game/"}) {
        SCOPED_TRACE(site);
        clear();
        Comm::setSite(Comm::Type::main, site);
        Comm::request("story/Stage", onOk(), {"a", 1});
        ASSERT_TRUE(settle());
        EXPECT_EQ(events, (Events{"end", "comm_fail", "alert CLIENT_INVALID_URL_OR_PARAMETER(2)"}));
        EXPECT_TRUE(anyLineMatches(R"(\[Comm #\d+ fail invalid uri \d+ms\])"));

        clear();
        // The same refusal with a handler of its own: the spinner end and comm_fail still come
        // first, then the handler takes the place of the alert. Status 0 marks that no reply was
        // received.
        Comm::request(Comm::Type::main, "story/Stage", onOk(), onFail(), {"a", 1});
        ASSERT_TRUE(settle());
        EXPECT_EQ(events, (Events{"end", "comm_fail", "fail"}));
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].statusCode, 0);
        EXPECT_FALSE(failed[0].success);
        EXPECT_EQ(failed[0].message, "DATA_PARSE_ERROR");
        EXPECT_TRUE(server.received().empty());
    }
}

TEST_F(CommTest, RequestsAreNumberedAcrossKindsAndLoggedWithTheirPrefix) {
    server.setReply("story/Stage", {{"stage_update_response", nlohmann::json::object()}});
    server.setReply("vexa/gate/info", {{"info", 1}});
    server.setStatus("etc/Broken", 500, "");
    // Numbers are given out in the order of the calls, across server kinds: these three take 1 to
    // 3 whatever the order of their replies.
    Comm::request("story/Stage", onOk(), {"is_sync", true});
    Comm::request(Comm::Type::service, "vexa/gate/info", onOk(), {});
    Comm::request("etc/Broken", onOk(), {});
    // A kind without a base URL is dropped before it takes a number.
    Comm::request(Comm::Type::chat, "/chat/list", onOk(), {});
    Comm::request(Comm::Type::login, "auth", onOk(), {});
    ASSERT_TRUE(settle());
    // Sent after the two dropped requests. That it becomes number 4 proves that they took none.
    Comm::request("story/Stage", onOk(), {});
    ASSERT_TRUE(settle());

    EXPECT_EQ(linesWith("[Comm #1] " + server.baseUrl() + "story/Stage\tis_sync=True"), 1);
    EXPECT_EQ(linesWith("[Comm #2] " + server.serviceUrl() + "vexa/gate/info\t"), 1);
    EXPECT_EQ(linesWith("[Comm #3] " + server.baseUrl() + "etc/Broken\t"), 1);
    EXPECT_EQ(linesWith("[Comm #4] " + server.baseUrl() + "story/Stage\t"), 1);
    // Anchored at both ends: a success line holds the number, ok and the time, and nothing after
    // it. The failure line for number 3 goes on with the reason text.
    EXPECT_TRUE(anyLineMatches(R"(^\[Comm #1 ok \d+ms\]$)"));
    EXPECT_TRUE(anyLineMatches(R"(^\[Comm #2 ok \d+ms\]$)"));
    EXPECT_TRUE(anyLineMatches(R"(\[Comm #3 fail500 \d+ms\]\tInternal Server Error)"));
    EXPECT_TRUE(anyLineMatches(R"(^\[Comm #4 ok \d+ms\]$)"));
    EXPECT_EQ(linesWith("Comm.newBuilder site not exist\tchat"), 1);
    EXPECT_EQ(linesWith("Comm.newBuilder site not exist\tlogin"), 1);
    EXPECT_EQ(server.received().size(), 4u);
    // Two story/Stage replies and the one from the service site; etc/Broken was received by the
    // server but failed.
    EXPECT_EQ(ok.size(), 3u);
}

// ---- central failure handling

TEST_F(CommTest, EveryFailureStatusGetsItsReaction) {
    // reaction lists only what follows the spinner end and comm_fail, which are the same for each
    // status.
    struct Case {
        int status;
        std::string body;
        Events reaction;
    };
    // A 401 shows nothing further. A 403 shows the server's message as a toast key, a bare
    // "SERVER_" if the JSON has none, and client code 1 if the body is not JSON. A 409 ignores its
    // message and uses a fixed text. 409 and 503 ask to quit; the statuses without a rule of their
    // own share code 6.
    const std::vector<Case> cases = {
        {401, "", {}},
        {403, R"({"message":"not_enough_gold"})", {"toast SERVER_not_enough_gold"}},
        {403, R"({"code":1})", {"toast SERVER_"}},
        {403, "Forbidden!", {"toast CLIENT_INVALID_URL_OR_PARAMETER(1)"}},
        {409, R"({"message":"dup"})", {"alert-quit SERVER_duplicate_user"}},
        {500, "", {"alert SERVER_internal_server_error"}},
        {503, "", {"alert-quit SERVER_server_in_maintenance"}},
        {300, "", {"alert CLIENT_INVALID_URL_OR_PARAMETER(6)"}},
        {400, "", {"alert CLIENT_INVALID_URL_OR_PARAMETER(6)"}},
        {404, "", {"alert CLIENT_INVALID_URL_OR_PARAMETER(6)"}},
        {502, "", {"alert CLIENT_INVALID_URL_OR_PARAMETER(6)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        clear();
        server.setStatus("etc/Fail", c.status, c.body);
        Comm::request("etc/Fail", onOk(), {});
        ASSERT_TRUE(settle());
        Events expected = {"end", "comm_fail"};
        expected.insert(expected.end(), c.reaction.begin(), c.reaction.end());
        EXPECT_EQ(events, expected);
        EXPECT_EQ(linesWith("res.statusCode  = " + std::to_string(c.status)), 1);
        EXPECT_TRUE(anyLineMatches("\\[Comm #\\d+ fail" + std::to_string(c.status) + " \\d+ms\\]"));
    }
    // Showing a quit alert is not enough to quit: confirmAlerts is off here, so nobody has
    // confirmed the ones for 409 and 503.
    EXPECT_FALSE(platform::Device::quitRequested());
}

// A refusal's message as the server sent it, terminal escapes included, reaches the written log escaped.
TEST_F(CommTest, ARefusedMessageIsWrittenToTheLogWithItsControlCharactersEscaped) {
    // Reads the bytes of the written log, whereas the fixture's logs holds what listeners receive.
    // The test needs both, since only the written form is escaped.
    testing_support::WrittenLog written;
    ASSERT_TRUE(written.ok());
    // Contains a sequence that sets a terminal's title, one that clears the screen, and a newline
    // that could make the rest look like a separate log entry.
    const std::string message = "\x1b]0;owned\x07\x1b[2J\nfake line";
    server.setStatus("etc/Fail", 403, nlohmann::json{{"message", message}}.dump());
    Comm::request("etc/Fail", onOk(), {});
    ASSERT_TRUE(settle());
    // The screen gets the message unchanged; the escaping belongs to the log writer and not to the
    // request layer.
    EXPECT_EQ(events, (Events{"end", "comm_fail", "toast SERVER_" + message}));
    EXPECT_EQ(linesWith("orgKey= SERVER_" + message), 1) << "listeners: as received";
    const std::string bytes = written.bytes();
    // The doubled backslashes stand for visible text such as \x1b. The single newline at the end
    // is a real one, so the whole message must sit on one written line.
    EXPECT_NE(bytes.find("orgKey= SERVER_\\x1b]0;owned\\x07\\x1b[2J\\nfake line\n"), std::string::npos)
        << bytes;
    EXPECT_EQ(bytes.find('\x1b'), std::string::npos);
    EXPECT_EQ(bytes.find('\x07'), std::string::npos);
    EXPECT_EQ(bytes.find("\nfake line"), std::string::npos) << "no line starts with the message's second line";
}

TEST_F(CommTest, ConfirmingTheQuitAlertQuitsTheApplication) {
    // Makes the alert hook call Comm::onQuitApp, which is the step that requests the quit.
    confirmAlerts = true;
    server.setStatus("etc/Fail", 503, "");
    Comm::request("etc/Fail", onOk(), {});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(platform::Device::quitRequested());
    EXPECT_EQ(linesWith("onQuitApp"), 1);
}

TEST_F(CommTest, A2xxBodyThatIsNoJsonObjectIsAFailure) {
    struct Case {
        std::string body;
        bool json;  // sent as JSON rather than text
    };
    // The first two do not parse at all; the last two are valid JSON, but an array and a string.
    // Both kinds count as the same failure, because a payload has to be an object.
    const std::vector<Case> cases = {{"<html>oops</html>", false}, {"{\"a\":", false}, {"[1,2]", true}, {"\"text\"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        clear();
        if (c.json)
            server.setStatus("etc/Bad", 200, c.body);
        else
            server.setRawBody("etc/Bad", c.body);
        Comm::request("etc/Bad", onOk(), {});
        ASSERT_TRUE(settle());
        // Asks for the same reply again, now with a handler. There is no clear between the two
        // requests, so the expected events and the log count cover both.
        Comm::request(Comm::Type::main, "etc/Bad", onOk(), onFail(), {});
        ASSERT_TRUE(settle());
        EXPECT_TRUE(ok.empty());
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_FALSE(failed[0].success);
        // The status stays 200 as received; success and message tell that the request failed.
        EXPECT_EQ(failed[0].statusCode, 200);
        EXPECT_EQ(failed[0].message, "DATA_PARSE_ERROR");
        EXPECT_EQ(events,
                  (Events{"end", "comm_fail", "alert CLIENT_INVALID_URL_OR_PARAMETER(6)", "end", "comm_fail", "fail"}));
        EXPECT_EQ(linesWith("DATA_PARSE_ERROR"), 2);
    }
}

TEST_F(CommTest, TransportFailuresAlertWithCode5AndLogTheClientError) {
    server.setDrop("etc/Drop");
    // Two ways to get no reply: the server drops the connection for this action, or nothing
    // listens on the port. Both give code 5, unlike a refused address, which is never tried and
    // gives code 2.
    const std::vector<std::string> sites = {server.baseUrl(),
                                            "http://127.0.0.1:" + std::to_string(testing_support::closedPort()) + "/game/"};
    for (const auto& site : sites) {
        SCOPED_TRACE(site);
        clear();
        Comm::setSite(Comm::Type::main, site);
        Comm::request("etc/Drop", onOk(), {});
        ASSERT_TRUE(settle());
        EXPECT_EQ(events, (Events{"end", "comm_fail", "alert CLIENT_INVALID_URL_OR_PARAMETER(5)"}));
        EXPECT_TRUE(anyLineMatches(R"(\[Comm #\d+ error.+ \d+ms\]\tNULL)"));
        EXPECT_EQ(linesWith("res.statusCode  = 0"), 1);

        clear();
        Comm::request(Comm::Type::main, "etc/Drop", onOk(), onFail(), {});
        ASSERT_TRUE(settle());
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].statusCode, 0);
        // A request without a reply carries the same message as an unreadable body, so a handler
        // has to look at status 0 to tell them apart.
        EXPECT_EQ(failed[0].message, "DATA_PARSE_ERROR");
        EXPECT_EQ(events, (Events{"end", "comm_fail", "fail"}));
    }
}

// ---- a request's own failure handler

TEST_F(CommTest, ACallbackOnlyFailureReachesTheHandlerAlone) {
    // By the central rules a 503 raises the quit alert, so its absence below shows that the
    // handler really took over.
    server.setStatus("dungeon/Start", 503, R"({"message":"under_maintenance"})");
    Comm::request(Comm::Type::main, "dungeon/Start", onOk(), onFail(), {"dungeon_id", 3});
    ASSERT_TRUE(settle());
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].statusCode, 503);
    EXPECT_EQ(failed[0].message, "under_maintenance");
    // The spinner is ended and comm_fail raised before the handler; nothing else is shown.
    EXPECT_EQ(events, (Events{"end", "comm_fail", "fail"}));
    // That line is written by the central handling, so a count of zero confirms that it did not
    // run.
    EXPECT_EQ(linesWith("res.statusCode"), 0);
    EXPECT_FALSE(platform::Device::quitRequested());
}

TEST_F(CommTest, AFailureHandlerWithoutCallbackOnlyIsFollowedByTheCentralHandling) {
    struct Case {
        std::string name;
        bool withHandler;
        bool callbackOnly;
        std::string body;
        Events expected;
        std::optional<std::string> message;
    };
    // A handler without callback-only runs first and the central alert follows. Callback-only
    // without a handler falls back to the central alert, so no failure passes unseen. The message
    // is unset when the JSON body has none, and DATA_PARSE_ERROR when the body is not JSON.
    const std::vector<Case> cases = {
        {"handler then central", true, false, R"({"message":"boom"})",
         {"end", "comm_fail", "fail", "alert SERVER_internal_server_error"}, "boom"},
        {"body without message", true, true, R"({"code":7})", {"end", "comm_fail", "fail"}, std::nullopt},
        {"body not json", true, true, "boom", {"end", "comm_fail", "fail"}, "DATA_PARSE_ERROR"},
        {"callback-only form without handler", false, true, "", {"end", "comm_fail", "alert SERVER_internal_server_error"},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        server.setStatus("etc/Fail", 500, c.body);
        auto builder = Comm::newBuilder(Comm::Type::main);
        ASSERT_TRUE(builder.has_value());
        builder->setAction("etc/Fail")
            .setSuccessCallback(onOk())
            .setOnlyCallbackOnFail(c.callbackOnly)
            .setCommonCallback([this](const Response& res) { events.push_back("common " + std::to_string(res.statusCode)); });
        if (c.withHandler) builder->setFailCallback(onFail());
        Comm::call(*builder);
        ASSERT_TRUE(settle());
        // The common callback comes before the spinner end and comm_fail, whatever handling
        // follows.
        Events expected = {"common 500"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(events, expected);
        if (c.withHandler) {
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(failed[0].message, c.message);
        }
        // Written when a handler is given a body that cannot be parsed, so it is expected in one
        // case only.
        EXPECT_EQ(linesWith("error_callback"), c.message == "DATA_PARSE_ERROR" ? 1 : 0);
    }
}

// ---- the 403 toast and its waiting times

class CommWaitToastTest : public CommTest {
protected:
    void SetUp() override {
        // This override hides the base version, so the hooks and sites have to be set by calling
        // it first.
        CommTest::SetUp();
        // A fixed clock keeps now equal to the time at which the toast is made. With a running
        // clock a second could pass during the request, and 01:05:09 would become 01:05:08.
        platform::Clock::setFixed(1'700'000'000.0);
        platform::Clock::setUtcOffset(0);
        now = TimeControl::getServerConvertedTime2();
    }
    int64_t now = 0;
};

TEST_F(CommWaitToastTest, WaitingRefusalsShowTheTimeLeft) {
    struct Case {
        std::string name;
        std::string message;
        bool member;
        // Seconds counted back from now for the exit and forward from now for research, so the
        // table does not depend on the fixed date.
        int64_t exitAgo;
        int64_t researchIn;
        std::string toast;
    };
    // For rejoin the wait is the delay minus the time since leaving: 4009 - 100 = 3909 seconds, or
    // 01:05:09. Hours are not folded into days, so 90061 seconds read 25:01:01. A wait already
    // over shows zeros and no negative time. Without a member record the text gets no parameter.
    const std::vector<Case> cases = {
        {"rejoin", "rejoin_delay", true, 100, 0, "toast SERVER_rejoin_delay(01:05:09)"},
        {"research join", "research_join_delay", true, 0, 3909, "toast SERVER_research_join_delay(01:05:09)"},
        {"over 24 hours", "research_join_delay", true, 0, 90061, "toast SERVER_research_join_delay(25:01:01)"},
        {"already past", "rejoin_delay", true, 5000, 0, "toast SERVER_rejoin_delay(00:00:00)"},
        {"no member record", "rejoin_delay", false, 0, 0, "toast SERVER_rejoin_delay"},
        {"other key", "guild_full", true, 0, 0, "toast SERVER_guild_full"},
    };
    GuildDataSet::guild_info_model = std::make_shared<GuildInfoModel>();
    GuildDataSet::guild_info_model->rejoin_delay = 4009;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        // The record is shared state; without the reset the case without a member would still see
        // the one from the case before.
        GuildDataSet::curPlayerGuild.reset();
        if (c.member) {
            auto member = std::make_shared<PlayerGuild>();
            member->exit_at = now - c.exitAgo;
            member->research_join_at = now + c.researchIn;
            GuildDataSet::curPlayerGuild = member;
        }
        server.setStatus("guild/Join", 403, nlohmann::json{{"message", c.message}}.dump());
        Comm::request("guild/Join", onOk(), {"guild_id", 9});
        ASSERT_TRUE(settle());
        EXPECT_EQ(events, (Events{"end", "comm_fail", c.toast}));
        EXPECT_EQ(linesWith("orgKey= SERVER_" + c.message), 1);
    }
}

TEST_F(CommWaitToastTest, ContentRegistersTheValuesOfItsRefusalTexts) {
    // A content of its own: its refusal text takes the value it registers; a second registration of
    // a key already taken is an error and changes nothing.
    static int waitLeft = 0;
    // Registers a function and not a value. waitLeft is set to 7 only afterwards and the toast
    // shows 7, so the function is called when the refusal is shown.
    ASSERT_TRUE(Comm::addErrorParams("SERVER_fake_content_wait", []() -> std::optional<std::vector<std::string>> {
        return std::vector<std::string>{std::to_string(waitLeft)};
    }));
    // Hides the fixture's member of the same name for the rest of the test and holds only what is
    // logged from here on.
    platform::LogCapture logs;
    Comm::addErrorParams("SERVER_rejoin_delay", []() -> std::optional<std::vector<std::string>> {
        return std::vector<std::string>{"never"};
    });
    EXPECT_TRUE(logs.contains("error text values registered twice"));

    waitLeft = 7;
    server.setStatus("etc/Ping", 403, R"({"message":"fake_content_wait"})");
    Comm::request("etc/Ping", onOk());
    ASSERT_TRUE(settle());
    EXPECT_EQ(events, (Events{"end", "comm_fail", "toast SERVER_fake_content_wait(7)"}));

    // The second half asks for a real rejoin refusal. It must still show the computed 01:05:09;
    // "never" would mean that the second registration had replaced the first.
    clear();
    GuildDataSet::guild_info_model = std::make_shared<GuildInfoModel>();
    GuildDataSet::guild_info_model->rejoin_delay = 4009;
    auto member = std::make_shared<PlayerGuild>();
    member->exit_at = now - 100;
    GuildDataSet::curPlayerGuild = member;
    server.setStatus("guild/Join", 403, R"({"message":"rejoin_delay"})");
    Comm::request("guild/Join", onOk(), {"guild_id", 9});
    ASSERT_TRUE(settle());
    EXPECT_EQ(events, (Events{"end", "comm_fail", "toast SERVER_rejoin_delay(01:05:09)"}));
}

// ---- the default screen hooks

TEST(CommUiTest, DefaultsLogOneLineEachAndFillPlaceholders) {
    platform::LogCapture logs;
    // The default returns the bare key and ignores the parameters; putting values into a text is
    // the work of fill.
    EXPECT_EQ(CommUi::text("CLIENT_INVALID_URL_OR_PARAMETER", {"5"}), "CLIENT_INVALID_URL_OR_PARAMETER");
    EXPECT_EQ(CommUi::fill("try again ({0}) {1}{0}", {"5", "x"}), "try again (5) x5");
    // Inserted values are not searched again, so a parameter that itself looks like a placeholder
    // stays as it is.
    EXPECT_EQ(CommUi::fill("{0}", {"{0}"}), "{0}");
    CommUi::alert("the text", true);
    CommUi::toast("a toast");
    EXPECT_TRUE(logs.contains("[CommUi] alert\tthe text"));
    EXPECT_TRUE(logs.contains("[CommUi] toast\ta toast"));
}

}  // namespace
}  // namespace game
