// Attendance as a handler with its own calendar: the first request of a server day stamps the next
// day of the month ("is_first_time" true, the day's "show" set); later requests that day only show
// the calendar. Notices answer the lists of data/etc/Notice.lists.json in turn, from the first again
// after the last; a null entry answers a reply without "notice_list". Banner pictures are answered by GET under "banner/<name>" from data/banner/*.png.
#include "EtcActions.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "GameServer.h"

namespace server {
namespace {

using nlohmann::json;

constexpr int kMonthDays = 28;
constexpr long long kDay = 86400;

// A data file's content when it reads as JSON.
std::shared_ptr<const FileContent> dataFile(const GameServer& server, const std::string& name) {
    auto file = server.files().read(server.dataDir() + "/" + name);
    if (!file || file->json().is_discarded()) return nullptr;
    return file;
}

// The login file is a snapshot taken at its "server_time": its clock fields are moved by as much as that
// lies behind now, so the sample player was last seen as long before the login as the file says, on any day.
void asOfNow(json& login, long long now) {
    if (!login.contains("server_time") || !login["server_time"].is_number_integer()) return;
    const long long shift = now - login["server_time"].get<long long>();
    const auto move = [shift](json& obj, const char* key) {
        if (obj.is_object() && obj.contains(key) && obj[key].is_number_integer())
            obj[key] = obj[key].get<long long>() + shift;
    };
    move(login, "server_time");
    if (!login.contains("game_data") || !login["game_data"].is_object()) return;
    json& game = login["game_data"];
    for (const char* key : {"last_login_at", "sfg_update_at"})
        if (game.contains("player")) move(game["player"], key);
    if (game.contains("save_data")) move(game["save_data"], "last_save_time");
    if (game.contains("player_stamp")) move(game["player_stamp"], "refresh_at");
    if (game.contains("dispatch_data") && game["dispatch_data"].is_object() &&
        game["dispatch_data"].contains("dispatch_list") && game["dispatch_data"]["dispatch_list"].is_array())
        for (json& slot : game["dispatch_data"]["dispatch_list"])
            if (slot.is_object() && slot.value("reward_at", 0LL) > 0) move(slot, "reward_at");
    if (game.contains("dungeon_data") && game["dungeon_data"].contains("player_dungeon"))
        for (const char* key : {"ticket_update_at", "adv_refresh_at"}) move(game["dungeon_data"]["player_dungeon"], key);
    if (game.contains("recruit"))
        for (const char* key : {"refresh_update_at", "adv_refresh_at"}) move(game["recruit"], key);
    if (game.contains("mine_data") && game["mine_data"].is_object() && game["mine_data"].contains("player_mine"))
        move(game["mine_data"]["player_mine"], "harvest_update_at");
}

// The sample player's attendance: days stamped this month and the server day of the last stamp.
struct Attendance {
    std::mutex mutex;
    int stamped = 0;
    long long lastDay = -1;
};

json daySlots(int stamped, bool stampedNow, const json& rewards) {
    json list = json::array();
    for (int day = 1; day <= kMonthDays; ++day) {
        json reward = rewards.is_array() && !rewards.empty() ? rewards[(day - 1) % rewards.size()]
                                                              : json{{"reward_type", "gold"}, {"count", 100}, {"piece_id", 0}};
        list.push_back({{"day", day},
                        {"received", day <= stamped},
                        {"show", stampedNow && day == stamped},
                        {"reward", reward},
                        {"reward_count", reward.value("count", 1) * day}});
    }
    return list;
}

Reply attendPage(Attendance& state, const GameServer& server) {
    const auto extraFile = dataFile(server, "etc/AttendPage.extra.json");
    const auto rewardsFile = dataFile(server, "etc/AttendPage.rewards.json");
    const json* extra = extraFile ? &extraFile->json() : nullptr;
    const json* rewards = rewardsFile ? &rewardsFile->json() : nullptr;
    const long long now = nowSeconds();
    const long long today = now / kDay;
    std::lock_guard lock(state.mutex);
    const bool first = state.lastDay != today;
    if (first) {
        state.lastDay = today;
        state.stamped = state.stamped >= kMonthDays ? 1 : state.stamped + 1;
    }
    const long long target = (today + 1) * kDay;
    json extraPages = json::array();
    if (extra && extra->contains("pages") && (*extra)["pages"].is_array()) {
        for (auto page : (*extra)["pages"]) {
            page["attend_target_time"] = target;
            page["attend_limit_time"] = target + 6 * kDay;
            extraPages.push_back(page);
        }
    }
    return Reply::json({{"attend_page_response",
                         {{"attend_target_time", target},
                          {"attend_list", daySlots(state.stamped, first, rewards ? *rewards : json())},
                          {"extra_attend_page_list", extraPages},
                          {"is_first_time", first}}}});
}

Reply noticePage(std::atomic<size_t>& next, const GameServer& server) {
    const auto file = dataFile(server, "etc/Notice.lists.json");
    const json* doc = file ? &file->json() : nullptr;
    if (!doc || !doc->contains("lists") || !(*doc)["lists"].is_array() || (*doc)["lists"].empty())
        return Reply::json({{"notice_response", {{"notice_list", json::array()}}}});
    const json& lists = (*doc)["lists"];
    const size_t at = next.fetch_add(1) % lists.size();
    if (lists[at].is_null()) return Reply::json({{"notice_response", json::object()}});
    return Reply::json({{"notice_response", {{"notice_list", lists[at]}}}});
}

bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

// The members of "game_data" whose clock fields asOfNow moves.
constexpr std::string_view kMovingGameMembers[] = {"player",       "save_data", "player_stamp", "dispatch_data",
                                                   "dungeon_data", "recruit",   "mine_data"};

bool isMovingGameMember(std::string_view key) {
    for (std::string_view moving : kMovingGameMembers)
        if (key == moving) return true;
    return false;
}

// An object of a login file as the texts of its members, "key":value each in the object's order; a member
// whose text is empty is made anew for each reply.
using MemberTexts = std::vector<std::pair<std::string, std::string_view>>;

// The login file's texts that stay the same from reply to reply: where the file is in its dumped form, views of
// its bytes (read them while holding the file's content), else dumped once and kept here.
struct LoginTexts {
    bool ofDumpedForm = false;  // read from a file in its dumped form
    std::deque<std::string> dumped;
    MemberTexts top;        // the document's members; "login_data" made per reply
    MemberTexts loginData;  // its members, "banner_url" among them; it, "server_time" and "game_data" per reply
    bool gameDataObject = false;
    MemberTexts gameData;   // the members of an object "game_data"; the moving ones per reply
    json moving;            // "server_time" and the moving members of "game_data" as the file holds them

    std::string_view memberText(const std::string& key, const json& value) {
        return dumped.emplace_back(json(key).dump() + ":" + value.dump());
    }
};

std::shared_ptr<const LoginTexts> makeLoginTexts(const json& doc) {
    auto texts = std::make_shared<LoginTexts>();
    for (const auto& [key, value] : doc.items())
        texts->top.emplace_back(key, key == "login_data" ? std::string_view() : texts->memberText(key, value));
    const json& login = doc["login_data"];
    bool banner = false;
    for (const auto& [key, value] : login.items()) {
        // The keys come in their sorted order: the banner's address takes its place among them.
        if (!banner && key >= "banner_url") {
            banner = true;
            if (key != "banner_url") texts->loginData.emplace_back("banner_url", std::string_view());
        }
        const bool perReply = key == "banner_url" || key == "server_time" || key == "game_data";
        texts->loginData.emplace_back(key, perReply ? std::string_view() : texts->memberText(key, value));
    }
    if (!banner) texts->loginData.emplace_back("banner_url", std::string_view());
    if (const auto game = login.find("game_data"); game != login.end() && game->is_object()) {
        texts->gameDataObject = true;
        for (const auto& [key, value] : game->items())
            texts->gameData.emplace_back(key, isMovingGameMember(key) ? std::string_view() : texts->memberText(key, value));
    }
    texts->moving = json::object();
    if (const auto at = login.find("server_time"); at != login.end()) texts->moving["server_time"] = *at;
    const auto game = login.find("game_data");
    if (game != login.end() && game->is_object()) {
        json& movingGame = texts->moving["game_data"] = json::object();
        for (std::string_view key : kMovingGameMembers)
            if (const auto member = game->find(std::string(key)); member != game->end())
                movingGame[std::string(key)] = *member;
    } else if (game != login.end()) {
        texts->moving["game_data"] = *game;
    }
    return texts;
}

// Reads a text that is already in the form its parse dumps to: no spacing inside, the keys of each object
// in rising order (once each, plain ASCII without escapes), texts escaped as the dump escapes them, numbers
// that dump back to themselves. Such a text is the dump of each of its values, so the members of the
// document, of its "login_data" and of that one's "game_data" are kept as the file spells them, and no tree
// of the whole file is built. Anything else is left to the parse (false).
class DumpedForm {
  public:
    struct Member {
        std::string_view key, text, value;  // text: "key":value
    };
    // The levels whose members are kept: the document, "login_data", "game_data".
    std::vector<Member> levels[3];

    explicit DumpedForm(std::string_view text) : t_(text) {}

    bool read() {
        skipSpace();
        if (at_ >= t_.size() || t_[at_] != '{' || !object(0, 0)) return false;
        skipSpace();
        return at_ == t_.size();
    }

  private:
    static constexpr int kMaxDepth = 256;

    void skipSpace() {
        while (at_ < t_.size() && (t_[at_] == ' ' || t_[at_] == '\n' || t_[at_] == '\r' || t_[at_] == '\t')) ++at_;
    }

    bool value(int depth, int level) {
        if (at_ >= t_.size() || depth > kMaxDepth) return false;
        const char c = t_[at_];
        if (c == '{') return object(depth + 1, level);
        if (c == '[') return array(depth + 1);
        if (c == '"') return text(false);
        if (c == '-' || (c >= '0' && c <= '9')) return number();
        const std::string_view word = c == 't' ? "true" : c == 'f' ? "false" : "null";
        if (t_.size() - at_ < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i)
            if (t_[at_ + i] != word[i]) return false;
        at_ += word.size();
        return true;
    }

    // Whether a comes before b, byte by byte (keys hold ASCII alone).
    static bool before(std::string_view a, std::string_view b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return a[i] < b[i];
        return a.size() < b.size();
    }

    bool object(int depth, int level) {
        ++at_;  // '{'
        if (at_ < t_.size() && t_[at_] == '}') {
            ++at_;
            return true;
        }
        std::string_view last;
        for (bool first = true;; first = false) {
            const size_t start = at_;
            if (!text(true)) return false;
            const std::string_view key = t_.substr(start + 1, at_ - start - 2);
            if (!first && !before(last, key)) return false;
            last = key;
            if (at_ >= t_.size() || t_[at_] != ':') return false;
            ++at_;
            const size_t valueStart = at_;
            const int inner = (level == 0 && key == "login_data") ? 1 : (level == 1 && key == "game_data") ? 2 : -1;
            if (!value(depth, inner)) return false;
            if (level >= 0)
                levels[level].push_back({key, t_.substr(start, at_ - start), t_.substr(valueStart, at_ - valueStart)});
            if (at_ >= t_.size()) return false;
            if (t_[at_++] == '}') return true;
            if (t_[at_ - 1] != ',') return false;
        }
    }

    bool array(int depth) {
        ++at_;  // '['
        if (at_ < t_.size() && t_[at_] == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            if (!value(depth, -1) || at_ >= t_.size()) return false;
            if (t_[at_++] == ']') return true;
            if (t_[at_ - 1] != ',') return false;
        }
    }

    static uint64_t toLittleEndian(uint64_t w) {
        if constexpr (std::endian::native == std::endian::big) return __builtin_bswap64(w);
        return w;
    }

    static bool plainByte(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

    // Of eight bytes read in order, the high bit of each that ends a plain run (a control character, a quote, a
    // backslash or a byte of a longer sequence) is set, exactly so for the first of them; 0 for none.
    static uint64_t plainEnds(uint64_t w) {
        constexpr uint64_t ones = 0x0101010101010101ULL, highs = 0x8080808080808080ULL;
        const auto zeroByte = [](uint64_t v) { return (v - ones) & ~v & highs; };
        return (w & highs) | ((w - ones * 0x20) & ~w & highs) | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\\'));
    }

    // A text as the dump writes it: a key holds plain ASCII alone.
    bool text(bool key) {
        if (at_ >= t_.size() || t_[at_] != '"') return false;
        ++at_;
        const char* data = t_.data();
        for (;;) {
            // Plain ASCII, eight bytes at a time while they fit.
            bool ended = false;
            for (uint64_t w; !ended && at_ + 8 <= t_.size();) {
                std::memcpy(&w, data + at_, 8);
                w = toLittleEndian(w);
                const uint64_t ends = plainEnds(w);
                ended = ends != 0;
                at_ += ended ? static_cast<size_t>(std::countr_zero(ends) / 8) : 8;
            }
            while (!ended && at_ < t_.size() && plainByte(static_cast<unsigned char>(data[at_]))) ++at_;
            if (at_ >= t_.size()) return false;
            const auto c = static_cast<unsigned char>(data[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c < 0x20 || (key && (c == '\\' || c >= 0x80))) return false;
            if (c == '\\') {
                if (!escape()) return false;
            } else if (!utf8()) {
                return false;
            }
        }
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;  // the dump writes small letters
    }

    bool escape() {
        if (at_ + 1 >= t_.size()) return false;
        const char e = t_[at_ + 1];
        if (e == '"' || e == '\\' || e == 'b' || e == 'f' || e == 'n' || e == 'r' || e == 't') {
            at_ += 2;
            return true;
        }
        // \u00XX only for the control characters without a short form.
        if (e != 'u' || at_ + 6 > t_.size() || t_[at_ + 2] != '0' || t_[at_ + 3] != '0') return false;
        const int high = hexDigit(t_[at_ + 4]), low = hexDigit(t_[at_ + 5]);
        if (high < 0 || low < 0) return false;
        const int code = high * 16 + low;
        if (code >= 0x20 || code == 0x08 || code == 0x09 || code == 0x0a || code == 0x0c || code == 0x0d) return false;
        at_ += 6;
        return true;
    }

    // One well-formed UTF-8 sequence (no overlong forms, no surrogates, at most U+10FFFF).
    bool utf8() {
        const auto byte = [this](size_t i) { return static_cast<unsigned char>(t_[i]); };
        const unsigned char lead = byte(at_);
        size_t count = 0;
        unsigned char low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            count = 1;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            count = 2;
            if (lead == 0xe0) low = 0xa0;
            if (lead == 0xed) high = 0x9f;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            count = 3;
            if (lead == 0xf0) low = 0x90;
            if (lead == 0xf4) high = 0x8f;
        } else {
            return false;
        }
        if (at_ + count >= t_.size()) return false;
        for (size_t i = 1; i <= count; ++i) {
            const unsigned char next = byte(at_ + i);
            if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xbf)) return false;
        }
        at_ += count + 1;
        return true;
    }

    // Short integers dump as written; any other number must dump back to its own text.
    bool number() {
        const size_t start = at_;
        if (t_[at_] == '-') ++at_;
        if (at_ >= t_.size() || t_[at_] < '0' || t_[at_] > '9') return false;
        if (t_[at_] == '0' && at_ + 1 < t_.size() && t_[at_ + 1] >= '0' && t_[at_ + 1] <= '9') return false;
        bool plain = true;
        while (at_ < t_.size()) {
            const char c = t_[at_];
            if (c >= '0' && c <= '9') {
                ++at_;
            } else if (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-') {
                plain = false;
                ++at_;
            } else {
                break;
            }
        }
        const size_t length = at_ - start;
        if (length == 2 && t_[start] == '-' && t_[start + 1] == '0') return false;
        if (plain && length <= 18) return true;
        const std::string_view token(t_.data() + start, length);
        const json parsed = json::parse(token, nullptr, false);
        return !parsed.is_discarded() && parsed.is_number() && parsed.dump() == token;
    }

    std::string_view t_;
    size_t at_ = 0;
};

// makeLoginTexts for a file already in its dumped form, read from its bytes; none for any other file, or
// one that holds no object "login_data".
std::shared_ptr<const LoginTexts> canonicalLoginTexts(std::string_view bytes) {
    DumpedForm form(bytes);
    if (!form.read()) return nullptr;
    bool loginObject = false;
    for (const auto& member : form.levels[0])
        if (member.key == "login_data") loginObject = member.value.starts_with('{');
    if (!loginObject) return nullptr;
    auto texts = std::make_shared<LoginTexts>();
    texts->ofDumpedForm = true;
    for (const auto& member : form.levels[0])
        texts->top.emplace_back(std::string(member.key), member.key == "login_data" ? std::string_view() : member.text);
    texts->moving = json::object();
    bool banner = false;
    for (const auto& member : form.levels[1]) {
        const std::string key(member.key);
        if (!banner && key >= "banner_url") {
            banner = true;
            if (key != "banner_url") texts->loginData.emplace_back("banner_url", std::string_view());
        }
        const bool perReply = key == "banner_url" || key == "server_time" || key == "game_data";
        texts->loginData.emplace_back(key, perReply ? std::string_view() : member.text);
        if (key == "server_time") texts->moving[key] = json::parse(member.value);
        if (key == "game_data" && !member.value.starts_with('{')) texts->moving[key] = json::parse(member.value);
        if (key == "game_data" && member.value.starts_with('{')) {
            texts->gameDataObject = true;
            texts->moving[key] = json::object();
        }
    }
    if (!banner) texts->loginData.emplace_back("banner_url", std::string_view());
    for (const auto& member : form.levels[2]) {
        const std::string key(member.key);
        const bool moves = isMovingGameMember(key);
        texts->gameData.emplace_back(key, moves ? std::string_view() : member.text);
        if (moves) texts->moving["game_data"][key] = json::parse(member.value);
    }
    return texts;
}

// The texts made of each content of a login file while it is kept.
struct MadeTexts {
    std::mutex mutex;
    std::map<const FileContent*, std::pair<std::weak_ptr<const FileContent>, std::shared_ptr<const LoginTexts>>> made;
};

MadeTexts& madeTexts() {
    static MadeTexts texts;
    return texts;
}

// The texts of one content of a login file, made once while that content is kept.
std::shared_ptr<const LoginTexts> loginTexts(const std::shared_ptr<const FileContent>& content) {
    auto& [mutex, made] = madeTexts();
    std::lock_guard lock(mutex);
    std::erase_if(made, [](const auto& entry) { return entry.second.first.expired(); });
    auto& entry = made[content.get()];
    if (!entry.second) {
        std::shared_ptr<const LoginTexts> texts = canonicalLoginTexts(content->bytes());
        // A text in the dumped form is JSON: the handlers that read a few of its members need not check.
        if (texts) content->knownJson();
        if (!texts) {
            const json& doc = content->json();
            if (doc.is_object() && doc.contains("login_data") && doc["login_data"].is_object())
                texts = makeLoginTexts(doc);
        }
        entry = {content, std::move(texts)};
    }
    return entry.second;
}

// A reply's text as the pieces it is sent in: a kept text of kLongText bytes or more as a view of where it is
// kept, everything else copied into texts made for the reply. Written as a string is (push_back, +=, size,
// resize to shorten).
class PieceWriter {
  public:
    static constexpr size_t kLongText = 4096;

    explicit PieceWriter(Pieces& pieces) : p_(pieces) {}
    void push_back(char c) {
        open().push_back(c);
        ++p_.size;
    }
    PieceWriter& operator+=(std::string_view text) {
        open() += text;
        p_.size += text.size();
        return *this;
    }
    // A text that stays where it is until the reply is sent.
    void keep(std::string_view text) {
        if (text.size() < kLongText) {
            *this += text;
            return;
        }
        close();
        p_.parts.push_back(text);
        p_.size += text.size();
    }
    size_t size() const { return p_.size; }
    void resize(size_t size) {
        while (p_.size > size) {
            if (current_) {
                const size_t cut = std::min(p_.size - size, current_->size());
                current_->resize(current_->size() - cut);
                p_.size -= cut;
                if (current_->empty()) {
                    p_.made.pop_back();
                    current_ = nullptr;
                }
            } else {
                std::string_view& last = p_.parts.back();
                const size_t cut = std::min(p_.size - size, last.size());
                last.remove_suffix(cut);
                p_.size -= cut;
                if (last.empty()) p_.parts.pop_back();
            }
        }
    }
    // Ends the text: the last made text becomes a piece.
    void finish() { close(); }

  private:
    std::string& open() {
        if (!current_) current_ = &p_.made.emplace_back();
        return *current_;
    }
    void close() {
        if (!current_) return;
        p_.parts.push_back(*current_);
        current_ = nullptr;
    }

    Pieces& p_;
    std::string* current_ = nullptr;  // the made text being written, not yet a piece
};

void appendKept(std::string& out, std::string_view text) { out += text; }
void appendKept(PieceWriter& out, std::string_view text) { out.keep(text); }

// Writes the object of `members` into out: a kept text as it stands, a member without one through
// perReply(out, key), which may write nothing to leave the member out.
template <class Out, class PerReply>
void appendObject(Out& out, const MemberTexts& members, PerReply&& perReply) {
    out.push_back('{');
    bool first = true;
    for (const auto& [key, text] : members) {
        const size_t start = out.size();
        if (!first) out.push_back(',');
        const size_t piece = out.size();
        if (text.empty()) {
            perReply(out, key);
        } else {
            appendKept(out, text);
        }
        if (out.size() == piece) {
            out.resize(start);
            continue;
        }
        first = false;
    }
    out.push_back('}');
}

template <class Out>
void appendMember(Out& out, const std::string& key, const json& value) {
    out += json(key).dump();
    out.push_back(':');
    out += value.dump();
}

}  // namespace

namespace {

// Writes the login reply of the file's texts as of now into body (a string, or the pieces of a reply): the
// kept texts as they stand, the moving members alone copied, moved as the whole login would be, and dumped.
template <class Out>
void writeLogin(const GameServer& server, const LoginTexts& texts, Out& body) {
    json moving = texts.moving;
    asOfNow(moving, nowSeconds());
    appendObject(body, texts.top, [&](Out& out, const std::string&) {
        out += json("login_data").dump();
        out.push_back(':');
        appendObject(out, texts.loginData, [&](Out& loginOut, const std::string& key) {
            if (key == "banner_url") {
                appendMember(loginOut, key, server.serviceUrl() + "banner/");
            } else if (key == "game_data" && texts.gameDataObject) {
                loginOut += json(key).dump();
                loginOut.push_back(':');
                appendObject(loginOut, texts.gameData, [&](Out& gameOut, const std::string& member) {
                    appendMember(gameOut, member, moving["game_data"][member]);
                });
            } else {
                appendMember(loginOut, key, moving[key]);
            }
        });
    });
}

// The login reply, written by write(content, texts) for a file with a login object.
template <class Write>
Reply answerLogin(const GameServer& server, const std::string& file, Write&& write) {
    const auto content = server.files().read(server.dataDir() + "/" + file);
    if (!content) return Reply::json({{"message", "bad_data_file"}}, 500);
    const auto texts = loginTexts(content);
    if (!texts) {
        const json& doc = content->json();
        if (doc.is_discarded()) return Reply::json({{"message", "bad_data_file"}}, 500);
        return Reply::json(doc);
    }
    return write(content, texts);
}

// loginReply for the handler: sent as its pieces, the long kept texts from where they are kept (the file's
// bytes or the texts), which the reply holds until it is sent.
Reply sentLoginReply(const GameServer& server, const std::string& file) {
    return answerLogin(server, file, [&](const std::shared_ptr<const FileContent>& content,
                                         const std::shared_ptr<const LoginTexts>& texts) {
        auto pieces = std::make_shared<Pieces>();
        PieceWriter out(*pieces);
        writeLogin(server, *texts, out);
        out.finish();
        pieces->keep = std::make_shared<const std::pair<std::shared_ptr<const FileContent>, std::shared_ptr<const LoginTexts>>>(
            content, texts);
        Reply reply;
        reply.pieces = std::move(pieces);
        return reply;
    });
}

}  // namespace

std::optional<json> keptLoginMembers(const std::shared_ptr<const FileContent>& content,
                                     const std::vector<std::string>& loginKeys, const std::vector<std::string>& gameKeys) {
    std::shared_ptr<const LoginTexts> texts;
    {
        auto& [mutex, made] = madeTexts();
        std::lock_guard lock(mutex);
        if (const auto it = made.find(content.get()); it != made.end() && !it->second.first.expired())
            texts = it->second.second;
    }
    if (!texts || !texts->ofDumpedForm || !texts->gameDataObject) return std::nullopt;
    // A kept text is "key":value, the key without escapes.
    const auto valueOf = [](const std::string& key, std::string_view text) { return json::parse(text.substr(key.size() + 3)); };
    json login = json::object();
    for (const std::string& key : loginKeys) {
        if (key == "banner_url" || key == "server_time" || key == "game_data") return std::nullopt;
        for (const auto& [name, text] : texts->loginData)
            if (name == key) login[key] = valueOf(key, text);
    }
    json& game = login["game_data"] = json::object();
    const auto moving = texts->moving.find("game_data");
    for (const std::string& key : gameKeys) {
        if (isMovingGameMember(key)) {
            if (moving == texts->moving.end()) continue;
            if (const auto it = moving->find(key); it != moving->end()) game[key] = *it;
            continue;
        }
        for (const auto& [name, text] : texts->gameData)
            if (name == key) game[key] = valueOf(key, text);
    }
    return json{{"login_data", std::move(login)}};
}

// The texts of the file's members that do not move are kept; only the few that do are copied, moved and
// dumped for each reply.
Reply loginReply(const GameServer& server, const std::string& file) {
    return answerLogin(server, file, [&](const std::shared_ptr<const FileContent>& content,
                                         const std::shared_ptr<const LoginTexts>& texts) {
        std::string body;
        body.reserve(content->bytes().size() + 256);
        writeLogin(server, *texts, body);
        return Reply{200, std::move(body), "application/json", false};
    });
}

void registerEtcActions(GameServer& server) {
    auto attendance = std::make_shared<Attendance>();
    server.setHandler("etc/AttendPage",
                      [attendance, &server](const Fields&) { return attendPage(*attendance, server); });

    auto noticeTurn = std::make_shared<std::atomic<size_t>>(0);
    server.setHandler("etc/Notice",
                      [noticeTurn, &server](const Fields&) { return noticePage(*noticeTurn, server); });

    // The login reply as of now, with the banner address of this server.
    server.setHandler("auth/Login", [&server](const Fields&) { return sentLoginReply(server, "auth/Login.json"); });

    // Pictures: one handler per file, so that an override can stand in for any of them.
    std::error_code ec;
    const std::filesystem::path dir = server.dataDir() + "/banner";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".png") continue;
        const std::string stem = entry.path().stem().string();
        if (!isPlainName(stem)) continue;
        server.setHandler("banner/" + stem, [file = entry.path().string()](const Fields&) {
            auto bytes = readFile(file);
            if (!bytes) return Reply::json({{"message", "unknown_action"}}, 404);
            Reply r = Reply::text(std::move(*bytes));
            r.contentType = "image/png";
            return r;
        });
    }
}

}  // namespace server
