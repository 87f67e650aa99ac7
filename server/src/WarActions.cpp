// The guild war of the sample player's guild, kept per server run: the calendar, the guild's war record,
// the opponent, the war with both queues, the player's war record, rankings, research, history and the
// tournament pages from war/War.sample.json (times from now), the war party from the login's guardians
// ("war_party"), the research steps and the matching delay from model/tables/guild.json. A matching
// request takes a ticket (403 "no_ticket" without one) and is matched once the guild table's ready time
// has passed; the war party holds 10 guardians (403 "party_full" for an 11th). Refusals: "not_idle",
// "not_requested", "no_war", "already_joined", "not_joined", "not_in_queue", "max_level", "not_found_war",
// "not_order_state" (a reorder of the queue's first two), "not_started", "already_rewarded", "no_reward".
// The season reward pays the guild table's "guildwar_reward" row of the guild's grade (grade 1 by its
// exact rank) into the login player's diamonds and force coins, once.
// A missing or malformed field is 400.
#include "WarActions.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
namespace war_actions {

using nlohmann::json;

constexpr int kWarPartySize = 10;
constexpr int kWatchBattles = 2;  // battles a watched war answers before its log fails

// The name lives in a function-local static, so it is built on first use and can be read whatever
// the order of static initialisation. WarRun copies it once, when it is constructed, so a later
// change does not reach a run that already exists.
std::string& defaultWarSample() {
    static std::string name;
    return name;
}
constexpr int kDefaultReadyTime = 600;

// The whole state of one war run. loadWar fills it from the data files, and the handlers then
// change it in memory. Everything except the sample name and the data directory is rebuilt when
// loaded is cleared and loadWar runs again.
struct WarRun {
    std::mutex mutex;
    // Guards against reloading: while it is true loadWar returns at once, so tickets, queues and
    // counters survive from one request to the next. useSample clears it to force a rebuild.
    bool loaded = false;
    std::string dataDir;
    std::string sample = defaultWarSample();
    json doc;  // the sample in use
    long long loadedAt = 0;
    int playerId = 1001;
    int guildId = 0;
    std::string playerName, playerSkin;
    int playerLevel = 1;
    int warMode = 0;
    json player;                            // id, cash and force_coin of the login's player
    json seasonRewards;                     // "guildwar_reward" of the guild table
    std::map<std::string, json> guardians;  // owned, by type
    // A negative next_exp, or a level without a row, means that no further level can be reached.
    std::map<int, std::map<int, int>> researchNext;  // type -> level -> next_exp
    int readyTime = kDefaultReadyTime;
    json guildWar;
    // Filled by startWar together with war, and sent by warData only once it is set.
    json oppoGuildWar;  // null before matching
    json warPlayer;
    json war;  // null without a war
    // The front entry is the next fighter. queue1 belongs to the player's guild and queue2 to the
    // opponent. The "order" inside the entries counts from 1 at the front and has to be rewritten
    // by renumber after an insert or erase.
    std::vector<json> queue1, queue2;
    bool isAutoJoin = false;
    json atk;
    json researchRank;
    std::map<int, json> results;  // war id -> result
    // Only nextBattle moves it. Once it equals the number of battles, the next log request ends
    // the war instead of playing another one.
    size_t battleIndex = 0;       // the next of the sample's "battles"
    // Shared by the player's own war and the watched wars, so battle times keep rising across
    // both.
    long long battleAt = 0;       // the battle time of the last battle answered
    json lastBattle;              // the last battle answered (players and log)
    std::map<long long, int> watched;  // watched war id -> battles answered
    int historyAsked = 0;              // history requests answered
    int fameAsked = 0;                 // hall-of-fame requests answered
};

SharedJson readWarDoc(const std::string& path) { return readObject(path); }

// The base sample with the named sample over it (objects merged field by field).
std::optional<json> warSample(const std::string& dataDir, const std::string& name) {
    const auto shared = readWarDoc(dataDir + "/war/War.sample.json");
    if (!shared) return std::nullopt;
    // A copy, because the merge below writes into it and the document that was read is shared.
    std::optional<json> base = *shared;
    if (name.empty()) return base;
    const json samples = base->value("samples", json::object());
    // An unknown name yields nothing rather than the base sample, which lets useSample reject it
    // before any state changes.
    if (!samples.contains(name) || !samples[name].is_object()) return std::nullopt;
    // The merge goes one level deep. A base "opponent" of {name: A, rank: 3} under a sample's
    // {rank: 5} becomes {name: A, rank: 5}, while arrays, plain values and deeper objects are
    // replaced whole. The samples were copied out above, so writing to the base does not disturb
    // this loop.
    for (const auto& [key, value] : samples[name].items()) {
        if (value.is_object() && (*base)[key].is_object())
            for (const auto& [k, v] : value.items()) (*base)[key][k] = v;
        else
            (*base)[key] = value;
    }
    return base;
}

// Reduces a member from the sample, the player or madeMember to one fixed set of fields, with a
// default for each one missing. Callers that pass order 0 rely on a later renumber to give the
// real position.
json queueEntry(const json& m, int order) {
    return {{"order", order},
            {"player_id", m.value("player_id", 0)},
            {"name", m.value("name", "")},
            {"skin", m.value("skin", "")},
            {"level1", m.value("level1", 1)},
            {"group", m.value("group", 1)},
            {"atk", m.value("atk", 0)},
            {"war_mode", m.value("war_mode", 0)}};
}

// Call it after changing a queue's order or length: clients receive the stored "order", not the
// position in the vector.
void renumber(std::vector<json>& queue) {
    int order = 0;
    for (json& e : queue) e["order"] = ++order;
}

// The queue as the server sends it: every entry with its order, the array in reverse order.
json queueJson(const std::vector<json>& queue) {
    // With A at the front and B behind it, the result is B with order 2, then A with order 1. The
    // stored queue keeps its front-first order, which the battle code depends on.
    json out = json::array();
    for (auto it = queue.rbegin(); it != queue.rend(); ++it) out.push_back(*it);
    return out;
}

// Builds the war as clients see it. The queues and the two current fighters are added to a copy at
// this moment, so the stored war has no second version of them to keep in step. An empty queue
// gives fighter id 0, and no war gives null.
json warJson(const WarRun& s) {
    if (s.war.is_null()) return nullptr;
    json w = s.war;
    w["cur_battle_id1"] = s.queue1.empty() ? 0 : s.queue1.front().value("player_id", 0);
    w["cur_battle_id2"] = s.queue2.empty() ? 0 : s.queue2.front().value("player_id", 0);
    w["current_tick"] = nowSeconds();
    w["guild1_queue"] = queueJson(s.queue1);
    w["guild2_queue"] = queueJson(s.queue2);
    return w;
}

// Member n of a made-up queue of guild side (1 or 2).
json madeMember(int side, int n) {
    // The values depend only on side and n, so the same padding comes out on each load. Side 1
    // with n = 5 gives id 2105, "Owl 5", skin "Pirate", level 15, group 3, attack 2000 and war
    // mode 1.
    static const char* const kSkins[] = {"Knight", "Pirate", "Ninja", "Mechagic"};
    return {{"player_id", (side == 1 ? 2100 : 3100) + n},
            {"name", (side == 1 ? "Owl " : "Tide ") + std::to_string(n)},
            {"skin", kSkins[n % 4]},
            {"level1", 10 + n % 20},
            {"group", 1 + n % 3},
            {"atk", 1500 + 100 * (n % 20)},
            {"war_mode", n % 2}};
}

// With "queue_size", both queues filled up to it with made-up members; the player, when queued, moved to
// "player_place" (1-based).
void padQueues(WarRun& s) {
    // Without a queue size the function stops here, so "player_place" has an effect only together
    // with "queue_size". A queue that is already long enough is not shortened.
    const size_t size = s.doc.value("queue_size", 0);
    if (size == 0) return;
    // New members go in front of the player, who therefore stays behind them. Three entries with
    // the player last and a size of 5 gain members 4 and 5 before the player. The player is looked
    // up again on each pass because an insert can invalidate the iterator.
    for (int n = static_cast<int>(s.queue1.size()) + 1; s.queue1.size() < size; ++n) {
        auto me = std::find_if(s.queue1.begin(), s.queue1.end(),
                               [&](const json& e) { return e.value("player_id", 0) == s.playerId; });
        s.queue1.insert(me == s.queue1.end() ? s.queue1.end() : me, queueEntry(madeMember(1, n), 0));
    }
    for (int n = static_cast<int>(s.queue2.size()) + 1; s.queue2.size() < size; ++n)
        s.queue2.push_back(queueEntry(madeMember(2, n), 0));
    const size_t place = s.doc.value("player_place", 0);
    auto me = std::find_if(s.queue1.begin(), s.queue1.end(),
                           [&](const json& e) { return e.value("player_id", 0) == s.playerId; });
    if (place == 0 || me == s.queue1.end()) return;
    // Copied out first, since the erase destroys the entry. The target is then clamped to the
    // shortened queue: place 3 becomes index 2, and a place beyond the end becomes the last one.
    json entry = *me;
    s.queue1.erase(me);
    s.queue1.insert(s.queue1.begin() + static_cast<long>(std::min(place - 1, s.queue1.size())), entry);
}

// Creates the war, both queues and the opponent's record from the sample. The player's fields, the
// guild id and guildWar must be set beforehand, as they are copied in here. The given state is the
// war's own, which is separate from the "state" in guildWar.
void startWar(WarRun& s, int state) {
    const long long now = nowSeconds();
    const json opp = s.doc.value("opponent", json::object());
    const json war = s.doc.value("war", json::object());
    // The times follow from the moment of the call. At now = 10000 with the default preparation of
    // 1800 seconds, the war starts at 11800 and ends 7200 seconds later, at 19000.
    const long long startAt = now + war.value("prepare_time", 1800LL);
    s.war = {{"war_id", war.value("war_id", 1)},
             {"state", state},
             {"battle_at", now},
             {"start_at", startAt},
             {"end_at", startAt + 7200},
             {"guild1_id", s.guildId},
             {"guild2_id", opp.value("guild_id", 0)},
             {"guild1_legion", s.guildWar.value("legion", "Meca")},
             {"guild2_legion", opp.value("legion", "Magi")},
             {"win", s.doc.value("war_win", 0)}};
    s.queue1.clear();
    s.queue2.clear();
    for (const json& m : s.doc.value("members", json::array())) s.queue1.push_back(queueEntry(m, 0));
    // A player who has joined already goes in after the sample's members, so padQueues finds the
    // entry and can move it to the wanted place.
    if (s.doc.value("joined", false))
        s.queue1.push_back(queueEntry({{"player_id", s.playerId}, {"name", s.playerName}, {"skin", s.playerSkin},
                                       {"level1", s.playerLevel}, {"group", 1}, {"atk", 2600}, {"war_mode", s.warMode}},
                                      0));
    for (const json& m : opp.value("members", json::array())) s.queue2.push_back(queueEntry(m, 0));
    // Padding has to come before the numbering, because it inserts entries with order 0 and may
    // move the player.
    padQueues(s);
    renumber(s.queue1);
    renumber(s.queue2);
    // The opponent takes over the guild's current state, so a caller that changes that state must
    // do it before calling startWar.
    s.oppoGuildWar = {{"key", "gw_" + std::to_string(opp.value("guild_id", 0))},
                      {"name", opp.value("name", "")},
                      {"guild_id", opp.value("guild_id", 0)},
                      {"state", s.guildWar.value("state", 2)},
                      {"rank", opp.value("rank", 0)},
                      {"grade", opp.value("grade", 0)},
                      {"win", opp.value("win", 0)},
                      {"lose", opp.value("lose", 0)},
                      {"legion", opp.value("legion", "Magi")}};
}

// Builds the run from the login, the sample and the guild table. A repeated call costs nothing
// while loaded is set. It returns false when one of the three documents cannot be had, and loaded
// then stays false so that a later call tries again.
bool loadWar(WarRun& s, const std::string& dataDir) {
    if (s.loaded) return true;
    s.dataDir = dataDir;
    const auto login = readWarDoc(dataDir + "/auth/Login.json");
    const auto sample = warSample(dataDir, s.sample);
    const auto tables = readWarDoc(dataDir + "/model/tables/guild.json");
    // Checked before the run's data is replaced, so a failed load leaves the earlier war data as
    // it was.
    if (!login || !sample || !tables) return false;
    s.doc = *sample;
    const long long now = nowSeconds();
    s.loadedAt = now;
    // These are references into the login document, or to an empty fallback, so a login without
    // one of these levels yields the defaults below instead of a failure.
    const json& data = memberOr(*login, "login_data", emptyObject());
    const json& game = memberOr(data, "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    s.playerId = player.value("id", 1001);
    s.playerName = player.value("name", "");
    s.playerSkin = player.value("skin", "");
    s.playerLevel = player.value("level", 1);
    s.warMode = player.value("war_mode", 0);
    s.guildId = player.value("guild_id", 0);
    s.player = {{"id", s.playerId}, {"cash", player.value("cash", 0LL)}, {"force_coin", player.value("force_coin", 0LL)}};
    s.guardians.clear();
    // Only guardians marked as owned are kept. They are keyed by type, so a later entry of the
    // same type replaces an earlier one.
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.value("is_has_ally", false)) s.guardians[g.value("guardian_type", "")] = g;

    const json set = tables->value("guild_model_set", json::object());
    s.seasonRewards = set.value("guildwar_reward", json::array());
    s.readyTime = set.value("guild_info_model", json::object()).value("guildwar_ready_time", kDefaultReadyTime);
    s.researchNext.clear();
    // try_emplace keeps the first row when a type and level occur twice. A row without next_exp
    // gets -1, which warResearch treats as the top level.
    for (const json& row : set.value("guildwar_research", json::array()))
        if (row.is_object())
            s.researchNext[row.value("type", 0)].try_emplace(row.value("level", 0), row.value("next_exp", -1));

    const json gw = s.doc.value("guild_war", json::object());
    s.guildWar = gw;
    // The sample gives ages in seconds, and the record sent to clients holds points in time. The
    // two age fields are removed here and turned into times below: a request_ago of 120 at now =
    // 1000 becomes a request_at of 880, and without one request_at is 0.
    s.guildWar.erase("charge_ago");
    s.guildWar.erase("request_ago");
    s.guildWar["key"] = "gw_" + std::to_string(s.guildId);
    s.guildWar["guild_id"] = s.guildId;
    s.guildWar["request_at"] = gw.contains("request_ago") ? now - gw.value("request_ago", 0LL) : 0LL;
    s.guildWar["ticket_charge_time"] = now - gw.value("charge_ago", 0LL);
    const json wp = s.doc.value("player", json::object());
    s.warPlayer = {{"war_key", "wp_" + std::to_string(s.playerId)},
                   {"guild_id", s.guildId},
                   {"player_level", s.playerLevel},
                   {"player_name", s.playerName},
                   {"player_skin", s.playerSkin},
                   {"force_point", wp.value("force_point", 0)},
                   {"get_season_reward", wp.value("get_season_reward", 0)},
                   {"available_season_reward", wp.value("available_season_reward", 0)},
                   {"is_join", s.doc.value("joined", false)},
                   {"reorder_at", 0},
                   {"view_last_war", wp.value("view_last_war", 0)},
                   {"view_last_war_at", 0},
                   {"join_battle", wp.value("join_battle", 0)}};
    s.isAutoJoin = s.doc.value("is_auto_join", false);
    s.atk = s.doc.value("atk", json::object());
    s.researchRank = s.doc.value("research_rank", json::array());
    s.results.clear();
    const json results = s.doc.value("results", json::object());  // kept: items() refers to it
    // Results are stored under the war id as text in the sample and looked up by number in
    // warResultView.
    for (const auto& [key, value] : results.items())
        s.results[std::atoi(key.c_str())] = value;
    s.war = nullptr;
    s.oppoGuildWar = nullptr;
    s.battleIndex = 0;
    s.battleAt = 0;
    s.lastBattle = nullptr;
    s.watched.clear();
    s.historyAsked = 0;
    s.fameAsked = 0;
    s.queue1.clear();
    s.queue2.clear();
    // A sample may begin with a war in place. This comes after all the other fields because
    // startWar reads the player, the guild and guildWar, and because the resets above would wipe
    // what it creates. Guild state 3 gives war state 3 and guild state 2 gives war state 1, unless
    // the sample sets "war_state".
    const int state = s.guildWar.value("state", 0);
    if (state == 2 || state == 3) startWar(s, s.doc.value("war_state", state == 3 ? 3 : 1));
    s.loaded = true;
    return true;
}

// A matching request past the ready time is matched.
void advance(WarRun& s) {
    if (s.guildWar.value("state", 0) != 1) return;
    if (nowSeconds() < s.guildWar.value("request_at", 0LL) + s.readyTime) return;
    // Set before startWar, which copies this state into the opponent's record.
    s.guildWar["state"] = 2;
    startWar(s, 1);
}

// Reads an optional minus sign and decimal digits, and nothing else: "-5" is taken, while "+5",
// "-", "1.5" and an empty text are not.
std::optional<long long> warNumber(const Fields& fields, const std::string& name) {
    const auto v = field(fields, name);
    // At most 18 characters, sign included, fit a signed 64-bit number, so the stoll below cannot
    // go out of range.
    if (!v || v->empty() || v->size() > 18) return std::nullopt;
    const size_t start = (*v)[0] == '-' ? 1 : 0;
    if (start == v->size() || v->find_first_not_of("0123456789", start) != std::string::npos) return std::nullopt;
    return std::stoll(*v);
}

json playerJson(const WarRun& s) { return {{"id", s.playerId}, {"guild_id", s.guildId}, {"war_mode", s.warMode}}; }

// The queue decides, not the "is_join" field of the war record. A player whose entry nextBattle
// has removed counts as not joined and may join again.
bool joined(const WarRun& s) {
    return std::any_of(s.queue1.begin(), s.queue1.end(),
                       [&](const json& e) { return e.value("player_id", 0) == s.playerId; });
}

// Adds the war only when there is one, so without a war the key is absent rather than null.
json withWar(const WarRun& s, json body) {
    if (!s.war.is_null()) body["war_data"] = warJson(s);
    return body;
}

Reply useSample(WarRun& s, const Fields& fields) {
    const auto name = field(fields, "name");
    // The name is tried out before anything changes, so a wrong one leaves the current run
    // untouched. An empty name selects the base sample. The data directory comes from an earlier
    // loadWar.
    if (!name || !warSample(s.dataDir, *name)) return invalid();
    s.sample = *name;
    // Forces a full rebuild: tickets, queues, research, rewards and the request counters all go
    // back to what the chosen sample says.
    s.loaded = false;
    if (!loadWar(s, s.dataDir)) return badData();
    return Reply::json({{"war_use_sample_response", {{"name", s.sample}}}});
}

Reply warInfo(WarRun& s, const Fields&) {
    // Calendar times are offsets added to the current time on each request, so they move along
    // with the clock. A start_offset of -3600 means started an hour ago whenever it is asked.
    const long long now = nowSeconds();
    const json c = s.doc.value("calendar", json::object());
    json info = {{"start_day", 1},
                 {"end_day", 7},
                 {"start_hour", 19},
                 {"end_hour", 23},
                 {"start_min", 0},
                 {"end_min", 0},
                 {"start_time", now + c.value("start_offset", 0LL)},
                 {"end_time", now + c.value("end_offset", 0LL)},
                 {"war_available", s.doc.value("war_available", true)},
                 {"season_date", c.value("season_date", "")},
                 {"season_time", c.value("season_time", "")},
                 {"reward_date", c.value("reward_date", "")},
                 {"next_season_date", c.value("next_season_date", "")},
                 {"tourny_start_date", now + c.value("tourny_start_offset", 0LL)},
                 {"tourny_end_date", now + c.value("tourny_end_offset", 0LL)},
                 {"tourny_season_date", c.value("tourny_season_date", "")},
                 {"tourny_season_time", c.value("tourny_season_time", "")}};
    // Laid over the finished object last, so a field of the same name in the attack data wins.
    for (const auto& [k, v] : s.atk.items()) info[k] = v;
    return Reply::json({{"war_info_response", info}});
}

json tournyData(const WarRun& s) {
    const long long now = nowSeconds();
    // Works on a copy, so the stored offsets remain and the next request computes fresh times from
    // them. A missing offset gives the present moment.
    json t = s.doc.value("tourny_data", json::object());
    t["next_match_at"] = now + t.value("next_match_offset", 0LL);
    t["next_battle_at"] = now + t.value("next_battle_offset", 0LL);
    t.erase("next_match_offset");
    t.erase("next_battle_offset");
    t["next_round_delayed"] = false;
    return t;
}

Reply warData(WarRun& s, const Fields&) {
    // Done before the body is built, so a client that polls this action sees the match as soon as
    // the ready time has passed.
    advance(s);
    json body = {{"player", playerJson(s)},
                 {"guild_war", s.guildWar},
                 {"war_player", s.warPlayer},
                 {"is_join", joined(s)},
                 {"is_auto_join", s.isAutoJoin},
                 {"tourny_data", tournyData(s)}};
    if (!s.oppoGuildWar.is_null()) body["oppo_guild_war"] = s.oppoGuildWar;
    return Reply::json({{"war_data_response", withWar(s, body)}});
}

Reply warRequest(WarRun& s, const Fields&) {
    advance(s);
    // The idle check precedes the ticket check, so a guild that is waiting or at war gets
    // "not_idle" even when it has no tickets left.
    if (s.guildWar.value("state", 0) != 0) return refused("not_idle");
    if (s.guildWar.value("war_ticket", 0) < 1) return refused("no_ticket");
    s.guildWar["war_ticket"] = s.guildWar.value("war_ticket", 0) - 1;
    s.guildWar["state"] = 1;
    // Starts the wait that advance measures.
    s.guildWar["request_at"] = nowSeconds();
    return Reply::json({{"war_request_response", withWar(s, {{"guild_war", s.guildWar}})}});
}

Reply warRequestCancel(WarRun& s, const Fields&) {
    // A request whose ready time has already passed is matched here first. It is then refused
    // below as "not_requested", and its ticket is not given back.
    advance(s);
    if (s.guildWar.value("state", 0) != 1) return refused("not_requested");
    s.guildWar["state"] = 0;
    s.guildWar["war_ticket"] = s.guildWar.value("war_ticket", 0) + 1;
    return Reply::json({{"war_request_cancel_response", {{"guild_war", s.guildWar}}}});
}

Reply warJoin(WarRun& s, const Fields&) {
    advance(s);
    if (s.war.is_null()) return refused("no_war");
    if (joined(s)) return refused("already_joined");
    // The player goes to the end of the queue: behind four members the new entry gets order 5 from
    // the renumber that follows.
    s.queue1.push_back(queueEntry({{"player_id", s.playerId}, {"name", s.playerName}, {"skin", s.playerSkin},
                                   {"level1", s.playerLevel}, {"group", 1}, {"atk", s.atk.value("none_atk", 0)},
                                   {"war_mode", s.warMode}},
                                  0));
    renumber(s.queue1);
    s.warPlayer["is_join"] = true;
    s.warPlayer["join_battle"] = s.warPlayer.value("join_battle", 0) + 1;
    return Reply::json(
        {{"join_war_response", withWar(s, {{"guild_war", s.guildWar}, {"war_player", s.warPlayer}})}});
}

Reply warChangeMode(WarRun& s, const Fields& fields) {
    const auto flag = warNumber(fields, "flag");
    if (!flag || (*flag != 1 && *flag != 2)) return invalid();
    // Flag 1 stands for war mode 0 and flag 2 for war mode 1, and automatic joining follows the
    // mode. An entry already in the queue keeps the mode it was made with.
    s.warMode = *flag == 2 ? 1 : 0;
    s.isAutoJoin = s.warMode == 1;
    return Reply::json({{"war_change_mode_response", {{"player", playerJson(s)}}}});
}

Reply warDeploy(WarRun& s, const Fields& fields) {
    const auto join = field(fields, "join_guardian_type");
    const auto exit = field(fields, "exit_guardian_type");
    // Either type may be empty, for a guardian that only enters or only leaves, but not both.
    if (!join || !exit || (join->empty() && exit->empty())) return invalid();
    Reply moved = deployInParty(s.guardians, "war_party", kWarPartySize, *join, *exit, false);
    if (moved.status != 200) return moved;
    // deployInParty answers with a finished reply, so its body is parsed again to lift the
    // guardian list into this action's own response. Refusals such as a full party have been
    // passed on unchanged above.
    const json changed = json::parse(moved.body, nullptr, false);
    json body = s.atk;
    body["ally_list"] = changed.is_object() ? changed["guardian_deploy_response"]["guardian_list"] : json::array();
    return Reply::json({{"guardian_war_deploy_response", body}});
}

json researchBody(const WarRun& s) {
    return {{"guild_war", s.guildWar}, {"war_player", s.warPlayer}, {"research_rank_list", s.researchRank}};
}

Reply warResearchRank(WarRun& s, const Fields&) {
    return Reply::json({{"war_research_rank_response", researchBody(s)}});
}

Reply warResearch(WarRun& s, const Fields& fields) {
    const auto type = warNumber(fields, "type");
    if (!type || *type < 1 || *type > 4) return invalid();
    const std::string level = "research" + std::to_string(*type) + "_level";
    const std::string exp = "research" + std::to_string(*type) + "_exp";
    // Indexing creates an empty map for a type without rows in the table, which then ends in
    // "max_level" below.
    const auto& steps = s.researchNext[static_cast<int>(*type)];
    int lv = s.guildWar.value(level, 0);
    const auto next = steps.find(lv);
    if (next == steps.end() || next->second < 0) return refused("max_level");
    const int total = s.guildWar.value(exp, 0) + s.doc.value("research_step", 100);
    // One step can pass several levels. With thresholds 100 at level 0, 250 at level 1 and -1 at
    // level 2, 60 points plus a step of 200 make 260, which passes both and stops at level 2. The
    // points are a running total and are not reduced by a level gained.
    for (auto it = steps.find(lv); it != steps.end() && it->second >= 0 && total >= it->second; it = steps.find(lv)) ++lv;
    s.guildWar[exp] = total;
    s.guildWar[level] = lv;
    // The player's contribution grows by the same step as the guild's points. The list is not
    // sorted again, and a player without a row gets none.
    for (json& row : s.researchRank)
        if (row.value("player_id", 0) == s.playerId) row["use_exp"] = row.value("use_exp", 0) + s.doc.value("research_step", 100);
    return Reply::json({{"war_research_response", researchBody(s)}});
}

// Accepts leagues 1 to 4, so the cast to int cannot lose anything.
std::optional<int> leagueOf(const Fields& fields) {
    const auto league = warNumber(fields, "league");
    if (!league || *league < 1 || *league > 4) return std::nullopt;
    return static_cast<int>(*league);
}

// The sample's list of a league; none for a league it lacks.
json rankList(const WarRun& s, int league) {
    return s.doc.value("ranking", json::object()).value(std::to_string(league), json());
}

json ownRank(const WarRun& s) {
    return {{"rank", s.guildWar.value("rank", 0)}, {"name", s.guildWar.value("name", "")}, {"level", 5},
            {"id", s.guildId},                     {"legion", s.guildWar.value("legion", "")}, {"ladder", 1520},
            {"grade", s.guildWar.value("grade", 0)}, {"emblem", 2},                     {"lose", s.guildWar.value("lose", 0)},
            {"win", s.guildWar.value("win", 0)}};
}

Reply warRankingList(WarRun& s, const Fields& fields) {
    const auto league = leagueOf(fields);
    if (!league) return invalid();
    json body = json::object();
    // A league without a list leaves the field out, which differs from sending an empty list.
    if (json list = rankList(s, *league); !list.is_null()) body["war_rank_list"] = std::move(list);
    return Reply::json({{"war_ranking_list_response", body}});
}

Reply warRanking(WarRun& s, const Fields& fields) {
    const auto league = leagueOf(fields);
    if (!league) return invalid();
    // A league the sample lacks has no list; the leagues of "ranking_without_own" no own row.
    json body = json::object();
    if (json list = rankList(s, *league); !list.is_null()) body["war_rank_list"] = std::move(list);
    const json without = s.doc.value("ranking_without_own", json::array());
    // The elements are compared as JSON values, so the sample must list the leagues as numbers: 2
    // matches league 2, the text "2" does not.
    if (std::find(without.begin(), without.end(), json(*league)) == without.end()) body["war_rank"] = ownRank(s);
    return Reply::json({{"war_ranking_response", body}});
}

// Moves one queue entry to place (1-based; past the end: last).
Reply reorder(WarRun& s, int playerId, size_t place, const char* response) {
    if (s.war.is_null()) return refused("no_war");
    auto it = std::find_if(s.queue1.begin(), s.queue1.end(),
                           [&](const json& e) { return e.value("player_id", 0) == playerId; });
    // The refusal tells apart the player's own missing entry and that of another member.
    if (it == s.queue1.end()) return refused(playerId == s.playerId ? "not_joined" : "not_in_queue");
    // The two members at the head of the queue fight next and stay where they are.
    if (it - s.queue1.begin() < 2) return refused("not_order_state");
    json entry = *it;
    s.queue1.erase(it);
    // The limit uses the length after the erase. In A B C D E, moving E to place 3 gives A B E C
    // D, and moving C with SIZE_MAX gives A B D E C.
    s.queue1.insert(s.queue1.begin() + static_cast<long>(std::min(place - 1, s.queue1.size())), entry);
    renumber(s.queue1);
    s.warPlayer["reorder_at"] = nowSeconds();
    return Reply::json({{response, withWar(s, {{"guild_war", s.guildWar}})}});
}

Reply warReorderFirst(WarRun& s, const Fields& fields) {
    const auto id = warNumber(fields, "user_id");
    if (!id) return invalid();
    return reorder(s, static_cast<int>(*id), 1, "reorder_first_response");
}

Reply warReorderLast(WarRun& s, const Fields& fields) {
    const auto id = warNumber(fields, "user_id");
    if (!id) return invalid();
    // SIZE_MAX exceeds any queue length, so reorder clamps it to the end.
    return reorder(s, static_cast<int>(*id), SIZE_MAX, "war_reorder_last_response");
}

Reply warReorderLastBattle(WarRun& s, const Fields&) {
    return reorder(s, s.playerId, SIZE_MAX, "war_reorder_last_battle_response");
}

// Place 3 is the first one behind the two members who fight next.
Reply warReorderThird(WarRun& s, const Fields&) { return reorder(s, s.playerId, 3, "reorder_third_response"); }

// A battle of the sample's "battles" between the heads of both queues: "kill1", "kill2" the players' kills,
// "log" the battle log (its "win_pos" 1 or 2).
json battleOf(WarRun& s, const json& b, const std::vector<json>& q1, const std::vector<json>& q2) {
    // Takes a copy of the head, so the queue itself is not changed. "order" has no meaning outside
    // the queue and is dropped, and the damage shown is the fighter's attack value. An empty queue
    // gives an object with only the kills and a damage of 0.
    auto player = [](const std::vector<json>& q, int kill) {
        json p = q.empty() ? json::object() : q.front();
        p.erase("order");
        p["kill"] = kill;
        p["damage"] = p.value("atk", 0);
        return p;
    };
    return {{"battle_player1", player(q1, b.value("kill1", 0))},
            {"battle_player2", player(q2, b.value("kill2", 0))},
            {"battle_log", b.value("log", json::object())},
            {"war_user_info", s.doc.value("battle", json::object()).value("war_user_info", json::object())}};
}

long long nextBattleAt(WarRun& s) {
    // Makes each battle time later than the one before, even within the same second. After a
    // battle at 500, a call at 500 gives 501 and a call at 510 gives 510.
    s.battleAt = std::max(s.battleAt + 1, nowSeconds());
    return s.battleAt;
}

// The next battle of a war under way: the loser leaves the head of its queue; past the last, the war is
// over (state 10) and the last battle is answered again.
void nextBattle(WarRun& s) {
    const json battles = s.doc.value("battles", json::array());
    const int state = s.war.value("state", 0);
    // Only war states 3 and 7 play battles. A war still in preparation, or one already ended with
    // state 10, is left alone.
    if (battles.empty() || (state != 3 && state != 7)) return;
    // With three battles, the first three calls play them and the fourth ends the war. Since the
    // state is then 10, further calls stop at the check above.
    if (s.battleIndex >= battles.size()) {
        s.war["state"] = 10;
        int won1 = 0, won2 = 0;
        for (const json& b : battles) (b.value("log", json::object()).value("win_pos", 1) == 1 ? won1 : won2)++;
        // A tie goes to guild 1. A battle without a "win_pos" was counted for guild 1 as well.
        s.war["win"] = won1 >= won2 ? s.war["guild1_id"] : s.war["guild2_id"];
        return;
    }
    // Both heads must be copied into the battle before the loser is removed below, or the answer
    // would show the next fighter instead.
    s.lastBattle = battleOf(s, battles[s.battleIndex++], s.queue1, s.queue2);
    s.war["battle_at"] = nextBattleAt(s);
    // A "win_pos" of 1 means that guild 1 won, so the head of queue 2 leaves. The winner stays at
    // the front and fights again.
    auto& loser = s.lastBattle["battle_log"].value("win_pos", 1) == 1 ? s.queue2 : s.queue1;
    if (!loser.empty()) loser.erase(loser.begin());
    renumber(s.queue1);
    renumber(s.queue2);
}

// Puts the current war's guilds into a battle log taken from the sample, whose own values would
// not fit the player's guild. There must be a war when this is called.
json withGuilds(const WarRun& s, json log) {
    log["guild1_id"] = s.war["guild1_id"];
    log["guild2_id"] = s.war["guild2_id"];
    log["guild1_legion"] = s.war["guild1_legion"];
    log["guild2_legion"] = s.war["guild2_legion"];
    return log;
}

Reply warLog(WarRun& s, const Fields&) {
    advance(s);
    // Has to come before nextBattle and withGuilds, which both read fields of the war.
    if (s.war.is_null()) return refused("no_war");
    // Each request plays one battle, so asking for the log is what moves the war on.
    nextBattle(s);
    // Until a battle has been played, the sample's single fixed "battle" is answered.
    const json b = s.lastBattle.is_null() ? s.doc.value("battle", json::object()) : s.lastBattle;
    return Reply::json({{"war_log_response",
                         {{"guild_war", s.guildWar},
                          {"war_data", warJson(s)},
                          {"war_player", s.warPlayer},
                          {"battle_player1", b.value("battle_player1", json::object())},
                          {"battle_player2", b.value("battle_player2", json::object())},
                          {"battle_log", withGuilds(s, b.value("battle_log", json::object()))},
                          {"war_user_info", b.value("war_user_info", json::object())}}}});
}

Reply watchWarLog(WarRun& s, const Fields& fields) {
    const auto id = warNumber(fields, "war_id");
    if (!id) return invalid();
    const json wars = s.doc.value("watch_wars", json::object());
    // Built from the parsed number, so "007" finds the war listed under "7".
    const std::string key = std::to_string(*id);
    if (!wars.contains(key)) return refused("not_started");
    const json w = wars[key];
    const long long now = nowSeconds();
    const json g1 = w.value("guild1", json::object());
    const json g2 = w.value("guild2", json::object());
    // A watched war is put together for this answer alone and leaves the player's own war and
    // queues untouched.
    json war = {{"war_id", *id},
                {"state", w.value("state", 3)},
                {"battle_at", now},
                {"start_at", now - 600},
                {"end_at", now + 6600},
                {"guild1_id", g1.value("guild_id", 0)},
                {"guild2_id", g2.value("guild_id", 0)},
                {"guild1_legion", g1.value("legion", "")},
                {"guild2_legion", g2.value("legion", "")},
                {"win", 0}};
    json b = s.doc.value("battle", json::object());
    // With the sample's battles: the first two, each with its own battle time, then a failure.
    const json battles = s.doc.value("battles", json::array());
    if (!battles.empty()) {
        // Counted for each watched war separately, starting at 0 the first time a war is asked
        // for.
        int& seen = s.watched[*id];
        if (seen >= kWatchBattles || static_cast<size_t>(seen) >= battles.size()) return badData();
        // The fighters are made up from the count, as no queues exist here: the first answer shows
        // Owl 1 (2101) against Tide 1 (3101), the second Owl 2 against Tide 2.
        b = battleOf(s, battles[seen], {queueEntry(madeMember(1, seen + 1), 1)}, {queueEntry(madeMember(2, seen + 1), 1)});
        ++seen;
        war["battle_at"] = nextBattleAt(s);
    }
    return Reply::json({{"watch_war_log_response",
                         {{"guild1", {{"guild_war", g1}}},
                          {"guild2", {{"guild_war", g2}}},
                          {"war_data", war},
                          {"battle_player1", b.value("battle_player1", json::object())},
                          {"battle_player2", b.value("battle_player2", json::object())},
                          {"battle_log", b.value("battle_log", json::object())}}}});
}

Reply warResultView(WarRun& s, const Fields& fields) {
    const auto id = warNumber(fields, "war_id");
    if (!id) return invalid();
    const auto it = s.results.find(static_cast<int>(*id));
    if (it == s.results.end()) return refused("not_found_war");
    // The view is recorded only after the result was found, so a refused request leaves the war
    // record unchanged.
    s.warPlayer["view_last_war"] = *id;
    s.warPlayer["view_last_war_at"] = nowSeconds();
    json body = it->second;
    body["war_player"] = s.warPlayer;
    return Reply::json({{"war_result_view_response", body}});
}

// The sample's "history" the first time, "history_later" (when it has one) after.
Reply warHistoryView(WarRun& s, const Fields&) {
    json list = json::array();
    const long long now = nowSeconds();
    // The counter rises on each request because it stands on the left of the &&, whether or not
    // the sample has a later history.
    const char* key = s.historyAsked++ > 0 && s.doc.contains("history_later") ? "history_later" : "history";
    for (json h : s.doc.value(key, json::array())) {
        h["start_at"] = now - h.value("start_ago", 0LL);
        h.erase("start_ago");
        list.push_back(h);
    }
    return Reply::json({{"war_history_response", {{"war_history_list", list}}}});
}

// The count of a reward text "kind_count"; 0 without one.
long long rewardCount(const json& row, const char* key) {
    const std::string text = row.value(key, "");
    // Splits at the first underscore: "coin_300" gives 300, while "coin" and "a_b_5" give 0, the
    // latter because "b_5" is not a number.
    const size_t cut = text.find('_');
    if (cut == std::string::npos) return 0;
    const std::string digits = text.substr(cut + 1);
    // The limit of 12 digits keeps the conversion within 64 bits.
    if (digits.empty() || digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoll(digits);
}

// The reward row of the guild's grade: grade 1 by its exact rank, other grades their first row.
const json* seasonRewardRow(const WarRun& s) {
    // A guild of grade 1 and rank 3 needs a row with both values, while one of grade 2 and rank 40
    // takes the first grade 2 row. The returned pointer leads into seasonRewards and holds until
    // that list is loaded again.
    const int grade = s.guildWar.value("grade", 0);
    const int rank = s.guildWar.value("rank", 0);
    for (const json& row : s.seasonRewards)
        if (row.is_object() && row.value("grade", 0) == grade && (grade != 1 || row.value("rank", 0) == rank))
            return &row;
    return nullptr;
}

Reply warSeasonReward(WarRun& s, const Fields&) {
    // Checked first because a claim also clears the available reward, so a second request would
    // otherwise be answered with "no_reward".
    if (s.warPlayer.value("get_season_reward", 0) != 0) return refused("already_rewarded");
    if (s.warPlayer.value("available_season_reward", 0) == 0) return refused("no_reward");
    s.warPlayer["get_season_reward"] = 1;
    s.warPlayer["available_season_reward"] = 0;
    // Without a fitting row the claim still counts as made and the balances stay the same.
    if (const json* row = seasonRewardRow(s)) {
        s.player["cash"] = s.player.value("cash", 0LL) + rewardCount(*row, "reward1");
        s.player["force_coin"] = s.player.value("force_coin", 0LL) + rewardCount(*row, "reward2");
    }
    return Reply::json({{"war_season_reward_response",
                         {{"guild_war", s.guildWar},
                          {"war_player", s.warPlayer},
                          {"player", s.player},
                          {"reward_result", {{"player", s.player}}}}}});
}

json tournyPart(const WarRun& s, const char* key) {
    // A part that is missing and one that is null look the same to callers. Looping over null does
    // nothing, so a sample without a schedule gives an empty one.
    return s.doc.value("tourny", json::object()).value(key, json());
}

// The sample's seasons the first time, none after.
Reply hallOfFamePage(WarRun& s, const Fields&) {
    // The increment happens on each request, so only the first one sees 0. Loading a sample starts
    // the count again.
    const json seasons = s.fameAsked++ == 0 ? s.doc.value("hall_of_fame", json::array()) : json::array();
    return Reply::json({{"war_hall_of_fame_page_response", {{"season_list", seasons}}}});
}

// A league's bracket with "places" set: the guilds listed, in place order, and a plain guild without
// results in each of the places 0 to places - 1 none of them holds; guilds on other places follow.
json tournyBracket(json league) {
    if (!league.contains("places")) return league;
    const int places = league.value("places", 0);
    const int number = league.value("league", 0);
    // "places" is an instruction for this function, so it is removed from what clients receive.
    league.erase("places");
    std::map<int, json> byPlace;
    json others = json::array();
    for (const auto& g : league.value("guild", json::array())) {
        const int p = g.value("placementId1", -1);
        // The first guild on a place keeps it. A second one on the same place, or one without a
        // place (-1), joins the others after the bracket.
        if (p >= 0 && p < places && !byPlace.count(p))
            byPlace[p] = g;
        else
            others.push_back(g);
    }
    json guilds = json::array();
    for (int p = 0; p < places; ++p) {
        if (const auto it = byPlace.find(p); it != byPlace.end()) {
            guilds.push_back(it->second);
            continue;
        }
        // Each value follows from the place. Place 17 of league 2 gives "L2 Guild 18", legion
        // "Magi", emblem 2, level 18 and group "B", as a group covers 16 places and the letters
        // return to A after 64.
        guilds.push_back({{"name", "L" + std::to_string(number) + " Guild " + std::to_string(p + 1)},
                          {"legion", p % 2 == 0 ? "Meca" : "Magi"},
                          {"emblem", p % 8 + 1},
                          {"league", number},
                          {"level", 1 + p % 20},
                          {"group", std::string(1, static_cast<char>('A' + p / 16 % 4))},
                          {"placementId1", p},
                          {"record1", ""}});
    }
    for (auto& g : others) guilds.push_back(std::move(g));
    league["guild"] = std::move(guilds);
    return league;
}

Reply tournyInfoPage(WarRun& s, const Fields&) {
    const long long now = nowSeconds();
    json schedule = json::array();
    // Each round as the sample lists it, with its start from now.
    for (json r : tournyPart(s, "schedule")) {
        r["tick"] = now + r.value("start_offset", 0LL);
        r.erase("start_offset");
        // An explicit value in the sample is kept, so single rounds can be shown as delayed.
        if (!r.contains("delayed")) r["delayed"] = false;
        schedule.push_back(r);
    }
    json match = tournyPart(s, "match");
    // A sample without matches has null here, which is passed on as it is.
    if (match.is_array())
        for (auto& league : match) league = tournyBracket(std::move(league));
    return Reply::json({{"tourny_info_page_response",
                         {{"schedule", schedule}, {"match", match}, {"next_match", tournyPart(s, "next_match")}}}});
}

Reply tournyWatchLive(WarRun& s, const Fields&) {
    return Reply::json({{"tourny_watch_live_response", tournyPart(s, "watch_live")}});
}

// Each part the sample has; a null own entry (sample "tourny_no_guild") is left out.
Reply tournyRankingPage(WarRun& s, const Fields&) {
    json body = json::object();
    for (const char* key : {"tourny_guild", "league_list"})
        if (json part = tournyPart(s, key); !part.is_null()) body[key] = std::move(part);
    return Reply::json({{"tourny_ranking_page_response", body}});
}

}  // namespace war_actions

// Takes effect for runs constructed afterwards. The name is not checked here: an unknown one shows
// up later, when loadWar returns false.
void setDefaultWarSample(const std::string& name) { war_actions::defaultWarSample() = name; }

void registerWarActions(GameServer& server) {
    using namespace war_actions;
    // The handlers share one signature so that they fit this table, which is why some take fields
    // they do not read. A new action needs a function of the same form and a row here.
    static const std::pair<const char*, Reply (*)(WarRun&, const Fields&)> kActions[] = {
        {"war/WarInfo", warInfo},
        {"war/WarData", warData},
        {"war/WarRequest", warRequest},
        {"war/WarRequestCancel", warRequestCancel},
        {"war/WarJoin", warJoin},
        {"war/WarChangeMode", warChangeMode},
        {"war/WarDeploy", warDeploy},
        {"war/WarResearch", warResearch},
        {"war/WarResearchRank", warResearchRank},
        {"war/WarRankingList", warRankingList},
        {"war/WarRanking", warRanking},
        {"war/WarReorderFirst", warReorderFirst},
        {"war/WarReorderLast", warReorderLast},
        {"war/WarReorderLastBattle", warReorderLastBattle},
        {"war/WarReorderThird", warReorderThird},
        {"war/WarLog", warLog},
        {"war/WarResultView", warResultView},
        {"war/WarHistoryView", warHistoryView},
        {"war/WarSeasonReward", warSeasonReward},
        {"war/UseSample", useSample},
        {"tourny/WatchWarLog", watchWarLog},
        {"tourny/WarHallOfFamePage", hallOfFamePage},
        {"tourny/TournyInfoPage", tournyInfoPage},
        {"tourny/TournyWatchLive", tournyWatchLive},
        {"tourny/TournyRankingPage", tournyRankingPage},
    };
    // loadWar goes along as the loader that prepares a WarRun from the data directory, and the
    // handlers rely on its fields being filled.
    registerRunActions<WarRun>(server, kActions, loadWar);
}

}  // namespace server
