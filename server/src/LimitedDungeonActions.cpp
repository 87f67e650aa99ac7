// Limited dungeon actions over one event per server run: three entries of ten floors made from the
// rules of data/limited_dungeon/Event.json, the sample player's guardians and cash, the dungeon constants
// (ticket and diamond-start maxima) and the diamond start price of the cash table. A start takes a ticket
// or a diamond start; a won battle gives the floor's points, the featured guardian's bonus and the first
// clear bonus; the point shop hands out the product after shop_idx once the points suffice. A refusal is
// 403, a missing or bad field 400.
#include "LimitedDungeonActions.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
namespace {

using nlohmann::json;

// Runs one limited event in memory: the first call turns the event rules into dates, entries and
// floors, and later calls change only the player's record, cash and parties. Page, start and sweep
// first bring due tickets back, then read or spend them. Starts and end reports are tied by a
// battle id, and the points they and the sweeps earn decide when the next shop product can be
// claimed. The claim and the shop page are also reached from outside the action table, so they
// share the same run object and take its lock themselves.
constexpr int kLimitedDungeonPartySize = 10;

// Everything the event remembers. The event, entry, floor and product lists are fixed once loaded;
// the record, the player's cash, the party flags of the guardians and the open battle change
// afterwards.
struct LimitedDungeonRun {
    // A plain mutex, not a recursive one: helpers called with it held, such as shopPage, must not
    // lock it again.
    std::mutex mutex;
    bool loaded = false;
    json event;       // "limited_dungeon" as sent
    json infoList;    // the entries as sent
    json floorList;   // every floor as sent
    json products;    // the point-shop products
    // Counts, points, shop position and the highest cleared floor of each entry, under "floor1" to
    // "floor6".
    json record;      // "player_limited_dungeon"
    json player;      // the login's player record
    std::map<std::string, json> guardians;  // owned guardians by type
    int maxTickets = 0;
    int maxCashStarts = 0;
    // Below 0 means the cash table had no price; diamond starts are then refused, not given for
    // free.
    int cashPrice = -1;
    long long refillSeconds = 3600;
    int nextBattleId = 801;
    // 0 when no battle is open; the entry and floor below belong to this id.
    int battleId = 0;
    int battleIdx = 0;
    int battleFloor = 0;
    std::shared_ptr<EventPageSources> pages;
};

SharedJson readLimitedDungeonDoc(const std::string& path) { return readObject(path); }

// Splits a value into a significand from 1 up to below 10 and a power of ten: 2500 becomes 2.5 and
// 3, 0.05 becomes about 5 and -2. Zero skips both loops and stays 0 and 0.
json bigNumber(double value) {
    int exponent = 0;
    while (value >= 10) {
        value /= 10;
        ++exponent;
    }
    while (value > 0 && value < 1) {
        value *= 10;
        --exponent;
    }
    return {{"significand", value}, {"exponent", exponent}};
}

// The ten floors of one entry from its rule.
void makeLimitedDungeonFloors(const json& rule, int count, json& out) {
    const int idx = rule.value("set_idx", 0);
    for (int floor = 1; floor <= count; ++floor) {
        // Growth is linear, not compounded, and floor 1 has the plain base values. With growth
        // 0.5, floor 3 gets 1 + 0.5 * 2 = 2 times the attack and health.
        const double growth = 1 + rule.value("growth", 0.0) * (floor - 1);
        char pool[32];
        // Pools are numbered on from pool_from, at least two digits wide: from 11, floor 3 uses
        // "boss_13". An int needs at most 11 characters, so the name always fits the buffer.
        std::snprintf(pool, sizeof pool, "boss_%02d", rule.value("pool_from", 0) + floor - 1);
        json row = {{"set_idx", idx},
                    {"floor", floor},
                    {"point", rule.value("point_base", 0) + rule.value("point_step", 0) * (floor - 1)},
                    {"monster_pool_id", pool},
                    {"init_monster_appear_count", "1"},
                    {"monster_attack", bigNumber(rule.value("attack", 1.0) * growth)},
                    {"monster_health", bigNumber(rule.value("health", 1.0) * growth)}};
        for (const char* key : {"normal_immune_type", "normal_immune_value", "normal_status_effect_type",
                                "normal_status_effect_chance", "normal_status_effect_value",
                                "normal_status_effect_duration", "boss_immune_type", "boss_immune_value",
                                "boss_status_effect_type", "boss_status_effect_chance", "boss_status_effect_value",
                                "boss_status_effect_duration"}) {
            // These values are sent as text, so a missing one becomes an empty type or "0". A rule
            // that does give one has to write it as a string, since value() throws when the stored
            // type differs from the default's.
            const bool isType = std::string(key).ends_with("_type");
            row[key] = rule.value(key, std::string(isType ? "" : "0"));
        }
        out.push_back(std::move(row));
    }
}

// Builds the event once per run. The documents are all checked before the state is touched, and
// loaded is set at the very end, so a failure leaves the run ready for another try.
bool loadLimitedDungeon(LimitedDungeonRun& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto event = readLimitedDungeonDoc(dataDir + "/limited_dungeon/Event.json");
    const auto login = readLimitedDungeonDoc(dataDir + "/auth/Login.json");
    const auto dungeon = readLimitedDungeonDoc(dataDir + "/model/tables/dungeon.json");
    const auto cash = readLimitedDungeonDoc(dataDir + "/model/tables/cash.json");
    if (!event || !login || !dungeon || !cash) return false;
    const json& game = memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject());
    s.player = game.value("player", json::object());
    if (!s.player.contains("id")) s.player["id"] = 1001;
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.value("is_has_ally", false)) s.guardians[g.value("guardian_type", "")] = g;
    const json constants = dungeon->value("dungeon_model_set", json::object()).value("dungeon_const_model", json::object());
    s.maxTickets = constants.value("max_limited_ticket_count", 0);
    s.maxCashStarts = constants.value("max_limited_cash_start_count", 0);
    for (const json& row : cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (row.is_object() && row.value("code", "") == "LIMITED_DUNGEON_CASH_START_COST") s.cashPrice = row.value("cost", -1);
    // The rules hold offsets in seconds, not dates, so the event is placed around the moment of
    // the first load. An end offset of 86400 closes it one day after that. One reading of the
    // clock serves all three dates, which keeps the distances between them exact.
    const long long now = nowSeconds();
    const json e = event->value("limited_dungeon", json::object());
    s.event = {{"id", e.value("id", 1)},
               {"start_date", now + e.value("start_offset", 0LL)},
               {"dungeon_end_date", now + e.value("dungeon_end_offset", 0LL)},
               {"end_date", now + e.value("end_offset", 0LL)},
               {"target_guardian_bonus", e.value("target_guardian_bonus", 0)},
               {"first_clear_bonus", e.value("first_clear_bonus", 0)}};
    s.refillSeconds = event->value("refill_seconds", 3600LL);
    s.infoList = json::array();
    s.floorList = json::array();
    for (const json& rule : event->value("info_list", json::array())) {
        json info = {{"set_idx", rule.value("set_idx", 0)},
                     {"target_guardian", rule.value("target_guardian", "")},
                     {"enter_group", rule.value("enter_group", "")}};
        // Held in a local on purpose: items() only refers to its object, and a temporary from
        // value() could be gone before the loop reads it.
        const json names = rule.value("names", json::object());
        // Each language becomes a member of the entry itself, beside set_idx, so a language key
        // must not share a name with the members above.
        for (const auto& [language, name] : names.items()) info[language] = name;
        s.infoList.push_back(std::move(info));
        makeLimitedDungeonFloors(rule, event->value("floor_count", 10), s.floorList);
    }
    s.products = event->value("product_list", json::array());
    // A player starts with full counts, no points, no product claimed and no floor cleared. The
    // floor keys have to match what progressKey builds.
    s.record = {{"player_id", s.player["id"]},
                {"ticket_count", s.maxTickets},
                {"cash_start_count", s.maxCashStarts},
                {"point", 0},
                {"shop_idx", 0},
                {"floor1", 0}, {"floor2", 0}, {"floor3", 0}, {"floor4", 0}, {"floor5", 0}, {"floor6", 0},
                {"refresh_at", 0}};
    s.loaded = true;
    return true;
}

// Digits only, at most nine of them, so the result fits an int and stoi does not throw. Missing
// and malformed fields alike give none.
std::optional<int> limitedDungeonNumber(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text || text->empty() || text->size() > 9 || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(*text);
}

// None for a missing or unknown spelling, so that the handlers can tell a bad field from a plain
// false.
std::optional<bool> limitedDungeonFlag(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text) return std::nullopt;
    if (*text == "True" || *text == "true") return true;
    if (*text == "False" || *text == "false") return false;
    return std::nullopt;
}

// The record key with the highest cleared floor of an entry: 3 gives "floor3".
std::string progressKey(int idx) { return "floor" + std::to_string(idx); }

// Needs both numbers to match, as every entry has a floor 1. The pointer goes into floorList,
// which does not change after the load.
const json* limitedDungeonFloor(const LimitedDungeonRun& s, int idx, int floor) {
    for (const json& row : s.floorList)
        if (row.value("set_idx", 0) == idx && row.value("floor", 0) == floor) return &row;
    return nullptr;
}

const json* limitedDungeonInfo(const LimitedDungeonRun& s, int idx) {
    for (const json& row : s.infoList)
        if (row.value("set_idx", 0) == idx) return &row;
    return nullptr;
}

// The end second itself already counts as over. This is the end of the fighting; the shop goes by
// end_date instead.
bool fightingOver(const LimitedDungeonRun& s) { return nowSeconds() >= s.event.value("dungeon_end_date", 0LL); }

// Takes a ticket, or a diamond start at the price; the refusal, or none when paid.
const char* payLimitedDungeonEntry(LimitedDungeonRun& s, bool cash) {
    json& r = s.record;
    if (!cash) {
        if (r.value("ticket_count", 0) < 1) return "no_ticket";
        r["ticket_count"] = r.value("ticket_count", 0) - 1;
        // Only the first spending sets the time. With a refill of 3600 seconds, tickets taken at
        // second 0 and second 1000 both come back at 3600.
        if (r.value("refresh_at", 0LL) < 1) r["refresh_at"] = nowSeconds() + s.refillSeconds;
        return nullptr;
    }
    if (r.value("cash_start_count", 0) < 1) return "no_cash_start";
    if (s.cashPrice < 0) return "no_price";
    if (s.player.value("cash", 0) < s.cashPrice) return "not_enough_cash";
    s.player["cash"] = s.player.value("cash", 0) - s.cashPrice;
    r["cash_start_count"] = r.value("cash_start_count", 0) - 1;
    // Diamond starts set the same timer as tickets, because one refill restores both counts.
    if (r.value("refresh_at", 0LL) < 1) r["refresh_at"] = nowSeconds() + s.refillSeconds;
    return nullptr;
}

// Tickets and diamond starts back to their maxima once the refill time has passed.
void refillLimitedDungeon(LimitedDungeonRun& s) {
    json& r = s.record;
    const long long at = r.value("refresh_at", 0LL);
    if (at > 0 && nowSeconds() >= at) {
        // The larger value wins, so a count above the maximum is kept: with a maximum of 3, 1
        // becomes 3 and 5 stays 5.
        r["ticket_count"] = std::max(r.value("ticket_count", 0), s.maxTickets);
        r["cash_start_count"] = std::max(r.value("cash_start_count", 0), s.maxCashStarts);
        // 0 marks that no refill is pending and lets the next spending start a new one.
        r["refresh_at"] = 0;
    }
}

// The next product is claimable when the points held reach it.
bool rewardAvailable(const LimitedDungeonRun& s) {
    // shop_idx is the id of the last product claimed, so the ids have to run on from 1 without
    // gaps. At shop_idx 2 the product with id 3 is tested; past the last product nothing is
    // claimable.
    const int next = s.record.value("shop_idx", 0) + 1;
    for (const json& p : s.products)
        if (p.value("id", 0) == next) return s.record.value("point", 0) >= p.value("point", 0);
    return false;
}

// Entry and party share a number: entry 2 looks for its featured guardian in "limited_party2". A
// guardian the player does not have, or one in another party only, earns no bonus.
bool featuredInParty(const LimitedDungeonRun& s, int idx) {
    const json* info = limitedDungeonInfo(s, idx);
    if (!info) return false;
    const auto it = s.guardians.find(info->value("target_guardian", ""));
    return it != s.guardians.end() && it->second.value("limited_party" + std::to_string(idx), false);
}

json shopView(const LimitedDungeonRun& s) {
    return {{"player_limited_dungeon", s.record},
            {"limited_dungeon_product_list", s.products},
            {"is_reward_aval", rewardAvailable(s)}};
}

// Gives a JSON null once the event has ended, which the claim reads as no page to add. It reads
// the run without locking, so the caller has to hold the lock.
json shopPage(LimitedDungeonRun& s) {
    if (nowSeconds() >= s.event.value("end_date", 0LL)) return nullptr;
    return {{"id", 9},
            {"type", "limited_dungeon_shop"},
            {"tab", "Event Shop"},
            {"content", "Claim the rewards with the points of the event dungeon."},
            {"limited_dungeon_shop_view", shopView(s)}};
}

Reply limitedDungeonPage(LimitedDungeonRun& s, const Fields& fields) {
    const auto need = limitedDungeonFlag(fields, "need_floor_info");
    if (!need) return invalid();
    // Before the body is built, because the record is copied into it and would otherwise show the
    // counts from before the refill.
    refillLimitedDungeon(s);
    json body = {{"player_limited_dungeon", s.record},
                 {"limited_dungeon", s.event},
                 {"is_reward_aval", rewardAvailable(s)}};
    // Entries and floors do not change after the load, so the client can ask for them once and
    // leave these long lists out later.
    if (*need) {
        body["limited_dungeon_info_list"] = s.infoList;
        body["limited_dungeon_floor_list"] = s.floorList;
    }
    return Reply::json({{"limited_dungeon_page_response", body}});
}

// Moves one guardian into a party, one out, or swaps two. Every check comes before the first
// change, so a refusal leaves the parties as they were, and the answer lists just the guardians
// that changed.
Reply limitedDungeonDeploy(LimitedDungeonRun& s, const Fields& fields) {
    const auto party = limitedDungeonNumber(fields, "target_party");
    const auto join = field(fields, "join_guardian_type");
    const auto exit = field(fields, "exit_guardian_type");
    if (!party || *party < 1 || *party > 6 || !join || !exit || (join->empty() && exit->empty())) return invalid();
    const std::string flag = "limited_party" + std::to_string(*party);
    // end() stands for both an empty field and an unknown guardian; the test that follows tells
    // them apart by looking at the text again.
    const auto joining = join->empty() ? s.guardians.end() : s.guardians.find(*join);
    const auto leaving = exit->empty() ? s.guardians.end() : s.guardians.find(*exit);
    if ((!join->empty() && joining == s.guardians.end()) || (!exit->empty() && leaving == s.guardians.end()))
        return refused("not_found_guardian");
    if (leaving != s.guardians.end() && !leaving->second.value(flag, false)) return refused("not_in_party");
    // Naming the same guardian on both sides is always refused: outside the party the exit fails
    // above, inside it the join fails here.
    if (joining != s.guardians.end() && joining->second.value(flag, false)) return refused("already_in_party");
    int members = 0;
    for (const auto& [type, g] : s.guardians) members += g.value(flag, false) ? 1 : 0;
    // Only a pure join can overfill the party. A swap leaves the number of members the same, so it
    // is allowed with all 10 places taken.
    if (joining != s.guardians.end() && leaving == s.guardians.end() && members >= kLimitedDungeonPartySize)
        return refused("max_party");
    json changed = json::array();
    if (leaving != s.guardians.end()) {
        leaving->second[flag] = false;
        changed.push_back(leaving->second);
    }
    if (joining != s.guardians.end()) {
        joining->second[flag] = true;
        changed.push_back(joining->second);
    }
    return Reply::json({{"guardian_deploy_response", {{"guardian_list", changed}}}});
}

// The next floor or a cleared one of an entry, for a ticket or a diamond start, while the fighting runs.
Reply limitedDungeonStart(LimitedDungeonRun& s, const Fields& fields) {
    const auto idx = limitedDungeonNumber(fields, "idx");
    const auto floor = limitedDungeonNumber(fields, "floor");
    const auto cash = limitedDungeonFlag(fields, "is_cash");
    if (!idx || !floor || !cash) return invalid();
    // Ahead of the payment, so a ticket that is due can be used by this very start.
    refillLimitedDungeon(s);
    if (fightingOver(s)) return refused("event_end");
    // With floor 3 cleared in this entry, floors 1 to 4 are open. An unknown entry has no floor
    // rows and is refused here too.
    if (!limitedDungeonFloor(s, *idx, *floor) || *floor < 1 ||
        *floor > s.record.value(progressKey(*idx), 0) + 1)
        return refused("locked_floor");
    if (const char* refusal = payLimitedDungeonEntry(s, *cash)) return refused(refusal);
    // Only one battle is open at a time, whichever entry it belongs to; a new start drops the one
    // before.
    s.battleId = s.nextBattleId++;
    s.battleIdx = *idx;
    s.battleFloor = *floor;
    return Reply::json({{"limited_dungeon_start_response", {{"battle_id", s.battleId}}}});
}

// A win of the run's battle gives the floor's points and bonuses; any other report answers the verdict.
Reply limitedDungeonEnd(LimitedDungeonRun& s, const Fields& fields) {
    const auto battle = limitedDungeonNumber(fields, "battle_id");
    const auto win = limitedDungeonFlag(fields, "is_win");
    if (!battle || !win) return invalid();
    int gain = 0, guardianBonus = 0, firstClear = 0;
    if (*battle == s.battleId && s.battleId != 0) {
        // Closed for a win and a loss alike, so the same report sent twice pays once.
        s.battleId = 0;
        const json* floor = limitedDungeonFloor(s, s.battleIdx, s.battleFloor);
        if (*win && floor) {
            gain = floor->value("point", 0);
            // Whole-number percent, rounded down: 130 points with a bonus of 25 give 3250 / 100 =
            // 32.
            if (featuredInParty(s, s.battleIdx)) guardianBonus = gain * s.event.value("target_guardian_bonus", 0) / 100;
            const std::string key = progressKey(s.battleIdx);
            // Progress only goes up, and the first clear bonus is tied to that step, so replaying
            // a cleared floor does not earn it again.
            if (s.battleFloor > s.record.value(key, 0)) {
                firstClear = s.event.value("first_clear_bonus", 0);
                s.record[key] = s.battleFloor;
            }
            // The parts are reported separately but kept as one sum: 130 + 32 and a first clear
            // bonus of 50 add 212.
            s.record["point"] = s.record.value("point", 0) + gain + guardianBonus + firstClear;
        }
    }
    return Reply::json({{"limited_dungeon_end_response",
                         {{"is_win", *win},
                          {"point_gain", gain},
                          {"guardian_bonus_point", guardianBonus},
                          {"first_clear_point", firstClear},
                          {"is_reward_aval", rewardAvailable(s)},
                          {"player", s.player},
                          {"player_limited_dungeon", s.record}}}});
}

// A sweep of a cleared floor: its points and the featured guardian's bonus, no first clear.
Reply limitedDungeonClear(LimitedDungeonRun& s, const Fields& fields) {
    const auto idx = limitedDungeonNumber(fields, "idx");
    const auto floor = limitedDungeonNumber(fields, "floor");
    const auto cash = limitedDungeonFlag(fields, "is_cash");
    if (!idx || !floor || !cash) return invalid();
    refillLimitedDungeon(s);
    if (fightingOver(s)) return refused("event_end");
    // Stays valid through the payment below, which changes only the record and the player.
    const json* row = limitedDungeonFloor(s, *idx, *floor);
    // Only floors already won: with floor 3 cleared, floor 4 has to be fought first.
    if (!row || *floor < 1 || *floor > s.record.value(progressKey(*idx), 0)) return refused("not_cleared_floor");
    if (const char* refusal = payLimitedDungeonEntry(s, *cash)) return refused(refusal);
    const int gain = row->value("point", 0);
    // The same percent rule as for a won battle, taken from the party as it stands now.
    const int bonus = featuredInParty(s, *idx) ? gain * s.event.value("target_guardian_bonus", 0) / 100 : 0;
    s.record["point"] = s.record.value("point", 0) + gain + bonus;
    return Reply::json({{"limited_dungeon_clear_response",
                         {{"point_gain", gain},
                          {"guardian_bonus", bonus},
                          {"player", s.player},
                          {"player_limited_dungeon", s.record},
                          {"recv_aval", rewardAvailable(s)}}}});
}

}  // namespace

// The run is created here and shared, so that the table actions, the shop page and the claim all
// see the same points and shop position.
void registerLimitedDungeonActions(GameServer& server, std::shared_ptr<EventPageSources> pages) {
    auto s = std::make_shared<LimitedDungeonRun>();
    const std::string d = server.dataDir();
    // The shop page for the event pages; taken under this run's lock only.
    if (pages) {
        // Loads the run if no action has done so yet, since the event pages may be asked for
        // first. The lambda holds its own share of the run and a copy of the path, so neither
        // depends on this function's locals.
        pages->shopPage = [s, d]() -> json {
            std::lock_guard lock(s->mutex);
            if (!loadLimitedDungeon(*s, d)) return nullptr;
            return shopPage(*s);
        };
    }
    const std::pair<const char*, Reply (*)(LimitedDungeonRun&, const Fields&)> actions[] = {
        {"limited_dungeon/LimitedDungeonPage", limitedDungeonPage},
        {"limited_dungeon/LimitedDungeonDeploy", limitedDungeonDeploy},
        {"limited_dungeon/LimitedDungeonStart", limitedDungeonStart},
        {"limited_dungeon/LimitedDungeonEnd", limitedDungeonEnd},
        {"limited_dungeon/LimitedDungeonClear", limitedDungeonClear},
    };
    registerRunActions(server, s, actions, loadLimitedDungeon);
    // The claim: the next product once the points reach it, then every event page with the shop's.
    server.setHandler("limited_dungeon/LimitedDungeonRecv", [s, d, pages](const Fields&) {
        json shop;
        {
            // The lock covers only this block. It is released before questPages runs below, so
            // this run is not kept locked while the other pages are made.
            std::lock_guard lock(s->mutex);
            if (!loadLimitedDungeon(*s, d)) return badData();
            // Points can still be turned in after the fighting has stopped, until end_date.
            if (nowSeconds() >= s->event.value("end_date", 0LL)) return refused("event_end");
            const int next = s->record.value("shop_idx", 0) + 1;
            const json* product = nullptr;
            // The same id that rewardAvailable tests; ids have to be unique, as this loop keeps
            // the last match.
            for (const json& p : s->products)
                if (p.value("id", 0) == next) product = &p;
            if (!product) return refused("no_product");
            // Points are a threshold and are not spent. Products at 100 and 250 points need 250 in
            // total, not 350.
            if (s->record.value("point", 0) < product->value("point", 0)) return refused("not_enough_point");
            // A repeatable product stays the next one.
            if (!product->value("is_repeat", false)) s->record["shop_idx"] = next;
            // Made after shop_idx has moved, so the page shows the product that is now next.
            shop = shopPage(*s);
        }
        json list = pages && pages->questPages ? pages->questPages() : json::array();
        // push_back throws on a value that is neither an array nor null, so another type is
        // replaced by an empty list.
        if (!list.is_array()) list = json::array();
        // The shop page checks the clock once more, so it can be null even though the claim itself
        // was still in time.
        if (!shop.is_null()) list.push_back(shop);
        return Reply::json({{"limited_dungeon_recv_response", {{"event_page_view_list", list}}}});
    });
}

}  // namespace server
