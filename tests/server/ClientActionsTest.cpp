// Every action the client sends is answered by the local server: the client's sources under src/ are read
// for the actions they pass to the request layer (Comm::send, Comm::request, RequestBuilder::setAction and
// every function of theirs that hands one of its parameters on as the action), and each is posted to the
// server, which must know it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "GamePaths.h"
#include "GameServer.h"
#include "support/ServerPost.h"
#include "support/TestServer.h"

namespace {

namespace fs = std::filesystem;

// Actions the client sends that the local server leaves unanswered on purpose, each with its reason (none
// today).
const std::map<std::string, std::string> kNotServed = {};

// ---- a small reader of C++ sources: enough to find calls and their arguments

struct Token {
    enum Kind { name, text, punct } kind;
    std::string value;  // a text without its quotes and prefix, escapes as written
    int line;
};

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::vector<Token> tokenize(const std::string& s) {
    std::vector<Token> out;
    int line = 1;
    bool lineStart = true;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            lineStart = true;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#' && lineStart) {  // a preprocessor line, with its continuations
            while (i < s.size() && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\n') {
                    ++line;
                    ++i;
                }
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (s.compare(i, 2, "//") == 0) {
            while (i < s.size() && s[i] != '\n') ++i;
            continue;
        }
        if (s.compare(i, 2, "/*") == 0) {
            const size_t end = s.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? s.size() : end + 2;
            line += static_cast<int>(
                std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(stop), '\n'));
            i = stop;
            continue;
        }
        if (isNameChar(c) && !std::isdigit(static_cast<unsigned char>(c))) {
            size_t j = i;
            while (j < s.size() && isNameChar(s[j])) ++j;
            std::string word = s.substr(i, j - i);
            if (j < s.size() && s[j] == '"' &&
                (word == "R" || word == "u8R" || word == "LR" || word == "uR" || word == "UR")) {
                const size_t open = s.find('(', j);
                const std::string close = ")" + s.substr(j + 1, open - j - 1) + "\"";
                const size_t end = s.find(close, open);
                const size_t stop = end == std::string::npos ? s.size() : end + close.size();
                out.push_back({Token::text, s.substr(open + 1, end - open - 1), line});
                line += static_cast<int>(
                    std::count(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(stop), '\n'));
                i = stop;
                continue;
            }
            if (j < s.size() && (s[j] == '"' || s[j] == '\'') &&
                (word == "u8" || word == "L" || word == "u" || word == "U")) {
                i = j;  // the prefix of a text or a character
                continue;
            }
            out.push_back({Token::name, std::move(word), line});
            i = j;
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {  // a number, digit separators included
            while (i < s.size() && (isNameChar(s[i]) || s[i] == '.' || s[i] == '\'')) ++i;
            out.push_back({Token::punct, "0", line});
            continue;
        }
        if (c == '"' || c == '\'') {
            size_t j = i + 1;
            while (j < s.size() && s[j] != c) j += s[j] == '\\' ? 2 : 1;
            if (c == '"')
                out.push_back({Token::text, s.substr(i + 1, j - i - 1), line});
            else
                out.push_back({Token::punct, "'", line});
            i = j + 1;
            continue;
        }
        if (s.compare(i, 2, "::") == 0 || s.compare(i, 2, "->") == 0) {
            out.push_back({Token::punct, s.substr(i, 2), line});
            i += 2;
            continue;
        }
        out.push_back({Token::punct, std::string(1, c), line});
        ++i;
    }
    return out;
}

bool is(const std::vector<Token>& t, size_t i, const char* value) {
    return i < t.size() && t[i].kind != Token::text && t[i].value == value;
}

// The index of the bracket that closes the one at open (or the end).
size_t closing(const std::vector<Token>& t, size_t open) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        const std::string& v = t[i].value;
        if (t[i].kind != Token::punct) continue;
        if (v == "(" || v == "{" || v == "[") ++depth;
        if (v == ")" || v == "}" || v == "]") {
            if (--depth == 0) return i;
        }
    }
    return t.size();
}

using Range = std::pair<size_t, size_t>;  // [first, last) token indexes

// The arguments between an opening bracket and its closing one, split at the commas outside brackets; with
// angles, a declaration's template arguments count as brackets too.
std::vector<Range> splitList(const std::vector<Token>& t, size_t open, size_t close, bool angles) {
    std::vector<Range> out;
    int depth = 0;
    size_t from = open + 1;
    for (size_t i = open + 1; i < close; ++i) {
        const std::string& v = t[i].value;
        if (t[i].kind != Token::punct) continue;
        if (v == "(" || v == "{" || v == "[" || (angles && v == "<")) ++depth;
        if (v == ")" || v == "}" || v == "]" || (angles && v == ">")) --depth;
        if (v == "," && depth == 0) {
            out.push_back({from, i});
            from = i + 1;
        }
    }
    if (from < close) out.push_back({from, close});
    return out;
}

struct Function {
    std::string name;
    std::string qualifier;  // the class before "::", if any
    std::vector<Range> params;
    size_t header = 0;         // the opening bracket of the parameters
    size_t body = 0, end = 0;  // braces
};

// A parameter's name: the last name before its default value.
std::string paramName(const std::vector<Token>& t, Range r) {
    std::string last;
    for (size_t i = r.first; i < r.second && t[i].value != "="; ++i)
        if (t[i].kind == Token::name) last = t[i].value;
    return last;
}

std::vector<Function> functionsOf(const std::vector<Token>& t) {
    static const std::set<std::string> kNotFunctions = {
        "if", "while", "for", "switch", "catch", "return", "sizeof", "decltype", "requires", "alignof"};
    static const std::set<std::string> kAfterParams = {"const", "noexcept", "override", "final", "mutable"};
    std::vector<Function> out;
    for (size_t b = 0; b < t.size(); ++b) {
        if (!is(t, b, "{") || b == 0) continue;
        size_t j = b - 1;
        while (j > 0 && kAfterParams.count(t[j].value)) --j;
        if (!is(t, j, ")")) continue;
        // The opening bracket of that list.
        int depth = 0;
        size_t k = j;
        for (;; --k) {
            if (is(t, k, ")")) ++depth;
            if (is(t, k, "(") && --depth == 0) break;
            if (k == 0) break;
        }
        if (k == 0 || t[k - 1].kind != Token::name || kNotFunctions.count(t[k - 1].value)) continue;
        Function f;
        f.name = t[k - 1].value;
        if (k >= 3 && is(t, k - 2, "::") && t[k - 3].kind == Token::name) f.qualifier = t[k - 3].value;
        f.params = splitList(t, k, j, true);
        f.header = k;
        f.body = b;
        f.end = closing(t, b);
        out.push_back(std::move(f));
    }
    return out;
}

struct Source {
    std::string path;  // under src/
    std::vector<Token> tokens;
    std::vector<Function> functions;
};

// The innermost function whose body holds token i.
const Function* enclosing(const Source& src, size_t i) {
    const Function* best = nullptr;
    for (const auto& f : src.functions)
        if (f.body < i && i < f.end && (!best || f.body > best->body)) best = &f;
    return best;
}

// A function that sends its parameter at `index` as the action.
struct Sender {
    std::string name;
    std::string qualifier;  // "Comm" for the request layer; a wrapper's class, or empty
    size_t index;
    std::string home;        // the file that defines a wrapper
    bool member = false;     // called on an object (setAction)
    bool kindFirst = false;  // the action follows a request kind when one is given (Comm::request)
};

bool operator<(const Sender& a, const Sender& b) {
    return std::tie(a.name, a.qualifier, a.index, a.home) < std::tie(b.name, b.qualifier, b.index, b.home);
}

struct Scan {
    std::set<std::string> actions;
    std::set<Sender> senders;
    std::vector<std::string> unread;  // request calls whose action the scan could not read
};

// What an argument holds: action texts, a parameter of its function, or nothing readable.
struct Value {
    std::vector<std::string> texts;
    std::optional<size_t> param;
    bool read = false;
};

Value resolve(const Source& src, Range r, const Function* fn, size_t at, int depth);

// The initialiser of a variable named name declared before token `before` within [from, before), or at any
// place of the file when from is 0 and before is the file's end.
std::optional<Range> declaration(const Source& src, const std::string& name, size_t from, size_t before) {
    const auto& t = src.tokens;
    for (size_t i = before; i-- > from + 1;) {
        if (t[i].kind != Token::name || t[i].value != name) continue;
        const Token& prev = t[i - 1];
        const bool typed =
            prev.kind == Token::name || prev.value == ">" || prev.value == "&" || prev.value == "*";
        if (!typed) continue;
        if (is(t, i + 1, "=")) {
            size_t end = i + 2;
            int level = 0;
            for (; end < t.size(); ++end) {
                if (t[end].kind != Token::punct) continue;
                const std::string& v = t[end].value;
                if (v == "(" || v == "{" || v == "[") ++level;
                if (v == ")" || v == "}" || v == "]") --level;
                if ((v == ";" || v == ",") && level == 0) break;
                if (level < 0) break;
            }
            return Range{i + 2, end};
        }
        if (is(t, i + 1, "{")) return Range{i + 1, closing(t, i + 1) + 1};
    }
    return std::nullopt;
}

Value resolve(const Source& src, Range r, const Function* fn, size_t at, int depth) {
    const auto& t = src.tokens;
    Value v;
    if (r.first >= r.second || depth > 6) return v;
    if (t[r.first].kind == Token::text) {
        std::string joined;
        size_t i = r.first;
        for (; i < r.second && t[i].kind == Token::text; ++i) joined += t[i].value;
        if (i == r.second) {
            v.texts.push_back(joined);
            v.read = true;
        }
        return v;
    }
    if (is(t, r.first, "{")) {  // an aggregate: its first member
        const size_t close = closing(t, r.first);
        const auto members = splitList(t, r.first, close, false);
        if (!members.empty()) return resolve(src, members.front(), fn, at, depth + 1);
        return v;
    }
    // std::move(x), std::string(x) and the like: what they hold.
    if (r.second - r.first >= 4 && is(t, r.first, "std") && is(t, r.first + 1, "::") &&
        is(t, r.first + 3, "(") && closing(t, r.first + 3) == r.second - 1)
        return resolve(src, {r.first + 4, r.second - 1}, fn, at, depth + 1);
    if (t[r.first].kind != Token::name) return v;
    // A name, or a member of one ("send.action"): where the name comes from.
    for (size_t i = r.first + 1; i < r.second; ++i)
        if (t[i].kind == Token::name || t[i].value == "." || t[i].value == "->")
            continue;
        else
            return v;
    const std::string& root = t[r.first].value;
    if (fn) {
        for (size_t p = 0; p < fn->params.size(); ++p)
            if (paramName(t, fn->params[p]) == root) {
                v.param = p;
                v.read = true;
                return v;
            }
        if (auto init = declaration(src, root, fn->body, at))
            return resolve(src, *init, fn, init->first, depth + 1);
    }
    if (auto init = declaration(src, root, 0, t.size()))
        return resolve(src, *init, nullptr, init->first, depth + 1);
    return v;
}

// Whether the declaration of a parameter holds a request kind ("Comm::Type type").
bool isKindParam(const Source& src, const Function* fn, Range arg) {
    const auto& t = src.tokens;
    for (size_t i = arg.first; i < arg.second; ++i)
        if (t[i].value == "Type") return true;
    if (!fn || arg.second - arg.first != 1) return false;
    for (const auto& p : fn->params)
        if (paramName(t, p) == t[arg.first].value)
            for (size_t i = p.first; i < p.second; ++i)
                if (t[i].value == "Type") return true;
    return false;
}

// Reads every call of sender in src; new senders are the functions that hand a parameter on.
void readCalls(const Source& src, const Sender& sender, Scan& scan, std::set<Sender>& found) {
    const auto& t = src.tokens;
    // A wrapper without a class is called from its own file only.
    if (sender.qualifier.empty() && !sender.member && sender.home != src.path) return;
    std::set<size_t> headers;
    for (const auto& f : src.functions) headers.insert(f.header);
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        if (t[i].kind != Token::name || t[i].value != sender.name || !is(t, i + 1, "(") ||
            headers.count(i + 1))
            continue;
        const std::string& prev = t[i - 1].value;
        const Function* fn = enclosing(src, i);
        if (!fn) continue;  // a declaration
        if (sender.member) {
            if (prev != "." && prev != "->") continue;
        } else if (prev == "." || prev == "->") {
            continue;
        } else if (prev == "::") {
            if (i < 2 || t[i - 2].value != sender.qualifier) continue;
        } else if (sender.qualifier == "Comm") {
            continue;
        } else if (!sender.qualifier.empty() && fn->qualifier != sender.qualifier &&
                   src.path != sender.home) {
            continue;  // a member called by its bare name: from its own class only
        }
        const size_t close = closing(t, i + 1);
        const auto args = splitList(t, i + 1, close, false);
        size_t index = sender.index;
        if (sender.kindFirst && !args.empty() && isKindParam(src, fn, args[0])) ++index;
        const std::string where = src.path + ":" + std::to_string(t[i].line);
        if (index >= args.size()) {
            scan.unread.push_back(where + " " + sender.name + ": no action argument");
            continue;
        }
        const Value v = resolve(src, args[index], fn, i, 0);
        if (!v.read) {
            std::string expr;
            for (size_t k = args[index].first; k < args[index].second; ++k)
                expr += t[k].kind == Token::text ? "\"" + t[k].value + "\"" : t[k].value;
            scan.unread.push_back(where + " " + sender.name + "(" + expr + ")");
            continue;
        }
        for (const auto& text : v.texts) scan.actions.insert(text);
        if (v.param) {
            // A wrapper: its callers name the action.
            found.insert({fn->name, fn->qualifier, *v.param, src.path, false, false});
        }
    }
}

// The sources under root, by their path under it.
std::vector<std::pair<std::string, std::string>> readSources(const fs::path& root) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        out.emplace_back(fs::relative(entry.path(), root).generic_string(), text.str());
    }
    return out;
}

Scan scanSources(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<Source> sources;
    for (const auto& [path, text] : files) {
        // The request layer itself: its overloads hand the action on to one another.
        if (path == "core/net/Comm.cpp" || path == "core/net/RequestBuilder.cpp") continue;
        Source src{path, tokenize(text), {}};
        src.functions = functionsOf(src.tokens);
        sources.push_back(std::move(src));
    }
    Scan scan;
    std::vector<Sender> pending = {{"send", "Comm", 0, "", false, false},
                                   {"request", "Comm", 0, "", false, true},
                                   {"setAction", "", 0, "", true, false}};
    while (!pending.empty()) {
        const Sender sender = pending.back();
        pending.pop_back();
        if (!scan.senders.insert(sender).second) continue;
        std::set<Sender> found;
        for (const auto& src : sources) readCalls(src, sender, scan, found);
        for (const auto& f : found)
            if (!scan.senders.count(f)) pending.push_back(f);
    }
    return scan;
}

// The server's action for what the client sends: a path from the server's root ("/game/chat/ChatList") or
// an action under a base URL.
std::string serverAction(const std::string& sent) {
    return sent.starts_with('/') ? server::GameServer::actionOf(sent) : sent;
}

// The forms of sending the scan reads, on a source of its own.
TEST(ClientActionsTest, TheScanReadsEveryFormOfSendingAndNamesWhatItCannotRead) {
    const std::string logic = R"src(
#include "core/net/Comm.h"
namespace game {
namespace {
constexpr const char* kListAction = "/game/chat/ChatList";
struct Send {
    const char* action;
    const char* response;
};
// A wrapper without a class, and one handing a struct on.
void wrapped(int spin, const std::string& action, Params params) {
    Comm::request(Comm::Type::main, action, nullptr, params);
}
void structured(Send send) {
    const std::string action = send.action;
    Comm::send(action, send.response, {}, nullptr);
}
void send(const char* action) { wrapped(0, action, {}); }
}  // namespace
void Logic::a() {
    Comm::send("area/Plain", "plain_response", {}, nullptr);  // Comm::send("comment/Only", ...)
    Comm::request("area/NoKind", nullptr);
    Comm::request(Comm::Type::service, "vexa/gate/info", nullptr, {});
    wrapped(1, "area/Wrapped", {});
    structured({"area/Structured", "structured_response"});
    Send local{"area/Local", "local_response"};
    Comm::send(local.action, local.response, {}, nullptr);
    Comm::request(Comm::Type::chat, kListAction, nullptr, {});
    builder->setAction("auth/Login").setSuccessCallback([](const Response& res) { (void)res; });
    send("area/ViaSend");
    const auto text = std::string("not/Sent");
    Comm::send(pick() ? "a/B" : "c/D", "x_response", {}, nullptr);
}
void Logic::b(const std::string& action) { helper(action); }
void Logic::c() { Logic::b("area/NotARequest"); }
void Logic::wrappedMember(const char* action) { Comm::send(action, "m_response", {}, nullptr); }
}  // namespace game
)src";
    // Another file's call of a file-local wrapper's name is none of its calls; a member's is, by its class.
    const std::string other = R"src(
void Other::x() {
    send("other/NotSent");
    Logic::wrappedMember("area/Member");
}
void Logic::y() { wrappedMember("area/BareMember"); }
void Other::z() { wrappedMember("other/AnotherClass"); }
)src";
    const Scan scan = scanSources({{"content/Logic.cpp", logic}, {"content/Other.cpp", other}});
    EXPECT_EQ(scan.actions,
              (std::set<std::string>{"area/Plain", "area/NoKind", "vexa/gate/info", "area/Wrapped",
                                     "area/Structured", "area/Local", "/game/chat/ChatList", "auth/Login",
                                     "area/ViaSend", "area/Member", "area/BareMember"}));
    EXPECT_EQ(scan.unread, (std::vector<std::string>{"content/Logic.cpp:32 send(pick()?\"a/B\":\"c/D\")"}));
}

TEST(ClientActionsTest, EveryActionTheClientSendsIsAnswered) {
    const Scan scan = scanSources(readSources(fs::path(GAME_TEST_DATA_DIR) / ".." / "src"));
    EXPECT_TRUE(scan.unread.empty())
        << "request calls whose action the scan cannot read (name the action in the call, "
           "or teach the scan the form):\n"
        << testing::PrintToString(scan.unread);
    // The scan finds the actions of each form of sending.
    for (const char* known :
         {"auth/Login", "advertisement/AdPaid", "/game/chat/ChatList", "vexa/gate/info", "guild/GuildInfo",
          "guildboss/GuildbossPage", "war/WarLog", "dungeon/DungeonStart"})
        EXPECT_TRUE(scan.actions.count(known)) << known;

    testing_support::TestServer server;
    std::vector<std::string> unanswered;
    for (const auto& sent : scan.actions) {
        const std::string action = serverAction(sent);
        if (kNotServed.count(action)) continue;
        const auto reply = testing_support::postForm(server.serviceUrl() + "game/" + action);
        if (reply.status == 0 ||
            (reply.status == 404 && reply.body.find("unknown_action") != std::string::npos))
            unanswered.push_back(action + (reply.status == 0 ? " (no reply)" : ""));
    }
    EXPECT_TRUE(unanswered.empty()) << "actions the client sends that the local server does not know:\n"
                                    << testing::PrintToString(unanswered);
    for (const auto& [action, reason] : kNotServed) {
        bool sent = false;
        for (const auto& a : scan.actions) sent = sent || serverAction(a) == action;
        EXPECT_TRUE(sent) << action << " is listed as not served but the client no longer sends it";
    }
}

}  // namespace
