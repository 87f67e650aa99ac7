// The tower over the sample player's tower record, guardians and diamonds of data/auth/Login.json and the
// tables of data/model/tables/tower.json, kept per server run. A season runs from the first request for
// a week; tickets refill on the server's clock. A start takes a ticket, or a diamond start and 30
// diamonds; an end for the started battle moves the floor on a win and pays the floor's reward. Training
// spends every ticket (or a diamond start) on floors never reached; a clear passes the floors up to the
// best one. 403 for a refusal, 400 for a bad field. "tower/UseSample" starts the run again from a named
// state of data/tower/Tower.sample.json.
#include "TowerActions.h"

#include <algorithm>
#include <cmath>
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

// Times in this file are whole seconds, so a season's length and a day add directly to
// nowSeconds().
constexpr long long kTowerSeasonLength = 7 * 86400;
constexpr long long kTowerDay = 86400;
constexpr int kTowerCashPrice = 30;
// Added to ticket_count without looking at max_ticket, so ads can lift the count above the cap
// that the timed refill stops at.
constexpr int kTowerAdTickets = 2;

// The state every tower handler works on. The record, season, player and tables are own copies of
// the file data, so handlers may change them without touching the shared cached documents.
// loadTower fills it and towerUseSample makes it load again.
struct Tower {
    std::mutex mutex;
    bool loaded = false;
    json record;  // "player_tower"
    json season;  // "tower_season"
    json player;  // the login's player
    json tables;  // "tower_model_set"
    // Keyed by guardian_type; when the login lists a type twice, the later entry stays.
    std::map<std::string, json> guardians;
    // Starts at 1 so that no battle gets 0, the mark for none. It keeps counting through
    // towerUseSample, so an id from before the switch cannot match a later battle.
    int nextBattle = 1;
    int battle = 0;  // the started battle, 0 when none
    std::string dataDir;
    std::string sample;  // the named state over the login's record; empty for none
    json prevSeason;     // the previous season's result, sent by the next page only
};

// The result is shared and read-only; whatever a handler has to change must first be copied into
// Tower.
SharedJson towerReadJson(const std::string& path) { return readObject(path); }

// Parses a whole decimal number with an optional leading minus; none for a missing, empty or
// malformed field. The limit of 9 characters, sign included, keeps std::stoi within int, so it
// cannot throw here.
std::optional<int> towerInt(const Fields& fields, const char* name) {
    const auto v = field(fields, name);
    if (!v || v->empty() || v->size() > 9) return std::nullopt;
    const size_t i = (*v)[0] == '-' ? 1 : 0;
    // The first test refuses a lone "-", which has no digits after the sign for the second test to
    // look at.
    if (i == v->size() || v->find_first_not_of("0123456789", i) != std::string::npos) return std::nullopt;
    return std::stoi(*v);
}

// None covers both a missing field and an unknown spelling, so callers can tell a bad field from a
// plain false.
std::optional<bool> towerBool(const Fields& fields, const char* name) {
    const auto v = field(fields, name);
    if (!v) return std::nullopt;
    if (*v == "true" || *v == "True" || *v == "1") return true;
    if (*v == "false" || *v == "False" || *v == "0") return false;
    return std::nullopt;
}

// A missing tower_const_model or key reads as 0, so callers must cope with a zero constant.
int towerConstant(const Tower& s, const char* key) {
    return s.tables.value("tower_const_model", json::object()).value(key, 0);
}

// Turns a significand and a power of ten into a double: 2.5 and 2 give 250. An object without
// these members gives 0, while a value that is no object gives 1.
double towerBig(const json& v) {
    if (!v.is_object()) return 1;
    return v.value("significand", 0.0) * std::pow(10.0, v.value("exponent", 0.0));
}

// The reverse of towerBig, with one digit before the point: 250 becomes 2.5 and 2, 0.05 becomes 5
// and -2. Zero has its own case because its logarithm is not finite.
json towerBigJson(double value) {
    if (value == 0) return {{"significand", 0.0}, {"exponent", 0.0}};
    const double exponent = std::floor(std::log10(std::fabs(value)));
    return {{"significand", value / std::pow(10.0, exponent)}, {"exponent", exponent}};
}

// The named state of data/tower/Tower.sample.json; an empty object for the empty name, none when unknown.
std::optional<json> towerSample(const std::string& dataDir, const std::string& name) {
    // The empty name succeeds without opening the sample file, so a run on the login's own record
    // does not need that file.
    if (name.empty()) return json::object();
    const auto doc = towerReadJson(dataDir + "/tower/Tower.sample.json");
    if (!doc) return std::nullopt;
    const json samples = doc->value("samples", json::object());
    if (!samples.contains(name) || !samples[name].is_object()) return std::nullopt;
    return samples[name];
}

// The sample's record and player fields over the loaded ones; "..._offset" fields are times from now.
void applyTowerSample(Tower& s, const json& sample, long long now) {
    // Only the keys the sample names are replaced, each as a whole value; the others keep what the
    // login gave. An offset of 60 is stored as now + 60, and a negative one gives a time already
    // past.
    const json record = sample.value("player_tower", json::object());
    const json player = sample.value("player", json::object());
    for (auto it = record.begin(); it != record.end(); ++it) {
        const std::string key = it.key();
        if (key == "ticket_update_offset")
            s.record["ticket_update_at"] = now + it->get<long long>();
        else if (key == "adv_refresh_offset")
            s.record["adv_refresh_at"] = now + it->get<long long>();
        else
            s.record[key] = *it;
    }
    for (auto it = player.begin(); it != player.end(); ++it) s.player[it.key()] = *it;
    // Assigned even when the sample has none, so a result left from an earlier state is dropped.
    s.prevSeason = sample.value("prev_season", json());
}

// Builds the whole state from the login, the tables and the chosen sample. The three sources are
// checked before the record, season, player or tables change, and loaded is set last, so after a
// failure the next call tries again from the start.
bool loadTower(Tower& s, const std::string& dataDir) {
    if (s.loaded) return true;
    s.dataDir = dataDir;
    const auto sample = towerSample(dataDir, s.sample);
    const auto login = towerReadJson(dataDir + "/auth/Login.json");
    const auto tables = towerReadJson(dataDir + "/model/tables/tower.json");
    if (!login || !tables || !sample) return false;
    // data and game are references into the document that login holds, so login has to stay alive
    // while they are used. The fallbacks are static objects and outlive them too.
    const json& data = memberOr(*login, "login_data", emptyObject());
    const json& game = memberOr(data, "game_data", emptyObject());
    // Moves the login's times to the present while keeping their distance from its server_time.
    // With server_time 1000, ticket_update_at 1600 and a clock of 5000, the shift is 4000 and the
    // refill lands at 5600, still 600 seconds ahead.
    const long long shift = nowSeconds() - data.value("server_time", nowSeconds());
    s.record = game.value("tower_data", json::object()).value("player_tower", json::object());
    // Zero or a missing time means no time is set, so it is not shifted into one that looks real.
    for (const char* key : {"ticket_update_at", "adv_refresh_at"})
        if (s.record.value(key, 0LL) > 0) s.record[key] = s.record[key].get<long long>() + shift;
    s.player = game.value("player", json::object());
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.contains("guardian_type")) s.guardians[g.value("guardian_type", "")] = g;
    s.tables = tables->value("tower_model_set", json::object());
    const long long now = nowSeconds();
    s.season = {{"id", 1},
                {"start_at", now},
                {"close_at", now + kTowerSeasonLength},
                {"end_at", now + kTowerSeasonLength + 3600},
                {"state", "running"}};
    // Must come after the login's record and player are in place, since the sample is laid over
    // them, and after the shift, since its offsets are already counted from now.
    applyTowerSample(s, *sample, now);
    s.loaded = true;
    return true;
}

// Catches up on refills when a request arrives instead of running a timer, so handlers call it
// before they read or spend tickets. With a cap of 5, a tick of 600, 3 tickets, an update time of
// 1000 and a clock of 2300, it adds one for 1000 and one for 1600, then stops at 5 with the time
// at 2200.
void refillTickets(Tower& s, long long now) {
    const int cap = towerConstant(s, "max_ticket");
    // At least 1, so the update time moves forward on each pass even when the tables have no
    // ticket_tick.
    const int tick = std::max(1, towerConstant(s, "ticket_tick"));
    json& r = s.record;
    while (r.value("ticket_count", 0) < cap && r.value("ticket_update_at", 0LL) > 0 &&
           r.value("ticket_update_at", 0LL) <= now) {
        r["ticket_count"] = r.value("ticket_count", 0) + 1;
        r["ticket_update_at"] = r.value("ticket_update_at", 0LL) + tick;
    }
    // Ads come back only after all are used and the refresh time has passed; a missing time counts
    // as 0 and so as passed.
    if (r.value("adv_remain_count", 0) < 1 && r.value("adv_refresh_at", 0LL) <= now)
        r["adv_remain_count"] = towerConstant(s, "daily_adv_count");
}

// Null means the table has no such floor, which callers read as the tower being passed. The
// pointer leads into s.tables and holds until the tables are loaded again.
const json* floorRow(const Tower& s, int floor) {
    for (const json& row : s.tables["tower_model_list"])
        if (row.value("stage", 0) == floor) return &row;
    return nullptr;
}

// Takes one ticket, or a diamond start and its price; the refusal's message otherwise.
std::optional<const char*> payEntry(Tower& s, bool diamonds, long long now) {
    // All checks come before the first change, so a refused entry costs nothing.
    json& r = s.record;
    if (diamonds) {
        if (r.value("cash_start_count", 0) < 1) return "no_diamond_start";
        if (s.player.value("cash", 0) < kTowerCashPrice) return "not_enough_cash";
        r["cash_start_count"] = r.value("cash_start_count", 0) - 1;
        s.player["cash"] = s.player.value("cash", 0) - kTowerCashPrice;
        return std::nullopt;
    }
    if (r.value("ticket_count", 0) < 1) return "not_enough_ticket";
    // At or above the cap no refill is running and ticket_update_at may be long past. Restarting
    // it from now keeps the next refill from handing the spent ticket straight back. Below the cap
    // the running time is left alone, so spending does not delay the next ticket.
    const bool wasFull = r.value("ticket_count", 0) >= towerConstant(s, "max_ticket");
    r["ticket_count"] = r.value("ticket_count", 0) - 1;
    if (wasFull) r["ticket_update_at"] = now + towerConstant(s, "ticket_tick");
    return std::nullopt;
}

// The floor row's reward as an object: the code's kind and the row's count (the code's for -1).
json floorReward(const json& row) {
    // "DIA_30" with a count of -1 gives 30 cash, and with a count of 50 gives 50. A code without
    // "_" starts from 0, and any prefix other than "DIA" pays honor_coin.
    const std::string code = row.value("reward", "");
    const size_t cut = code.find('_');
    int count = cut == std::string::npos ? 0 : std::stoi(code.substr(cut + 1));
    if (row.value("count", -1) != -1) count = row.value("count", -1);
    const bool diamonds = code.rfind("DIA", 0) == 0;
    return {{"reward_type", diamonds ? "cash" : "honor_coin"}, {"count", count}, {"piece_id", 0}};
}

// Changes only the player, so it must run before towerResult copies the player into the reply.
void grantTowerReward(Tower& s, const json& reward) {
    const std::string member = reward.value("reward_type", "") == "cash" ? "cash" : "honor_coin";
    s.player[member] = s.player.value(member, 0) + reward.value("count", 0);
}

// Copies the record and player as they stand, so handlers build it after their last change.
json towerResult(const Tower& s) { return {{"tower_data", {{"player_tower", s.record}}}, {"player", s.player}}; }

Reply towerPage(Tower& s, const Fields&) {
    refillTickets(s, nowSeconds());
    json body = {{"player_tower", s.record}, {"tower_season", s.season}};
    // Cleared once copied into the body, so later pages leave the member out.
    if (s.prevSeason.is_object()) {
        body["tower_prev_season"] = s.prevSeason;
        s.prevSeason = json();
    }
    return Reply::json({{"tower_page_response", body}});
}

// Local server only: the run starts again from the named state, or from the login's record for "".
Reply towerUseSample(Tower& s, const Fields& fields) {
    const auto name = field(fields, "name");
    if (!name || !towerSample(s.dataDir, *name)) return invalid();
    s.sample = *name;
    // loadTower returns at once while loaded is true, so the flag must drop before the call below.
    // The guardians are emptied by hand because loading only adds or replaces entries in that map.
    s.loaded = false;
    s.guardians.clear();
    s.battle = 0;
    if (!loadTower(s, s.dataDir)) return badData();
    return Reply::json({{"tower_use_sample_response", {{"name", s.sample}}}});
}

// Refills first so that a ticket already due can pay for this start, and checks the floor before
// payment so that a passed tower costs nothing.
Reply towerStart(Tower& s, const Fields& fields) {
    const auto diamonds = towerBool(fields, "diamond_start");
    const auto ad = towerBool(fields, "is_ad");
    if (!diamonds || !ad) return invalid();
    const long long now = nowSeconds();
    refillTickets(s, now);
    if (!floorRow(s, s.record.value("floor", 1))) return refused("tower_passed");
    if (const auto why = payEntry(s, *diamonds, now)) return refused(*why);
    s.record["try_count"] = s.record.value("try_count", 0) + 1;
    // A new start replaces one that was not ended; the earlier id is then refused by towerEnd.
    s.battle = s.nextBattle++;
    return Reply::json({{"tower_start_response",
                         {{"battle_id", s.battle}, {"player_tower", s.record}, {"quest_aval", true}}}});
}

Reply towerEnd(Tower& s, const Fields& fields) {
    const auto battle = towerInt(fields, "battle_id");
    const auto win = towerBool(fields, "is_win");
    if (!battle || !win)
        return invalid();
    for (const char* name : {"e_is_win", "sfggm", "e_sfgg"})
        if (!field(fields, name)) return invalid();
    if (s.battle == 0 || *battle != s.battle) return refused("not_found_battle");
    refillTickets(s, nowSeconds());
    const int floor = s.record.value("floor", 1);
    json body = {{"is_win", *win}, {"honor_coin_earned", 0}, {"check_tracking", 0}};
    // A loss skips this block, leaving floor and player as they were, but still closes the battle.
    // A win on floor 10 moves to 11, raises best_floor to at least 10, adds 100 to the score and
    // reports 10 as check_tracking. The row's honor_coin is paid on top of its reward, even when
    // that reward is honor_coin too.
    if (const json* row = floorRow(s, floor); row && *win) {
        const json reward = floorReward(*row);
        grantTowerReward(s, reward);
        const int coins = row->value("honor_coin", 0);
        s.player["honor_coin"] = s.player.value("honor_coin", 0) + coins;
        s.record["floor"] = floor + 1;
        s.record["best_floor"] = std::max(s.record.value("best_floor", 0), floor);
        s.record["score"] = s.record.value("score", 0) + floor * 10;
        s.record["clear_count"] = s.record.value("clear_count", 0) + 1;
        body["reward"] = reward;
        body["honor_coin_earned"] = coins;
        if (floor == 10 || floor == 20 || floor == 30) body["check_tracking"] = floor;
    }
    // Closing the battle keeps the same id from being paid twice.
    s.battle = 0;
    body["reward_result"] = towerResult(s);
    return Reply::json({{"tower_end_response", body}});
}

// Trades entries for a lasting bonus and coins without moving the floor.
Reply towerTrain(Tower& s, const Fields& fields) {
    const auto diamonds = towerBool(fields, "diamond_start");
    if (!diamonds) return invalid();
    const long long now = nowSeconds();
    refillTickets(s, now);
    json& r = s.record;
    const bool passed = !floorRow(s, r.value("floor", 1));
    // With best_floor 7, floor 8 may train and floor 3 may not. Past the last floor of the table
    // this test is skipped, so training stays open there.
    if (!passed && r.value("best_floor", 0) >= r.value("floor", 1)) return refused("floor_reached_before");
    int used = 0;
    if (*diamonds) {
        if (const auto why = payEntry(s, true, now)) return refused(*why);
        used = 1;
    } else {
        used = r.value("ticket_count", 0);
        if (used < 1) return refused("not_enough_ticket");
        // The same restart as in payEntry, needed here because this branch empties the tickets
        // itself. Below the cap the running refill time is kept.
        if (used >= towerConstant(s, "max_ticket")) r["ticket_update_at"] = now + towerConstant(s, "ticket_tick");
        r["ticket_count"] = 0;
    }
    const double before = towerBig(r.value("tower_bonus", json::object()));
    // Each entry adds 0.01, and a diamond start counts as one: 5 tickets give 0.05 and 25 coins. A
    // record without tower_bonus starts from 0, because the default is an empty object.
    const double after = before + 0.01 * used;
    r["tower_bonus"] = towerBigJson(after);
    const int coins = 5 * used;
    s.player["honor_coin"] = s.player.value("honor_coin", 0) + coins;
    return Reply::json({{"tower_train_response",
                         {{"used_tickets", used},
                          {"pre_tower_bonus", towerBigJson(before)},
                          {"current_tower_bonus", towerBigJson(after)},
                          {"honor_coin_earned", coins},
                          {"reward_result", towerResult(s)},
                          {"quest_aval", true}}}});
}

Reply towerDeploy(Tower& s, const Fields& fields) {
    const auto party = towerInt(fields, "target_party");
    const auto join = field(fields, "join_guardian_type");
    const auto exit = field(fields, "exit_guardian_type");
    // One of the two guardian names may be empty, for a plain join or a plain exit, but not both.
    // A party other than 1 or 2 counts as a bad field here, while towerChangeParty answers it with
    // a refusal.
    if (!party || !join || !exit || (*party != 1 && *party != 2) || (join->empty() && exit->empty()))
        return invalid();
    return deployInParty(s.guardians, *party == 1 ? "tower_one" : "tower_two", 5, *join, *exit, true);
}

Reply towerChangeParty(Tower& s, const Fields& fields) {
    const auto party = towerInt(fields, "party");
    if (!party) return invalid();
    if (*party != 1 && *party != 2) return refused("not_found_party");
    s.record["current_party"] = *party;
    return Reply::json({{"tower_change_party_response", {{"party", *party}}}});
}

// Passes every floor from the current one to best_floor for a single payment. It needs best_floor
// to be at least the current floor, the opposite of what towerTrain asks.
Reply towerClear(Tower& s, const Fields& fields) {
    const auto diamonds = towerBool(fields, "diamond_start");
    if (!diamonds) return invalid();
    const long long now = nowSeconds();
    refillTickets(s, now);
    json& r = s.record;
    const int floor = r.value("floor", 1);
    const json* row = floorRow(s, floor);
    if (!row || r.value("best_floor", 0) < floor) return refused("floor_not_reached");
    if (const auto why = payEntry(s, *diamonds, now)) return refused(*why);
    json reward = floorReward(*row);
    int coins = 0;
    // Moves only onto floors that have a row, so a best_floor beyond the table cannot carry the
    // run past the row after the last one.
    int last = floor;
    for (int f = floor; f <= r.value("best_floor", 0); ++f)
        if (const json* passed = floorRow(s, f)) {
            coins += passed->value("honor_coin", 0);
            last = f;
        }
    // The current floor's reward times the number of floors passed: from floor 3 with best_floor 7
    // the count is multiplied by 5 and the run goes on at floor 8. The honor coins are instead
    // summed row by row.
    reward["count"] = reward.value("count", 0) * (last - floor + 1);
    grantTowerReward(s, reward);
    s.player["honor_coin"] = s.player.value("honor_coin", 0) + coins;
    r["floor"] = last + 1;
    r["score"] = r.value("score", 0) + floor * 10;
    return Reply::json({{"tower_clear_response",
                         {{"honor_coin_earned", coins},
                          {"reward", reward},
                          {"reward_result", towerResult(s)},
                          {"quest_aval", true}}}});
}

Reply towerRewardAd(Tower& s, const Fields&) {
    const long long now = nowSeconds();
    refillTickets(s, now);
    json& r = s.record;
    if (r.value("adv_remain_count", 0) < 1) return refused("no_ad_left");
    r["adv_remain_count"] = r.value("adv_remain_count", 0) - 1;
    // The next whole multiple of a day, strictly after now: 100000 gives 172800, and 172800 itself
    // gives 259200. It is set only when the last ad is used, as refillTickets looks at it only
    // then.
    if (r["adv_remain_count"].get<int>() < 1) r["adv_refresh_at"] = (now / kTowerDay + 1) * kTowerDay;
    r["ticket_count"] = r.value("ticket_count", 0) + kTowerAdTickets;
    return Reply::json({{"reward_result", towerResult(s)},
                        {"reward", {{"reward_type", "pyramid_ticket"}, {"count", kTowerAdTickets}, {"piece_id", 0}}}});
}

}  // namespace

// The handlers neither lock the mutex nor, apart from towerUseSample, load the state; the Tower
// type and loadTower are handed to registerRunActions along with the table. A new action needs the
// same signature and a row here.
void registerTowerActions(GameServer& server) {
    static const std::pair<const char*, Reply (*)(Tower&, const Fields&)> kActions[] = {
        {"tower/TowerPage", towerPage},
        {"tower/TowerStart", towerStart},
        {"tower/TowerEnd", towerEnd},
        {"tower/TowerTrain", towerTrain},
        {"tower/GuardianTowerDeploy", towerDeploy},
        {"tower/ChangeParty", towerChangeParty},
        {"tower/TowerClear", towerClear},
        {"tower/TowerRewardAd", towerRewardAd},
        {"tower/UseSample", towerUseSample},
    };
    registerRunActions<Tower>(server, kActions, loadTower);
}

}  // namespace server
