// The arena over the sample player's guardians and diamonds of data/auth/Login.json and the tables of
// data/model/tables/arena.json and cash.json, kept per server run. A season runs from the first request
// for a week; credits refill on the server's clock. A start needs a credit, or a diamond start left and
// its price; the opponent is the sample player's arena party under the country's name. An end for the
// started battle scores 30 for a win (the slot cleared) and -20 for a loss; the eighth cleared slot pays
// the league's world reward and opens the tour again. data/arena/history.json gives the past seasons, the
// battles fought before the run (each "ago" seconds before the first request), the season's battle count
// and the battle-count rewards received already. 403 for a refusal, 400 for a bad field.
#include "ArenaActions.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
namespace {

using nlohmann::json;

// The names are also the keys of "arena_slot" and the accepted values of "target_slot". The tour
// counts as complete when each name listed here is cleared, so a change to the list changes all
// three.
constexpr const char* kArenaCountries[] = {"US", "UK", "Spain", "Russia", "China", "Korea", "Japan", "Mexico"};
// In seconds: 7 * 86400 = 604800.
constexpr long long kArenaSeasonLength = 7 * 86400;
constexpr int kArenaWinScore = 30;
constexpr int kArenaLossScore = -20;

// The state that the handlers read and change in place. record, season and player go into replies
// as they stand, so their keys are the reply's keys. battle, battleSlot and battleOpponent
// describe one started battle and are set together by arenaStart.
struct Arena {
    std::mutex mutex;
    bool loaded = false;
    json record;   // "player_arena"
    json season;   // "arena_season"
    json player;   // the login's player
    json tables;   // "arena_model_set"
    std::map<std::string, json> guardians;  // the login's guardians by type
    // Stays -1 when the cash table has no such row, and arenaStart then refuses a diamond start.
    int price = -1;                          // ARENA_CASH_START_COST
    // Counts from 1, so that 0 in battle can mean that none is started.
    int nextBattle = 1;
    int battle = 0;  // the started battle, 0 when none
    std::string battleSlot;
    std::string battleOpponent;
    json battles = json::array();  // newest first
    json seasons = json::array();  // the hall of fame, oldest first
    // The map keeps its ids sorted. An entry may be false, because looking up an id with []
    // creates one, so readers must check the value and not just the key.
    std::map<int, bool> taken;     // battle-count rewards received
};

SharedJson arenaReadJson(const std::string& path) { return readObject(path); }

// Accepts an optional minus and digits, at most 9 characters in all, so stoi cannot overflow: the
// largest is 999999999, below the int limit of 2147483647. "-12" gives -12, while "-", "+5" and an
// empty text give no value.
std::optional<int> arenaInt(const Fields& fields, const char* name) {
    const auto v = field(fields, name);
    if (!v || v->empty() || v->size() > 9) return std::nullopt;
    const size_t i = (*v)[0] == '-' ? 1 : 0;
    if (i == v->size() || v->find_first_not_of("0123456789", i) != std::string::npos) return std::nullopt;
    return std::stoi(*v);
}

// A missing field or another spelling gives no value rather than false, so the caller can answer
// it as a bad field.
std::optional<bool> arenaBool(const Fields& fields, const char* name) {
    const auto v = field(fields, name);
    if (!v) return std::nullopt;
    if (*v == "true" || *v == "True" || *v == "1") return true;
    if (*v == "false" || *v == "False" || *v == "0") return false;
    return std::nullopt;
}

// A missing table or key counts as 0.
int arenaConstant(const Arena& s, const char* key) {
    return s.tables.value("arena_const_model", json::object()).value(key, 0);
}

json openSlots() {
    json slots = json::object();
    for (const char* c : kArenaCountries) slots[c] = false;
    return slots;
}

// Fills the state once; later calls return at the first line. The three required files are checked
// before anything in s is changed, so after a failure a later call can start afresh. The history
// file is optional and falls back to an empty object.
bool loadArena(Arena& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = arenaReadJson(dataDir + "/auth/Login.json");
    const auto tables = arenaReadJson(dataDir + "/model/tables/arena.json");
    const auto cash = arenaReadJson(dataDir + "/model/tables/cash.json");
    if (!login || !tables || !cash) return false;
    const json& game = memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject());
    s.player = game.value("player", json::object());
    // Keyed by type, so a later guardian of the same type replaces an earlier one.
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.contains("guardian_type")) s.guardians[g.value("guardian_type", "")] = g;
    s.tables = tables->value("arena_model_set", json::object());
    for (const json& row : cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (row.is_object() && row.value("code", "") == "ARENA_CASH_START_COST") s.price = row.value("cost", -1);
    const long long now = nowSeconds();
    const json history = arenaReadJson(dataDir + "/arena/history.json").value_or(json::object());
    s.seasons = history.value("season_history", json::array());
    // Takes each battle by value because the entry is rewritten: "ago" becomes an absolute time
    // and is then removed, so it does not reach the reply.
    for (json battle : history.value("battle_history", json::array())) {
        if (!battle.is_object()) continue;
        battle["battle_tick"] = now - battle.value("ago", 0LL);
        battle.erase("ago");
        s.battles.push_back(std::move(battle));
    }
    // Builds the comma-separated form kept in the record, so ids 1 and 2 become "1,2", and marks
    // the same ids in taken. The two must agree, since arenaCountReward checks taken and the reply
    // carries the text.
    std::string received;
    for (const json& id : history.value("received", json::array()))
        if (id.is_number_integer()) {
            s.taken[id.get<int>()] = true;
            received += (received.empty() ? "" : ",") + std::to_string(id.get<int>());
        }
    s.season = {{"id", 1},
                {"start_at", now},
                {"end_at", now + kArenaSeasonLength},
                {"finish_at", now + kArenaSeasonLength + 3600},
                {"state", "running"}};
    // Credits start at the cap, so "credit_update_at" is 0 and no refill is running. The league
    // stays 1 until the first arenaEnd works it out from the score.
    s.record = {{"season_id", 1},
                {"score", 1000},
                {"credit_count", arenaConstant(s, "max_credit_count")},
                {"cash_start_count", 10},
                {"credit_update_at", 0},
                {"league_id", 1},
                {"season_battle_count", history.value("season_battle_count", 0)},
                {"arena_slot", openSlots()},
                {"recved_season_battle_count_reward", received}};
    s.loaded = true;
    return true;
}

// One credit per passed tick below the cap; 0 marks full credits.
void refillCredits(Arena& s, long long now) {
    const int cap = arenaConstant(s, "max_credit_count");
    // At least one second, so that the refill time moves forward with each credit even when the
    // tables give no tick.
    const int tick = std::max(1, arenaConstant(s, "credit_tick"));
    json& r = s.record;
    while (r.value("credit_count", 0) < cap && r.value("credit_update_at", 0LL) > 0 &&
           r.value("credit_update_at", 0LL) <= now) {
        // Adds the tick to the stored time, not to now, so time already waited is kept. Say the
        // cap is 5, the tick 600, with 3 credits and the next due at 1000: at 1500 there are 4 and
        // the next is due at 1600; at 1700 there are 5 and the time is set to 0 below.
        r["credit_count"] = r.value("credit_count", 0) + 1;
        r["credit_update_at"] = r.value("credit_update_at", 0LL) + tick;
    }
    if (r.value("credit_count", 0) >= cap) r["credit_update_at"] = 0;
}

// The highest league whose score the record reaches.
void placeLeague(Arena& s) {
    int league = s.record.value("league_id", 1);
    // The last row reached wins, so the rows have to stand in rising order of "league_point". With
    // points 0, 1200 and 1500, a score of 1230 gives the second row. Dropping to 1190 gives the
    // first again, so a league can be lost too. If no row is reached, the present league stays.
    for (const json& row : s.tables.value("arena_league_model_list", json::array()))
        if (s.record.value("score", 0) >= row.value("league_point", 0)) league = row.value("id", league);
    s.record["league_id"] = league;
}

// Points into s.tables, so the result holds only while the tables are unchanged. Null when no row
// has this id.
const json* leagueRow(const Arena& s, int league) {
    for (const json& row : s.tables["arena_league_model_list"])
        if (row.value("id", 0) == league) return &row;
    return nullptr;
}

// Copies the record and the season as they are now, so a handler must call it after its last
// change to them.
json arenaData(const Arena& s) { return {{"player_arena", s.record}, {"arena_season", s.season}}; }

json opponent(const Arena& s, const std::string& slot) {
    json list = json::array();
    // A guardian has to be both in the arena party and owned as an ally to join. With none, the
    // opponent is still sent, with an empty list.
    for (const auto& [type, g] : s.guardians)
        if (g.value("arena_party", false) && g.value("is_has_ally", false)) list.push_back(g);
    return {{"target_name", "Rival of " + slot},
            {"skin", s.player.value("skin", "normal")},
            {"current_guardian_deck", 1},
            {"current_equipment_deck", 1},
            {"main_dmon", "None"},
            {"guardian_data", {{"guardian_list", list}}},
            {"research_data", {{"player_research_list", json::array()}}},
            {"equipment_data", {{"equipment_list", json::array()}}},
            {"dmon_data", {{"dmon_list", json::array()}}},
            {"invention_data", {{"invention_list", json::array()}}}};
}

Reply arenaPage(Arena& s, const Fields&) {
    // There is no timer: credits are brought up to date when a request needs them, here, at a
    // start and at an end.
    refillCredits(s, nowSeconds());
    return Reply::json({{"arena_page_response", {{"arena_data", arenaData(s)}}}});
}

Reply arenaStart(Arena& s, const Fields& fields) {
    const auto reload = arenaBool(fields, "reload");
    const auto slot = field(fields, "target_slot");
    const auto diamonds = arenaBool(fields, "diamond_start");
    // "reload" must be present and readable, though its value changes nothing here.
    if (!reload || !slot || !diamonds) return invalid();
    if (std::find(std::begin(kArenaCountries), std::end(kArenaCountries), *slot) == std::end(kArenaCountries))
        return refused("not_found_slot");
    const long long now = nowSeconds();
    // Comes before the checks, so that a credit already due counts for this start.
    refillCredits(s, now);
    json& r = s.record;
    if (r["arena_slot"].value(*slot, false)) return refused("cleared_slot");
    if (*diamonds) {
        // The diamond branch makes its refusals before it changes anything, so a refused start
        // costs neither a diamond start nor cash.
        if (r.value("cash_start_count", 0) < 1 || s.price < 0) return refused("no_diamond_start");
        if (s.player.value("cash", 0) < s.price) return refused("not_enough_cash");
        r["cash_start_count"] = r.value("cash_start_count", 0) - 1;
        s.player["cash"] = s.player.value("cash", 0) - s.price;
    } else {
        if (r.value("credit_count", 0) < 1) return refused("not_enough_credit");
        // Taken before the credit is spent, because the refill clock is set only when the count
        // leaves the cap. With a cap of 5, going from 5 to 4 starts the wait; going from 4 to 3
        // leaves the running wait alone instead of starting it over.
        const bool wasFull = r.value("credit_count", 0) >= arenaConstant(s, "max_credit_count");
        r["credit_count"] = r.value("credit_count", 0) - 1;
        if (wasFull) r["credit_update_at"] = now + arenaConstant(s, "credit_tick");
    }
    // A new start replaces one that was not ended. The older id is then refused by arenaEnd, and
    // what it cost is not given back.
    s.battle = s.nextBattle++;
    s.battleSlot = *slot;
    s.battleOpponent = "Rival of " + *slot;
    return Reply::json({{"arena_start_response",
                         {{"battle_id", s.battle}, {"target_data_view", opponent(s, *slot)}, {"player", s.player}}}});
}

Reply arenaEnd(Arena& s, const Fields& fields) {
    const auto battle = arenaInt(fields, "battle_id");
    const auto win = arenaBool(fields, "is_win");
    if (!battle || !win || !field(fields, "e_is_win")) return invalid();
    // battle goes back to 0 after a successful end, so repeating the same request is refused and
    // the score changes once per battle.
    if (s.battle == 0 || *battle != s.battle) return refused("not_found_battle");
    refillCredits(s, nowSeconds());
    json& r = s.record;
    const int change = *win ? kArenaWinScore : kArenaLossScore;
    // The score does not fall below 0: from 10, a loss gives 0 and not -10. The battle history
    // still records the full change of -20.
    r["score"] = std::max(0, r.value("score", 0) + change);
    r["season_battle_count"] = r.value("season_battle_count", 0) + 1;
    // Kept so that the reply can tell whether this battle moved the league.
    const int before = r.value("league_id", 1);
    // Placed before the reward is worked out, so a win that both lifts the league and clears the
    // last slot pays the new league's reward.
    placeLeague(s);
    json body = {{"event_extra_world_reward", 0}, {"quest_aval", true}};
    if (*win) {
        r["arena_slot"][s.battleSlot] = true;
        bool all = true;
        // Becomes true only when each country is cleared; a slot missing from the record counts as
        // open.
        for (const char* c : kArenaCountries) all = all && r["arena_slot"].value(c, false);
        if (all) {
            const json* row = leagueRow(s, r.value("league_id", 1));
            // Without a row for the league the count is 0; the reward is still reported and the
            // tour still opens again.
            const int count = row ? row->value("world_reward_count", 0) : 0;
            s.player["cash"] = s.player.value("cash", 0) + count;
            body["reward"] = {{"reward_type", "cash"}, {"count", count}, {"piece_id", 0}};
            body["reward_result"] = {{"player", s.player}};
            body["event_extra_world_reward"] = 1;
            r["arena_slot"] = openSlots();
        }
    }
    // The new league's id when it changed, up or down, and 0 when it stayed the same.
    body["tracking_league"] = r.value("league_id", 1) != before ? r.value("league_id", 1) : 0;
    // Inserted at the front to keep the newest first, ahead of the battles loaded from the history
    // file.
    s.battles.insert(s.battles.begin(), json{{"opponent_position", "Defender"},
                                             {"opponent_name", s.battleOpponent},
                                             {"result", *win ? "Win" : "Lose"},
                                             {"score_change", change},
                                             {"score", r.value("score", 0)},
                                             {"battle_tick", nowSeconds()}});
    s.battle = 0;
    // Made after the score, league and slots have been updated, since the reply takes a copy.
    body["arena_data"] = arenaData(s);
    return Reply::json({{"arena_end_response", body}});
}

Reply arenaSeasonHistory(Arena& s, const Fields&) {
    return Reply::json({{"arena_history_response", {{"arena_season_history_list", s.seasons}}}});
}

Reply arenaBattleHistory(Arena& s, const Fields&) {
    return Reply::json({{"arena_battle_history_response", {{"arena_battle_history_list", s.battles}}}});
}

Reply arenaDeploy(Arena& s, const Fields& fields) {
    const auto join = field(fields, "join_guardian_type");
    const auto exit = field(fields, "exit_guardian_type");
    // One of the two may be empty, for a guardian that only joins or only leaves; both empty would
    // ask for nothing.
    if (!join || !exit || (join->empty() && exit->empty())) return invalid();
    // "arena_party" is the member that opponent() filters on, so the name has to be the same in
    // both places.
    return deployInParty(s.guardians, "arena_party", 5, *join, *exit, true);
}

Reply arenaCountReward(Arena& s, const Fields& fields) {
    const auto id = arenaInt(fields, "id");
    if (!id) return invalid();
    const json* row = nullptr;
    // Points into s.tables, which this handler does not change, so the row stays valid to the end.
    for (const json& r : s.tables["arena_season_battle_count_reward_list"])
        if (r.value("id", 0) == *id) row = &r;
    if (!row) return refused("not_found_reward");
    if (s.record.value("season_battle_count", 0) < row->value("battle_count", 0)) return refused("not_reached");
    // Looking up an id for the first time adds it to the map as false, which is why the loop below
    // tests yes.
    if (s.taken[*id]) return refused("already_received");
    s.taken[*id] = true;
    // Rebuilt from the sorted map rather than appended to, so the ids come out in rising order
    // without repeats: taking 3 and then 1 gives "1,3".
    std::string ids;
    for (const auto& [taken, yes] : s.taken)
        if (yes) ids += (ids.empty() ? "" : ",") + std::to_string(taken);
    s.record["recved_season_battle_count_reward"] = ids;
    // The code's prefix and count: "DIA_50" is 50 diamonds, "HON_100" 100 honor coins.
    const std::string code = row->value("reward", "");
    const size_t cut = code.find('_');
    // For "DIA_50", cut is 3 and the text from position 4 is "50", so the count is 50. A code
    // without an underscore counts 0. What follows the underscore has to begin with a number,
    // because stoi throws otherwise.
    const int count = cut == std::string::npos ? 0 : std::stoi(code.substr(cut + 1));
    // True only when the code begins with "DIA"; any other prefix is paid as honor coins.
    const bool diamonds = code.rfind("DIA", 0) == 0;
    // Serves both as the player's member to raise and as the reply's "reward_type", so the two
    // cannot differ.
    const char* member = diamonds ? "cash" : "honor_coin";
    s.player[member] = s.player.value(member, 0) + count;
    return Reply::json({{"arena_season_battle_count_reward_response",
                         {{"player_arena", s.record},
                          {"reward", {{"reward_type", member}, {"count", count}, {"piece_id", 0}}},
                          {"reward_result", {{"player", s.player}}}}}});
}

}  // namespace

void registerArenaActions(GameServer& server) {
    // Maps each request path to its handler. The handlers share one signature so that they fit in
    // one table; a new action needs that signature and a row here.
    static const std::pair<const char*, Reply (*)(Arena&, const Fields&)> kActions[] = {
        {"arena/ArenaPage", arenaPage},
        {"arena/ArenaStart", arenaStart},
        {"arena/ArenaEnd", arenaEnd},
        {"arena/ArenaSeasonHistory", arenaSeasonHistory},
        {"arena/ArenaBattleHistory", arenaBattleHistory},
        {"arena/GuardianArenaDeploy", arenaDeploy},
        {"arena/GetArenaSeasonBattleCountReward", arenaCountReward},
    };
    // loadArena is handed over with the table because the handlers count on a filled Arena and do
    // not load it themselves.
    registerRunActions<Arena>(server, kActions, loadArena);
}

}  // namespace server
