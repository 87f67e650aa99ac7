// Dispatch over the sample player of data/auth/Login.json ("dispatch_data", the guardians and the cash),
// kept per server run, with the quests of model/tables/dispatch.json: the page (a free quest refresh once
// "refresh_at" has passed), the paid refresh (the "DISPATCH_REFRESH_COST" of the cash table; locked and
// running slots kept), the start, the collection (the quest's reward, its experience and level), the
// piece assembly and the refresh lock. A request the player's state does not allow is 403, a missing or
// malformed field 400.
#include "DispatchActions.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

#include "GameServer.h"
#include "JsonTools.h"

namespace server {
namespace dispatch_actions {

using nlohmann::json;

// Runs the dispatch slots as a small state machine over one in-memory DispatchRun. A slot goes
// from open (0) to running (1) on start and to collected (2) on end, and a refresh opens it again
// with another quest. load builds the run from the login sample and four table files, and the
// handlers work on that run alone. Rewards of quests and of assembled pieces both pass through
// grant, which changes the run and describes the change for the answer. The handlers finish their
// refusals before they change anything.
constexpr long long kRefreshPeriod = 6 * 3600;
constexpr int kDeckCount = 8;
constexpr int kStartLevel = 3;
constexpr int kStartExp = 400;

// One guardian as the rules here see it. Group, grade and a rank of 1 come from the tables first;
// the player's list then replaces grade and rank and sets the two flags.
struct GuardianFacts {
    std::string group;
    int grade = 1;
    int rank = 1;
    bool owned = false;
    bool held = false;  // in the player's guardian list, owned or not
};

// State behind the dispatch handlers. The player parts stay in the JSON shape the answers use, so
// they can be sent as they are, while the table rows are keyed by the ids the requests and quests
// refer to.
struct DispatchRun {
    std::mutex mutex;
    bool loaded = false;
    json player;               // "id", "cash"
    json playerDispatch;       // "level", "exp", "refresh_at"
    json slots;                // "dispatch_list"
    json pieces;               // "player_piece_list"
    std::vector<json> quests;  // rows in table order
    std::map<int, json> restrictions;
    std::map<int, json> levels;
    std::map<int, json> pieceRows;
    std::map<std::string, GuardianFacts> guardians;  // every guardian of the tables, with the player's state
    std::vector<std::string> modelOrder;             // guardian types in table order
    int refreshCost = 0;
    int material = 0;
    std::vector<std::pair<int, int>> inventionModels;  // (model id, grade) in table order
    int64_t nextInventionId = 900001;                   // ids of inventions assembled from pieces
    size_t nextQuest = 0;  // rotation over the quest table for refreshed slots
};

bool load(DispatchRun& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readObject(dataDir + "/auth/Login.json");
    const auto tables = readObject(dataDir + "/model/tables/dispatch.json");
    const auto guardianTables = readObject(dataDir + "/model/tables/guardian.json");
    const auto cash = readObject(dataDir + "/model/tables/cash.json");
    const auto inventionTables = readObject(dataDir + "/model/tables/invention.json");
    // The five documents are checked together before the run is touched, so a failed load leaves
    // nothing half filled.
    if (!login || !tables || !guardianTables || !cash || !inventionTables) return false;
    const long long now = nowSeconds();
    const json& data = memberOr(*login, "login_data", emptyObject());
    // Moves the sample's times to the present. With a server_time of 1000, a reward_at of 1600 and
    // a clock of 5000, the shift is 4000 and the reward falls at 5600, still 600 seconds ahead. A
    // reward_at of 0 means no running quest and is not moved.
    const long long shift = now - data.value("server_time", now);
    const json& game = memberOr(data, "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    s.player = {{"id", player.value("id", 1001)}, {"cash", player.value("cash", 0)}};
    const json& dispatchData = memberOr(game, "dispatch_data", emptyObject());
    s.slots = dispatchData.value("dispatch_list", json::array());
    for (json& slot : s.slots)
        if (slot.value("reward_at", 0LL) > 0) slot["reward_at"] = slot["reward_at"].get<long long>() + shift;
    s.pieces = dispatchData.value("player_piece_list", json::array());
    s.playerDispatch = {{"level", kStartLevel}, {"exp", kStartExp}, {"refresh_at", now + kRefreshPeriod}};

    const json set = tables->value("dispatch_model_set", json::object());
    for (const json& q : set.value("dispatch_model_list", json::array())) s.quests.push_back(q);
    for (const json& r : set.value("dispatch_restriction_list", json::array()))
        s.restrictions[r.value("id", 0)] = r;
    for (const json& l : set.value("dispatch_level_list", json::array()))
        s.levels[l.value("dispatch_level", 0)] = l;
    for (const json& p : set.value("dispatch_piece_list", json::array())) s.pieceRows[p.value("id", 0)] = p;

    const json gset = guardianTables->value("guardian_model_set", json::object());
    for (const json& m : gset.value("guardian_model_list", json::array())) {
        const std::string type = m.value("guardian_type", "");
        // The Hero is left out of the map, so it can be neither sent on a quest nor granted as a
        // reward.
        if (type.empty() || type == "Hero") continue;
        s.guardians[type] = {m.value("group", ""), m.value("grade", 1), 1, false};
        s.modelOrder.push_back(type);
    }
    // Lays the player's own records over the table values. Being in this list sets held, but only
    // is_has_ally makes a guardian owned and fit to be sent. Types missing from the tables are
    // skipped.
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray())) {
        auto it = s.guardians.find(g.value("guardian_type", ""));
        if (it == s.guardians.end()) continue;
        it->second.grade = g.value("grade", it->second.grade);
        it->second.rank = g.value("rank", 1);
        it->second.owned = g.value("is_has_ally", false);
        it->second.held = true;
    }
    // The price stays 0 when the table has no such code, and paidRefresh then refuses instead of
    // refreshing for nothing.
    for (const json& c :
         cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (c.value("code", "") == "DISPATCH_REFRESH_COST") s.refreshCost = c.value("cost", 0);
    for (const json& m : inventionTables->value("invention_model_set", json::object())
                             .value("invention_model_list", json::array()))
        s.inventionModels.emplace_back(m.value("id", 0), m.value("grade", 0));
    s.loaded = true;
    return true;
}

// Empty items are dropped, so "A,,B," gives A and B, and an empty text gives an empty list. Spaces
// are kept as part of an item.
std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');)
        if (!item.empty()) out.push_back(item);
    return out;
}

// Returns a pointer into the run's own array, so a handler's writes through it change the slot
// itself. Null when no slot has the number.
json* slotOf(DispatchRun& s, int slot) {
    for (json& d : s.slots)
        if (d.value("slot", -1) == slot) return &d;
    return nullptr;
}

const json* questOf(const DispatchRun& s, int id) {
    for (const json& q : s.quests)
        if (q.value("id", -1) == id) return &q;
    return nullptr;
}

json* pieceOf(DispatchRun& s, int pieceId) {
    for (json& p : s.pieces)
        if (p.value("piece_id", -1) == pieceId) return &p;
    return nullptr;
}

// Collects the guardians named by the slots. end and newQuest empty cur_guardian, which is what
// makes a party free for another quest.
std::set<std::string> away(const DispatchRun& s) {
    std::set<std::string> out;
    for (const json& d : s.slots)
        for (const auto& t : splitList(d.value("cur_guardian", ""))) out.insert(t);
    return out;
}

// For a group, value is the place in kGroups, so 2 asks for "Publi". For rank and grade it is a
// minimum: value 4 accepts grades 4 and 5 but not 3. The range checks also keep the array index in
// bounds, and an unknown type is not met.
bool meets(const GuardianFacts& g, const json& r) {
    static const char* kGroups[] = {"", "Patch", "Publi", "Cheat"};
    const std::string type = r.value("type", "");
    const int value = r.value("value", 0);
    if (type == "group") return value >= 1 && value <= 3 && g.group == kGroups[value];
    if (type == "rank") return value >= 1 && value <= 7 && g.rank >= value;
    if (type == "grade") return value >= 1 && value <= 7 && g.grade >= value;
    return false;
}

// Each restriction counts the party afresh, so one guardian may serve several of them. If two
// guardians of grade 4 are asked for, a party with grades 5, 4 and 3 counts 2 and passes. Each
// party member must be in the guardian map, because at() throws otherwise; start checks this
// first.
bool conditionsMet(const DispatchRun& s, const json& quest, const std::vector<std::string>& party) {
    for (const auto& id : splitList(quest.value("restriction", ""))) {
        const auto r = s.restrictions.find(std::atoi(id.c_str()));
        // A restriction id without a table row does not block the quest.
        if (r == s.restrictions.end()) continue;
        int n = 0;
        for (const auto& t : party)
            if (meets(s.guardians.at(t), r->second)) ++n;
        if (n < r->second.value("count", 0)) return false;
    }
    return true;
}

// A refreshed slot gets the next quest of the table other than its own.
void newQuest(DispatchRun& s, json& slot) {
    if (s.quests.empty()) return;
    const int own = slot.value("dispatch_id", 0);
    // Makes at most one lap of the table, so a table holding nothing but the slot's own quest ends
    // the loop and keeps that quest. The counter is shared by the slots: with 4 quests and
    // nextQuest at 5, index 1 is tried and the next slot goes on from index 2.
    for (size_t tries = 0; tries < s.quests.size(); ++tries) {
        const json& q = s.quests[s.nextQuest++ % s.quests.size()];
        if (q.value("id", 0) == own) continue;
        slot["dispatch_id"] = q.value("id", 0);
        break;
    }
    // Opens the slot whether or not another quest was found, and frees the guardians it named.
    slot["state"] = 0;
    slot["cur_guardian"] = "";
    slot["reward_at"] = 0;
}

void refreshQuests(DispatchRun& s) {
    for (json& slot : s.slots) {
        const int state = slot.value("state", 0);
        // A running quest is kept whatever its lock says. The lock protects open slots only, so a
        // collected slot gets a new quest even when locked. The lock flag itself is left as it
        // was.
        if (state == 1 || (state == 0 && slot.value("lock_refresh", false))) continue;
        newQuest(s, slot);
    }
    // Counts from now rather than from the old time, so a page opened after several missed periods
    // refreshes once.
    s.playerDispatch["refresh_at"] = nowSeconds() + kRefreshPeriod;
}

json pageBody(const DispatchRun& s) {
    return {{"player", s.player}, {"player_dispatch", s.playerDispatch}, {"dispatch_list", s.slots}};
}

// Splits a number into a significand from 1 up to 10 and a power of ten: 2500 has a log10 of about
// 3.4, so the exponent is 3 and the significand 2.5. Zero and below are answered first because
// they have no usable logarithm.
json bigNumber(double value) {
    if (value <= 0) return {{"significand", 0}, {"exponent", 0}};
    const int exponent = static_cast<int>(std::floor(std::log10(value)));
    return {{"significand", value / std::pow(10.0, exponent)}, {"exponent", exponent}};
}

// Describes a newly granted guardian with its known grade and rank and starting values for the
// rest. at() throws on an unknown type, so giveGuardian checks the type before the call.
json guardianRecord(const DispatchRun& s, const std::string& type) {
    const GuardianFacts& g = s.guardians.at(type);
    return {{"player_id", s.player["id"]},
            {"guardian_type", type},
            {"grade", g.grade},
            {"rank", g.rank},
            {"level", 1},
            {"reinforcement", 0},
            {"transcendence", 0},
            {"transforce", 0},
            {"is_has_ally", true},
            {"soul_stone", 0}};
}

// The first guardian of the grades in table order: one held but not owned, else one not held, else any.
std::string ticketGuardian(const DispatchRun& s, int lowest, int highest) {
    // "owned" takes the first guardian in the grade range, whatever its state. It is used only
    // when the loop ends with no fresh one, and by then the guardians in range are known to be
    // held and owned.
    std::string fresh, owned;
    for (const auto& type : s.modelOrder) {
        const GuardianFacts& g = s.guardians.at(type);
        if (g.grade < lowest || g.grade > highest) continue;
        if (g.held && !g.owned) return type;
        if (!g.held && fresh.empty()) fresh = type;
        if (owned.empty()) owned = type;
    }
    // Empty when no guardian has such a grade; giveGuardian then grants nothing.
    return fresh.empty() ? owned : fresh;
}

// Grants one reward into the run and describes it as a reward result.
json grant(DispatchRun& s, const json& reward) {
    const std::string kind = reward.value("reward_type", "");
    const double count = reward.value("count", 0.0);
    // Stays an empty object for an unknown reward kind, so the caller still answers, with nothing
    // granted.
    json result = json::object();
    auto giveGuardian = [&](const std::string& type) {
        if (type.empty() || !s.guardians.count(type)) return;
        json record = guardianRecord(s, type);
        s.guardians[type].owned = true;
        s.guardians[type].held = true;
        result["guardian_list"] = json::array({record});
    };
    if (kind == "cash") {
        // Changes the run's player, so callers must build their own "player" entry after grant to
        // show the new cash.
        s.player["cash"] = s.player.value("cash", 0) + static_cast<int>(count);
        result["player"] = s.player;
    } else if (kind == "flask") {
        // A flask reward is only described in the answer; the run keeps no flask total.
        result["flask_data"] = {{"flask_list", json::array({bigNumber(count)})}};
    } else if (kind == "material") {
        s.material += static_cast<int>(count);
        result["player_invention"] = {{"material", s.material}};
    } else if (kind == "guardian") {
        giveGuardian(reward.value("guardian_type", ""));
    } else if (kind == "four_star_recruit") {
        giveGuardian(ticketGuardian(s, 4, 4));
    } else if (kind == "four_five_star_recruit") {
        giveGuardian(ticketGuardian(s, 4, 5));
    } else if (kind == "five_star_recruit") {
        giveGuardian(ticketGuardian(s, 5, 5));
    } else if (kind == "invention" || kind.ends_with("_invention")) {
        // An invention names its model; a random one takes the first model of its grade range.
        static const std::map<std::string, std::pair<int, int>> kRanges = {
            {"three_six_invention", {3, 6}}, {"four_four_invention", {4, 4}}, {"four_six_invention", {4, 6}},
            {"five_five_invention", {5, 5}}, {"five_six_invention", {5, 6}}, {"six_six_invention", {6, 6}}};
        int model = 0;
        // For this kind, count carries the model id and not an amount.
        if (kind == "invention") {
            model = static_cast<int>(count);
        } else if (auto range = kRanges.find(kind); range != kRanges.end()) {
            // Table order decides: for the range 4 to 6, models of grades 3, 5 and 4 give the one
            // of grade 5. With no match model stays 0, and no invention is answered.
            for (auto [id, grade] : s.inventionModels)
                if (grade >= range->second.first && grade <= range->second.second) {
                    model = id;
                    break;
                }
        }
        if (model > 0)
            result["invention_list"] = json::array({{{"id", s.nextInventionId++},
                                                     {"player_id", s.player["id"]},
                                                     {"model_id", model},
                                                     {"guardian", ""},
                                                     {"option1", 1},
                                                     {"option2", 0},
                                                     {"option3", 0},
                                                     {"inven_reinforcement", 0},
                                                     {"option_change_count", 0},
                                                     {"earn_at", nowSeconds()},
                                                     {"bookmark", 0}}});
    } else if (kind == "dmon_egg") {
        result["dmon_list"] = json::array(
            {{{"player_id", s.player["id"]}, {"dmon_type", "Sasquatch"}, {"phase", 1}, {"fragment", 0}}});
    } else if (kind == "piece") {
        const int pieceId = reward.value("piece_id", 0);
        json* owned = pieceOf(s, pieceId);
        // A first piece of its kind gets a record at 0, so one addition serves both cases. The
        // pointer is taken after the push because growing the array can move its elements.
        if (!owned) {
            s.pieces.push_back({{"piece_id", pieceId}, {"count", 0}});
            owned = &s.pieces.back();
        }
        (*owned)["count"] = owned->value("count", 0) + static_cast<int>(count);
        // The answer holds the new total of the piece, not the amount just gained.
        result["piece_list"] = json::array({*owned});
    }
    return result;
}

Reply page(DispatchRun& s, const Fields&) {
    // The free refresh has no timer of its own; it happens when a page is asked for at or after
    // refresh_at.
    if (nowSeconds() >= s.playerDispatch.value("refresh_at", 0LL)) refreshQuests(s);
    return Reply::json({{"dispatch_page_response", pageBody(s)}});
}

// Takes the cash and then refreshes even before the free time is reached. Because refreshQuests
// also moves refresh_at, paying starts a new six-hour wait.
Reply paidRefresh(DispatchRun& s, const Fields&) {
    if (s.refreshCost <= 0) return refused("no_price");
    if (s.player.value("cash", 0) < s.refreshCost) return refused("not_enough_cash");
    s.player["cash"] = s.player.value("cash", 0) - s.refreshCost;
    refreshQuests(s);
    return Reply::json({{"dispatch_page_response", pageBody(s)}});
}

// Sends a party on the quest of an open slot. The list is stored as it was received, and away
// splits it later by the same rule used here. A quest with a tick of 3600 started at 10000 can be
// collected from 13600 on.
Reply start(DispatchRun& s, const Fields& fields) {
    const auto slotNo = digitsField(fields, "slot");
    const auto list = field(fields, "guardian_list");
    if (!slotNo || !list) return invalid();
    json* slot = slotOf(s, *slotNo);
    if (!slot || slot->value("state", -1) != 0) return refused("dispatch_not_available");
    const json* quest = questOf(s, slot->value("dispatch_id", 0));
    if (!quest) return refused("dispatch_not_available");
    const auto party = splitList(*list);
    if (party.empty()) return refused("dispatch_empty_party");
    if (static_cast<int>(party.size()) > kDeckCount) return refused("dispatch_party_over");
    const auto busy = away(s);
    std::set<std::string> seen;
    for (const auto& t : party) {
        auto g = s.guardians.find(t);
        // The insert into seen fails on a repeated name, so one guardian cannot fill two places.
        // The others must be known, owned and not out in another slot.
        if (g == s.guardians.end() || !g->second.owned || busy.count(t) || !seen.insert(t).second)
            return refused("dispatch_guardian_unavailable");
    }
    // Comes after the loop because conditionsMet relies on a party of known guardians.
    if (!conditionsMet(s, *quest, party)) return refused("dispatch_condition");
    (*slot)["state"] = 1;
    (*slot)["cur_guardian"] = *list;
    (*slot)["reward_at"] = nowSeconds() + quest->value("tick", 0);
    return Reply::json({{"dispatch_start_response", {{"dispatch", *slot}}}});
}

// Pays out a finished quest. State 2 prevents a second collection, and since start wants state 0,
// the slot waits for the next refresh.
Reply end(DispatchRun& s, const Fields& fields) {
    const auto slotNo = digitsField(fields, "slot");
    if (!slotNo) return invalid();
    json* slot = slotOf(s, *slotNo);
    if (!slot || slot->value("state", -1) != 1) return refused("dispatch_not_processing");
    if (nowSeconds() < slot->value("reward_at", 0LL)) return refused("dispatch_not_finished");
    const json* quest = questOf(s, slot->value("dispatch_id", 0));
    if (!quest) return refused("dispatch_not_processing");
    const json reward = quest->value("reward", json::object());
    json result = grant(s, reward);
    int exp = s.playerDispatch.value("exp", 0) + quest->value("exp", 0);
    int level = s.playerDispatch.value("level", 1);
    // Experience is a running total that a level does not use up. From level 3 with 400, a quest
    // giving 250 makes 650; if levels 4, 5 and 6 need 500, 600 and 900, the loop stops at 5. It
    // also stops at the last level in the table, while experience goes on growing.
    for (auto next = s.levels.find(level + 1);
         next != s.levels.end() && exp >= next->second.value("accum_exp", 0); next = s.levels.find(level + 1))
        ++level;
    s.playerDispatch["exp"] = exp;
    s.playerDispatch["level"] = level;
    (*slot)["state"] = 2;
    (*slot)["cur_guardian"] = "";
    return Reply::json({{"dispatch_end_response",
                         {{"player", s.player},
                          {"reward", reward},
                          {"reward_result", result},
                          {"player_dispatch", s.playerDispatch},
                          {"dispatch", *slot}}}});
}

Reply assemble(DispatchRun& s, const Fields& fields) {
    const auto pieceId = digitsField(fields, "piece_id");
    if (!pieceId) return invalid();
    const auto row = s.pieceRows.find(*pieceId);
    json* owned = pieceOf(s, *pieceId);
    if (row == s.pieceRows.end() || !owned) return refused("piece_not_found");
    const int need = row->second.value("piece_count", 0);
    // A row without a positive count is refused too, as it would give its reward for nothing. With
    // 7 pieces and a need of 5, 2 are left.
    if (need <= 0 || owned->value("count", 0) < need) return refused("piece_not_enough");
    (*owned)["count"] = owned->value("count", 0) - need;
    const json reward = row->second.value("reward", json::object());
    json result = grant(s, reward);
    return Reply::json(
        {{"piece_assemble_response",
          {{"player", s.player}, {"reward", reward}, {"reward_result", result}, {"piece", *owned}}}});
}

// Flips the flag, so a repeated request undoes the first. It works in any slot state, though
// refreshQuests looks at it for open slots only.
Reply lock(DispatchRun& s, const Fields& fields) {
    const auto slotNo = digitsField(fields, "slot");
    if (!slotNo) return invalid();
    json* slot = slotOf(s, *slotNo);
    if (!slot) return refused("dispatch_not_found");
    (*slot)["lock_refresh"] = !slot->value("lock_refresh", false);
    return Reply::json({{"dispatch_refresh_lock_response", {{"dispatch", *slot}}}});
}

}  // namespace dispatch_actions

void registerDispatchActions(GameServer& server) {
    using namespace dispatch_actions;
    const std::pair<const char*, Reply (*)(DispatchRun&, const Fields&)> actions[] = {
        {"dispatch/DispatchPage", page},
        {"dispatch/DispatchRefresh", paidRefresh},
        {"dispatch/DispatchStart", start},
        {"dispatch/DispatchEnd", end},
        {"dispatch/PieceAssemble", assemble},
        {"dispatch/DispatchRefreshLock", lock},
    };
    // load is handed over with the table; the handlers do not call it and expect a filled run.
    registerRunActions(server, actions, load);
}

}  // namespace server
