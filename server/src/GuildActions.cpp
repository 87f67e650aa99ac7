// The guild world of a server run and its actions. The sample player (auth/Login.json) masters guild 5
// ("guild_level", "guild_welfare_list" and the player's "guild_name" of the login): 12 members with two
// deputies, three join requests, two researches (the second full) and the login's welfare buffs; four
// other guilds stand beside it: public, by request, public and full, and by request with requests closed.
// A test may put the sample player lower in guild 5 (setGuildSampleGrade); "Mika" then masters it.
// "ranking/RankingTeam" answers the deck of any player the world or the ranking boards know.
// The constants, level and welfare rows come from model/tables/guild.json, the welfare reset's price
// from model/tables/cash.json. Rights go by grade (3 master, 2 deputy, 1 member); a request the world
// does not allow is 403 with its reason, a missing or malformed field 400.
#include "GuildActions.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "ChatActions.h"
#include "EtcActions.h"
#include "GameServer.h"
#include "JsonTools.h"
#include "PartialJson.h"
#include "RankingActions.h"

namespace server {
namespace guild_actions {

using nlohmann::json;

constexpr int kMakeCost = 500;                  // cash to found a guild
constexpr int kInfoRefresh = 30;                // seconds between the client's silent refreshes
constexpr int64_t kSucceedAbsence = 7 * 86400;  // a master away this long may be succeeded
constexpr size_t kNameLimit = 24;               // bytes of a guild name
// The kinds of line given to addGuildChatLine: this one, used by chat(), for events of the guild,
// the next for the start of a research.
constexpr int kSystemLine = 1;
constexpr int kResearchLine = 2;

// The values here stand wherever the tables give none, so the world works without them. Delays,
// cooltimes and researchTime are in seconds, as they are compared with or added to nowSeconds().
struct Constants {
    int rejoinDelay = 3600;
    int researchCooltime = 3600;
    int researchJoinCooltime = 600;
    int researchTime = 86400;
    int researchMaxMember = 5;
    int expAttendance = 10;
    std::string researchMakeReward = "GEA_30";
    std::string researchJoinReward = "GEA_10";
    std::map<int, int> maxMember;  // by guild level
    std::map<int, json> welfareRows;
    int resetCost = 500;
};

// One guild. The sample player is never in members, not even in its own guild; its record is
// GuildWorld::me. Code that counts or lists members or looks for the master has to add it, as
// memberCount, memberList and masterOf do.
struct GuildState {
    json record;                // the guild without its member figures
    std::vector<json> members;  // membership records, the sample player's excepted
    std::vector<json> requests;
    std::vector<json> researches;
    std::map<int, int> welfare;  // welfare id -> level, the buffs reported
};

// All state of the guild actions. The handlers and the functions outside guild_actions lock mutex
// first; the helpers rely on that and take no lock. The mutex is not recursive, so nothing that
// runs under it may call serverPlayerName or its neighbours: they would wait for a lock their own
// thread holds.
struct GuildWorld {
    std::mutex mutex;
    std::string dataDir;
    const GameServer* server = nullptr;
    bool loaded = false;
    Constants c;
    std::map<int64_t, GuildState> guilds;
    json me;  // the sample player's membership record
    int64_t playerId = 1001;
    std::string playerName;
    int playerLevel = 1;
    // The world's own balance, taken from the login when it is built. Founding a guild and
    // resetting the buffs spend from it.
    int64_t cash = 0;
    // The start value matches no real day, so the first attendance of a world is always open.
    int64_t attendanceDay = -1;  // UTC day of the last attendance taken
    bool joinedOnce = false;     // the first join opens an event quest
    // The ids given out by actions start above the fixed ones that load uses: 11 to 14 for the
    // other guilds, 501 to 503 for requests, 71 and 72 for researches.
    int64_t nextGuildId = 101;
    int64_t nextRequestId = 601;
    int64_t nextResearchId = 81;
    int sampleGrade = 3;                      // the sample player's grade in its guild
    // The guardian tables as the world was made from them, walked for their grades by the first deck drawn
    // from them; then the grades by guardian type, in the order of the types.
    std::shared_ptr<const FileContent> guardianTables;
    bool gradesRead = false;
    std::vector<std::pair<std::string, int>> guardianGrades;
};

// Guards just the pointer to the current world. The content of the world has its own mutex, so
// this one is held for a moment at a time.
std::mutex& worldMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<GuildWorld>& currentWorld() {
    static std::shared_ptr<GuildWorld> world;
    return world;
}

// Hands out a copy of the shared pointer, so the world stays alive for the caller even if a later
// registration puts a new one in its place.
std::shared_ptr<GuildWorld> world() {
    std::lock_guard lock(worldMutex());
    return currentWorld();
}

// nlohmann's value() throws when a field is there but holds a string where a number is asked for;
// this gives the fallback instead, so a malformed table field cannot stop the loading.
int intOf(const json& row, const char* key, int fallback) {
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<int>() : fallback;
}

// Builds a full membership record with plain values; callers then overwrite what differs. exp
// follows the level, so level 41 gets 410. The stored attendance_reward is a fixed true, which
// meView replaces for the sample player.
json member(int64_t guildId, int64_t id, const std::string& name, int level, int grade, long long loginAt,
            long long now) {
    return {{"guild_id", guildId},
            {"player_id", id},
            {"player_name", name},
            {"player_level", level},
            {"exp", level * 10},
            {"grade", grade},
            {"exile_guild_id", 0},
            {"join_at", now - 30 * 86400},
            {"exiled_at", 0},
            {"login_at", loginAt},
            {"research_count", 0},
            {"research_create_at", 0},
            {"research_join_at", 0},
            {"exit_at", 0},
            {"attendance_reward", true},
            {"welfare_point", 0}};
}

// Builds the stored part of a guild. The member figures and the master are missing on purpose, as
// guildView works them out for each reply. The age of 90 days and the exp suit the sample guilds;
// guildMake overwrites both.
json guildRecord(int64_t id, const std::string& name, const std::string& legion, int emblem, int level,
                 bool isPublic, bool isReq, const std::string& intro, long long now) {
    return {{"id", id},
            {"name", name},
            {"legion", legion},
            {"emblem", emblem},
            {"level", level},
            {"exp", level * 50},
            {"intro", intro},
            {"notice", ""},
            {"is_public", isPublic},
            {"is_able_req", isReq},
            {"demon_dictionary_count", 0},
            {"create_at", now - 90 * 86400},
            {"welfare_point", 0}};
}

// A level without a row gets 20, the same number readConstants uses for a row without max_member.
int maxMemberOf(const GuildWorld& w, int level) {
    const auto it = w.c.maxMember.find(level);
    return it != w.c.maxMember.end() ? it->second : 20;
}

// Each read passes the present value as its fallback, so a missing table, object or field leaves
// the default in place.
void readConstants(GuildWorld& w, const json& tables, const json& cash) {
    const json set = tables.value("guild_model_set", json::object());
    const json info = set.value("guild_info_model", json::object());
    Constants& c = w.c;
    c.rejoinDelay = intOf(info, "rejoin_delay", c.rejoinDelay);
    c.researchCooltime = intOf(info, "research_cooltime", c.researchCooltime);
    c.researchJoinCooltime = intOf(info, "research_join_cooltime", c.researchJoinCooltime);
    c.researchTime = intOf(info, "research_time", c.researchTime);
    c.researchMaxMember = intOf(info, "research_max_member", c.researchMaxMember);
    c.expAttendance = intOf(info, "exp_attendance", c.expAttendance);
    if (info.contains("research_make_reward") && info["research_make_reward"].is_string())
        c.researchMakeReward = info["research_make_reward"];
    if (info.contains("research_join_reward") && info["research_join_reward"].is_string())
        c.researchJoinReward = info["research_join_reward"];
    // emplace keeps the first row of a level, and below of a welfare id, and ignores later ones.
    // The search for the reset price further down works the other way: its last matching row wins.
    for (const json& row : set.value("guildboss_level_model_list", json::array()))
        if (row.is_object()) c.maxMember.emplace(intOf(row, "level", 0), intOf(row, "max_member", 20));
    for (const json& row : set.value("guild_welfare_model_list", json::array()))
        if (row.is_object()) c.welfareRows.emplace(intOf(row, "id", 0), row);
    for (const json& row :
         cash.value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (row.is_object() && row.value("code", "") == "GUILD_WELFARE_RESET")
            c.resetCost = intOf(row, "cost", 500);
}

// Fills the other members of a guild up to count, named after the guild.
void fill(GuildState& g, int count, int64_t firstId, long long now) {
    const int64_t id = g.record["id"];
    const std::string name = g.record["name"];
    // The first member made is the master, the others plain members. For i = 2 the level is 20 +
    // 14 = 34 and the last login 90 minutes ago. The remainder keeps the levels from 20 to 79: i =
    // 9 gives 20 + 63 % 60 = 23.
    for (int i = 0; static_cast<int>(g.members.size()) < count; ++i)
        g.members.push_back(member(id, firstId + i, name + " " + std::to_string(i + 1), 20 + (i * 7) % 60,
                                   i == 0 ? 3 : 1, now - (i + 1) * 1800, now));
}

// The grades by type of the guardian tables the world was made from, read once.
const std::vector<std::pair<std::string, int>>& guardianGrades(GuildWorld& w) {
    if (w.gradesRead) return w.guardianGrades;
    // Set before the read, so tables that cannot be used are tried once and not again for each
    // deck; the list then stays empty until the world is reset.
    w.gradesRead = true;
    // Moves the file's content out of the world, so the world's hold on it ends with this function
    // and just the short list stays in memory.
    const auto content = std::move(w.guardianTables);
    if (!content) return w.guardianGrades;
    // Of the tables, which grow with the account, only the types and grades.
    const std::optional<json> part = readPartial(*content, {{"guardian_model_set", "guardian_model_list", kEach, "guardian_type"},
                                                            {"guardian_model_set", "guardian_model_list", kEach, "grade"}});
    // If the partial read gives nothing, the whole document is used, provided it is an object.
    const json* tables = part ? &*part : content->json().is_object() ? &content->json() : nullptr;
    if (!tables) return w.guardianGrades;
    std::map<std::string, int> byType;
    // Rows mostly come in the order of their types: each is tried just after the one before it.
    auto next = byType.end();
    for (const json& row : memberOr(memberOr(*tables, "guardian_model_set", emptyObject()), "guardian_model_list",
                                    emptyArray()))
        if (row.is_object()) {
            std::string type = row.value("guardian_type", "");
            // A right hint makes the insertion constant in time; a wrong one costs a search but
            // never puts a type in the wrong place. A type that comes twice keeps its last grade.
            if (!type.empty()) next = std::next(byType.insert_or_assign(next, std::move(type), intOf(row, "grade", 1)));
        }
    // The list keeps the map's order by type. teamOf picks from it by position, so another order
    // would change the decks players are shown with.
    w.guardianGrades.reserve(byType.size());
    for (auto& entry : byType) w.guardianGrades.emplace_back(entry.first, entry.second);
    return w.guardianGrades;
}

// Builds the whole world at the first request, and again after setGuildSampleGrade. A login that
// cannot be read is the one failure; loaded then stays false and the next request tries again.
bool load(GuildWorld& w) {
    if (w.loaded) return true;
    // Of the login, which grows with the account, only the members read here. The guardian tables, which grow
    // with it too, are kept as they are now and read by the first deck drawn from them.
    w.guardianTables = dataFiles().read(w.dataDir + "/model/tables/guardian.json");
    w.gradesRead = false;
    w.guardianGrades.clear();
    // The members as a login reply kept them when it read the file as it is now, else read from the file.
    std::shared_ptr<const json> login;
    if (const auto content = dataFiles().read(w.dataDir + "/auth/Login.json"))
        if (auto kept = keptLoginMembers(content, {"guild_level", "guild_welfare_list"}, {"player"}))
            login = std::make_shared<const json>(std::move(*kept));
    if (!login)
        login = readObjectPart(w.dataDir + "/auth/Login.json",
                               {{"login_data", "game_data", "player"},
                                {"login_data", "guild_level"},
                                {"login_data", "guild_welfare_list"}});
    if (!login) return false;
    // Without the tables the constants keep their defaults.
    const auto tables = readObject(w.dataDir + "/model/tables/guild.json");
    const auto cash = readObject(w.dataDir + "/model/tables/cash.json");
    // Has to run before any guild is built: the size of the researches and of the full guild come
    // from these constants.
    readConstants(w, tables.value_or(json::object()), cash.value_or(json::object()));
    // One reading of the clock serves all records, so the spans between their times are exact.
    const long long now = nowSeconds();
    const json& data = memberOr(*login, "login_data", emptyObject());
    const json& player = memberOr(memberOr(data, "game_data", emptyObject()), "player", emptyObject());
    w.playerId = player.value("id", 1001);
    w.playerName = player.value("name", "");
    w.playerLevel = player.value("level", 1);
    w.cash = player.value("cash", 0);
    // 0 means the player is in no guild, which leads to the else branch and leaves just the four
    // other guilds.
    const int64_t ownId = player.value("guild_id", 0);

    // The sample player's guild, as the login reports it.
    if (ownId > 0) {
        GuildState g;
        g.record = guildRecord(ownId, player.value("guild_name", "Guild"), "Magi", 3,
                               data.value("guild_level", 1), false, true, "Idle heroes welcome", now);
        g.record["notice"] = "Research every day";
        g.record["welfare_point"] = 5000;
        const std::pair<const char*, int> deputies[] = {{"Rin", 80}, {"Oskar", 65}};
        // The ids run on through both lists: the deputies get 2001 and 2002, the plain members
        // 2003 to 2011. The researches below name their participants by these ids, so a new row in
        // front would shift them.
        int64_t id = 2001;
        for (const auto& [name, level] : deputies) {
            g.members.push_back(member(ownId, id, name, level, 2, now - 600 * (id - 2000), now));
            ++id;
        }
        const std::pair<const char*, int> plain[] = {{"Mika", 99}, {"Juno", 41}, {"Pavel", 37},
                                                     {"Lea", 33},  {"Sven", 28}, {"Ada", 25},
                                                     {"Nils", 19}, {"Kai", 15},  {"Ola", 9}};
        for (const auto& [name, level] : plain) {
            // The absence grows by an hour per row: 2003 was last seen an hour ago, 2004 two hours
            // ago.
            g.members.push_back(member(ownId, id, name, level, 1, now - 3600 * (id - 2002), now));
            ++id;
        }
        g.members.back()["login_at"] = now - 10 * 86400;  // away for ten days
        // Sven and Ada stand level with each other.
        for (json& m : g.members)
            if (m["player_name"] == "Ada") m["player_level"] = 28;
        // Without another master here masterOf would find none, guildView would send master_id 0,
        // and guildSucceed would have nobody to replace.
        if (w.sampleGrade < 3)
            for (json& m : g.members)
                if (m["player_name"] == "Mika") {
                    m["grade"] = 3;
                    m["login_at"] = now - 8 * 86400;  // away long enough to be succeeded
                }
        const std::pair<const char*, int> askers[] = {{"Tove", 22}, {"Bram", 17}, {"Ilse", 30}};
        // Requests 501 to 503 come from players 3001 to 3003 and were sent 15, 30 and 45 minutes
        // ago.
        int64_t req = 501;
        for (const auto& [name, level] : askers) {
            g.requests.push_back({{"id", req},
                                  {"player_id", req + 2500},
                                  {"player_name", name},
                                  {"player_level", level},
                                  {"send_at", now - 900 * (req - 500)}});
            ++req;
        }
        g.researches.push_back({{"id", 71},
                                {"guild_id", ownId},
                                {"player_id", 2001},
                                {"join_member", 2},
                                {"max_member", w.c.researchMaxMember},
                                {"expire_at", now + 50},  // ends soon: the chat row's countdown runs out
                                {"data", "2001,2003"}});
        std::string full;
        // Lists as many ids as join_member says: with a maximum of 5 the text is
        // 2002,2003,2004,2005,2006. guildJoinResearch reads the text to find a participant but the
        // number to see whether there is room, so the two must agree.
        for (int i = 0; i < w.c.researchMaxMember; ++i) full += (i ? "," : "") + std::to_string(2002 + i);
        g.researches.push_back({{"id", 72},
                                {"guild_id", ownId},
                                {"player_id", 2002},
                                {"join_member", w.c.researchMaxMember},
                                {"max_member", w.c.researchMaxMember},
                                {"expire_at", now + 3 * 3600},
                                {"data", full}});
        for (const json& buff : data.value("guild_welfare_list", json::array()))
            if (buff.is_object()) g.welfare[intOf(buff, "welfare_id", 0)] = intOf(buff, "level", 0);
        // The guild channel announces the researches under way.
        for (const json& r : g.researches)
            addGuildChatLine(ownId, kResearchLine, "GUILD_CHAT_RESEARCH_START@" + std::to_string(r.value("id", 0)));
        // g is moved away here, so anything that still needs it, such as the announcements above,
        // has to come before.
        w.guilds.emplace(ownId, std::move(g));
        w.me = member(ownId, w.playerId, w.playerName, w.playerLevel, w.sampleGrade, now, now);
        // Two days back is past the default cooltime, so the sample player can start a research at
        // once.
        w.me["research_create_at"] = now - 2 * 86400;
        w.me["join_at"] = now - 90 * 86400;
    } else {
        // guild_id 0 belongs to no guild of the map, so ownGuild finds none and the player may
        // found or join one straight away.
        w.me = member(0, w.playerId, w.playerName, w.playerLevel, 0, now, now);
        w.me["attendance_reward"] = false;
    }

    // The four other guilds. The count -1 is resolved with the table's maximum for level 1, so
    // that guild is full whatever the table says.
    struct Other {
        int64_t id;
        const char* name;
        const char* legion;
        int emblem;
        bool isPublic, isReq;
        int members;  // -1: full
    };
    const Other others[] = {{11, "Open Door", "Meca", 7, true, false, 6},
                            {12, "Quiet Hall", "Magi", 11, false, true, 8},
                            {13, "Full House", "Meca", 2, true, true, -1},
                            {14, "Closed Gate", "Magi", 14, false, false, 4}};
    for (const Other& o : others) {
        GuildState g;
        g.record = guildRecord(o.id, o.name, o.legion, o.emblem, 1, o.isPublic, o.isReq,
                               std::string(o.name) + " says hello", now);
        // Each guild takes its member ids from a block of a hundred: guild 11 starts at 5100,
        // guild 12 at 5200.
        fill(g, o.members < 0 ? maxMemberOf(w, 1) : o.members, 4000 + o.id * 100, now);
        w.guilds.emplace(o.id, std::move(g));
    }
    // Set last, so an earlier exit or an exception does not pass for a finished world.
    w.loaded = true;
    return true;
}

// ---- reading the world

int64_t guildIdOf(const json& record) {
    // value() returns the type of its fallback, so the int64_t zero keeps the full width of the
    // id; a plain 0 would read it as an int.
    return record.value("guild_id", int64_t{0});
}

// Null when the player is in no guild. The pointer survives the founding of other guilds, as a
// std::map does not move its entries, but not the erase in guildBreak.
GuildState* ownGuild(GuildWorld& w) {
    const auto it = w.guilds.find(guildIdOf(w.me));
    return it == w.guilds.end() ? nullptr : &it->second;
}

// 0 without a guild. Rights are tested by comparing numbers, so a higher grade must keep the
// higher number.
int grade(const GuildWorld& w) {
    return w.me.value("grade", 0);
}

int memberCount(const GuildWorld& w, const GuildState& g) {
    // Adds the sample player when the guild is its own: 11 stored records make 12 members in the
    // login's guild.
    return static_cast<int>(g.members.size()) + (guildIdOf(w.me) == g.record["id"].get<int64_t>() ? 1 : 0);
}

// The sample player is asked first because members does not hold it. Null if nobody has grade 3.
const json* masterOf(const GuildWorld& w, const GuildState& g) {
    if (guildIdOf(w.me) == g.record["id"].get<int64_t>() && grade(w) == 3) return &w.me;
    for (const json& m : g.members)
        if (m.value("grade", 0) == 3) return &m;
    return nullptr;
}

// The form in which replies send a guild: the stored record plus figures worked out now. No action
// has to keep a member count or a master's name up to date, but one must make its changes before
// it calls this.
json guildView(const GuildWorld& w, const GuildState& g) {
    json out = g.record;
    out["cur_member"] = memberCount(w, g);
    out["max_member"] = maxMemberOf(w, g.record.value("level", 1));
    const json* master = masterOf(w, g);
    out["master_id"] = master ? master->value("player_id", 0) : 0;
    out["master_name"] = master ? master->value("player_name", "") : "";
    out["master_level"] = master ? master->value("player_level", 0) : 0;
    return out;
}

// The number of whole UTC days since the epoch: 86399 is still day 0, 86400 is day 1.
long long utcDay(long long t) {
    return t / 86400;
}

// attendance_reward tells whether today's attendance is still open. It is worked out from the day
// last taken, so it turns true again at midnight UTC without a timer.
json meView(const GuildWorld& w) {
    json out = w.me;
    out["attendance_reward"] = guildIdOf(w.me) > 0 && w.attendanceDay != utcDay(nowSeconds());
    return out;
}

// The sample player comes first and goes through meView, so its attendance flag is the current
// one.
json memberList(const GuildWorld& w, const GuildState& g) {
    json out = json::array();
    if (guildIdOf(w.me) == g.record["id"].get<int64_t>()) out.push_back(meView(w));
    for (const json& m : g.members) out.push_back(m);
    return out;
}

// Ordered by welfare id, as the map is. Buffs at level 0 are listed too, which is how the reply to
// a reset shows them all.
json welfareList(const GuildState& g) {
    json out = json::array();
    for (const auto& [id, level] : g.welfare)
        out.push_back({{"guild_id", g.record["id"]}, {"welfare_id", id}, {"level", level}});
    return out;
}

json researchList(const GuildState& g) {
    json out = json::array();
    for (const json& r : g.researches) out.push_back(r);
    return out;
}

json requestList(const GuildState& g) {
    json out = json::array();
    for (const json& r : g.requests) out.push_back(r);
    return out;
}

json playerView(const GuildWorld& w) {
    return {{"id", w.playerId}, {"cash", w.cash}};
}

// Never finds the sample player, since members does not hold it, so a master cannot lower or exile
// itself through this. The pointer leads into a vector: adding or erasing a member makes it
// invalid.
json* memberOf(GuildState& g, int64_t playerId) {
    for (json& m : g.members)
        if (m.value("player_id", int64_t{0}) == playerId) return &m;
    return nullptr;
}

// The reward of a code "GEA_30": welfare points (the kind gear) for the member.
json welfareReward(const std::string& code) {
    int count = 0;
    const auto pos = code.find('_');
    // The number after the first underscore: "GEA_30" gives 30. A code without an underscore, or
    // without digits after it, gives a reward of 0 points.
    if (pos != std::string::npos) count = std::atoi(code.c_str() + pos + 1);
    return {{"reward_type", "gear"}, {"count", count},  {"piece_id", 0},
            {"guardian_type", ""},   {"dmon_type", ""}, {"equipment_type", ""}};
}

double welfareCost(const json& row, int level) {
    // The price of the step from level to level + 1. With init_cost 100 and cost_inc 20, level 0
    // costs 200 and level 3 costs 100 * 5 + 20 * 3 * 4 / 2 = 620. l is a double, so neither the
    // products nor the division work in ints.
    const double init = row.value("init_cost", 0), inc = row.value("cost_inc", 0), l = level;
    return init * (l + 2) + inc * l * (l + 1) / 2;
}

// ---- fields

std::optional<int64_t> number(const Fields& fields, const char* name) {
    const auto v = field(fields, name);
    // Digits only and at most 12 of them, so stoll can neither throw nor overflow. Signs and
    // blanks are refused, which means no caller ever sees a negative number.
    if (!v || v->empty() || v->size() > 12 || v->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(*v);
}

std::optional<bool> flag(const Fields& fields, const char* name) {
    const auto v = field(fields, name);
    // Just these two spellings count; "true" or "1" gives none, which the callers answer as a bad
    // field. An absent field equals neither string.
    if (v == "True") return true;
    if (v == "False") return false;
    return std::nullopt;
}

std::string lower(std::string s) {
    // tolower is undefined for negative char values, so bytes above 127, as in UTF-8 names, go
    // through unsigned char first.
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Writes an event line; the key and the argument are joined by an @. Several names go into one
// argument with commas, as guildDelegate does.
void chat(int64_t guildId, const std::string& key, const std::string& arg) {
    addGuildChatLine(guildId, kSystemLine, key + "@" + arg);
}

// The wait after leaving a guild before joining or founding another.
bool inRejoinWait(const GuildWorld& w) {
    // exit_at 0 means the player has left no guild yet. With the default delay, someone who left
    // at 10:00 is refused until 11:00 and admitted from then on.
    const int64_t exitAt = w.me.value("exit_at", int64_t{0});
    return exitAt > 0 && nowSeconds() < exitAt + w.c.rejoinDelay;
}

// Leaves the own guild: the record keeps the player, with no guild and the time of leaving.
void leave(GuildWorld& w) {
    // Changes just the player's own record, as members has no entry to remove. The research times
    // stay, so leaving a guild does not cut a cooltime short.
    w.me["guild_id"] = 0;
    w.me["grade"] = 0;
    w.me["exit_at"] = nowSeconds();
}

void enter(GuildWorld& w, GuildState& g, int gradeIn) {
    // Checks nothing itself: callers first make sure the player has no guild, is past the rejoin
    // wait and, when joining, that there is room. An open exile notice is dropped on the way.
    w.me["guild_id"] = g.record["id"];
    w.me["grade"] = gradeIn;
    w.me["join_at"] = nowSeconds();
    w.me["exile_guild_id"] = 0;
}

// ---- the actions; each runs under the world's lock

using Action = Reply (*)(GuildWorld&, const Fields&);

// Founds a guild with the sample player as master. Every check, the cash included, comes before
// the first change, so a refused request costs nothing.
Reply guildMake(GuildWorld& w, const Fields& f) {
    const auto name = field(f, "name");
    const auto intro = field(f, "intro");
    const auto legion = field(f, "legion");
    const auto emblem = number(f, "emblem");
    const auto isPublic = flag(f, "is_public");
    const auto isReq = flag(f, "is_req");
    if (!name || !intro || !legion || (*legion != "Magi" && *legion != "Meca") || !emblem || *emblem < 1 ||
        *emblem > 16 || !isPublic || !isReq)
        return invalid();
    if (ownGuild(w)) return refused("already_in_guild");
    if (inRejoinWait(w)) return refused("rejoin_delay");
    // The limit counts bytes, not characters: 24 Latin letters fit, but just 8 characters of three
    // bytes each.
    if (name->empty() || name->size() > kNameLimit) return refused("invalid_guild_name");
    for (const auto& [id, g] : w.guilds)
        if (lower(g.record.value("name", "")) == lower(*name)) return refused("duplicate_guild_name");
    if (w.cash < kMakeCost) return refused("not_enough_cash");
    w.cash -= kMakeCost;
    const long long now = nowSeconds();
    GuildState g;
    const int64_t id = w.nextGuildId++;
    g.record = guildRecord(id, *name, *legion, static_cast<int>(*emblem), 1, *isPublic, *isReq, *intro, now);
    g.record["create_at"] = now;
    g.record["exp"] = 0;
    // g is empty after the move, so the reply uses the reference to the stored guild.
    auto& made = w.guilds.emplace(id, std::move(g)).first->second;
    // Must come before guildView: the new guild has no entries in members, so its one member and
    // its master are found through the player's record alone.
    enter(w, made, 3);
    chat(id, "GUILD_CHAT_CREATE", *name);
    return Reply::json(
        {{"guild_make_response",
          {{"guild", guildView(w, made)}, {"player_guild", meView(w)}, {"player", playerView(w)}}}});
}

// Without a guild the reply holds nothing but player_guild; the other fields are added just for a
// guild found.
Reply guildInfo(GuildWorld& w, const Fields&) {
    const GuildState* g = ownGuild(w);
    json body = {{"player_guild", meView(w)}};
    if (g) {
        body["guild"] = guildView(w, *g);
        body["guild_member_list"] = memberList(w, *g);
        // Cuts one character off the end of the service URL without looking at it, so a change in
        // how that URL ends shows up here.
        body["chat_url"] =
            w.server ? w.server->serviceUrl().substr(0, w.server->serviceUrl().size() - 1) : "";
        body["add_info_refresh_time"] = kInfoRefresh;
        body["request_count"] = g->requests.size();
        body["research_list"] = researchList(*g);
        body["guild_welfare_list"] = welfareList(*g);
    }
    return Reply::json({{"guild_info_response", body}});
}

// Guilds other than the player's, those with room first.
Reply guildRecommendList(GuildWorld& w, const Fields&) {
    // Two lists keep the order by id among the guilds with room and among the full ones; the full
    // ones are then put behind.
    json room = json::array(), full = json::array();
    for (const auto& [id, g] : w.guilds) {
        if (id == guildIdOf(w.me)) continue;
        json view = guildView(w, g);
        (view["cur_member"] < view["max_member"] ? room : full).push_back(std::move(view));
    }
    for (json& v : full) room.push_back(std::move(v));
    return Reply::json({{"guild_recommend_list_response", {{"guild_recommend_list", room}}}});
}

Reply guildSearchList(GuildWorld& w, const Fields& f) {
    const auto name = field(f, "name");
    if (!name) return invalid();
    json out = json::array();
    // Name and needle are both lowered, so case does not matter. An empty needle is found in any
    // name, so it is excluded below and gives an empty list rather than every guild.
    const std::string needle = lower(*name);
    for (const auto& [id, g] : w.guilds)
        if (!needle.empty() && lower(g.record.value("name", "")).find(needle) != std::string::npos)
            out.push_back(guildView(w, g));
    return Reply::json({{"guild_search_list_response", {{"search_guild_list", out}}}});
}

// Files a request and leaves the player's membership as it is. One open request per guild is
// allowed, but several guilds may be asked, and a full guild still takes requests.
Reply guildSendReqMsg(GuildWorld& w, const Fields& f) {
    const auto id = number(f, "guild_id");
    if (!id) return invalid();
    if (ownGuild(w)) return refused("already_in_guild");
    if (inRejoinWait(w)) return refused("rejoin_delay");
    const auto it = w.guilds.find(*id);
    if (it == w.guilds.end()) return refused("not_found_guild");
    GuildState& g = it->second;
    if (!g.record.value("is_able_req", false)) return refused("request_closed");
    for (const json& r : g.requests)
        if (r.value("player_id", int64_t{0}) == w.playerId) return refused("already_requested");
    g.requests.push_back({{"id", w.nextRequestId++},
                          {"player_id", w.playerId},
                          {"player_name", w.playerName},
                          {"player_level", w.playerLevel},
                          {"send_at", nowSeconds()}});
    return Reply::json({{"guild_send_req_msg_response", json::object()}});
}

Reply guildJoin(GuildWorld& w, const Fields& f) {
    const auto id = number(f, "guild_id");
    if (!id) return invalid();
    if (ownGuild(w)) return refused("already_in_guild");
    if (inRejoinWait(w)) return refused("rejoin_delay");
    const auto it = w.guilds.find(*id);
    if (it == w.guilds.end()) return refused("not_found_guild");
    GuildState& g = it->second;
    if (!g.record.value("is_public", false)) return refused("not_public_guild");
    // Has to be tested before enter, after which memberCount would already include the player.
    if (memberCount(w, g) >= maxMemberOf(w, g.record.value("level", 1))) return refused("guild_full");
    enter(w, g, 1);
    chat(*id, "GUILD_CHAT_REGIST", w.playerName);
    // Read before the flag is set, so event_quest_aval is true for the first join of a world and
    // false later. Founding a guild does not use it up.
    const bool firstJoin = !w.joinedOnce;
    w.joinedOnce = true;
    return Reply::json({{"guild_join_response",
                         {{"guild", guildView(w, g)},
                          {"player_guild", meView(w)},
                          {"player", playerView(w)},
                          {"guild_member_list", memberList(w, g)},
                          {"event_quest_aval", firstJoin},
                          {"guild_welfare_list", welfareList(g)}}}});
}

// The join requests are for the master and the deputies.
GuildState* managedGuild(GuildWorld& w) {
    // Null stands for no guild as well as for too low a grade, so the callers answer both with
    // no_authority.
    GuildState* g = ownGuild(w);
    return g && grade(w) >= 2 ? g : nullptr;
}

Reply guildReqList(GuildWorld& w, const Fields&) {
    GuildState* g = managedGuild(w);
    if (!g) return refused("no_authority");
    return Reply::json({{"guild_req_list_response", {{"guild_req_list", requestList(*g)}}}});
}

std::optional<json> takeRequest(GuildState& g, int64_t id) {
    for (auto it = g.requests.begin(); it != g.requests.end(); ++it)
        if (it->value("id", int64_t{0}) == id) {
            // Copied out before the erase, which ends the element's life. The loop is left at
            // once, since the iterator is invalid from then on.
            json out = *it;
            g.requests.erase(it);
            return out;
        }
    return std::nullopt;
}

Reply guildReqOk(GuildWorld& w, const Fields& f) {
    const auto id = number(f, "msg_id");
    if (!id) return invalid();
    GuildState* g = managedGuild(w);
    if (!g) return refused("no_authority");
    // The request is just looked up here and taken after the check for room; taking it first would
    // lose it when the guild is full.
    const auto found = std::find_if(g->requests.begin(), g->requests.end(),
                                    [&](const json& r) { return r.value("id", int64_t{0}) == *id; });
    if (found == g->requests.end()) return refused("not_found_request");
    if (memberCount(w, *g) >= maxMemberOf(w, g->record.value("level", 1))) return refused("guild_full");
    // Cannot be empty: the request was found above and the world's lock has been held since.
    const json req = *takeRequest(*g, *id);
    const int64_t gid = g->record["id"];
    json joined = member(gid, req.value("player_id", int64_t{0}), req.value("player_name", ""),
                         req.value("player_level", 1), 1, req.value("send_at", nowSeconds()), nowSeconds());
    // member() dates the joining 30 days back for the sample guilds, so a real newcomer needs the
    // present time. The time the request was sent serves as its last login.
    joined["join_at"] = nowSeconds();
    g->members.push_back(joined);
    chat(gid, "GUILD_CHAT_REGIST", joined["player_name"]);
    return Reply::json(
        {{"guild_req_ok_response",
          {{"guild", guildView(w, *g)}, {"guild_req_list", requestList(*g)}, {"new_member", joined}}}});
}

Reply guildReqDel(GuildWorld& w, const Fields& f) {
    const auto id = number(f, "msg_id");
    if (!id) return invalid();
    GuildState* g = managedGuild(w);
    if (!g) return refused("no_authority");
    if (!takeRequest(*g, *id)) return refused("not_found_request");
    return Reply::json({{"guild_req_del_response", {{"guild_req_list", requestList(*g)}}}});
}

Reply guildReqRemoveAll(GuildWorld& w, const Fields&) {
    GuildState* g = managedGuild(w);
    if (!g) return refused("no_authority");
    g->requests.clear();
    return Reply::json({{"guild_req_remove_all_response", json::object()}});
}

Reply guildModNotice(GuildWorld& w, const Fields& f) {
    // Just a missing field is refused; an empty text is accepted and clears the notice.
    const auto notice = field(f, "notice");
    if (!notice) return invalid();
    GuildState* g = managedGuild(w);
    if (!g) return refused("no_authority");
    g->record["notice"] = *notice;
    chat(g->record["id"], "GUILD_CHAT_NOTICE", w.playerName);
    return Reply::json({{"guild_mod_notice_response", {{"guild", guildView(w, *g)}}}});
}

// Replaces all five settings at once, so a request has to send the unchanged ones too. The name
// stays as it is. This takes grade 3, while the notice is open to deputies as well.
Reply guildModify(GuildWorld& w, const Fields& f) {
    const auto intro = field(f, "intro");
    const auto legion = field(f, "legion");
    const auto emblem = number(f, "emblem");
    const auto isPublic = flag(f, "is_public");
    const auto isReq = flag(f, "is_req");
    if (!intro || !legion || (*legion != "Magi" && *legion != "Meca") || !emblem || *emblem < 1 ||
        *emblem > 16 || !isPublic || !isReq)
        return invalid();
    GuildState* g = ownGuild(w);
    if (!g || grade(w) != 3) return refused("no_authority");
    g->record["intro"] = *intro;
    g->record["legion"] = *legion;
    g->record["emblem"] = *emblem;
    g->record["is_public"] = *isPublic;
    g->record["is_able_req"] = *isReq;
    return Reply::json(
        {{"guild_modify_response", {{"guild", guildView(w, *g)}, {"player_guild", meView(w)}}}});
}

// The master raises a member to deputy or lowers a deputy to member.
Reply changeGrade(GuildWorld& w, const Fields& f, int from, int to, const char* response, const char* line) {
    const auto target = number(f, "target_id");
    if (!target) return invalid();
    GuildState* g = ownGuild(w);
    if (!g || grade(w) != 3) return refused("no_authority");
    json* m = memberOf(*g, *target);
    if (!m) return refused("not_found_member");
    // Requires the exact starting grade: raising someone who is already a deputy, or lowering a
    // plain member, is refused and not passed over in silence.
    if (m->value("grade", 0) != from) return refused("invalid_grade");
    (*m)["grade"] = to;
    chat(g->record["id"], line, (*m)["player_name"]);
    return Reply::json({{response, {{"target_player_guild", *m}}}});
}

Reply guildGradeUp(GuildWorld& w, const Fields& f) {
    return changeGrade(w, f, 1, 2, "guild_grade_up_response", "GUILD_CHAT_UPGRADE");
}

Reply guildGradeDown(GuildWorld& w, const Fields& f) {
    return changeGrade(w, f, 2, 1, "guild_grade_down_response", "GUILD_CHAT_DOWNGRADE");
}

// The master exiles anyone else, a deputy only members.
Reply guildExile(GuildWorld& w, const Fields& f) {
    const auto target = number(f, "target_id");
    if (!target) return invalid();
    GuildState* g = managedGuild(w);
    if (!g) return refused("no_authority");
    json* m = memberOf(*g, *target);
    if (!m) return refused("not_found_member");
    // The target must stand strictly lower: a deputy with grade 2 may exile grade 1 but neither
    // another deputy nor the master.
    if (m->value("grade", 0) >= grade(w)) return refused("no_authority");
    // Copied before the erase, after which m no longer points to this member.
    const std::string name = (*m)["player_name"];
    g->members.erase(g->members.begin() + (m - g->members.data()));
    chat(g->record["id"], "GUILD_CHAT_EXILE", name);
    return Reply::json({{"guild_exile_response", {{"guild", guildView(w, *g)}}}});
}

// The master hands the role to a deputy and becomes a deputy.
Reply guildDelegate(GuildWorld& w, const Fields& f) {
    const auto target = number(f, "target_id");
    if (!target) return invalid();
    GuildState* g = ownGuild(w);
    if (!g || grade(w) != 3) return refused("no_authority");
    json* m = memberOf(*g, *target);
    if (!m) return refused("not_found_member");
    // A plain member has to be made a deputy first.
    if (m->value("grade", 0) != 2) return refused("invalid_grade");
    (*m)["grade"] = 3;
    // Belongs to the change of the target's grade: masterOf looks at the sample player first, so
    // without this line it would still be reported as master.
    w.me["grade"] = 2;
    chat(g->record["id"], "GUILD_CHAT_DELEGATE", w.playerName + "," + (*m)["player_name"].get<std::string>());
    return Reply::json(
        {{"guild_delegate_response",
          {{"guild", guildView(w, *g)}, {"player_guild_me", meView(w)}, {"player_guild_other", *m}}}});
}

// A deputy takes the role over from a master away for a week; the master becomes a member.
Reply guildSucceed(GuildWorld& w, const Fields&) {
    GuildState* g = ownGuild(w);
    if (!g || grade(w) != 2) return refused("no_authority");
    json* master = nullptr;
    for (json& m : g->members)
        if (m.value("grade", 0) == 3) master = &m;
    // A master last seen exactly seven days ago may already be replaced, as the comparison is
    // strict.
    if (!master || nowSeconds() - master->value("login_at", int64_t{0}) < kSucceedAbsence)
        return refused("master_not_absent");
    (*master)["grade"] = 1;
    w.me["grade"] = 3;
    chat(g->record["id"], "GUILD_CHAT_SUCCEED", w.playerName);
    return Reply::json(
        {{"guild_succeed_response",
          {{"guild", guildView(w, *g)}, {"player_guild_me", meView(w)}, {"player_guild_other", *master}}}});
}

// Ends the guild along with its members, requests and researches. The former master falls under
// the rejoin wait like anyone who leaves.
Reply guildBreak(GuildWorld& w, const Fields&) {
    GuildState* g = ownGuild(w);
    if (!g || grade(w) != 3) return refused("no_authority");
    // Taken as a copy, since the record it comes from goes with the erase below. The reply then
    // uses just the player's data.
    const int64_t id = g->record["id"];
    leave(w);
    w.guilds.erase(id);
    return Reply::json({{"guild_break_response", {{"player_guild", meView(w)}, {"player", playerView(w)}}}});
}

Reply guildExit(GuildWorld& w, const Fields&) {
    GuildState* g = ownGuild(w);
    if (!g) return refused("not_in_guild");
    // A master has to delegate the role or break the guild first; otherwise the guild would be
    // left without one.
    if (grade(w) == 3) return refused("master_cannot_exit");
    const int64_t id = g->record["id"];
    leave(w);
    chat(id, "GUILD_CHAT_EXIT", w.playerName);
    return Reply::json({{"guild_exit_response", {{"player_guild", meView(w)}, {"player", playerView(w)}}}});
}

// The exile notice was seen: the record forgets the lost guild.
Reply guildCheckExile(GuildWorld& w, const Fields&) {
    w.me["exile_guild_id"] = 0;
    return Reply::json({{"guild_check_exile_response", {{"player_guild", meView(w)}}}});
}

// Once a UTC day: the guild and the member gain experience and the reward goes by mail.
Reply guildAttendance(GuildWorld& w, const Fields&) {
    GuildState* g = ownGuild(w);
    if (!g) return refused("not_in_guild");
    const long long today = utcDay(nowSeconds());
    // A second attendance on the same day is no error: the reply is the usual one with get_reward
    // false, and nothing changes.
    const bool reward = w.attendanceDay != today;
    if (reward) {
        // Set before the reply is built, so meView already reports today's attendance as taken.
        w.attendanceDay = today;
        g->record["exp"] = g->record.value("exp", 0) + w.c.expAttendance;
        w.me["exp"] = w.me.value("exp", 0) + w.c.expAttendance;
        chat(g->record["id"], "GUILD_CHAT_ATTEND", w.playerName);
    }
    return Reply::json(
        {{"guild_attendance_response",
          {{"guild", guildView(w, *g)}, {"player_guild", meView(w)}, {"get_reward", reward}}}});
}

json researchReply(GuildWorld& w, const GuildState& g, const json& reward) {
    return {{"guild", guildView(w, g)},
            {"player_guild", meView(w)},
            {"research_list", researchList(g)},
            {"reward", reward}};
}

void payWelfare(GuildWorld& w, const json& reward) {
    // Goes to the member's own points, not to the guild's pool that welfareLevelup spends from.
    // The 0.0 as fallback keeps the sum a double.
    w.me["welfare_point"] = w.me.value("welfare_point", 0.0) + reward.value("count", 0);
}

Reply guildStartResearch(GuildWorld& w, const Fields&) {
    GuildState* g = ownGuild(w);
    if (!g) return refused("not_in_guild");
    const long long now = nowSeconds();
    // research_create_at holds the time of the last start and the cooltime is added here. A record
    // that has never started one holds 0 and passes.
    if (now < w.me.value("research_create_at", int64_t{0}) + w.c.researchCooltime)
        return refused("research_cooltime");
    const int64_t id = w.nextResearchId++;
    // The starter counts as the first participant, in join_member as well as in data, and so is
    // told already_joined when trying to join its own research.
    g->researches.push_back({{"id", id},
                             {"guild_id", g->record["id"]},
                             {"player_id", w.playerId},
                             {"join_member", 1},
                             {"max_member", w.c.researchMaxMember},
                             {"expire_at", now + w.c.researchTime},
                             {"data", std::to_string(w.playerId)}});
    w.me["research_create_at"] = now;
    w.me["research_count"] = w.me.value("research_count", 0) + 1;
    const json reward = welfareReward(w.c.researchMakeReward);
    payWelfare(w, reward);
    addGuildChatLine(g->record["id"], kResearchLine, "GUILD_CHAT_RESEARCH_START@" + std::to_string(id));
    return Reply::json({{"guild_research_start_response", researchReply(w, *g, reward)}});
}

Reply guildJoinResearch(GuildWorld& w, const Fields& f) {
    const auto id = number(f, "research_id");
    const auto snapshot = field(f, "sfggm");
    // The sfggm field has to be there and not be empty; its content is not used further.
    if (!id || !snapshot || snapshot->empty()) return invalid();
    GuildState* g = ownGuild(w);
    if (!g) return refused("not_in_guild");
    const long long now = nowSeconds();
    json* r = nullptr;
    // The pointer leads into the vector of researches, so nothing may be added to or removed from
    // it before the last use of r.
    for (json& x : g->researches)
        if (x.value("id", int64_t{0}) == *id) r = &x;
    if (!r) return refused("not_found_research");
    // Unlike research_create_at, research_join_at holds the end of the wait, not its beginning, so
    // nothing is added here; the cooltime was added when it was stored.
    if (now < w.me.value("research_join_at", int64_t{0})) return refused("research_join_delay");
    const std::string mine = std::to_string(w.playerId);
    std::string data = r->value("data", "");
    // The commas around both texts make whole ids match: ",100," is not found in ",1001,", while a
    // bare 100 would be.
    if (("," + data + ",").find("," + mine + ",") != std::string::npos) return refused("already_joined");
    if (r->value("expire_at", int64_t{0}) <= now) return refused("research_expired");
    // The last of the checks on the research, so someone already in a full one hears
    // already_joined, and an expired full one counts as expired.
    if (r->value("join_member", 0) >= r->value("max_member", 0)) return refused("research_full");
    (*r)["join_member"] = r->value("join_member", 0) + 1;
    (*r)["data"] = data.empty() ? mine : data + "," + mine;
    w.me["research_join_at"] = now + w.c.researchJoinCooltime;
    w.me["research_count"] = w.me.value("research_count", 0) + 1;
    const json reward = welfareReward(w.c.researchJoinReward);
    payWelfare(w, reward);
    return Reply::json({{"guild_research_join_response", researchReply(w, *g, reward)}});
}

Reply guildContentParticipation(GuildWorld& w, const Fields&) {
    GuildState* g = ownGuild(w);
    if (!g) return refused("not_in_guild");
    json out = json::array();
    int i = 0;
    for (const json& m : memberList(w, *g)) {
        json row;
        for (const char* key : {"guild_id", "player_id", "player_name", "player_level", "exp", "grade"})
            row[key] = m[key];
        // Sample figures made from the place in the list, not from anything played: place 0 gets 0
        // and 1, place 4 gets 1 and 1. They change for a member when someone listed before it
        // leaves.
        row["war_count"] = i % 3;
        row["guildboss_count"] = (i + 1) % 4;
        out.push_back(std::move(row));
        ++i;
    }
    return Reply::json(
        {{"guild_content_participation_response", {{"guild_content_participation_list", out}}}});
}

// The master and the deputies raise a buff with the guild's pool.
Reply welfareLevelup(GuildWorld& w, const Fields& f) {
    const auto id = number(f, "welfare_id");
    if (!id) return invalid();
    GuildState* g = managedGuild(w);
    if (!g) return refused("no_authority");
    const auto row = w.c.welfareRows.find(static_cast<int>(*id));
    if (row == w.c.welfareRows.end()) return refused("not_found_welfare");
    // count is asked first because the index alone would add the buff at level 0, and it would
    // then show up in welfareList even if the request is refused below.
    const int level = g->welfare.count(static_cast<int>(*id)) ? g->welfare[static_cast<int>(*id)] : 0;
    // A row without max_level counts as 0, so its buff cannot be raised.
    if (level >= row->second.value("max_level", 0)) return refused("max_level");
    const double cost = welfareCost(row->second, level);
    // The guild's pool pays, not the points in the member's own record.
    const double pool = g->record.value("welfare_point", 0.0);
    if (pool < cost) return refused("not_enough_welfare_point");
    g->record["welfare_point"] = pool - cost;
    g->welfare[static_cast<int>(*id)] = level + 1;
    return Reply::json(
        {{"welfare_levelup_response",
          {{"guild", guildView(w, *g)},
           {"guild_welfare", {{"guild_id", g->record["id"]}, {"welfare_id", *id}, {"level", level + 1}}}}}});
}

// The master pays diamonds to put every buff back to level 0; the points spent return to the pool.
Reply welfareReset(GuildWorld& w, const Fields&) {
    GuildState* g = ownGuild(w);
    if (!g || grade(w) != 3) return refused("no_authority");
    if (w.cash < w.c.resetCost) return refused("not_enough_cash");
    w.cash -= w.c.resetCost;
    double back = 0;
    // Each buff returns the prices of all its steps by the function that charged them. At level 3,
    // with init_cost 100 and cost_inc 20, that is 200 + 320 + 460 = 980.
    for (auto& [id, level] : g->welfare) {
        const auto row = w.c.welfareRows.find(id);
        // A buff without a table row has no known price: it goes to level 0 and returns nothing.
        if (row != w.c.welfareRows.end())
            for (int l = 0; l < level; ++l) back += welfareCost(row->second, l);
        // The entry stays in the map, so the reply lists the buff at level 0 rather than leaving
        // it out.
        level = 0;
    }
    g->record["welfare_point"] = g->record.value("welfare_point", 0.0) + back;
    return Reply::json({{"welfare_reset_response",
                         {{"guild", guildView(w, *g)},
                          {"guild_welfare_list", welfareList(*g)},
                          {"player", playerView(w)}}}});
}

// ---- another player's deck

// The five guardians a player of the world fields, the same at every request: the sample player's the
// first five of its login, anyone else's drawn from the guardian table by the player's id.
json teamOf(GuildWorld& w, int64_t playerId, int level) {
    json out = json::array();
    if (playerId == w.playerId) {
        // The world keeps no guardians of the sample player, so the login is asked at each
        // request.
        const auto login = readObject(w.dataDir + "/auth/Login.json");
        const json& list =
            login ? memberOr(memberOr(memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject()),
                                      "guardian_data", emptyObject()),
                             "guardian_list", emptyArray())
                  : emptyArray();
        for (const json& g : list)
            if (g.is_object() && out.size() < 5) out.push_back(g);
        return out;
    }
    const auto& grades = guardianGrades(w);
    if (grades.empty()) return out;
    // The same id leads to the same place while the tables stay the same. With 50 types, player
    // 2001 starts at 1 and gets the types at 1, 8, 15, 22 and 29.
    const size_t start = static_cast<size_t>(playerId) % grades.size();
    for (size_t k = 0; k < std::min<size_t>(5, grades.size()); ++k) {
        const auto& [type, grade] = grades[(start + k * 7) % grades.size()];
        // Rank, level and reinforcement follow from the position k: a player of level 80 shows
        // guardians of level 80, 79, 78, 77 and 76. The level never falls below 1.
        out.push_back({{"player_id", playerId},
                       {"guardian_type", type},
                       {"grade", grade},
                       {"rank", 1 + static_cast<int>(k % 3)},
                       {"level", std::max(1, level - static_cast<int>(k))},
                       {"reinforcement", static_cast<int>(k) * 10},
                       {"transcendence", 0}});
    }
    return out;
}

// Finds a player by name: the sample player, a member of any guild, an applicant or a listed player of
// the ranking boards.
std::optional<std::pair<int64_t, int>> playerNamed(const GuildWorld& w, const std::string& name) {
    // The order decides when a name occurs twice: the sample player, then the boards, then the
    // guilds by id, members before applicants. Names must match exactly, case included, unlike in
    // the guild search.
    if (name == w.playerName) return std::make_pair(w.playerId, w.playerLevel);
    if (const auto listed = boardPlayerNamed(name)) return listed;
    for (const auto& [id, g] : w.guilds) {
        for (const json& m : g.members)
            if (m.value("player_name", "") == name)
                return std::make_pair(m.value("player_id", int64_t{0}), m.value("player_level", 1));
        for (const json& r : g.requests)
            if (r.value("player_name", "") == name)
                return std::make_pair(r.value("player_id", int64_t{0}), r.value("player_level", 1));
    }
    return std::nullopt;
}

Reply rankingTeam(GuildWorld& w, const Fields& f) {
    const auto name = field(f, "player_name");
    if (!name) return invalid();
    const auto found = playerNamed(w, *name);
    if (!found) return refused("not_found_player");
    // Without usable guardian tables another player's list is empty, which still counts as an
    // answer.
    return Reply::json({{"ranking_team_response", {{"guardian_list", teamOf(w, found->first, found->second)}}}});
}

}  // namespace guild_actions

void registerGuildActions(GameServer& server) {
    using namespace guild_actions;
    // A new world per registration; nothing is read yet, as load runs with the first request. The
    // handlers hold this world themselves, while the functions outside guild_actions reach it
    // through currentWorld().
    auto fresh = std::make_shared<GuildWorld>();
    fresh->dataDir = server.dataDir();
    // A plain pointer without ownership: the server has to live as long as a handler of this world
    // can run.
    fresh->server = &server;
    {
        std::lock_guard lock(worldMutex());
        currentWorld() = fresh;
    }
    const std::pair<const char*, Action> actions[] = {
        {"guild/GuildMake", guildMake},
        {"guild/GuildInfo", guildInfo},
        {"guild/GuildRecommendList", guildRecommendList},
        {"guild/GuildSearchList", guildSearchList},
        {"guild/GuildSendReqMsg", guildSendReqMsg},
        {"guild/GuildJoin", guildJoin},
        {"guild/GuildReqList", guildReqList},
        {"guild/GuildReqOk", guildReqOk},
        {"guild/GuildReqDel", guildReqDel},
        {"guild/GuildReqRemoveAll", guildReqRemoveAll},
        {"guild/GuildModNotice", guildModNotice},
        {"guild/GuildModify", guildModify},
        {"guild/GuildGradeUp", guildGradeUp},
        {"guild/GuildGradeDown", guildGradeDown},
        {"guild/GuildExile", guildExile},
        {"guild/GuildDelegate", guildDelegate},
        {"guild/GuildSucceed", guildSucceed},
        {"guild/GuildBreak", guildBreak},
        {"guild/GuildExit", guildExit},
        {"guild/GuildCheckExile", guildCheckExile},
        {"guild/GuildAttendance", guildAttendance},
        {"guild/GuildStartResearch", guildStartResearch},
        {"guild/GuildJoinResearch", guildJoinResearch},
        {"guild/GuildContentParticipation", guildContentParticipation},
        {"welfare/WelfareLevelup", welfareLevelup},
        {"welfare/WelfareReset", welfareReset},
        {"ranking/RankingTeam", rankingTeam},
    };
    for (const auto& [name, action] : actions) {
        // A structured binding cannot be captured by a lambda before C++20, so the function
        // pointer goes into an ordinary variable first.
        const Action run = action;
        server.setHandler(name, [fresh, run](const Fields& f) {
            // The one place where the actions get their lock and a loaded world, so an action
            // needs neither step itself. It is held until the reply is built.
            std::lock_guard lock(fresh->mutex);
            if (!load(*fresh)) return badData();
            return run(*fresh, f);
        });
    }
}

// Returns false for a grade outside 1 to 3 and before any registration. The world is emptied here
// and not rebuilt, so a bad login shows up with the next request.
bool setGuildSampleGrade(int grade) {
    if (grade < 1 || grade > 3) return false;
    const auto w = guild_actions::world();
    if (!w) return false;
    std::lock_guard lock(w->mutex);
    // A mutex cannot be assigned, so the world cannot be replaced as a whole; its fields are put
    // back one by one from a new one. A field added to GuildWorld that actions change has to be
    // reset here or by load, or it outlives the change of grade.
    auto fresh = guild_actions::GuildWorld{};
    // The world is built again from the files at its next use.
    w->guilds.clear();
    w->me = nlohmann::json();
    w->loaded = false;
    w->attendanceDay = fresh.attendanceDay;
    w->joinedOnce = fresh.joinedOnce;
    w->nextGuildId = fresh.nextGuildId;
    w->nextRequestId = fresh.nextRequestId;
    w->nextResearchId = fresh.nextResearchId;
    w->c = fresh.c;
    w->guardianTables.reset();
    w->gradesRead = false;
    w->guardianGrades.clear();
    // Used by load when it builds the player's own guild; with a login that names no guild it has
    // no effect.
    w->sampleGrade = grade;
    return true;
}

// Loads the world if no request has done so yet. 0 stands for no world, a login that cannot be
// read, and a player without a guild alike. It takes the world's lock, so it must not be called
// from a guild action.
int64_t serverGuildIdOfPlayer() {
    const auto w = guild_actions::world();
    if (!w) return 0;
    std::lock_guard lock(w->mutex);
    if (!guild_actions::load(*w)) return 0;
    return guild_actions::ownGuild(*w) ? guild_actions::guildIdOf(w->me) : 0;
}

// Empty before any registration and when the login cannot be read. The name is returned as a copy,
// so the caller needs no lock to use it.
std::string serverPlayerName() {
    const auto w = guild_actions::world();
    if (!w) return {};
    std::lock_guard lock(w->mutex);
    if (!guild_actions::load(*w)) return {};
    return w->playerName;
}

nlohmann::json serverGuildReport() {
    using namespace guild_actions;
    // Starts as the answer for a player without a guild and is returned unchanged on each early
    // exit, so the caller finds the same three fields in any case.
    json out = {{"guild_level", 0}, {"guild_welfare_list", json::array()}, {"is_in_guild", 0}};
    const auto w = world();
    if (!w) return out;
    std::lock_guard lock(w->mutex);
    if (!load(*w)) return out;
    if (const GuildState* g = ownGuild(*w)) {
        out["guild_level"] = g->record.value("level", 0);
        out["guild_welfare_list"] = welfareList(*g);
        out["is_in_guild"] = 1;
    }
    return out;
}

}  // namespace server
