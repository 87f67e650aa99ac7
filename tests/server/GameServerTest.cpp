// The local game server over real HTTP: replies, recorded fields, the log and the listening address.
#include <curl/curl.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <map>
#include <set>
#include <sstream>
#include <thread>
#include <tuple>

#include "EtcActions.h"
#include "FileCache.h"
#include "GameServer.h"
#include "PartialJson.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace {

using server::Fields;
using testing_support::TestServer;

// The outcome of one request. The transport result and the HTTP status are kept apart because they
// fail apart: a dropped connection gives CURLE_GOT_NOTHING with status 0 and an empty body, while
// a refused action is CURLE_OK with status 403 or the like.
struct HttpResult {
    CURLcode code = CURLE_OK;
    long status = 0;
    std::string body;
    std::string contentType;
};

// libcurl may hand over a body in several pieces, so the bytes are appended rather than assigned.
// The return value must equal the number of bytes offered; a different count makes libcurl abort
// the transfer with a write error.
size_t appendBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// One POST, the URL's path sent as written; on a fresh handle unless one is given for reuse.
HttpResult post(const std::string& url, const std::string& body = "", CURL* reuse = nullptr) {
    HttpResult result;
    // A handle given for reuse stays the caller's: it keeps its open connection and options set
    // beforehand, such as the low-speed limits of the silent test, and it can still be asked with
    // curl_easy_getinfo afterwards. A handle made here is freed before returning.
    CURL* curl = reuse ? reuse : curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps the pointer and does not copy the bytes, so the body has to live until
    // curl_easy_perform returns. The reference parameter sees to that, even when the caller passes
    // a temporary.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    // The length is given explicitly so that an empty body goes out as a POST of zero bytes and a
    // body with a NUL byte would not be cut short at it.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    // By default libcurl resolves dot segments such as "/../" itself before sending. The tests for
    // odd paths need the server, not the client, to judge them.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    // Some tests post from a second thread. Without this option libcurl may use signals for its
    // timeouts, which act on the whole process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A bound on the whole transfer, so that a server which stops answering fails the test instead
    // of hanging it. Tests that time a held request must use limits well below these 10 seconds.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    // The target is a local of this call, so the option is set anew at each call. A reused handle
    // must therefore go through this function again and not be performed directly.
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    result.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    char* type = nullptr;
    // The string belongs to the handle and goes away with it, so it is copied before the cleanup
    // below. It is null when the reply has no Content-Type header, and the result then keeps its
    // empty text.
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) result.contentType = type;
    if (!reuse) curl_easy_cleanup(curl);
    return result;
}

// Builds a form body from the fields in their given order, duplicates included. Names and values
// are percent-encoded, so a "&" or "=" inside them cannot split a pair: {"amp", "a&b"} becomes
// "amp=a%26b", and a space becomes "%20" rather than "+".
std::string encode(const Fields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        char* n = curl_easy_escape(nullptr, name.c_str(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
        // The separator goes before a pair and depends on the body so far, so the first pair gets
        // none and no "&" trails at the end.
        body += (body.empty() ? "" : "&") + std::string(n) + "=" + v;
        // curl_easy_escape returns memory of libcurl's own, which has to be released with
        // curl_free and not with free or delete.
        curl_free(n);
        curl_free(v);
    }
    return body;
}

// Compares parsed JSON, so the spacing of the data file does not matter here. The exact bytes of
// the same reply, closing newline included, are checked by the "cleared reply" case of
// RepliesAsSet.
TEST(GameServerTest, DataFileActionAnswers) {
    TestServer server;
    HttpResult result = post(server.baseUrl() + "etc/Ping");
    ASSERT_EQ(result.code, CURLE_OK);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.contentType, "application/json");
    EXPECT_EQ(nlohmann::json::parse(result.body), nlohmann::json::parse(R"({"ping_response": {"ok": true}})"));
}

TEST(GameServerTest, TheTicketClaimNeedsItsFieldsAndAnswersExpiredForListedIds) {
    TestServer server;
    const std::string url = server.baseUrl() + "mail/MailPickable";
    // Sends the five fields of a claim and varies three of them. The request that leaves "select"
    // out altogether is written by hand below, because this helper can only send it empty.
    auto claim = [&](const std::string& type, const std::string& id, const std::string& select) {
        return post(url, encode({{"language", "English"}, {"type", type}, {"mail_id", id}, {"sfggm", "{}"},
                                 {"select", select}}));
    };
    EXPECT_EQ(post(url, encode({{"language", "English"}, {"type", "event"}, {"mail_id", "1"}, {"sfggm", "{}"}})).status,
              400);
    // A "select" that is present but empty is refused just like a missing one.
    EXPECT_EQ(claim("event", "1", "").status, 400);

    // An expired claim is no error to the client: it has its normal response object, without
    // "reward" but still with a "reward_result" object.
    auto body = nlohmann::json::parse(claim("event", "90", "Mars").body)["recv_mail_response"];
    EXPECT_EQ(body["result"], "expired");
    EXPECT_FALSE(body.contains("reward"));
    EXPECT_TRUE(body["reward_result"].is_object());

    // A mail of the box answers its own reward and leaves the box.
    body = nlohmann::json::parse(claim("notice", "2", "Mars").body)["recv_mail_response"];
    EXPECT_EQ(body["result"], "success");
    EXPECT_EQ(body["reward"]["reward_type"], "gold");
    // The page is fetched after the claim, so it shows whether the claim changed the server's
    // state. The loop looks for type and id together, the pair by which a mail is claimed.
    const auto page = nlohmann::json::parse(post(server.baseUrl() + "mail/MailPage").body);
    for (const auto& m : page["mail_page_response"]["mail_list"])
        EXPECT_FALSE(m["type"] == "notice" && m["id"] == 2);
    // One the box does not hold answers the data file's reward.
    body = nlohmann::json::parse(claim("event", "40", "Mars").body)["recv_mail_response"];
    EXPECT_EQ(body["result"], "success");
    EXPECT_EQ(body["reward"]["reward_type"], "cash");
}

TEST(GameServerTest, CheckServerTimeAnswersNow) {
    TestServer server;
    auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The clock is read on both sides of the request and cut to whole seconds like the reply. The
    // answer must lie between the two readings, which holds however long the request takes and
    // also when a second turns over during it.
    long long before = now();
    HttpResult result = post(server.baseUrl() + "etc/CheckServerTime");
    long long after = now();
    ASSERT_EQ(result.status, 200);
    long long tick = nlohmann::json::parse(result.body).at("check_server_time_response").at("current_tick");
    EXPECT_GE(tick, before);
    EXPECT_LE(tick, after);
}

// The sample login is answered as of now: its clock fields keep their distance from the file's
// "server_time" (the progress stamp 500 s, the last login 10,000 s before it, the stamp refresh 50,000 s after).
TEST(GameServerTest, TheSampleLoginIsAnsweredAsOfNow) {
    TestServer server;
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    const long long before = now();
    HttpResult result = post(server.baseUrl() + "auth/Login");
    const long long after = now();
    ASSERT_EQ(result.status, 200);
    const auto login = nlohmann::json::parse(result.body).at("login_data");
    // The other clock fields are measured against this value of the reply, not against the test's
    // own clock, so their distances are exact even if the second changes while the request is
    // under way.
    const long long at = login.at("server_time");
    EXPECT_GE(at, before);
    EXPECT_LE(at, after);
    const auto& game = login.at("game_data");
    EXPECT_EQ(game.at("player").at("sfg_update_at").get<long long>(), at - 500);
    EXPECT_EQ(game.at("player").at("last_login_at").get<long long>(), at - 10000);
    EXPECT_EQ(game.at("save_data").at("last_save_time").get<long long>(), at - 1000);
    EXPECT_EQ(game.at("player_stamp").at("refresh_at").get<long long>(), at + 50000);
    // A number that is no clock field comes through unchanged, so the shift has not touched it.
    EXPECT_EQ(game.at("player").at("stage"), 74);
    EXPECT_EQ(login.at("banner_url"), server.serviceUrl() + "banner/");
}

// The login file as the reply should carry it: its clock fields moved by `shift` seconds and the banner
// address of the server.
nlohmann::json loginMovedBy(nlohmann::json doc, long long shift, const std::string& serviceUrl) {
    // The document was taken by value, so the caller's copy stays as read and can be moved again
    // by another shift for the next request.
    nlohmann::json& login = doc["login_data"];
    // Adds the shift to one number found by walking a path of keys from an object. If a step or
    // the key itself is absent, nothing is changed, since the login files do not have to hold the
    // same members.
    const auto move = [shift](nlohmann::json& obj, std::initializer_list<const char*> path, const char* key) {
        nlohmann::json* at = &obj;
        for (const char* step : path) {
            // Checked before indexing because operator[] on a non-const json object inserts a null
            // for a missing key. That would add members to the expected document which the reply
            // does not have.
            if (!at->is_object() || !at->contains(step)) return;
            at = &(*at)[step];
        }
        if (at->is_object() && at->contains(key)) (*at)[key] = (*at)[key].get<long long>() + shift;
    };
    move(login, {}, "server_time");
    move(login, {"game_data", "player"}, "last_login_at");
    move(login, {"game_data", "player"}, "sfg_update_at");
    move(login, {"game_data", "save_data"}, "last_save_time");
    move(login, {"game_data", "player_stamp"}, "refresh_at");
    move(login, {"game_data", "dungeon_data", "player_dungeon"}, "ticket_update_at");
    move(login, {"game_data", "dungeon_data", "player_dungeon"}, "adv_refresh_at");
    move(login, {"game_data", "recruit"}, "refresh_update_at");
    move(login, {"game_data", "recruit"}, "adv_refresh_at");
    move(login, {"game_data", "mine_data", "player_mine"}, "harvest_update_at");
    // A slot whose "reward_at" is 0 keeps its 0 and the others move: with a shift of 100 the
    // values 0 and 990 become 0 and 1090. This differs from the fields above, where a 0 is moved
    // like any other number.
    if (login["game_data"].contains("dispatch_data"))
        for (nlohmann::json& slot : login["game_data"]["dispatch_data"]["dispatch_list"])
            if (slot.value("reward_at", 0LL) > 0) move(slot, {}, "reward_at");
    // Set after the moves whether or not the file has the member, so an address stored in the file
    // is replaced and a missing one is added.
    login["banner_url"] = serviceUrl + "banner/";
    return doc;
}

// Every login file is answered as it stands but for its clock fields and banner address, in the text the
// whole document dumps to, request after request; a file rewritten between two requests is answered anew.
TEST(GameServerTest, ALoginFileIsAnsweredAsItStandsButForItsClockFields) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folders.
    const fs::path data = fs::temp_directory_path() / ("login-reply-" + std::to_string(getpid()));
    // A folder left by an earlier process with the same id would make the copy fail, because the
    // copy options do not allow overwriting existing files.
    fs::remove_all(data);
    fs::copy(GAME_SERVER_DATA_DIR, data, fs::copy_options::recursive);
    // The server is not started: loginReply is called on it directly, so this test covers how the
    // reply is made without any HTTP.
    server::GameServer gameServer(data.string());
    const auto read = [&data](const char* file) {
        std::ifstream in(data / file);
        return nlohmann::json::parse(in);
    };
    for (const char* file : {"auth/Login.json", "auth/Login.large.json", "auth/Login.island.json"}) {
        SCOPED_TRACE(file);
        const nlohmann::json stored = read(file);
        // Asked twice so that a reply made with something kept from the first request is compared
        // as well as one made from scratch.
        for (int request = 0; request < 2; ++request) {
            const server::Reply reply = server::loginReply(gameServer, file);
            ASSERT_EQ(reply.status, 200);
            const nlohmann::json body = nlohmann::json::parse(reply.body);
            // The shift is worked out from the reply itself, so the clock need not be fixed. The
            // remaining clock fields must then have moved by this very amount to match the
            // expected document.
            const long long shift = body["login_data"]["server_time"].get<long long>() -
                                    stored["login_data"]["server_time"].get<long long>();
            // A shift of 0 would leave the clock fields as they are in the file, and the
            // comparison below could not tell moved fields from forgotten ones.
            EXPECT_GT(shift, 0);
            const nlohmann::json expected = loginMovedBy(stored, shift, gameServer.serviceUrl());
            EXPECT_EQ(body, expected);
            // Stricter than the comparison of parsed documents above: it also fixes the order of
            // the members, the spacing and the way numbers and escapes are written.
            EXPECT_EQ(reply.body, expected.dump());
        }
    }
    nlohmann::json changed = read("auth/Login.json");
    changed["login_data"]["game_data"]["player"]["stage"] = 75;
    changed["login_data"]["gold_box_left"] = 4;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the next reply reads it.
    std::ofstream(data / "auth/Login.json") << changed.dump();
    const nlohmann::json body = nlohmann::json::parse(server::loginReply(gameServer, "auth/Login.json").body);
    EXPECT_EQ(body["login_data"]["game_data"]["player"]["stage"], 75);
    EXPECT_EQ(body["login_data"]["gold_box_left"], 4);
    fs::remove_all(data);
}

// A progress report carries the guild of the run's world, which the sample login sets up (level 2, four buffs).
TEST(GameServerTest, ProgressRepliesCarryTheSampleGuild) {
    TestServer server;
    // Both actions answer in the same "stage_update_response" but need different fields, hence the
    // two bodies. No auth/Login is sent in this test, so the guild must be there without a login
    // request.
    for (const char* action : {"story/Stage", "story/AbsentTime"}) {
        SCOPED_TRACE(action);
        const std::string body = std::string(action) == "story/Stage"
                                     ? "sfggm=x&is_sync=False"
                                     : "sfggm=x&now_long=1&last_absent_timer_long=1&absent_time=1";
        HttpResult result = post(server.baseUrl() + action, body);
        ASSERT_EQ(result.status, 200);
        const auto reply = nlohmann::json::parse(result.body).at("stage_update_response");
        EXPECT_EQ(reply.at("guild_level"), 2);
        EXPECT_EQ(reply.at("guild_welfare_list").size(), 4u);
    }
}

// The gold box decides by its two flags: an ad chest pays the ad prize, a plain box its own prizes in
// turn; a plain box offered with an ad, and flags that are not the client's "True" or "False", are refused.
TEST(GameServerTest, GoldBoxPaysByItsAdFlagAndRefusesFlagsThatDisagree) {
    // One server serves the whole table, so the order of the rows matters. The three plain boxes
    // give 3 times the gold, then 10 cash, then 3 times the gold again; moving or adding a plain
    // row shifts these turns.
    TestServer server;
    const struct {
        const char* body;
        long status;
        int cash, multiply;
    } cases[] = {
        {"ad=True&sfggm=x&show_adv=True", 200, 30, 0},   // an ad watched
        {"ad=True&sfggm=x&show_adv=False", 200, 30, 0},  // an ad chest without the ad
        {"ad=False&sfggm=x&show_adv=False", 200, 0, 3},  // the plain prizes in turn
        {"ad=False&sfggm=x&show_adv=False", 200, 10, 0},
        {"ad=False&sfggm=x&show_adv=False", 200, 0, 3},
        {"ad=False&sfggm=x&show_adv=True", 400, 0, 0},
        {"ad=true&sfggm=x&show_adv=True", 400, 0, 0},
        {"ad=1&sfggm=x&show_adv=False", 400, 0, 0},
        {"ad=&sfggm=x&show_adv=False", 400, 0, 0},
        {"ad=True&sfggm=x&show_adv=yes", 400, 0, 0},
        {"ad=True&sfggm=x", 400, 0, 0},
        {"ad=True&show_adv=True", 400, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        HttpResult result = post(server.baseUrl() + "story/GoldBox", c.body);
        ASSERT_EQ(result.status, c.status);
        const auto reply = nlohmann::json::parse(result.body);
        // In a refused row the two prize numbers are not looked at. The reply is an error message
        // without a "gold_box_response", so reading on would throw.
        if (c.status != 200) {
            EXPECT_EQ(reply.at("message"), "invalid_parameter");
            continue;
        }
        const auto& box = reply.at("gold_box_response");
        EXPECT_EQ(box.at("cash"), c.cash);
        EXPECT_EQ(box.at("gold_multiply"), c.multiply);
        // The balance is the starting 3000 plus this box's own prize and is not summed over the
        // table: the second ad chest answers 3030 again, not 3060.
        EXPECT_EQ(box.at("player").at("cash"), 3000 + c.cash);
    }
}

// The battle end reports answer with the reported verdict and refuse a request missing a field.
TEST(GameServerTest, BattleEndsCheckTheirFields) {
    TestServer server;
    const std::pair<const char*, const char*> full[] = {
        {"dungeon/DungeonEnd", "battle_id=3&is_win=True&e_is_win="},
        {"limited_dungeon/LimitedDungeonEnd", "battle_id=3&is_win=False"},
        {"invention/InventionDungeonEnd", "battle_id=3&is_win=True"},
        {"dmon/DmonDungeonEnd", "battle_id=3&is_win=True&e_is_win=&mission1=True&mission2=False&mission3=False"},
    };
    // Matched to the requests above by index, so a row added to one array needs its partner at the
    // same place in the other.
    const char* responses[] = {"dungeon_end_response", "limited_dungeon_end_response", "invention_dungeon_end_response",
                               "dmon_dungeon_end_response"};
    for (size_t i = 0; i < std::size(full); ++i) {
        SCOPED_TRACE(full[i].first);
        HttpResult ok = post(server.baseUrl() + full[i].first, full[i].second);
        ASSERT_EQ(ok.status, 200);
        const auto body = nlohmann::json::parse(ok.body).at(responses[i]);
        // The expected verdict is read out of the form itself. The enemy's field "e_is_win=" also
        // contains "is_win=", but it is empty in these forms, so searching for "is_win=True" finds
        // the player's own verdict.
        EXPECT_EQ(body.at("is_win"), std::string(full[i].second).find("is_win=True") != std::string::npos);
        HttpResult missing = post(server.baseUrl() + full[i].first, "is_win=True");
        EXPECT_EQ(missing.status, 400);
        // "battle_id=" is ten characters long, so position 10 is the digit 3 and the form becomes
        // "battle_id=x&...". A new form has to begin with a battle id of one digit for this to
        // work.
        HttpResult bad = post(server.baseUrl() + full[i].first, std::string(full[i].second).replace(10, 1, "x"));
        EXPECT_EQ(bad.status, 400) << "a battle id that is no integer";
    }
    // The arena and the tower end only the battle they started.
    const std::pair<const char*, const char*> started[] = {
        {"arena/ArenaEnd", "battle_id=3&is_win=True&e_is_win="},
        {"tower/TowerEnd", "battle_id=3&is_win=False&e_is_win=&sfggm=x&e_sfgg="},
    };
    for (const auto& [action, form] : started) {
        SCOPED_TRACE(action);
        // No battle has been started on this fresh server, so a well-formed report of battle 3 is
        // refused with 403.
        HttpResult other = post(server.baseUrl() + action, form);
        EXPECT_EQ(other.status, 403);
        EXPECT_EQ(nlohmann::json::parse(other.body).value("message", ""), "not_found_battle");
        // The same unstarted battle gives 400 when a field is missing or malformed, so the fields
        // are checked before the battle is looked up.
        EXPECT_EQ(post(server.baseUrl() + action, "is_win=True").status, 400);
        EXPECT_EQ(post(server.baseUrl() + action, std::string(form).replace(10, 1, "x")).status, 400);
    }
}

// One armed reply and what the client should get for it. "set" prepares a fresh server, then
// "action" is posted; an action beginning with "../" means a path outside the game's own prefix.
// An empty "contentType" means that the header is not compared.
struct ReplyCase {
    const char* name;
    std::function<void(TestServer&)> set;
    const char* action;
    CURLcode code;
    long status;
    std::string body;
    std::string contentType;
};

TEST(GameServerTest, RepliesAsSet) {
    // The closing newline belongs to the expected text: a reply from a data file is sent byte for
    // byte, spaces included, while one set as JSON arrives in compact form.
    const std::string ping = R"({"ping_response": {"ok": true}})" "\n";
    // The sized bodies follow from the wrapper {"pad":""}, which is 10 bytes long. Asking for 10
    // leaves the padding empty, 14 adds four "x", and 3 cannot hold the wrapper, so that body is
    // three spaces. For a status set with a body, the content type depends on whether the text is
    // JSON.
    const std::vector<ReplyCase> cases = {
        {"json reply", [](TestServer& s) { s.setReply("etc/Ping", {{"ping_response", {{"ok", false}}}}); },
         "etc/Ping", CURLE_OK, 200, R"({"ping_response":{"ok":false}})", "application/json"},
        {"reply wins over handler", [](TestServer& s) { s.setReply("etc/CheckServerTime", {{"x", 1}}); },
         "etc/CheckServerTime", CURLE_OK, 200, R"({"x":1})", "application/json"},
        {"status with JSON body", [](TestServer& s) { s.setStatus("etc/Ping", 403, R"({"message":"rejoin_delay"})"); },
         "etc/Ping", CURLE_OK, 403, R"({"message":"rejoin_delay"})", "application/json"},
        {"status with text body", [](TestServer& s) { s.setStatus("etc/Ping", 403, "not json"); }, "etc/Ping",
         CURLE_OK, 403, "not json", "text/plain; charset=utf-8"},
        {"status alone", [](TestServer& s) { s.setStatus("auth/Login", 503); }, "auth/Login", CURLE_OK, 503, "", ""},
        {"raw body", [](TestServer& s) { s.setRawBody("etc/Ping", "<html>oops"); }, "etc/Ping", CURLE_OK, 200,
         "<html>oops", "text/plain; charset=utf-8"},
        {"dropped connection", [](TestServer& s) { s.setDrop("etc/Ping"); }, "etc/Ping", CURLE_GOT_NOTHING, 0, "",
         ""},
        {"body of 10 bytes", [](TestServer& s) { s.setSized("etc/Ping", 10); }, "etc/Ping", CURLE_OK, 200,
         R"({"pad":""})", "application/json"},
        {"body of 14 bytes", [](TestServer& s) { s.setSized("etc/Ping", 14); }, "etc/Ping", CURLE_OK, 200,
         R"({"pad":"xxxx"})", "application/json"},
        {"body of 3 bytes", [](TestServer& s) { s.setSized("etc/Ping", 3); }, "etc/Ping", CURLE_OK, 200, "   ",
         "application/json"},
        {"cleared reply",
         [](TestServer& s) {
             // Arming a drop first shows that clearing removes it: the action goes back to its
             // data file and the connection is no longer cut.
             s.setDrop("etc/Ping");
             s.clearReply("etc/Ping");
         },
         "etc/Ping", CURLE_OK, 200, ping, "application/json"},
        {"gateway path", [](TestServer& s) { s.setReply("vexa/gate/info", {{"ok", 1}}); }, "../vexa/gate/info",
         CURLE_OK, 200, R"({"ok":1})", "application/json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new server for each case keeps a reply armed by one case from reaching the next, and
        // makes the count of received requests below start at zero.
        TestServer server;
        c.set(server);
        // Adding 3 to the pointer skips the "../", so "../vexa/gate/info" is posted to the service
        // address followed by "vexa/gate/info". The same cut gives the action name expected in the
        // record.
        std::string url = std::string(c.action).starts_with("../") ? server.serviceUrl() + (c.action + 3)
                                                                    : server.baseUrl() + c.action;
        HttpResult result = post(url, "a=1");
        EXPECT_EQ(result.code, c.code) << curl_easy_strerror(result.code);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        if (!c.contentType.empty()) {
            EXPECT_EQ(result.contentType, c.contentType);
        }
        // Holds for the dropped connection too: a request is recorded with its fields whatever is
        // done about the reply, and it is recorded once.
        ASSERT_EQ(server.received().size(), 1u);
        std::string action = std::string(c.action).starts_with("../") ? c.action + 3 : c.action;
        EXPECT_EQ(server.received()[0].action, action);
        EXPECT_EQ(server.lastFields(action), (Fields{{"a", "1"}}));
    }
}

// No reply at all: the request is held until the client gives up, and the server goes on answering.
TEST(GameServerTest, ASilentActionHoldsTheRequestUntilTheClientGivesUp) {
    TestServer server;
    server.setSilent("etc/Ping");
    CURL* curl = curl_easy_init();
    // Together with the next option this makes libcurl give up after about one second at less than
    // one byte per second. That comes well before the 10-second limit set in post, and both end in
    // CURLE_OPERATION_TIMEDOUT.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 1L);
    const auto started = std::chrono::steady_clock::now();
    HttpResult held = post(server.baseUrl() + "etc/Ping", "a=1", curl);
    curl_easy_cleanup(curl);
    EXPECT_EQ(held.code, CURLE_OPERATION_TIMEDOUT);
    // A little less than the full second, because libcurl measures the low speed at intervals and
    // may stop slightly early.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(900));
    EXPECT_EQ(server.receivedFor("etc/Ping").size(), 1u);
    EXPECT_EQ(post(server.baseUrl() + "etc/CheckServerTime").status, 200);
    // A server stopped with a request still held stops at once.
    std::thread client([&] { post(server.baseUrl() + "etc/Ping"); });
    // The third request is the one just sent, after the held ping and the time check. Waiting for
    // it makes sure that the stop below meets a request the server has already taken in.
    ASSERT_TRUE(server.waitForRequests(3));
    const auto stopping = std::chrono::steady_clock::now();
    server.server().stop();
    client.join();
    // The client's own limit is 10 seconds, so ending within 5 shows that the stop released the
    // held request and that the join did not merely wait for the client to time out.
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(5));
}

// libcurl resends a request whose reused connection closes without a byte; the server must not
// leave a connection open for reuse, or a dropped reply would arrive twice.
TEST(GameServerTest, DroppedReplyReachesTheServerOnceOnAReusedHandle) {
    TestServer server;
    CURL* curl = curl_easy_init();
    // An ordinary answer comes first so that the handle has had a connection it could try to use
    // again when the drop is armed.
    EXPECT_EQ(post(server.baseUrl() + "etc/Ping", "", curl).status, 200);
    server.setDrop("etc/Ping");
    EXPECT_EQ(post(server.baseUrl() + "etc/Ping", "", curl).code, CURLE_GOT_NOTHING);
    curl_easy_cleanup(curl);
    // One answered and one dropped. A silent resend by libcurl would make it three.
    EXPECT_EQ(server.receivedFor("etc/Ping").size(), 2u);
}

// Connections stay open for the next request, except while a drop is armed on any action.
TEST(GameServerTest, ConnectionsStayOpenUnlessADropIsArmed) {
    for (bool dropArmed : {false, true}) {
        SCOPED_TRACE(dropArmed ? "drop armed" : "no drop");
        TestServer server;
        // The drop is armed on an action that is not requested here. Its mere presence has to stop
        // the server from keeping connections open for the others.
        if (dropArmed) server.setDrop("etc/Other");
        CURL* curl = curl_easy_init();
        long connects = -1;
        EXPECT_EQ(post(server.baseUrl() + "etc/Ping", "", curl).status, 200);
        // libcurl counts the new connections of the last transfer alone, so the number is read
        // after each post. The starting value of -1 matches neither expected count, so a failed
        // query would show.
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
        EXPECT_EQ(connects, 1);
        EXPECT_EQ(post(server.baseUrl() + "etc/Ping", "", curl).status, 200);
        curl_easy_getinfo(curl, CURLINFO_NUM_CONNECTS, &connects);
        EXPECT_EQ(connects, dropArmed ? 1 : 0);  // 0: the open connection was used again
        curl_easy_cleanup(curl);
        EXPECT_EQ(server.receivedFor("etc/Ping").size(), 2u);
    }
}

TEST(GameServerTest, FieldsRecordedInOrderAndDecodedExactly) {
    TestServer server;
    // The first list has "zeta" at both ends, so a map or a sorted container could not hold it:
    // duplicates and their order must survive. Other values carry the characters that a form uses
    // itself, namely "&", "=", "+" and "%".
    const Fields first = {{"zeta", "1"},        {"amp", "a&b"},      {"eq", "x=y"},       {"plus", "1+1 2"},
                          {"pct", "100%"},      {"utf8", "한국어 ü €"}, {"empty", ""},        {"zeta", "again"},
                          {"name with=&", "v"}, {"json", R"({"k":[1,"two"]})"}};
    const Fields second = {{"only", "one"}};
    // The action has no answer, which gives 404, yet its fields must be recorded. Recording
    // therefore does not depend on the action being known.
    ASSERT_EQ(post(server.baseUrl() + "test/Echo", encode(first)).status, 404);
    ASSERT_EQ(post(server.baseUrl() + "test/Echo", encode(second)).status, 404);
    ASSERT_EQ(post(server.baseUrl() + "etc/Ping").status, 200);

    auto all = server.received();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].fields, first);
    EXPECT_EQ(all[1].fields, second);
    EXPECT_EQ(all[2].action, "etc/Ping");
    EXPECT_TRUE(all[2].fields.empty());
    EXPECT_EQ(server.receivedFor("test/Echo").size(), 2u);
    // Of two requests for the same action the later one counts. An action that was not requested
    // gives an empty list rather than an error.
    EXPECT_EQ(server.lastFields("test/Echo"), second);
    EXPECT_TRUE(server.lastFields("etc/Nothing").empty());
}

TEST(GameServerTest, ParsesFormBodies) {
    // The rules in these rows: "+" is a space, and hex digits of either case are decoded, so "%2b"
    // is a plus. A broken escape such as "%zz" stays as written. A part without "=" is a name with
    // an empty value, empty parts between "&" are skipped, and the first "=" alone splits, so
    // "a=1=2" gives "1=2".
    const std::vector<std::pair<std::string, Fields>> cases = {
        {"", {}},
        {"a=1&b=2", {{"a", "1"}, {"b", "2"}}},
        {"a+b=c+d", {{"a b", "c d"}}},
        {"k=%E2%82%AC%2b", {{"k", "€+"}}},
        {"bad=%zz%4&tail=%", {{"bad", "%zz%4"}, {"tail", "%"}}},
        {"flag&&x=&=v&", {{"flag", ""}, {"x", ""}, {"", "v"}}},
        {"a=1=2", {{"a", "1=2"}}},
    };
    for (const auto& [body, fields] : cases) {
        EXPECT_EQ(server::parseForm(body), fields) << body;
    }
}

TEST(GameServerTest, ActionComesFromThePath) {
    // The prefix "/game/" is taken off, while a path outside it loses just its leading slash and
    // keeps its own first part. The bare prefix gives an empty action.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/game/auth/Login", "auth/Login"},
        {"/game/chat/SendChat", "chat/SendChat"},
        {"/vexa/gate/info", "vexa/gate/info"},
        {"/game/", ""},
    };
    for (const auto& [path, action] : cases) EXPECT_EQ(server::GameServer::actionOf(path), action) << path;
}

TEST(GameServerTest, UnknownOrUnsafeActionIsNotFound) {
    TestServer server;
    // These paths try to reach the ping file by its file name, a doubled slash or encoded dots and
    // slashes, next to an unknown name and an empty one. The exact error is left open, so the
    // checks ask just for a status other than 200 and a body without the ping's content.
    for (const char* path : {"game/no/Such", "game/etc/Ping.json", "game/etc//Ping", "game/%2E%2E/game/etc/Ping",
                             "game/etc/..%2Fetc%2FPing", "game/"}) {
        SCOPED_TRACE(path);
        HttpResult result = post(server.serviceUrl() + path);
        ASSERT_EQ(result.code, CURLE_OK);
        EXPECT_NE(result.status, 200);
        EXPECT_EQ(result.body.find("ping_response"), std::string::npos);
    }
    HttpResult unknown = post(server.baseUrl() + "no/Such");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(nlohmann::json::parse(unknown.body), nlohmann::json({{"message", "unknown_action"}}));
}

TEST(GameServerTest, DelayedReplyIsRecordedBeforeItIsSent) {
    TestServer server;
    server.setDelay("etc/Ping", 300);
    // The clock starts before the client thread does, so the whole delay of 300 ms falls within
    // the measured time.
    auto start = std::chrono::steady_clock::now();
    HttpResult result;
    std::thread client([&] { result = post(server.baseUrl() + "etc/Ping"); });
    EXPECT_TRUE(server.waitForRequests(1));
    // The result is written by the client thread. Joining it is what makes reading the status
    // below free of a data race.
    client.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(result.status, 200);
}

TEST(GameServerTest, LogsOneLineWithSecretsRedacted) {
    TestServer server;
    std::vector<std::string> lines;
    std::mutex mutex;
    server.server().setLogSink([&](const std::string& line) {
        // The sink is called from the server's side while the test runs on its own thread, so both
        // take the lock to touch the lines.
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    // Chosen to mix names whose values are hidden with two that are shown, "device_id" and "note".
    // "Password" has a capital letter and is hidden as well. The line break inside the note must
    // come out as the two characters "\n", or one request would take two log lines.
    const Fields fields = {{"device_id", "d1"},   {"sfggm", "s"},        {"client_key", "k"}, {"token", "t"},
                           {"Password", "p"},     {"user_data", "u"},    {"note", "two\nlines"}};
    post(server.baseUrl() + "test/Echo", encode(fields));
    server.setDrop("etc/Ping");
    post(server.baseUrl() + "etc/Ping");
    std::lock_guard lock(mutex);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "[server] test/Echo device_id=d1 sfggm=<redacted> client_key=<redacted> token=<redacted> "
                         "Password=<redacted> user_data=<redacted> note=two\\nlines -> 404",
                         "[server] etc/Ping -> dropped"}));
}

// Local addresses of the sockets listening on a port, from the kernel's tables ("0100007F:PORT").
std::vector<std::string> listeners(int port) {
    std::vector<std::string> out;
    char portHex[8];
    // The kernel writes ports as four upper-case hex digits, so the number is put in the same form
    // before comparing: port 8080 becomes "1F90".
    std::snprintf(portHex, sizeof portHex, "%04X", port);
    // IPv6 sockets are listed in a table of their own. Reading both is needed to notice a server
    // that listens on an IPv6 address as well.
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        // The first line of the table holds the column headings and is thrown away.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream row(line);
            std::string slot, local, remote, state;
            row >> slot >> local >> remote >> state;
            // "0A" is the kernel's code for a listening socket, which leaves out connections
            // already made on the same port. The colon is part of the match so that the four
            // digits are compared as the whole port.
            if (state == "0A" && local.ends_with(std::string(":") + portHex)) out.push_back(local);
        }
    }
    return out;
}

TEST(GameServerTest, ListensOnLoopbackOnly) {
    TestServer server;
    ASSERT_GT(server.port(), 0);
    EXPECT_EQ(server.baseUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/game/");
    EXPECT_EQ(server.serviceUrl(), "http://127.0.0.1:" + std::to_string(server.port()) + "/");
    char expected[16];
    std::snprintf(expected, sizeof expected, "0100007F:%04X", server.port());
    // The whole list is compared, so a second listener on this port, on another address or in the
    // IPv6 table, fails the test too.
    EXPECT_EQ(listeners(server.port()), std::vector<std::string>{expected});
}

TEST(GameServerTest, BusyPortIsRefusedAndStopFreesIt) {
    server::GameServer first;
    first.setLogSink(nullptr);
    ASSERT_TRUE(first.start());
    int port = first.port();
    server::GameServer second;
    // A failed start reports false and leaves the object usable: the same server starts on this
    // port further down, once the first has let go of it.
    EXPECT_FALSE(second.start(port));

    first.stop();
    // Checked before the second server starts, since afterwards a connection to this port would
    // succeed for another reason.
    EXPECT_EQ(post("http://127.0.0.1:" + std::to_string(port) + "/game/etc/Ping").code, CURLE_COULDNT_CONNECT);
    second.setLogSink(nullptr);
    ASSERT_TRUE(second.start(port));
    EXPECT_EQ(post(second.baseUrl() + "etc/Ping").status, 200);
}

}  // namespace

TEST(GameServerTest, NoticesComeInTurnAnEmptyListThenAReplyWithoutOneThenFromTheFirstAgain) {
    TestServer server;
    std::vector<std::string> turns;
    for (int i = 0; i < 5; ++i) {
        const auto reply = nlohmann::json::parse(post(server.baseUrl() + "etc/Notice").body);
        const auto& body = reply.at("notice_response");
        // A reply without the member is noted as "none", to keep it apart from an empty list,
        // which is "0". Five requests cover the four turns and the return to the first, which has
        // 3 notices.
        turns.push_back(body.contains("notice_list") ? std::to_string(body["notice_list"].size()) : "none");
    }
    EXPECT_EQ(turns, (std::vector<std::string>{"3", "1", "0", "none", "3"}));
}

namespace {

using nlohmann::json;

json tableSetOfGuardians() {
    const auto text = server::readFile(server::GameServer::defaultDataDir() + "/model/tables/guardian.json");
    // A missing file gives a null value instead of an exception, and the test's check for an
    // object then stops it with a plain failure.
    return text ? json::parse(*text)["guardian_model_set"] : json();
}

TEST(GameServerGuardianTest, TheTableSetCarriesFortyGuardiansOfEveryKindAndTheGrowthRows) {
    const json set = tableSetOfGuardians();
    ASSERT_TRUE(set.is_object());
    for (const char* list : {"guardian_const_model", "guardian_model_list", "promotion_effect_model_list",
                             "promotion_possession_effect_model_list", "transforce_reset_13_model_list",
                             "transforce_reset_46_model_list", "active_skill_model_list", "souldust_model_list",
                             "transcendence_model_list", "promotion_model_list", "promotion_cost_value_model_list",
                             "transforce_model_list", "passive_skill_model_list", "guardian_id_model",
                             "guardian_exclude_list"})
        EXPECT_TRUE(set.contains(list)) << list;
    const json& models = set["guardian_model_list"];
    EXPECT_EQ(models.size(), 41u) << "forty guardians and the hero's row";
    std::set<int> grades;
    std::set<std::string> groups, kinds, moves, attacks;
    for (const auto& m : models) {
        // Taken before the hero's row is passed over, so the checks on ways of moving and
        // attacking cover the hero too. Grades, groups and kinds are gathered from the forty
        // guardians alone.
        moves.insert(m["move_type"].get<std::string>());
        attacks.insert(m["attack_type"].get<std::string>());
        if (m["guardian_type"] == "Hero") {
            EXPECT_EQ(m["attack_range"], 1.5);
            EXPECT_EQ(m["move_speed"], 1.0);
            EXPECT_EQ(m["attack_speed"], 1.0);
            continue;
        }
        grades.insert(m["grade"].get<int>());
        groups.insert(m["group"].get<std::string>());
        // A "shot_obj" of "0", as text and not as a number, marks a guardian that shoots nothing
        // and so fights hand to hand.
        kinds.insert(m["shot_obj"] == "0" ? "melee" : "ranged");
    }
    EXPECT_EQ(grades, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(groups, (std::set<std::string>{"Cheat", "Patch", "Publi"}));
    EXPECT_EQ(kinds.size(), 2u);
    // Every guardian walks on the ground; melee ones strike the ground, ranged ones the ground and the sky.
    EXPECT_EQ(moves, (std::set<std::string>{"G"}));
    EXPECT_EQ(attacks, (std::set<std::string>{"G", "G/S"}));
    for (const auto& m : models) {
        if (m["guardian_type"] != "Hero") {
            // Ties the two columns together row by row. The sets above would also pass if a melee
            // and a ranged guardian had swapped their attack types.
            EXPECT_EQ(m["attack_type"], m["shot_obj"] == "0" ? "G" : "G/S") << m["guardian_type"];
        }
    }
    for (const char* list : {"transcendence_model_list", "promotion_cost_value_model_list", "transforce_model_list"}) {
        std::set<int> rowGrades;
        // Rows for these growth tables exist for grades 3 to 5, so a guardian of grade 1 or 2 has
        // none. The set comparison catches a missing grade as well as an extra one.
        for (const auto& r : set[list]) rowGrades.insert(r["guardian_grade"].get<int>());
        EXPECT_EQ(rowGrades, (std::set<int>{3, 4, 5})) << list;
    }
    // Both step tables start at step 0 for every grade.
    for (const auto& [list, key] : {std::pair{"transcendence_model_list", "transcendence"},
                                    std::pair{"transforce_model_list", "transforce_grade"}}) {
        std::set<int> stepZero;
        for (const auto& r : set[list])
            if (r[key] == 0) stepZero.insert(r["guardian_grade"].get<int>());
        EXPECT_EQ(stepZero, (std::set<int>{3, 4, 5})) << list;
    }
    // Each promotion row names its two fixed ingredients (the guardian itself first) and all four counts.
    for (const auto& r : set["promotion_model_list"]) {
        const std::string type = r["guardian_type"];
        EXPECT_EQ(r["ingredient_one"], type);
        EXPECT_NE(r["ingredient_two"], "") << type;
        EXPECT_NE(r["ingredient_two"], type);
        for (const char* count : {"ingredient_one_count", "ingredient_two_count", "ingredient_three_count",
                                  "ingredient_four_count"})
            EXPECT_GT(r[count].get<int>(), 0) << type << " " << count;
    }
}

// A step's row holds the soul stones from that step to the next, as the client shows them.
TEST(GameServerGuardianTest, TranscendenceChargesTheCurrentStepsRow) {
    TestServer server;
    // Gives the status and the parsed reply, or a null value when the request is refused. The
    // status has to be checked before looking into the reply.
    const auto transcend = [&](const std::string& type) {
        const HttpResult r = post(server.baseUrl() + "guardian/GuardianTranscend", encode({{"guardian_type", type}}));
        return std::make_pair(r.status, r.status == 200 ? json::parse(r.body) : json());
    };
    // Sasquatch (grade 3) stands at step 1 with 30 soul stones: step 1's row asks 20.
    auto [status, reply] = transcend("Sasquatch");
    ASSERT_EQ(status, 200);
    // From step 1 to 2, paid with 20 of the 30 stones, which leaves 10. Had the row of the step to
    // be reached been charged, its 40 stones would have been too many and the request refused.
    EXPECT_EQ(reply["guardian_transcend_response"]["guardian"]["transcendence"], 2);
    EXPECT_EQ(reply["guardian_transcend_response"]["guardian"]["soul_stone"], 10);
    // Step 2's row asks 40: 10 are not enough.
    EXPECT_EQ(transcend("Sasquatch").first, 403);
    // Onyx (grade 3) from step 0: step 0's row asks 20 of its 30.
    std::tie(status, reply) = transcend("Onyx");
    ASSERT_EQ(status, 200);
    EXPECT_EQ(reply["guardian_transcend_response"]["guardian"]["transcendence"], 1);
    EXPECT_EQ(reply["guardian_transcend_response"]["guardian"]["soul_stone"], 10);
}

TEST(GameServerGuardianTest, TransforceResetPromotionAndTheirRefusals) {
    TestServer server;
    const auto call = [&](const std::string& action, const Fields& fields) {
        const HttpResult r = post(server.baseUrl() + action, encode(fields));
        return std::make_pair(r.status, r.status == 200 ? json::parse(r.body) : json());
    };
    // Sasquatch stands at transcendence 1: the next transforce step needs 2.
    EXPECT_EQ(call("guardian/GuardianTransforce", {{"guardian_type", "Sasquatch"}}).first, 403);
    // Its reset from step 1 gives back 10 soul stones and 5 Patch transtones.
    auto [status, reply] = call("guardian/GuardianTransforceReset", {{"guardian_type", "Sasquatch"}});
    ASSERT_EQ(status, 200);
    const json& reset = reply["guardian_transforce_reset_response"];
    EXPECT_EQ(reset["guardian"]["transforce"], 0);
    // The 30 stones from the start plus the 10 given back. The transtones below rise by 5 to 8 in
    // the same way, so 3 were held before.
    EXPECT_EQ(reset["guardian"]["soul_stone"], 40);
    EXPECT_EQ(reset["player"]["patch_transtone"], 8);
    EXPECT_EQ(call("guardian/GuardianTransforceReset", {{"guardian_type", "Sasquatch"}}).first, 403) << "nothing left";
    // Promotion from rank 2 takes 10 soul stones of each of the four (its own, the row's Gale, two picks) and
    // 200 dragon gems.
    const Fields promote = {{"guardian_type", "Sasquatch"},    {"promote_type", "2"},
                            {"ingredient_one_type", "Sasquatch"}, {"ingredient_two_type", "Gale"},
                            {"ingredient_three_type", "Quill"},   {"ingredient_four_type", "Ember"}};
    // The fields are a list in order, so index 2 is the first ingredient and index 3 the second.
    // Reordering the form above would make these two changes hit other fields.
    Fields wrong = promote;
    wrong[2].second = "Mars";
    EXPECT_EQ(call("guardian/GuardianPromote", wrong).first, 400);
    wrong = promote;
    wrong[3].second = "Frost";
    EXPECT_EQ(call("guardian/GuardianPromote", wrong).first, 400) << "the second is the row's";
    std::tie(status, reply) = call("guardian/GuardianPromote", promote);
    ASSERT_EQ(status, 200);
    const json& promoted = reply["guardian_promote_response"];
    EXPECT_EQ(promoted["guardian_list"][0]["rank"], 3);
    // The 40 stones left by the reset less 10. This also shows that the two refused promotions
    // before it took nothing.
    EXPECT_EQ(promoted["guardian_list"][0]["soul_stone"], 30);
    ASSERT_EQ(promoted["guardian_list"].size(), 4u);
    // Collected by name because the order of the other three in the list is not part of the check.
    // The first place is: it holds the promoted guardian itself.
    std::map<std::string, int> stones;
    for (const auto& g : promoted["guardian_list"]) stones[g["guardian_type"]] = g["soul_stone"];
    EXPECT_EQ(stones, (std::map<std::string, int>{{"Sasquatch", 30}, {"Gale", 5}, {"Quill", 4}, {"Ember", 8}}));
    // A floating-point value after a subtraction, so it is compared within a small tolerance
    // instead of exactly.
    EXPECT_NEAR(promoted["player"]["dragon_gem"]["significand"].get<double>(), 2.48, 1e-9);
    // Fields that are missing or not numbers are 400; a guardian not owned is 403.
    EXPECT_EQ(call("guardian/GuardianReinforce", {{"guardian_type", "Mars"}, {"amount", "x"}}).first, 400);
    EXPECT_EQ(call("guardian/GuardianReinforce", {{"guardian_type", "Wisp"}, {"amount", "1"}}).first, 403);
    // Changing a kind of transtone into the same kind is refused as a bad request, although the
    // amount is a proper number.
    EXPECT_EQ(call("guardian/TranstoneChange", {{"source", "Patch"}, {"target", "Patch"}, {"amount", "5"}}).first, 400);
}

// A server over a data folder of the test's own, whose files the test changes between requests.
struct OwnDataServer {
    std::filesystem::path dir;
    std::unique_ptr<server::GameServer> game;

    OwnDataServer()
        : dir(std::filesystem::temp_directory_path() / ("own-data-server-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "model" / "tables");
        std::filesystem::create_directories(dir / "auth");
        std::filesystem::create_directories(dir / "etc");
        game = std::make_unique<server::GameServer>(dir.string());
        game->setLogSink(nullptr);
        // An ASSERT cannot be used in a constructor, as it returns from the function. The
        // exception reaches the test framework, which reports it as a failure of the test.
        if (!game->start(0)) throw std::runtime_error("no port for the server");
    }
    ~OwnDataServer() {
        // Stopped before its folder is deleted, so no request is still being answered while the
        // files disappear.
        game->stop();
        std::filesystem::remove_all(dir);
    }
    // Written at once, with no pause: two writes may fall in one clock tick.
    void write(const std::string& name, const std::string& text) const {
        // The temporary stream closes the file at the end of the statement, so a request sent next
        // finds the whole text. Binary mode keeps the bytes as given, which the checksums and the
        // exact reply texts depend on.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    void remove(const std::string& name) const { std::filesystem::remove(dir / name); }
    HttpResult call(const std::string& action, const std::string& body = "") const {
        return post(game->baseUrl() + action, body);
    }
};

// The table list's checksums and a table's reply are of the files as they are at each request: a rewrite
// of the same size, a table that stops being JSON, a list that names another table, a removed table.
TEST(GameServerTest, TableRepliesFollowTheirFilesBetweenRequests) {
    const OwnDataServer s;
    s.write("model/List.json", R"({"model": [{"key": "a"}]})");
    s.write("model/tables/a.json", R"({"a_model_set": 1})");
    const auto expect = [&s](const std::string& action, const std::string& body, long status,
                             const std::string& reply) {
        const HttpResult result = s.call(action, body);
        EXPECT_EQ(result.status, status);
        EXPECT_EQ(result.body, reply);
    };
    // The list is written anew with a checksum added to each entry, hence its compact text. The
    // table itself is sent with the spacing of its file.
    expect("model/List", "", 200, R"({"model":[{"checksum":8569604601554124708,"key":"a"}]})");
    expect("model/Detail", "key=a", 200, R"({"a_model_set": 1})");

    // One digit changes, so the file keeps its size, and its time stamp may be the same too. The
    // new content must show in both replies even so.
    s.write("model/tables/a.json", R"({"a_model_set": 2})");
    expect("model/List", "", 200, R"({"model":[{"checksum":8566789851786472223,"key":"a"}]})");
    expect("model/Detail", "key=a", 200, R"({"a_model_set": 2})");

    s.write("model/tables/a.json", R"({"a_model_set": ]})");
    expect("model/Detail", "key=a", 500, R"({"message":"bad_data_file"})");
    // The checksum is still given for a table that is not JSON, so the list does not need to parse
    // its tables. Asking for that table is what gives the error.
    expect("model/List", "", 200, R"({"model":[{"checksum":8657706269282007016,"key":"a"}]})");

    s.write("model/tables/a.json", R"({"a_model_set": 1})");
    s.write("model/tables/b.json", R"({"b_model_set": 3})");
    s.write("model/List.json", R"({"model": [{"key": "b"}]})");
    expect("model/List", "", 200, R"({"model":[{"checksum":6300407932827833273,"key":"b"}]})");
    // The list no longer names this table, yet it is still answered: the details go by the table's
    // file and not by the list.
    expect("model/Detail", "key=a", 200, R"({"a_model_set": 1})");

    s.remove("model/tables/b.json");
    // A list that names a missing table is an error of the data and gives 500. Asking for the
    // missing table is 404, and so is the list once its own file is gone.
    expect("model/List", "", 500, R"({"message":"bad_data_file"})");
    expect("model/Detail", "key=b", 404, R"({"message":"unknown_model"})");
    s.remove("model/List.json");
    expect("model/List", "", 404, R"({"message":"unknown_action"})");
}

// A server prepared ahead answers its first requests as an unprepared one would, the request log and the
// observer see nothing of the preparation, and files written after it are answered as they are then; a
// folder with a table that is not JSON, a list naming a missing table or no login file is prepared as well.
TEST(GameServerTest, APreparedServerAnswersAsItsFilesStandAtEachRequest) {
    // Declared before the server so that it outlives it: the log sink and the observer hold a
    // reference to it until the server is gone.
    std::vector<std::string> seen;
    const OwnDataServer s;
    s.game->setLogSink([&seen](const std::string& line) { seen.push_back(line); });
    s.game->setObserver([&seen](const server::Received& r) { seen.push_back("observed " + r.action); });
    // With the clock fixed at 1100 and a file stamped 1000, the shift is 100 and the reply's text
    // can be written down exactly. The setting reaches beyond this server, so the test puts back 0
    // at its end, or later tests would run on the fixed time.
    server::setFixedNowSeconds(1100);
    const std::string banner = "\"banner_url\":\"" + s.game->serviceUrl() + "banner/\"";
    const auto expect = [&s](const std::string& action, const std::string& body, long status,
                             const std::string& reply) {
        const HttpResult result = s.call(action, body);
        EXPECT_EQ(result.status, status) << action << " " << body;
        EXPECT_EQ(result.body, reply) << action << " " << body;
    };

    s.write("model/List.json", R"({"model": [{"key": "a"}, {"key": "b"}]})");
    s.write("model/tables/a.json", R"({"a_model_set": 1})");
    s.write("model/tables/b.json", R"({"b_model_set": ]})");
    s.write("auth/Login.json", R"({"login_data":{"server_time":1000,"x":1}})");
    s.game->prepare();
    // The text after the check is evaluated on failure alone, when the list has at least one
    // entry, so taking its first element is valid.
    EXPECT_TRUE(seen.empty()) << seen.front();
    expect("model/List", "", 200,
           R"({"model":[{"checksum":8569604601554124708,"key":"a"},{"checksum":6202731717843381827,"key":"b"}]})");
    expect("model/Detail", "key=a", 200, R"({"a_model_set": 1})");
    expect("model/Detail", "key=b", 500, R"({"message":"bad_data_file"})");
    expect("auth/Login", "", 200, R"({"login_data":{)" + banner + R"(,"server_time":1100,"x":1}})");

    // Both files are changed after the preparation, which had read their earlier content. The
    // replies must not come from what was prepared.
    s.write("model/tables/a.json", R"({"a_model_set": 2})");
    s.write("auth/Login.json", R"({"login_data":{"server_time":1000,"x":2}})");
    expect("model/List", "", 200,
           R"({"model":[{"checksum":8566789851786472223,"key":"a"},{"checksum":6202731717843381827,"key":"b"}]})");
    expect("model/Detail", "key=a", 200, R"({"a_model_set": 2})");
    expect("auth/Login", "", 200, R"({"login_data":{)" + banner + R"(,"server_time":1100,"x":2}})");

    s.remove("auth/Login.json");
    s.remove("model/tables/b.json");
    // The requests above have filled the list by now. It is emptied so that the next check sees
    // just what the second preparation adds.
    seen.clear();
    s.game->setLogSink(nullptr);
    s.game->prepare();
    EXPECT_TRUE(seen.empty()) << seen.front();
    expect("model/List", "", 500, R"({"message":"bad_data_file"})");
    expect("auth/Login", "", 500, R"({"message":"bad_data_file"})");
    server::setFixedNowSeconds(0);
}

// The login reply reads the login file as it is at each request; the progress reports carry the run's guild
// world, which takes the sample player's guild from the file once, at its first use.
TEST(GameServerTest, LoginRepliesFollowTheLoginFileAndProgressRepliesTheRunsGuild) {
    const OwnDataServer s;
    const auto guildOfStage = [&s] {
        // Reports a stage and reads the guild level of the answer. This call is also what makes
        // the run take its guild from the login file for the first time.
        const HttpResult result = s.call("story/Stage", "sfggm=x&is_sync=False");
        EXPECT_EQ(result.status, 200);
        return nlohmann::json::parse(result.body).at("stage_update_response").at("guild_level");
    };
    const std::string banner = "\"banner_url\":\"" + s.game->serviceUrl() + "banner/\"";
    // This file has no "server_time", so there is no shift to work out and the reply differs from
    // the file by the banner address alone. The real clock can stay in use.
    s.write("auth/Login.json", R"({"login_data": {"guild_level": 2, "game_data": {"player": {"guild_id": 5}}}})");
    EXPECT_EQ(s.call("auth/Login").body,
              R"({"login_data":{)" + banner + R"(,"game_data":{"player":{"guild_id":5}},"guild_level":2}})");
    EXPECT_EQ(guildOfStage(), 2);

    s.write("auth/Login.json", R"({"login_data": {"guild_level": 7}})");
    EXPECT_EQ(s.call("auth/Login").body, R"({"login_data":{)" + banner + R"(,"guild_level":7}})");
    EXPECT_EQ(guildOfStage(), 2) << "the world of the run";

    // With its file gone the login fails with 500, not with the 404 of an unknown action, while
    // the progress report goes on with the guild it took earlier.
    s.remove("auth/Login.json");
    const HttpResult gone = s.call("auth/Login");
    EXPECT_EQ(gone.status, 500);
    EXPECT_EQ(gone.body, R"({"message":"bad_data_file"})");
    EXPECT_EQ(guildOfStage(), 2);
}

// The login reply in its exact text for small files: members in their sorted order, the clock fields moved
// to now, the banner address in its place (replacing the file's), whatever the file's spacing; twice each,
// so that the texts kept from the first reply give the same second one.
TEST(GameServerTest, LoginRepliesHaveTheirExactText) {
    const OwnDataServer s;
    server::setFixedNowSeconds(1100);
    struct Case {
        const char* name;
        const char* file;
        const char* reply;  // "@" stands for the banner address
    };
    // The clock stands at 1100, so a "server_time" of 1000 gives a shift of 100: "last_save_time"
    // goes from 900 to 1000 and "sfg_update_at" from 0 to 100, but a "reward_at" of 0 stays 0.
    // Numbers are written afresh: 1E2 becomes 100.0, -0 becomes 0, and an integer too long for 64
    // bits becomes a floating-point number. Without "login_data" no banner address is added.
    const Case cases[] = {
        {"moving fields, spaced and unsorted",
         R"({
  "version": 3,
  "login_data": {
    "server_time": 1000,
    "banner_url": "http://old/",
    "game_data": {
      "save_data": {"last_save_time": 900, "slot": 1},
      "owned": [{"id": 2, "name": "b\u00e9"}, {"id": 1}],
      "player": {"last_login_at": 950, "sfg_update_at": 0, "name": "\"x\""},
      "dispatch_data": {"dispatch_list": [{"reward_at": 0}, {"reward_at": 990}]}
    },
    "absent": 1.5
  }
})",
         R"({"login_data":{"absent":1.5,"banner_url":"@","game_data":{"dispatch_data":{"dispatch_list":[{"reward_at":0},)"
         R"({"reward_at":1090}]},"owned":[{"id":2,"name":"bé"},{"id":1}],"player":{"last_login_at":1050,"name":"\"x\"",)"
         R"("sfg_update_at":100},"save_data":{"last_save_time":1000,"slot":1}},"server_time":1100},"version":3})"},
        {"game data not an object, no clock", R"({"login_data": {"zeta": null, "game_data": [1, 2]}})",
         R"({"login_data":{"banner_url":"@","game_data":[1,2],"zeta":null}})"},
        {"banner address last", R"({"login_data": {"alpha": true}})", R"({"login_data":{"alpha":true,"banner_url":"@"}})"},
        {"no login data", R"({"other": {"b": 1, "a": 2}})", R"({"other":{"a":2,"b":1}})"},
        // Files already in the dumped form, and ones that only look like it.
        {"dumped form",
         R"({"login_data":{"a":[1.5,-2,0.25,true,null,"t\n\u001f\"é"],"game_data":{"owned":{},"player":)"
         R"({"last_login_at":950}},"server_time":1000},"version":3})",
         R"({"login_data":{"a":[1.5,-2,0.25,true,null,"t\n\u001f\"é"],"banner_url":"@","game_data":{"owned":{},)"
         R"("player":{"last_login_at":1050}},"server_time":1100},"version":3})"},
        {"dumped form but for key order", R"({"login_data":{"server_time":1000,"game_data":{"player":{"b":1,"a":2}}}})",
         R"({"login_data":{"banner_url":"@","game_data":{"player":{"a":2,"b":1}},"server_time":1100}})"},
        {"dumped form but for escapes and numbers",
         R"({"login_data":{"a":"\u0041\/","b":1E2,"c":-0,"d":12345678901234567890123,"e":"\u00e9"}})",
         R"({"login_data":{"a":"A/","b":100.0,"banner_url":"@","c":0,"d":1.2345678901234568e+22,"e":"é"}})"},
        {"dumped form with long texts",
         R"({"login_data":{"a":"0123456789abcdef\"0123456789\\é0123456789\u001f","b":"0123456789abcdefé","server_time":1000}})",
         R"({"login_data":{"a":"0123456789abcdef\"0123456789\\é0123456789\u001f","b":"0123456789abcdefé","banner_url":"@",)"
         R"("server_time":1100}})"},
        {"long texts with escapes past their first bytes",
         R"({"login_data":{"a":"0123456789\u0041","b":"0123456789abcdef\/x","c":"é0123456789é\u0042"}})",
         R"({"login_data":{"a":"0123456789A","b":"0123456789abcdef/x","banner_url":"@","c":"é0123456789éB"}})"},
        {"keys that begin alike, out of order", R"({"login_data":{"ab":1,"a":2,"server_time":1000}})",
         R"({"login_data":{"a":2,"ab":1,"banner_url":"@","server_time":1100}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.write("auth/Login.json", c.file);
        std::string expected = c.reply;
        // The address holds the port of this run, so it is filled in here. The case without login
        // data has no "@", and its expected text stays as it is.
        if (const size_t at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, s.game->serviceUrl() + "banner/");
        for (int request = 0; request < 2; ++request) {
            const server::Reply reply = server::loginReply(*s.game, "auth/Login.json");
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.body, expected);
        }
    }
    server::setFixedNowSeconds(0);
}

// The login reply sent over HTTP is the text loginReply gives, request after request, also when the file
// grows or shrinks between them (the server writes its replies into a buffer it keeps).
TEST(GameServerTest, SentLoginRepliesAreTheirExactText) {
    const OwnDataServer s;
    server::setFixedNowSeconds(1100);
    const std::string longer =
        R"({"login_data":{"game_data":{"owned":[{"id":1,"name":"a long enough name"},{"id":2}],"player":)"
        R"({"last_login_at":950}},"server_time":1000}})";
    const std::string shorter = R"({"login_data":{"server_time":1000,"x":1}})";
    // Long, short and long again: if the kept buffer were not cut to the new length, the short
    // reply would end in leftovers of the long one. The last file has no login data at all.
    for (const std::string& file : {longer, shorter, longer, std::string(R"({"other": 1})")}) {
        SCOPED_TRACE(file);
        s.write("auth/Login.json", file);
        // Taken from the function directly under the fixed clock, so both ways of answering work
        // with the same second and can be compared byte for byte.
        const std::string expected = server::loginReply(*s.game, "auth/Login.json").body;
        for (int request = 0; request < 2; ++request) {
            const HttpResult result = s.call("auth/Login", "uid=0");
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.body, expected);
        }
    }
    server::setFixedNowSeconds(0);
}

// A login reply with long texts (sent from where the server keeps them, the short ones between them made
// for the reply) is the text loginReply gives: long members at each level, in files in the dumped form and
// not, back to back and around the moving ones.
TEST(GameServerTest, SentLoginRepliesWithLongTextsAreTheirExactText) {
    const OwnDataServer s;
    server::setFixedNowSeconds(1100);
    // Three different letters and lengths, so that texts swapped or cut at the wrong place change
    // the reply. The four files put them side by side, inside an array, next to short members and
    // around members whose value moves.
    const std::string x(5000, 'x'), y(4096, 'y'), z(9000, 'z');
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"dumped form", R"({"a":")" + x + R"(","login_data":{"b":[")" + y + R"(",1],"game_data":{"c":")" + z +
                            R"(","player":{"last_login_at":950}},"server_time":1000},"v":")" + y + R"("})"},
        {"spaced", R"({ "v": ")" + y + R"(", "a": ")" + x + R"(", "login_data": { "server_time": 1000, "game_data": )"
                       R"({ "player": { "last_login_at": 950 }, "c": ")" + z + R"(" }, "b": [")" + y + R"(", 1] } })"},
        {"long texts back to back", R"({"login_data":{"a":")" + x + R"(","b":")" + y + R"(","c":")" + z + R"("}})"},
        {"game data of long texts alone",
         R"({"login_data":{"game_data":{"a":")" + x + R"(","b":")" + z + R"("},"server_time":1000}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.write("auth/Login.json", c.file);
        const std::string expected = server::loginReply(*s.game, "auth/Login.json").body;
        // Every case contains the text of 9000 letters, so a shorter result would mean that it got
        // lost, and comparing two such replies would prove little.
        ASSERT_GT(expected.size(), 9000u);
        for (int request = 0; request < 2; ++request) {
            const HttpResult result = s.call("auth/Login", "uid=0");
            EXPECT_EQ(result.status, 200);
            EXPECT_EQ(result.body.size(), expected.size());
            // Compared as a condition instead of with EXPECT_EQ, which would print both texts of
            // many thousand characters on a failure. The sizes are compared first to give a
            // readable hint.
            EXPECT_TRUE(result.body == expected);
        }
    }
    server::setFixedNowSeconds(0);
}

// The members a login reply kept of a file in its dumped form are those the partial reader gives of the same
// content; before such a reply, or of a file in another form, there are none.
TEST(GameServerTest, KeptLoginMembersAreThoseThePartialReaderGives) {
    const OwnDataServer s;
    struct Case {
        const char* name;
        const char* file;
        const char* kept;  // none for an empty text
    };
    // The first case leaves out what was not asked for: "save_data", "server_time" and "version".
    // The second shows that absent members are skipped while an empty "game_data" object still
    // stands. The last two give nothing, one for its spacing and one because its game data is an
    // array.
    const Case cases[] = {
        {"dumped form",
         R"({"login_data":{"game_data":{"player":{"guild_id":5,"name":"é"},"save_data":{"x":1},"w":[1.5]},)"
         R"("guild_level":2,"guild_welfare_list":[{"level":3,"welfare_id":1}],"server_time":10},"version":1})",
         R"({"login_data":{"game_data":{"player":{"guild_id":5,"name":"é"},"w":[1.5]},"guild_level":2,)"
         R"("guild_welfare_list":[{"level":3,"welfare_id":1}]}})"},
        {"dumped form without the members", R"({"login_data":{"game_data":{"v":1},"z":0}})",
         R"({"login_data":{"game_data":{}}})"},
        {"spaced", R"({"login_data": {"guild_level": 2, "game_data": {"player": {"guild_id": 5}}}})", ""},
        {"game data no object", R"({"login_data":{"game_data":[1],"guild_level":2}})", ""},
    };
    const std::vector<std::string> loginKeys = {"guild_level", "guild_welfare_list"}, gameKeys = {"player", "w"};
    // The same four members as in the two key lists, written as full paths for the partial reader.
    // A key added to one form has to be added to the other, or the comparison below fails.
    const std::vector<server::JsonPath> paths = {{"login_data", "guild_level"},
                                                 {"login_data", "guild_welfare_list"},
                                                 {"login_data", "game_data", "player"},
                                                 {"login_data", "game_data", "w"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.write("auth/Login.json", c.file);
        const auto content = server::dataFiles().read((s.dir / "auth/Login.json").string());
        ASSERT_TRUE(content);
        // The file has been read at this point but not yet used for a reply. Reading alone must
        // not make members available.
        EXPECT_FALSE(server::keptLoginMembers(content, loginKeys, gameKeys).has_value()) << "before a login reply";
        EXPECT_EQ(s.call("auth/Login").status, 200);
        const auto kept = server::keptLoginMembers(content, loginKeys, gameKeys);
        ASSERT_EQ(kept.has_value(), *c.kept != '\0');
        if (!kept) continue;
        EXPECT_EQ(*kept, nlohmann::json::parse(c.kept));
        EXPECT_EQ(*kept, server::readPartial(*content, paths));
        // The server time is written anew for each reply, so there is no kept text for it. Asking
        // for it gives no result at all rather than a partial one.
        EXPECT_FALSE(server::keptLoginMembers(content, {"server_time"}, {}).has_value()) << "a member made per reply";
    }
}

// Without a login file the world holds no guild: level 0.
TEST(GameServerTest, ProgressRepliesWithoutALoginFileCarryNoGuild) {
    // The new folder has no login file, and none is written before the request.
    const OwnDataServer s;
    const HttpResult result = s.call("story/Stage", "sfggm=x&is_sync=False");
    ASSERT_EQ(result.status, 200);
    const auto reply = nlohmann::json::parse(result.body).at("stage_update_response");
    EXPECT_EQ(reply.at("guild_level"), 0);
    EXPECT_TRUE(reply.at("guild_welfare_list").empty());
}

// An action answered from its data file answers the file as it is at each request.
TEST(GameServerTest, ADataFileReplyFollowsItsFile) {
    const OwnDataServer s;
    // The steps run in order against one server, so each starts from what the one before left
    // behind. The exact spacing of the file is expected in the reply. A broken file gives 500,
    // while a removed one gives 404, since this action exists through its file alone, and it works
    // again as soon as the file is back.
    const struct {
        const char* name;
        const char* text;  // nullptr: the file is removed
        long status;
        const char* reply;
    } steps[] = {
        {"first", R"({"ping_response": 1})", 200, R"({"ping_response": 1})"},
        {"same size", R"({"ping_response": 2})", 200, R"({"ping_response": 2})"},
        {"not JSON", R"({"ping_response": ])", 500, R"({"message":"bad_data_file"})"},
        {"JSON again", R"({"ping_response": 3})", 200, R"({"ping_response": 3})"},
        {"removed", nullptr, 404, R"({"message":"unknown_action"})"},
        {"back", R"({"ping_response": 3})", 200, R"({"ping_response": 3})"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.text) {
            s.write("etc/Ping.json", step.text);
        } else {
            s.remove("etc/Ping.json");
        }
        const HttpResult result = s.call("etc/Ping");
        EXPECT_EQ(result.status, step.status);
        EXPECT_EQ(result.body, step.reply);
    }
}

}  // namespace
