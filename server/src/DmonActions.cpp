// Dmon actions over the sample player of data/auth/Login.json, kept per server run, priced by the
// table set of data/model/tables/dmon.json: the page with the purchase counters, the main dmon,
// evolution (the evolution row's fragments), egg purchases (the egg row's cash, the daily limit, ad
// eggs for the normal egg only, each with one stamp more) and the DNA exchange (the egg row's fragment
// price, paid by the named dmon). An egg hatches the next dmon of its group in catalogue order, in turn;
// a dmon owned already gives the constant row's fragments instead. A shortfall or a limit is 403, a bad
// field 400.
#include "DmonActions.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
namespace {

using nlohmann::json;

// Holds one player's dmons, egg counters and dungeon progress in memory and answers the requests
// from them. loadDmons fills the state from the login sample and two table files; prices, limits
// and rewards are then looked up in the kept tables for each request. Eggs go through hatchDmon,
// while floor and quest rewards go through grantDmonFloor, and both write to the same records by
// way of dmonRecord. A dungeon battle needs two calls in order: start charges the entry and issues
// a battle id, and end pays out once for that id.
constexpr long long kDmonAdvRefreshSeconds = 86400;

// State shared by the dmon handlers. A dmon record at phase 0 may exist just to hold fragments;
// from phase 1 on the dmon counts as owned.
struct Dmons {
    std::mutex mutex;
    bool loaded = false;
    json player;                       // "id", "cash", "main_dmon"
    std::string playerName;
    json stamp;                        // the stamp record of the login
    std::map<std::string, json> held;  // the player's dmon records by type
    json tables;                       // "dmon_model_set"
    std::map<std::string, std::string> groups;  // guardian type to group
    json buy;                                   // "player_dmon_buy"
    int hatched = 0;                            // eggs hatched this run, for the turn of the next
    // The dungeon: the record, the floor records by (difficulty, stage), the guardians' party flags by type,
    // and the running battle.
    json dungeon;
    // A floor has a record here once it is open, so a missing key means a locked stage.
    std::map<std::pair<int, int>, json> floors;
    std::map<std::string, json> guardians;
    int nextBattleId = 501;
    int battleId = 0;
    // Has a meaning only while battleId is not 0.
    std::pair<int, int> battleFloor{0, 0};
    std::set<std::pair<int, int>> claimedQuests;  // (difficulty, star_count)
};

SharedJson readDmonDoc(const std::string& path) { return readObject(path); }

bool loadDmons(Dmons& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readDmonDoc(dataDir + "/auth/Login.json");
    const auto tables = readDmonDoc(dataDir + "/model/tables/dmon.json");
    const auto guardians = readDmonDoc(dataDir + "/model/tables/guardian.json");
    // Checked before the first write, so a failed load leaves the state empty and unloaded.
    if (!login || !tables || !guardians || !tables->contains("dmon_model_set")) return false;
    const json& game = memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    s.player = {{"id", player.value("id", 1001)},
                {"cash", player.value("cash", 0)},
                {"main_dmon", player.value("main_dmon", "")}};
    s.playerName = player.value("name", "");
    s.stamp = game.value("player_stamp", json::object());
    for (const auto& d : memberOr(memberOr(game, "dmon_data", emptyObject()), "dmon_list", emptyArray()))
        if (d.is_object() && d.contains("dmon_type")) s.held[d["dmon_type"].get<std::string>()] = d;
    s.tables = (*tables)["dmon_model_set"];
    // A dmon names only its matching guardian; this map leads from there to the group that
    // hatchDmon compares with the egg.
    for (const auto& g : (*guardians).value("guardian_model_set", json::object()).value("guardian_model_list",
                                                                                        json::array()))
        if (g.is_object()) s.groups[g.value("guardian_type", "")] = g.value("group", "");
    const json constants = s.tables.value("dmon_dungeon_const_model", json::object());
    s.buy = {{"daily_buy_egg_Count", 0},
             {"adv_remain", constants.value("daily_adv_count", 0)},
             {"adv_refresh_at", nowSeconds() + kDmonAdvRefreshSeconds}};
    // Starting progress, which must agree with the floor records below: easy has 4 open floors
    // with 3 + 3 + 1 = 7 stars, medium has 1 open floor without stars, and hard has none.
    s.dungeon = {{"stage_unlocked_easy", 4},  {"stage_unlocked_medium", 1}, {"stage_unlocked_hard", 0},
                 {"star_collected_easy", 7},  {"star_collected_medium", 0}, {"star_collected_hard", 0},
                 {"ticket_count", 3},         {"cash_count", constants.value("max_cash", 0)},
                 {"current_party", 1},        {"refresh_at", nowSeconds() + kDmonAdvRefreshSeconds}};
    auto floor = [&s](int difficulty, int stage, int entries, bool m1, bool m2, bool m3) {
        s.floors[{difficulty, stage}] = {{"stage", stage},   {"difficulty", difficulty}, {"entries_left", entries},
                                         {"mission1", m1},   {"mission2", m2},           {"mission3", m3}};
    };
    floor(1, 1, 1, true, true, true);
    floor(1, 2, 3, true, true, true);
    floor(1, 3, 3, true, false, false);
    floor(1, 4, 3, false, false, false);
    floor(2, 1, 1, false, false, false);
    // Keeps only the guardians the player has as allies, so party changes work on those alone.
    for (const auto& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.value("is_has_ally", false)) s.guardians[g.value("guardian_type", "")] = g;
    s.loaded = true;
    return true;
}

// Accepts plain digits without sign or spaces. Nine digits at most keep the value at 999999999 or
// below, which fits an int, so std::stoi cannot throw here.
std::optional<int> dmonNumber(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text || text->empty() || text->size() > 9 || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(*text);
}

// None means a missing or unknown word, which callers refuse as malformed, and must be kept apart
// from a plain false.
std::optional<bool> dmonFlag(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text) return std::nullopt;
    if (*text == "True" || *text == "true") return true;
    if (*text == "False" || *text == "false") return false;
    return std::nullopt;
}

// The row of a list whose "key" is value; none when there is none.
const json* dmonRow(const json& tables, const char* list, const char* key, const json& value) {
    // Returns a pointer into the table and not a copy. It stays valid because the tables are not
    // changed after loading.
    const auto it = tables.find(list);
    if (it == tables.end() || !it->is_array()) return nullptr;
    for (const json& row : *it)
        if (row.is_object() && row.value(key, json()) == value) return &row;
    return nullptr;
}

// Finds the record or adds one at phase 0, which is not yet ownership. The reference stays good
// when other dmons are added, since std::map does not move its elements.
json& dmonRecord(Dmons& s, const std::string& type) {
    auto it = s.held.find(type);
    if (it == s.held.end())
        it = s.held.emplace(type, json{{"player_id", s.player["id"]}, {"dmon_type", type}, {"phase", 0},
                                       {"fragment", 0}})
                 .first;
    return it->second;
}

// Hatches an egg: the next dmon of the egg's group (any for the normal egg), in turn. None when the
// catalogue has no such dmon.
std::optional<std::string> hatchDmon(Dmons& s, int eggId) {
    // Indexed by egg id, where 2 to 4 name a group and the first two places are fillers. The
    // callers have already limited the id to 1 to 4.
    static const char* kGroups[] = {"", "", "Patch", "Publi", "Cheat"};
    std::vector<std::string> candidates;
    for (const json& m : s.tables.value("dmon_model_list", json::array())) {
        if (!m.is_object()) continue;
        const auto group = s.groups.find(m.value("matching_guardian", ""));
        // A dmon whose guardian is not in the group map can come only from egg 1.
        if (eggId == 1 || (group != s.groups.end() && group->second == kGroups[eggId]))
            candidates.push_back(m.value("dmon_type", ""));
    }
    if (candidates.empty()) return std::nullopt;
    // One counter serves the four eggs, so hatching one kind also moves the turn of the others.
    // With 5 eggs hatched and 3 candidates, index 5 % 3 = 2 is taken. The counter does not move
    // when there are no candidates.
    const std::string type = candidates[static_cast<size_t>(s.hatched++) % candidates.size()];
    json& d = dmonRecord(s, type);
    if (d.value("phase", 0) > 0) {
        const json constants = s.tables.value("dmon_dungeon_const_model", json::object());
        d["fragment"] = d.value("fragment", 0) + constants.value("fragment_count_on_duplicate", 0);
    } else {
        // Fragments gathered before the dmon was owned stay in its record.
        d["phase"] = 1;
    }
    return type;
}

Reply dmonPage(Dmons& s, const Fields&) {
    return Reply::json({{"dmon_page_response", {{"active", true}, {"player_dmon_buy", s.buy}}}});
}

Reply setMainDmon(Dmons& s, const Fields& fields) {
    const auto type = field(fields, "dmon_type");
    if (!type || type->empty()) return invalid();
    const auto it = s.held.find(*type);
    // A record at phase 0 holds only fragments, so it cannot become the main dmon.
    if (it == s.held.end() || it->second.value("phase", 0) < 1) return refused("not_owned_dmon");
    s.player["main_dmon"] = *type;
    return Reply::json({{"dmon_set_main_response", {{"player", s.player}}}});
}

Reply evolveDmon(Dmons& s, const Fields& fields) {
    const auto type = field(fields, "dmon_type");
    if (!type || type->empty()) return invalid();
    const auto it = s.held.find(*type);
    if (it == s.held.end() || it->second.value("phase", 0) < 1) return refused("not_owned_dmon");
    json& d = it->second;
    const int phase = d.value("phase", 0);
    // The row is looked up by the present phase and gives the price of leaving it. No row for that
    // phase means there is nothing further to reach.
    const json* row = dmonRow(s.tables, "dmon_evolve_model_list", "phase", phase);
    if (!row) return refused("max_phase");
    const int need = row->value("fragment_count", 0);
    if (d.value("fragment", 0) < need) return refused("not_enough_fragment");
    // With 45 fragments and a price of 30 at phase 2, the dmon goes to phase 3 and keeps 15.
    d["fragment"] = d.value("fragment", 0) - need;
    d["phase"] = phase + 1;
    return Reply::json({{"dmon_evolve_response", {{"dmon", d}, {"event_quest_aval", true}}}});
}

// Buys one egg with cash or for an ad. The limits are checked first, then the egg is hatched, and
// the price is taken last, so an egg without a candidate costs neither cash nor a daily purchase.
Reply buyDmonEgg(Dmons& s, const Fields& fields) {
    const auto id = dmonNumber(fields, "egg_id");
    const auto isAd = dmonFlag(fields, "is_ad");
    // An ad request for an egg other than 1 counts as malformed and is not treated as a limit.
    if (!id || !isAd || *id < 1 || *id > 4 || (*isAd && *id != 1)) return invalid();
    const json* egg = dmonRow(s.tables, "dmon_egg_model_list", "id", *id);
    if (!egg) return refused("not_found_egg");
    const json constants = s.tables.value("dmon_dungeon_const_model", json::object());
    json body = json::object();
    if (*isAd) {
        if (s.buy.value("adv_remain", 0) < 1) return refused("adv_limit");
    } else {
        // When the constants lack the limit it reads as 0, and purchases are refused rather than
        // unlimited.
        if (s.buy.value("daily_buy_egg_Count", 0) >= constants.value("max_daily_buy_egg_count", 0))
            return refused("daily_limit");
        if (s.player.value("cash", 0) < egg->value("cost", 0)) return refused("not_enough_cash");
    }
    const auto type = hatchDmon(s, *id);
    if (!type) return refused("not_found_dmon");
    if (*isAd) {
        s.buy["adv_remain"] = s.buy.value("adv_remain", 0) - 1;
        s.stamp["stamp"] = s.stamp.value("stamp", 0) + 1;
        s.stamp["daily_count"] = s.stamp.value("daily_count", 0) + 1;
        body["player_stamp"] = s.stamp;
    } else {
        s.player["cash"] = s.player.value("cash", 0) - egg->value("cost", 0);
        s.buy["daily_buy_egg_Count"] = s.buy.value("daily_buy_egg_Count", 0) + 1;
    }
    body["player"] = s.player;
    // hatchDmon has just made or changed this record, so the lookup finds it with its new phase or
    // fragments.
    body["dmon"] = s.held[*type];
    body["player_dmon_buy"] = s.buy;
    body["event_quest_aval"] = true;
    return Reply::json({{"dmon_buy_egg_response", body}});
}

// Pays before hatching, unlike the cash purchase, because the hatched dmon may be the paying one.
// The payer needs enough fragments but need not be owned.
Reply buyDmonEggFragment(Dmons& s, const Fields& fields) {
    const auto type = field(fields, "dmon_type");
    const auto id = dmonNumber(fields, "egg_id");
    if (!type || type->empty() || !id || *id < 1 || *id > 4) return invalid();
    const json* egg = dmonRow(s.tables, "dmon_egg_model_list", "id", *id);
    if (!egg) return refused("not_found_egg");
    const auto it = s.held.find(*type);
    const int price = egg->value("fragment_price", 0);
    if (it == s.held.end() || it->second.value("fragment", 0) < price) return refused("not_enough_fragment");
    it->second["fragment"] = it->second.value("fragment", 0) - price;
    // A copy from between payment and hatching. With 50 fragments, a price of 40 and a duplicate
    // bonus of 10 on the same dmon, use_dmon shows 10 and buy_dmon shows 20.
    const json paid = it->second;
    const auto got = hatchDmon(s, *id);
    if (!got) {
        // Gives the price back when nothing could be hatched. The iterator is still valid, as
        // adding to a std::map does not disturb it.
        it->second["fragment"] = it->second.value("fragment", 0) + price;
        return refused("not_found_dmon");
    }
    return Reply::json({{"dmon_buy_egg_fragment_response", {{"use_dmon", paid}, {"buy_dmon", s.held[*got]}}}});
}

// ---- dungeon

constexpr int kDmonDungeonCash = 100;
constexpr int kDmonDungeonPartySize = 5;
// Both key lists are indexed by difficulty, 1 to 3, with an empty filler at 0. The handlers check
// that range before they use a difficulty from a request.
const char* const kDmonDungeonStageKeys[] = {"", "stage_unlocked_easy", "stage_unlocked_medium", "stage_unlocked_hard"};
const char* const kDmonDungeonStarKeys[] = {"", "star_collected_easy", "star_collected_medium", "star_collected_hard"};

// The map's key order makes the list run by difficulty and then by stage.
json dmonFloorList(const Dmons& s) {
    json out = json::array();
    for (const auto& [key, record] : s.floors) out.push_back(record);
    return out;
}

// Looks in the catalogue, whereas s.floors holds the player's progress. Null therefore means that
// the game has no such floor, which is also how the end of a difficulty is found.
const json* dmonFloorRow(const Dmons& s, int difficulty, int stage) {
    const auto it = s.tables.find("dmon_dungeon_model_list");
    if (it == s.tables.end() || !it->is_array()) return nullptr;
    for (const json& row : *it)
        if (row.is_object() && row.value("difficulty", 0) == difficulty && row.value("stage", 0) == stage) return &row;
    return nullptr;
}

// Takes a ticket, or with diamonds 100 cash and one diamond entry; the refusal's message otherwise.
const char* payDmonDungeonEntry(Dmons& s, bool diamond) {
    // Null means the entry has been paid, so callers must have finished their other checks by
    // then. In each branch the checks come before the first subtraction, and a refusal costs
    // nothing.
    if (diamond) {
        if (s.dungeon.value("cash_count", 0) < 1) return "no_diamond_entries_left";
        if (s.player.value("cash", 0) < kDmonDungeonCash) return "not_enough_cash";
        s.dungeon["cash_count"] = s.dungeon.value("cash_count", 0) - 1;
        s.player["cash"] = s.player.value("cash", 0) - kDmonDungeonCash;
    } else {
        if (s.dungeon.value("ticket_count", 0) < 1) return "not_enough_ticket";
        s.dungeon["ticket_count"] = s.dungeon.value("ticket_count", 0) - 1;
    }
    return nullptr;
}

// The floor reward into a reward result: an egg hatches the floor's dmon (fragments when owned), fragments
// add to it, cash to the player. The floor's dmon type, or "" for a floor without one.
std::string grantDmonFloor(Dmons& s, const json& row, json& result) {
    // Also used for star quests, whose rows carry the same "reward" and "dmon_type" keys. A reward
    // kind not handled here changes nothing and returns an empty type.
    const json reward = row.value("reward", json::object());
    const std::string type = row.value("dmon_type", "None");
    const std::string kind = reward.value("reward_type", "");
    if ((kind == "dmon_egg" || kind == "dmon_fragment") && type != "None") {
        json& d = dmonRecord(s, type);
        if (kind == "dmon_fragment") {
            // Fragments are added even to a dmon not owned yet; its record then stays at phase 0.
            d["fragment"] = d.value("fragment", 0) + reward.value("count", 0);
        } else if (d.value("phase", 0) > 0) {
            const json constants = s.tables.value("dmon_dungeon_const_model", json::object());
            d["fragment"] = d.value("fragment", 0) + constants.value("fragment_count_on_duplicate", 0);
        } else {
            d["phase"] = 1;
        }
        result["dmon_list"] = json::array({d});
        return type;
    }
    if (kind == "cash") {
        s.player["cash"] = s.player.value("cash", 0) + reward.value("count", 0);
        result["player"] = s.player;
    }
    return "";
}

// Counts the stars afresh from the floor records instead of adding to a total, so winning the same
// mission again cannot count twice.
int dmonDungeonStars(const Dmons& s, int difficulty) {
    int stars = 0;
    for (const auto& [key, record] : s.floors)
        if (key.first == difficulty)
            for (const char* m : {"mission1", "mission2", "mission3"}) stars += record.value(m, false) ? 1 : 0;
    return stars;
}

Reply dmonDungeonPage(Dmons& s, const Fields&) {
    return Reply::json(
        {{"dmon_dungeon_page_response", {{"player_dmon_dungeon", s.dungeon}, {"player_dmon_stage_list", dmonFloorList(s)}}}});
}

Reply dmonChangeParty(Dmons& s, const Fields& fields) {
    const auto party = dmonNumber(fields, "party");
    if (!party || *party < 1 || *party > 2) return invalid();
    s.dungeon["current_party"] = *party;
    return Reply::json({{"dmon_dungeon_change_party_response", {{"player_dmon_dungeon", s.dungeon}}}});
}

Reply dmonDungeonDeploy(Dmons& s, const Fields& fields) {
    const auto party = dmonNumber(fields, "target_party");
    const auto join = field(fields, "join_guardian_type");
    const auto exit = field(fields, "exit_guardian_type");
    // Both guardian fields must be sent, but one may be empty, so a request can add, remove or
    // swap a guardian.
    if (!party || *party < 1 || *party > 2 || !join || !exit || (join->empty() && exit->empty())) return invalid();
    // The two parties are kept as separate flags on the guardian records, chosen here by the party
    // number.
    const char* flag = *party == 1 ? "dmon_dungeon_party" : "dmon_dungeon_party_2";
    return deployInParty(s.guardians, flag, kDmonDungeonPartySize, *join, *exit, true);
}

// Opens a battle on an unlocked floor that still has entries. The entry is spent now and is not
// given back when the battle is lost or never reported.
Reply dmonDungeonStart(Dmons& s, const Fields& fields) {
    const auto difficulty = dmonNumber(fields, "difficulty");
    const auto stage = dmonNumber(fields, "stage");
    const auto diamond = dmonFlag(fields, "diamond_start");
    if (!difficulty || !stage || !diamond || *difficulty < 1 || *difficulty > 3) return invalid();
    const auto floor = s.floors.find({*difficulty, *stage});
    if (floor == s.floors.end() || !dmonFloorRow(s, *difficulty, *stage)) return refused("locked_stage");
    if (floor->second.value("entries_left", 0) < 1) return refused("no_entries_left");
    // Must stay the last check, because it charges the player when it succeeds.
    if (const char* refusal = payDmonDungeonEntry(s, *diamond)) return refused(refusal);
    floor->second["entries_left"] = floor->second.value("entries_left", 0) - 1;
    // Only one battle runs at a time. A new start replaces the id, so a report for the earlier
    // battle no longer matches and earns nothing.
    s.battleId = s.nextBattleId++;
    s.battleFloor = {*difficulty, *stage};
    return Reply::json({{"dmon_dungeon_start_response", {{"battle_id", s.battleId}}}});
}

// A report of the run's running battle keeps the missions won as stars, opens the next floor and grants
// the floor's reward; any other battle id answers the verdict with the records as they are.
Reply dmonDungeonEnd(Dmons& s, const Fields& fields) {
    const auto battle = dmonNumber(fields, "battle_id");
    const auto win = dmonFlag(fields, "is_win");
    const auto eIsWin = field(fields, "e_is_win");
    const auto m1 = dmonFlag(fields, "mission1"), m2 = dmonFlag(fields, "mission2"), m3 = dmonFlag(fields, "mission3");
    if (!battle || !win || !eIsWin || !m1 || !m2 || !m3) return invalid();
    json result = json::object();
    std::string rewardType;
    bool quest = false;
    // An id of 0 means no battle is running, so a report carrying 0 must not match it.
    if (*battle == s.battleId && s.battleId != 0) {
        const auto [difficulty, stage] = s.battleFloor;
        // Cleared before the reward is worked out and for losses too, so repeating the same report
        // cannot pay twice.
        s.battleId = 0;
        const json* row = dmonFloorRow(s, difficulty, stage);
        if (*win && row) {
            json& floorRecord = s.floors[{difficulty, stage}];
            const bool got[] = {*m1, *m2, *m3};
            const char* keys[] = {"mission1", "mission2", "mission3"};
            // Combines old and new with "or": a floor with mission1 won and a report of mission2
            // alone ends with both, and a star is not lost by a weaker win.
            for (int i = 0; i < 3; ++i) floorRecord[keys[i]] = floorRecord.value(keys[i], false) || got[i];
            // Has to follow the mission update, since the stars are counted from the records just
            // changed.
            s.dungeon[kDmonDungeonStarKeys[difficulty]] = dmonDungeonStars(s, difficulty);
            // Any win opens the next floor, whatever missions were won. Winning stage 4 opens
            // stage 5 if the catalogue has it, and a floor already open keeps its record and its
            // remaining entries.
            if (dmonFloorRow(s, difficulty, stage + 1) && !s.floors.contains({difficulty, stage + 1})) {
                s.floors[{difficulty, stage + 1}] = {{"stage", stage + 1}, {"difficulty", difficulty}, {"entries_left", 3},
                                                     {"mission1", false},  {"mission2", false},        {"mission3", false}};
                s.dungeon[kDmonDungeonStageKeys[difficulty]] = std::max(s.dungeon.value(kDmonDungeonStageKeys[difficulty], 0), stage + 1);
            }
            rewardType = grantDmonFloor(s, *row, result);
            // Copied after the stars and the unlocked stage are set, so the result shows the
            // progress this win made.
            result["player_dmon_dungeon"] = s.dungeon;
            quest = true;
        }
    }
    json body = {{"is_win", *win},
                 {"reward_result", result},
                 {"player_dmon_dungeon", s.dungeon},
                 {"player_dmon_stage_list", dmonFloorList(s)},
                 {"reward_dmon_type", rewardType},
                 {"quest_aval", quest}};
    if (quest) body["event_quest_aval"] = true;
    return Reply::json({{"dmon_dungeon_end_response", body}});
}

// Takes a floor's reward without a battle, which requires the three missions to have been won
// before. It costs an entry and a ticket or cash like a start, but leaves stars and unlocked
// floors as they are.
Reply dmonDungeonClear(Dmons& s, const Fields& fields) {
    const auto difficulty = dmonNumber(fields, "difficulty");
    const auto stage = dmonNumber(fields, "stage");
    const auto diamond = dmonFlag(fields, "diamond_start");
    if (!difficulty || !stage || !diamond || *difficulty < 1 || *difficulty > 3) return invalid();
    const auto floor = s.floors.find({*difficulty, *stage});
    const json* row = dmonFloorRow(s, *difficulty, *stage);
    if (floor == s.floors.end() || !row) return refused("locked_stage");
    const json& r = floor->second;
    if (!r.value("mission1", false) || !r.value("mission2", false) || !r.value("mission3", false))
        return refused("not_cleared_stage");
    if (r.value("entries_left", 0) < 1) return refused("no_entries_left");
    if (const char* refusal = payDmonDungeonEntry(s, *diamond)) return refused(refusal);
    floor->second["entries_left"] = r.value("entries_left", 0) - 1;
    json result = json::object();
    const std::string rewardType = grantDmonFloor(s, *row, result);
    // Set even when the reward holds no cash, as a diamond entry has changed the player's cash.
    result["player"] = s.player;
    return Reply::json({{"dmon_dungeon_clear_response",
                         {{"player_dmon_dungeon", s.dungeon},
                          {"player_dmon_stage_list", dmonFloorList(s)},
                          {"reward_result", result},
                          {"reward_dmon_type", rewardType},
                          {"quest_aval", false}}}});
}

// Lists the claimed quests only; the rest are not marked in the answer.
Reply dmonQuestPage(Dmons& s, const Fields&) {
    json list = json::array();
    for (const auto& [difficulty, stars] : s.claimedQuests) list.push_back({{"difficulty", difficulty}, {"stars", stars}});
    return Reply::json({{"dmon_quest_page_response", {{"player_dmon_quest_list", list}}}});
}

// A star quest is claimed once, with at least its stars collected in its difficulty.
Reply dmonQuestComplete(Dmons& s, const Fields& fields) {
    const auto difficulty = dmonNumber(fields, "difficulty");
    const auto stars = dmonNumber(fields, "stars");
    if (!difficulty || !stars || *difficulty < 1 || *difficulty > 3) return invalid();
    // A named copy, because row points into it and is still used when the answer is built.
    const json quests = s.tables.value("dmon_quest_model_list", json::array());
    const json* row = nullptr;
    for (const json& q : quests)
        if (q.is_object() && q.value("difficulty", 0) == *difficulty && q.value("star_count", 0) == *stars) row = &q;
    if (!row) return refused("not_found_quest");
    if (s.claimedQuests.contains({*difficulty, *stars})) return refused("already_claimed");
    // Stars are compared and not spent, so 7 stars in one difficulty satisfy quests for 3 and for
    // 6 alike.
    if (s.dungeon.value(kDmonDungeonStarKeys[*difficulty], 0) < *stars) return refused("not_enough_stars");
    // Remembers the claim by difficulty and star count, the same pair the check above looks for.
    s.claimedQuests.insert({*difficulty, *stars});
    json result = json::object();
    grantDmonFloor(s, *row, result);
    json body = {{"reward", row->value("reward", json::object())},
                 {"player_dmon_quest", {{"difficulty", *difficulty}, {"stars", *stars}}},
                 {"reward_result", result}};
    // The result holds a player only after a cash reward, so other quests answer without one.
    if (result.contains("player")) body["player"] = s.player;
    return Reply::json({{"dmon_quest_complete_response", body}});
}

// ---- ranking

constexpr int kDmonRankedRows = 100;
constexpr int kDmonPercentRows = 20;
// Must lie between 1 and the number of ranked rows, since the ranking uses it as a rank and, less
// one, as a list index.
constexpr int kDmonOwnRank = 57;

// Pads to three digits: 7 gives "Ranker007". The min keeps the unsigned subtraction from wrapping
// round for longer numbers, so 1234 is left unpadded.
std::string dmonRankerName(int i) {
    std::string n = std::to_string(i);
    return "Ranker" + std::string(3 - std::min<size_t>(3, n.size()), '0') + n;
}

// The phase counts are derived from the seed, so a row looks the same on each request. Seed 7
// gives 1, 2, 2, 1, 1 and 0 for phases 1 to 6.
json dmonRankingRow(int rank, int percent, const std::string& name, int seed) {
    return {{"rank", rank},           {"percent_rank", percent},    {"player_name", name},
            {"phase1", seed % 3},     {"phase2", (seed + 1) % 3},   {"phase3", seed % 5},
            {"phase4", (seed + 2) % 4}, {"phase5", seed % 3},       {"phase6", (seed + 1) % 2}};
}

Reply dmonRanking(Dmons& s, const Fields&) {
    const std::string own = s.playerName;
    json list = json::array();
    // The first 100 rows carry a rank and a percentage of 0. The 20 after them carry rank -1 and a
    // percentage instead: row 101 gives 1 + 1 * 4 = 5 and row 120 gives 81.
    for (int i = 1; i <= kDmonRankedRows + kDmonPercentRows; ++i) {
        const bool ranked = i <= kDmonRankedRows;
        list.push_back(dmonRankingRow(ranked ? i : -1, ranked ? 0 : 1 + (i - kDmonRankedRows) * 4,
                                  i == kDmonOwnRank ? own : dmonRankerName(i), i));
    }
    // The list starts at 0, so the row of rank 57 is at index 56.
    return Reply::json(
        {{"dmon_ranking_response", {{"dmon_count_rank_list", list}, {"dmon_count_rank", list[kDmonOwnRank - 1]}}}});
}

// The player's own dmons for the player's name; for a ranker, a team made from the catalogue (a record at
// phase 0 among them); none for another name.
Reply dmonRankingTeam(Dmons& s, const Fields& fields) {
    const auto name = field(fields, "player_name");
    if (!name) return invalid();
    json list = json::array();
    if (*name == s.playerName) {
        // Sends the records as they are held, including those at phase 0 that only gather
        // fragments.
        for (const auto& [type, d] : s.held) list.push_back(d);
    } else if (name->starts_with("Ranker")) {
        const json models = s.tables.value("dmon_model_list", json::array());
        // Phases fall by one after each second dmon and stop at 1, giving 6, 6, 5, 5, 4, 4 and so
        // on. The last dmon of the catalogue gets 0 whatever its place.
        int phase = 6;
        for (size_t i = 0; i < models.size(); ++i) {
            list.push_back({{"player_id", 5000 + static_cast<int>(i)},
                            {"dmon_type", models[i].value("dmon_type", "")},
                            {"phase", i + 1 == models.size() ? 0 : phase},
                            {"fragment", 0}});
            if (i % 2 == 1) phase = std::max(1, phase - 1);
        }
    }
    return Reply::json({{"dmon_ranking_team_response", {{"dmon_list", list}}}});
}

}  // namespace

void registerDmonActions(GameServer& server) {
    const std::pair<const char*, Reply (*)(Dmons&, const Fields&)> actions[] = {
        {"dmon/DmonPage", dmonPage},
        {"dmon/SetMainDmon", setMainDmon},
        {"dmon/EvolveDmon", evolveDmon},
        {"dmon/BuyDmonEgg", buyDmonEgg},
        {"dmon/BuyDmonEggFragment", buyDmonEggFragment},
        {"dmon/DmonRanking", dmonRanking},
        {"dmon/DmonRankingTeam", dmonRankingTeam},
        {"dmon/DmonDungeonPage", dmonDungeonPage},
        {"dmon/DmonDungeonChangeParty", dmonChangeParty},
        {"dmon/GuardianDeploy", dmonDungeonDeploy},
        {"dmon/DmonDungeonStart", dmonDungeonStart},
        {"dmon/DmonDungeonEnd", dmonDungeonEnd},
        {"dmon/DmonQuestPage", dmonQuestPage},
        {"dmon/DmonQuestComplete", dmonQuestComplete},
        {"dmon/DmonDungeonClear", dmonDungeonClear},
    };
    // The handlers read the tables without checking that they are there, so loadDmons is passed
    // along with them.
    registerRunActions(server, actions, loadDmons);
}

}  // namespace server
