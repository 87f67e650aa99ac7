// The weekday dungeons over the sample player's dungeon record, guardians and diamonds of
// data/auth/Login.json and the tables of data/model/tables/dungeon.json, kept per server run. Tickets
// refill on the server's clock; the day is the UTC weekday. A start is refused (403) for an unknown
// dungeon, a stage beyond the next one, a closed day, tickets short or no paid entry left; an end with
// the started battle's id records a win; a sweep takes the tickets in whole entries; 400 for a bad field.
#include "DungeonActions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "GameServer.h"
#include "JsonTools.h"

namespace server {
namespace {

using nlohmann::json;

constexpr long long kDungeonDay = 86400;
// Added by rewardAd on top of the current count with no regard to the cap, so 10 tickets of 10
// become 12.
constexpr int kDungeonAdTickets = 2;
constexpr const char* kAdvanced = "CrackedHistory";

// All handlers share this one state: load fills it, start leaves a battle in it for end to settle,
// and tickets, cash and guardian flags carry over from call to call. The handlers read and write
// it without locking the mutex themselves.
struct Dungeons {
    std::mutex mutex;
    bool loaded = false;
    json record;     // "player_dungeon"
    json player;     // "id" and "cash"
    json guardians;  // the login's guardian list
    json tables;     // "dungeon_model_set"
    // A code missing here reads as -1 in pay, which tells an unknown price from a price of 0.
    json costs;      // code to diamonds
    int nextBattle = 1;
    // There is room for one battle, so a new start replaces the one still open, and the older id
    // then earns nothing in end.
    int battle = 0;  // the started battle, 0 when none
    std::string battleDungeon;
    int battleStage = 0;
};

// Returns at once when already loaded, since rereading the files would undo what the run has
// changed. If a file can't be read, loaded stays false and a later call tries again.
bool load(Dungeons& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readObject(dataDir + "/auth/Login.json");
    const auto tables = readObject(dataDir + "/model/tables/dungeon.json");
    const auto cash = readObject(dataDir + "/model/tables/cash.json");
    if (!login || !tables || !cash) return false;
    const json& data = memberOr(*login, "login_data", emptyObject());
    const json& game = memberOr(data, "game_data", emptyObject());
    // Distance from the moment the login data was saved to now. With server_time 1000 and now 5000
    // the shift is 4000, so a ticket_update_at of 1600 becomes 5600 and still lies 600 seconds
    // ahead.
    const long long shift = nowSeconds() - data.value("server_time", nowSeconds());
    s.record = game.value("dungeon_data", json::object()).value("player_dungeon", json::object());
    for (const char* key : {"ticket_update_at", "adv_refresh_at"})
        if (s.record.contains(key)) s.record[key] = s.record[key].get<long long>() + shift;
    const json& player = memberOr(game, "player", emptyObject());
    // Just the id and the cash are copied, because end and clear send this object whole as the
    // reply's player.
    s.player = {{"id", player.value("id", 1001)}, {"cash", player.value("cash", 0)}};
    s.guardians = game.value("guardian_data", json::object()).value("guardian_list", json::array());
    s.tables = tables->value("dungeon_model_set", json::object());
    s.costs = json::object();
    for (const json& row : cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (row.is_object()) s.costs[row.value("code", "")] = row.value("cost", 0);
    s.loaded = true;
    return true;
}

// A missing constant reads as 0, so callers that divide or step by one have to guard against it.
int constant(const Dungeons& s, const char* key) {
    return s.tables.value("dungeon_const_model", json::object()).value(key, 0);
}

// One ticket per passed tick below the cap.
void refill(Dungeons& s, long long now) {
    const int cap = constant(s, "max_ticket_count");
    // At least 1, so that the timestamp moves with each ticket; with a tick of 0 it would stand
    // still and one call would fill the tickets to the cap.
    const int tick = std::max(1, constant(s, "ticket_tick"));
    json& r = s.record;
    // The timestamp steps by whole ticks instead of jumping to now, which keeps time already
    // waited. With cap 10, count 3, tick 600, ticket_update_at 1000 and now 2300, tickets fall due
    // at 1000, 1600 and 2200, leaving 6 tickets and 2800 as the next moment. At the cap the
    // timestamp is left behind in the past, which pay has to correct.
    while (r.value("ticket_count", 0) < cap && r.value("ticket_update_at", 0LL) <= now) {
        r["ticket_count"] = r.value("ticket_count", 0) + 1;
        r["ticket_update_at"] = r.value("ticket_update_at", 0LL) + tick;
    }
    if (r.value("adv_remain_count", 0) < 1 && r.value("adv_refresh_at", 0LL) <= now) r["adv_remain_count"] = 1;
}

// Weekday 0-6 (0 Sunday) of a UTC moment.
int weekday(long long now) { return static_cast<int>((now / kDungeonDay + 4) % 7); }

// The pointer leads into s.tables and stays good because the tables are not changed after load.
const json* setting(const Dungeons& s, const std::string& dungeon) {
    for (const json& row : s.tables["dungeon_setting_model_list"])
        if (row.value("dungeon_name", "") == dungeon) return &row;
    return nullptr;
}

const json* stageRow(const Dungeons& s, const std::string& dungeon, int stage) {
    for (const json& row : s.tables["dungeon_stage_model_list"])
        if (row.value("dungeon", "") == dungeon && row.value("stage", 0) == stage) return &row;
    return nullptr;
}

// Maps a dungeon to the record field that holds its highest cleared stage. A dungeon without an
// entry here is refused by readEntry even if the tables have a setting for it, so a new one needs
// both.
std::optional<std::string> bestKey(const std::string& dungeon) {
    static const std::pair<const char*, const char*> kKeys[] = {
        {"HungryBird", "hungry_bird_stage"},   {"FightersFury", "fighters_fury_stage"},
        {"GuardiansGameRoom", "guardians_game_room_stage"}, {"DragonGuest", "dragon_guest_stage"},
        {"LastFantasy", "last_fantasy_stage"}, {kAdvanced, "cracked_history_stage"}};
    for (const auto& [name, key] : kKeys)
        if (dungeon == name) return key;
    return std::nullopt;
}

bool openToday(const json& row, long long now) {
    if (row.value("dungeon_name", "") == kAdvanced) return true;  // its lock is the content's, not the day's
    // A string of weekday digits as weekday numbers them: "135" opens on Monday, Wednesday and
    // Friday. An empty or missing string opens on no day.
    const std::string days = row.value("enter_day", "");
    return days.find(std::to_string(weekday(now))) != std::string::npos;
}

std::optional<int> intField(const Fields& fields, const char* name) {
    const auto v = field(fields, name);
    // Nine characters at most keep std::stoi inside the range of int: 999999999 fits, while ten
    // digits might overflow and throw.
    if (!v || v->empty() || v->size() > 9) return std::nullopt;
    size_t i = (*v)[0] == '-' ? 1 : 0;
    // Refuses a lone "-", a second sign, a leading "+", spaces and decimals, so std::stoi below
    // sees nothing but digits after an optional minus.
    if (i == v->size() || v->find_first_not_of("0123456789", i) != std::string::npos) return std::nullopt;
    return std::stoi(*v);
}

// An absent or unreadable value gives nullopt, which callers must keep apart from a valid false.
std::optional<bool> boolField(const Fields& fields, const char* name) {
    const auto v = field(fields, name);
    if (!v) return std::nullopt;
    if (*v == "true" || *v == "True" || *v == "1") return true;
    if (*v == "false" || *v == "False" || *v == "0") return false;
    return std::nullopt;
}

std::string resourceName(const std::string& resource) {
    std::string out;
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values. "Gold Coin" becomes "gold_coin".
    for (char c : resource) out += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Amounts are stored as significand and power of ten: 2.5 with exponent 3 is 2500. Anything but an
// object counts as 0.
double bigValue(const json& v) {
    if (!v.is_object()) return 0;
    return v.value("significand", 0.0) * std::pow(10.0, v.value("exponent", 0.0));
}

json rewardOf(const json& set, const json& stage, int times) {
    // Multiplied before the fraction is cut off, so an amount of 1.5 over 3 entries gives 4, where
    // cutting first would give 3.
    const double amount = bigValue(stage.value("reward_amount", json::object())) * times;
    return {{"reward_type", resourceName(set.value("resource_type", "feather"))},
            {"count", static_cast<long long>(amount)},
            {"piece_id", 0}};
}

// Entry costs of the dungeon: tickets, paid-entry key of the record, the price code.
struct Costs {
    int tickets;
    const char* paidKey;
    const char* priceCode;
};
// The advanced dungeon draws on the same tickets as the others but has its own ticket cost,
// paid-entry counter and price.
Costs costsOf(const Dungeons& s, const std::string& dungeon) {
    if (dungeon == kAdvanced)
        return {constant(s, "ticket_use_advanced"), "cash_start_count_advanced", "DUNGEON_CASH_START_COST_ADVANCED"};
    return {constant(s, "ticket_use"), "cash_start_count", "DUNGEON_CASH_START_COST"};
}

// Takes one entry's tickets, or one paid entry and its price; the refusal's message otherwise.
std::optional<const char*> pay(Dungeons& s, const Costs& c, bool diamonds, int entries, long long now) {
    json& r = s.record;
    if (diamonds) {
        const int price = s.costs.value(c.priceCode, -1);
        if (r.value(c.paidKey, 0) < 1 || price < 0) return "no_paid_entry";
        if (s.player.value("cash", 0) < price) return "not_enough_cash";
        r[c.paidKey] = r.value(c.paidKey, 0) - 1;
        s.player["cash"] = s.player.value("cash", 0) - price;
        return std::nullopt;
    }
    const int need = c.tickets * entries;
    // The test for entries stops a sweep that can't afford even one entry; its need would be 0 and
    // would otherwise pass.
    if (entries < 1 || r.value("ticket_count", 0) < need) return "not_enough_ticket";
    // Must be read before the tickets are taken. While the tickets are full, ticket_update_at goes
    // stale, and without a restart the next refill would hand the spent tickets straight back.
    // Going from 10 of 10 to 8 restarts the clock at now plus one tick; going from 12 to 10
    // doesn't, as the count is still at the cap.
    const bool wasFull = r.value("ticket_count", 0) >= constant(s, "max_ticket_count");
    r["ticket_count"] = r.value("ticket_count", 0) - need;
    if (wasFull && r["ticket_count"].get<int>() < constant(s, "max_ticket_count"))
        r["ticket_update_at"] = now + constant(s, "ticket_tick");
    return std::nullopt;
}

json recordData(const Dungeons& s) { return {{"player_dungeon", s.record}}; }

Reply page(Dungeons& s, const Fields&) {
    const long long now = nowSeconds();
    refill(s, now);
    // The reply numbers Sunday 7 where weekday gives 0. The next day begins at the coming UTC
    // midnight: now 100000 gives (1 + 1) * 86400 = 172800.
    const int day = weekday(now);
    return Reply::json({{"dungeon_page_response",
                         {{"player_dungeon", s.record},
                          {"today", day == 0 ? 7 : day},
                          {"next_day_at", (now / kDungeonDay + 1) * kDungeonDay}}}});
}

// A start's or a sweep's dungeon, stage and diamond flag, read with the tickets refilled and the dungeon's
// setting and best-stage key found; set is null when the request is refused (reply).
struct DungeonEntry {
    std::string dungeon;
    int stage = 0;
    bool diamonds = false;
    long long now = 0;
    // Points into s.tables. Callers test it as the sign of success, and refusal has meaning just
    // when it is null.
    const json* set = nullptr;
    std::string key;
    Reply refusal;
};

// The fields are checked before the refill, so a malformed request leaves the record untouched.
// The refill must come before the caller's pay, which counts the tickets as they stand.
DungeonEntry readEntry(Dungeons& s, const Fields& fields) {
    DungeonEntry e;
    const auto dungeon = field(fields, "dungeon");
    const auto stage = intField(fields, "stage");
    const auto diamonds = boolField(fields, "diamond_start");
    if (!dungeon || !stage || !diamonds) {
        e.refusal = invalid();
        return e;
    }
    e.dungeon = *dungeon;
    e.stage = *stage;
    e.diamonds = *diamonds;
    e.now = nowSeconds();
    refill(s, e.now);
    const json* set = setting(s, e.dungeon);
    const auto key = bestKey(e.dungeon);
    if (!set || !key) {
        e.refusal = refused("not_found_dungeon");
        return e;
    }
    // Set after both lookups have succeeded; set any earlier, a dungeon without a best-stage key
    // would pass the callers' test with an empty key.
    e.set = set;
    e.key = *key;
    return e;
}

Reply start(Dungeons& s, const Fields& fields) {
    const DungeonEntry e = readEntry(s, fields);
    if (!e.set) return e.refusal;
    // With a best stage of 4, stages 1 to 5 may be started; with no record yet, just stage 1. The
    // missing stage row closes the range after the last stage.
    if (e.stage < 1 || e.stage > s.record.value(e.key, 0) + 1 || !stageRow(s, e.dungeon, e.stage))
        return refused("not_reachable_stage");
    if (!openToday(*e.set, e.now)) return refused("closed_dungeon");
    // Payment is the last check, so a wrong stage or a closed day costs nothing.
    if (const auto why = pay(s, costsOf(s, e.dungeon), e.diamonds, 1, e.now)) return refused(*why);
    // Ids begin at 1, which leaves 0 free to mean that no battle is open.
    s.battle = s.nextBattle++;
    s.battleDungeon = e.dungeon;
    s.battleStage = e.stage;
    return Reply::json({{"dungeon_start_response", {{"battle_id", s.battle}}}});
}

// Experience raises the level through the level rows' accumulated experience.
void addExperience(Dungeons& s, int gain) {
    json& r = s.record;
    r["exp"] = r.value("exp", 0) + gain;
    // Goes through all rows and keeps the highest level reached, so row order doesn't matter and
    // the level can't drop. With level 2 at 100 and level 3 at 250, going from 90 to 110
    // experience gives level 2.
    for (const json& row : s.tables["dungeon_level_model_list"])
        if (row.value("accum_exp", 0) <= r["exp"].get<int>())
            r["level"] = std::max(r.value("level", 0), row.value("adventure_level", 0));
}

Reply end(Dungeons& s, const Fields& fields) {
    const auto battle = intField(fields, "battle_id");
    const auto win = boolField(fields, "is_win");
    if (!battle || !win || !field(fields, "e_is_win")) return invalid();
    refill(s, nowSeconds());
    // These defaults are also the answer to a loss or to an id that doesn't match: the call still
    // succeeds, with no gain and the current record.
    json body = {{"is_win", *win}, {"exp_gain", 0}, {"quest_aval", false}, {"event_quest_aval", false}};
    // Without the test for 0, a battle_id of 0 would match the idle state.
    if (*battle == s.battle && s.battle != 0) {
        const json* set = setting(s, s.battleDungeon);
        const json* row = stageRow(s, s.battleDungeon, s.battleStage);
        if (*win && set && row) {
            // Dereferenced without a check because start opens a battle just for dungeons whose
            // key readEntry has found.
            const std::string key = *bestKey(s.battleDungeon);
            // Replaying stage 3 with a best of 7 keeps the 7.
            s.record[key] = std::max(s.record.value(key, 0), s.battleStage);
            const int gain = row->value("adventure_exp", 0);
            addExperience(s, gain);
            body["exp_gain"] = gain;
            body["reward"] = rewardOf(*set, *row, 1);
            body["quest_aval"] = true;
        }
        // Closed after a loss as well as a win, so sending the same id again brings no second
        // reward.
        s.battle = 0;
    }
    body["dungeon_data"] = recordData(s);
    body["player"] = s.player;
    return Reply::json({{"dungeon_end_response", body}});
}

// A sweep pays and reports the reward without opening a battle, and leaves the best stage and the
// experience as they are.
Reply clear(Dungeons& s, const Fields& fields) {
    const DungeonEntry e = readEntry(s, fields);
    if (!e.set) return e.refusal;
    const json* row = stageRow(s, e.dungeon, e.stage);
    if (!row || e.stage < 1 || e.stage > s.record.value(e.key, 0)) return refused("not_cleared_stage");
    if (!openToday(*e.set, e.now)) return refused("closed_dungeon");
    const Costs c = costsOf(s, e.dungeon);
    // Tickets are spent in as many whole entries as they cover: 7 tickets at 2 each make 3 entries
    // and leave 1. A cost of 0 gives 0 entries, which avoids the division and makes pay refuse.
    const int entries = e.diamonds ? 1 : (c.tickets > 0 ? s.record.value("ticket_count", 0) / c.tickets : 0);
    if (const auto why = pay(s, c, e.diamonds, entries, e.now)) return refused(*why);
    return Reply::json({{"dungeon_clear_response",
                         {{"dungeon_data", recordData(s)},
                          {"player", s.player},
                          {"reward", rewardOf(*e.set, *row, entries)},
                          {"quest_aval", true}}}});
}

// Returns a pointer into s.guardians so that deploy can change the entry in place; it holds as
// long as the list itself doesn't grow or shrink.
json* guardian(Dungeons& s, const std::string& type) {
    for (json& g : s.guardians)
        if (g.value("guardian_type", "") == type) return &g;
    return nullptr;
}

Reply deploy(Dungeons& s, const Fields& fields) {
    const auto party = intField(fields, "target_party");
    const auto join = field(fields, "join_guardian_type");
    const auto exit = field(fields, "exit_guardian_type");
    if (!party || !join || !exit || (*party != 1 && *party != 2) || (join->empty() && exit->empty()))
        return invalid();
    // Each party has its own flag, so one guardian may stand in both.
    const char* flag = *party == 1 ? "dungeon_one" : "dungeon_two";
    json* in = join->empty() ? nullptr : guardian(s, *join);
    json* out = exit->empty() ? nullptr : guardian(s, *exit);
    // The joining guardian must not be in the party yet and the leaving one must be in it. Both
    // are checked before either flag changes, so a refused swap moves nobody. Naming the same
    // guardian for both fails one of the two tests.
    if ((!join->empty() && (!in || in->value(flag, false))) || (!exit->empty() && (!out || !out->value(flag, false))))
        return refused("not_deployable");
    json changed = json::array();
    if (out) {
        (*out)[flag] = false;
        // Copied after the flag is changed, so the reply shows the new state.
        changed.push_back(*out);
    }
    if (in) {
        (*in)[flag] = true;
        changed.push_back(*in);
    }
    return Reply::json({{"guardian_deploy_response", {{"guardian_list", changed}}}});
}

Reply changeParty(Dungeons& s, const Fields& fields) {
    const auto party = intField(fields, "party");
    if (!party) return invalid();
    if (*party != 1 && *party != 2) return refused("not_found_party");
    s.record["current_party"] = *party;
    return Reply::json({{"dungeon_change_party_response", {{"party", *party}}}});
}

Reply rewardAd(Dungeons& s, const Fields&) {
    const long long now = nowSeconds();
    // Brings back the ad entry first if its refresh time has passed; otherwise the check below
    // would refuse it.
    refill(s, now);
    json& r = s.record;
    if (r.value("adv_remain_count", 0) < 1) return refused("no_ad_left");
    r["adv_remain_count"] = r.value("adv_remain_count", 0) - 1;
    // The ad comes back at the next UTC midnight, not a full day after it was watched.
    if (r["adv_remain_count"].get<int>() < 1) r["adv_refresh_at"] = (now / kDungeonDay + 1) * kDungeonDay;
    r["ticket_count"] = r.value("ticket_count", 0) + kDungeonAdTickets;
    return Reply::json({{"dungeon_reward_ad_response",
                         {{"reward_result", {{"dungeon_data", recordData(s)}}},
                          {"reward", {{"reward_type", "dungeon_ticket"}, {"count", kDungeonAdTickets}, {"piece_id", 0}}}}}});
}

}  // namespace

void registerDungeonActions(GameServer& server) {
    // The handlers share one signature so that they fit this table, which is why page and rewardAd
    // take fields they don't use. A new action needs a row here.
    const std::pair<const char*, Reply (*)(Dungeons&, const Fields&)> actions[] = {
        {"dungeon/DungeonPage", page},
        {"dungeon/DungeonStart", start},
        {"dungeon/DungeonEnd", end},
        {"dungeon/DungeonClear", clear},
        {"dungeon/GuardianDungeonDeploy", deploy},
        {"dungeon/ChangeParty", changeParty},
        {"dungeon/DungeonRewardAd", rewardAd},
    };
    registerRunActions(server, actions, load);
}

}  // namespace server
