// Invention dungeon actions over the sample player of data/auth/Login.json, kept per server run, ruled by
// data/model/tables/invention_dungeon.json and priced by the cash table: the page, the deck choice, deploys
// to either deck, starts (a ticket, or a diamond entry at the next price), the end of the run's battle (a
// won next floor raises the cleared floor and grants the floor's material, an invention of its grades and
// its fragments) and sweeps of cleared floors. A shortfall or a rule the player does not meet is 403, a
// missing or bad field 400.
#include "InventionDungeonActions.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
namespace {

using nlohmann::json;

// Answers the invention dungeon actions from a single run state that is filled from the data files
// once and then changed in memory. Starts and sweeps read the fields first, then check the floor,
// then take payment, and only then record a battle or rewards, so a refusal leaves the state as it
// was. A start notes a battle id and its floor, and the end report has to name that id to earn
// anything, while a sweep pays and grants in one call. Payment and the floor grant are shared by
// those paths, and the record they update goes back in the answers.
constexpr int kInventionDungeonPartySize = 5;
constexpr long long kInventionDungeonRefillSeconds = 3600;

// The state every handler below works on. The tables and the catalogue stay as loaded, so pointers
// to their rows remain valid for a whole call; player, resources, record and guardians change as
// the actions run.
struct InventionDungeonRun {
    std::mutex mutex;
    bool loaded = false;
    json player;                            // the login's player record
    json resources;                         // "player_invention"
    json record;                            // "player_invention_dungeon"
    std::map<std::string, json> guardians;  // owned guardians by type
    json tables;                            // "invention_dungeon_model_set"
    json catalogue;                         // "invention_model_list"
    // Prices by the code of the cash table row; a diamond entry finds its price here by a code it
    // builds.
    std::map<std::string, int> cash;
    int nextInventionId = 9001;
    int nextBattleId = 701;
    // The battle still open for a report, 0 when there is none. Real ids count up from 701, so 0
    // cannot clash with one.
    int battleId = 0;
    int battleStage = 0;
    int granted = 0;  // inventions granted this run, for the turn of the next
};

SharedJson readInventionDungeonDoc(const std::string& path) { return readObject(path); }

// Fills the run on the first call and returns at once on later ones, which is what keeps spent
// tickets and raised floors from being reset. All four documents are checked before any state is
// written, so a failed load leaves loaded false and the next call reads them again.
bool loadInventionDungeon(InventionDungeonRun& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readInventionDungeonDoc(dataDir + "/auth/Login.json");
    const auto tables = readInventionDungeonDoc(dataDir + "/model/tables/invention_dungeon.json");
    const auto inventions = readInventionDungeonDoc(dataDir + "/model/tables/invention.json");
    const auto cash = readInventionDungeonDoc(dataDir + "/model/tables/cash.json");
    if (!login || !tables || !inventions || !cash || !tables->contains("invention_dungeon_model_set")) return false;
    const json& game = memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    s.player = player;
    if (!s.player.contains("id")) s.player["id"] = 1001;
    s.resources = game.value("invention_data", json::object()).value("player_invention", json::object());
    // Only guardians the player has are kept, so a deploy naming another one finds no entry. The
    // type is the key, and a second row of the same type would replace the first.
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.value("is_has_ally", false)) s.guardians[g.value("guardian_type", "")] = g;
    s.tables = (*tables)["invention_dungeon_model_set"];
    s.catalogue = inventions->value("invention_model_set", json::object()).value("invention_model_list", json::array());
    for (const json& row : cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (row.is_object()) s.cash[row.value("code", "")] = row.value("cost", 0);
    const json constants = s.tables.value("invention_dungeon_const_model", json::object());
    // A fresh record: no floor cleared, tickets and diamond entries at the maxima of the
    // constants, the first deck chosen and no refill time set.
    s.record = {{"current_stage", 0},
                {"ticket_count", constants.value("max_ticket_count", 0)},
                {"cash_start_count", constants.value("cash_start_count", 0)},
                {"refresh_at", 0},
                {"current_party", 1}};
    // Set last, so that a load broken off by an exception does not count as done.
    s.loaded = true;
    return true;
}

// A field made of digits only, as an int. Absent, empty, signed and malformed text all give none,
// which the callers answer with invalid().
std::optional<int> inventionDungeonNumber(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    // Nine digits reach at most 999999999, which fits a 32-bit int, so the stoi below cannot throw
    // for its range; the digits check keeps it from throwing on other text.
    if (!text || text->empty() || text->size() > 9 || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(*text);
}

// Accepts just the two spellings of each value. Anything else gives none instead of false, so a
// mistyped flag is not taken for a lost battle or a ticket entry.
std::optional<bool> inventionDungeonFlag(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text) return std::nullopt;
    if (*text == "True" || *text == "true") return true;
    if (*text == "False" || *text == "false") return false;
    return std::nullopt;
}

// Returns a pointer into the loaded table, or null when no row has that id. A row without an id
// reads as 0, so callers also have to turn away stages below 1.
const json* inventionDungeonFloor(const InventionDungeonRun& s, int stage) {
    const auto it = s.tables.find("invention_dungeon_model_list");
    if (it == s.tables.end() || !it->is_array()) return nullptr;
    for (const json& row : *it)
        if (row.is_object() && row.value("id", 0) == stage) return &row;
    return nullptr;
}

// Takes a ticket, or the next diamond entry at its price; the refusal, or none when paid.
const char* payInventionDungeonEntry(InventionDungeonRun& s, bool diamond) {
    json& r = s.record;
    if (!diamond) {
        if (r.value("ticket_count", 0) < 1) return "no_ticket";
        r["ticket_count"] = r.value("ticket_count", 0) - 1;
        // The refill time is counted from the first ticket taken; tickets taken while one is set
        // do not push it back.
        if (r.value("refresh_at", 0LL) < 1) r["refresh_at"] = nowSeconds() + kInventionDungeonRefillSeconds;
        return nullptr;
    }
    const int total = s.tables.value("invention_dungeon_const_model", json::object()).value("cash_start_count", 0);
    const int left = r.value("cash_start_count", 0);
    if (left < 1) return "no_cash_start";
    // The price code ends in the number of the entry about to be bought, counted from 1. With a
    // total of 3, 3 left gives 3 - 3 + 1 = 1 and 1 left gives 3 - 1 + 1 = 3, so each entry has its
    // own row in the cash table.
    const auto price = s.cash.find("INVENTION_DUNGEON_CASH_START_COST" + std::to_string(total - left + 1));
    if (price == s.cash.end()) return "no_price";
    // The last test before anything is written: cash and count are lowered together below or not
    // at all.
    if (s.player.value("cash", 0) < price->second) return "not_enough_cash";
    s.player["cash"] = s.player.value("cash", 0) - price->second;
    r["cash_start_count"] = left - 1;
    return nullptr;
}

// The record's fragment count (a number or its text form) raised by n, in text form.
std::string addInventionFragments(const json& resources, int n) {
    const json held = resources.value("invention_fragment", json("0"));
    // A value that is neither number nor text counts as 0, as does text strtod cannot read.
    double value = held.is_number() ? held.get<double>() : 0;
    if (held.is_string()) value = std::strtod(held.get<std::string>().c_str(), nullptr);
    std::ostringstream out;
    out << value + n;
    return out.str();
}

// The floor's material and an invention of its grade range (in turn over the catalogue rows of those
// grades) into result; the invention's catalogue id, 0 when the catalogue has none.
int grantInventionDungeonFloor(InventionDungeonRun& s, const json& floor, json& result) {
    s.resources["material"] = s.resources.value("material", 0) + floor.value("reward_material", 0);
    // Copied before the catalogue is searched, so the material is reported even when no invention
    // fits. The copy does not follow later changes to the resources; a caller that adds more has
    // to set this member again.
    result["player_invention"] = s.resources;
    const int low = floor.value("invention_min_grade", 0), high = floor.value("invention_max_grade", 0);
    // Both ends of the grade range count: a floor with grades 2 to 3 takes rows of grade 2 and
    // grade 3. A row without a grade reads as 0.
    std::vector<const json*> rows;
    for (const json& row : s.catalogue)
        if (row.is_object() && row.value("grade", 0) >= low && row.value("grade", 0) <= high) rows.push_back(&row);
    if (rows.empty()) return 0;
    // The counter is shared by all floors and goes up by one per invention, so the choice is
    // repeatable and not random. With 3 fitting rows and 4 inventions granted before, 4 % 3 = 1
    // picks the second row. The empty check above has to stay in front of this, or the modulo
    // would divide by zero.
    const json& model = *rows[static_cast<size_t>(s.granted++) % rows.size()];
    const int modelId = model.value("id", 0);
    // Each copy gets its own id from the run's counter, so two inventions of the same model can be
    // told apart.
    result["invention_list"] = json::array({{{"id", s.nextInventionId++},
                                             {"player_id", s.player["id"]},
                                             {"model_id", modelId},
                                             {"guardian", "None"},
                                             {"option1", 0},
                                             {"option2", 0},
                                             {"option3", 0},
                                             {"inven_reinforcement", 0},
                                             {"option_change_count", 5},
                                             {"earn_at", nowSeconds()},
                                             {"changed_option1", 0},
                                             {"changed_option2", 0},
                                             {"changed_option3", 0},
                                             {"bookmark", 0}}});
    return modelId;
}

Reply inventionDungeonPage(InventionDungeonRun& s, const Fields&) {
    return Reply::json({{"invention_dungeon_page_response", {{"player_invention_dungeon", s.record}}}});
}

Reply inventionDungeonChangeParty(InventionDungeonRun& s, const Fields& fields) {
    const auto party = inventionDungeonNumber(fields, "party");
    if (!party || *party < 1 || *party > 2) return invalid();
    s.record["current_party"] = *party;
    return Reply::json({{"invention_dungeon_change_party_response", {{"player_invention_dungeon", s.record}}}});
}

Reply inventionDungeonDeploy(InventionDungeonRun& s, const Fields& fields) {
    const auto party = inventionDungeonNumber(fields, "target_party");
    const auto join = field(fields, "join_guardian_type");
    const auto exit = field(fields, "exit_guardian_type");
    // Both guardian fields must be sent, but one may be empty: only a join, only an exit, or both
    // for a swap.
    if (!party || *party < 1 || *party > 2 || !join || !exit || (join->empty() && exit->empty())) return invalid();
    const char* flag = *party == 1 ? "invention_party1" : "invention_party2";
    return deployInParty(s.guardians, flag, kInventionDungeonPartySize, *join, *exit, false);
}

// The next floor or a cleared one, for a ticket or a diamond entry.
Reply inventionDungeonStart(InventionDungeonRun& s, const Fields& fields) {
    const auto stage = inventionDungeonNumber(fields, "stage");
    const auto diamond = inventionDungeonFlag(fields, "is_dia");
    if (!stage || !diamond) return invalid();
    // With floor 4 cleared, stages 1 to 5 are open and 6 is locked. Checked ahead of the payment,
    // so a locked stage costs nothing.
    if (!inventionDungeonFloor(s, *stage) || *stage < 1 || *stage > s.record.value("current_stage", 0) + 1)
        return refused("locked_stage");
    if (const char* refusal = payInventionDungeonEntry(s, *diamond)) return refused(refusal);
    // A new start overwrites the battle before it, so an end report for the older id no longer
    // grants anything.
    s.battleId = s.nextBattleId++;
    s.battleStage = *stage;
    return Reply::json({{"invention_dungeon_start_response", {{"battle_id", s.battleId}, {"battle_stage", *stage}}}});
}

// A win of the run's battle grants the floor and, on the next floor, raises the cleared floor; any other
// report answers the verdict with nothing granted.
Reply inventionDungeonEnd(InventionDungeonRun& s, const Fields& fields) {
    const auto battle = inventionDungeonNumber(fields, "battle_id");
    const auto win = inventionDungeonFlag(fields, "is_win");
    if (!battle || !win) return invalid();
    json result = json::object();
    int material = 0, invention = 0, fragments = 0;
    // The second test matters because a client may send 0, which would otherwise match the mark
    // for no open battle.
    if (*battle == s.battleId && s.battleId != 0) {
        const int stage = s.battleStage;
        // Closed before the verdict is looked at: a loss uses up the battle as well, and a
        // repeated report of a win grants nothing more.
        s.battleId = 0;
        const json* floor = inventionDungeonFloor(s, stage);
        if (*win && floor) {
            // Replaying a cleared floor still grants its rewards but leaves progress alone. With
            // floor 4 cleared, winning 5 sets 5, and winning 3 changes nothing.
            if (stage == s.record.value("current_stage", 0) + 1) s.record["current_stage"] = stage;
            material = floor->value("reward_material", 0);
            invention = grantInventionDungeonFloor(s, *floor, result);
            const json big = floor->value("reward_invention_fragment", json::object());
            fragments = static_cast<int>(big.value("significand", 0.0));
            s.resources["invention_fragment"] = addInventionFragments(s.resources, fragments);
            // Replaces the copy the floor grant put there, which was made before the fragments
            // were added.
            result["player_invention"] = s.resources;
            result["player_invention_dungeon"] = s.record;
        }
    }
    return Reply::json({{"invention_dungeon_end_response",
                         {{"is_win", *win},
                          {"material_reward", material},
                          {"invention_reward", invention},
                          {"invention_fragment_reward", fragments},
                          {"reward_result", result},
                          {"player_invention_dungeon", s.record},
                          {"player", s.player}}}});
}

Reply inventionDungeonClear(InventionDungeonRun& s, const Fields& fields) {
    const auto stage = inventionDungeonNumber(fields, "stage");
    const auto diamond = inventionDungeonFlag(fields, "is_dia");
    if (!stage || !diamond) return invalid();
    const json* floor = inventionDungeonFloor(s, *stage);
    // Stricter than a start by one floor: with floor 4 cleared, stage 5 can be fought but not
    // swept.
    if (!floor || *stage < 1 || *stage > s.record.value("current_stage", 0)) return refused("not_cleared_stage");
    if (const char* refusal = payInventionDungeonEntry(s, *diamond)) return refused(refusal);
    // No battle id is made here, so a sweep leaves a battle that is still open untouched and its
    // report can follow.
    json result = json::object();
    const int invention = grantInventionDungeonFloor(s, *floor, result);
    return Reply::json({{"invention_dungeon_clear_response",
                         {{"material_reward", floor->value("reward_material", 0)},
                          {"invention_reward", invention},
                          {"reward_result", result},
                          {"player_invention_dungeon", s.record},
                          {"player", s.player}}}});
}

}  // namespace

void registerInventionDungeonActions(GameServer& server) {
    // The handlers share one signature, so a new action takes a function of this form and a row
    // here.
    const std::pair<const char*, Reply (*)(InventionDungeonRun&, const Fields&)> actions[] = {
        {"invention/InventionDungeonPage", inventionDungeonPage},
        {"invention/InventionDungeonChangeParty", inventionDungeonChangeParty},
        {"invention/InventionDungeonDeploy", inventionDungeonDeploy},
        {"invention/InventionDungeonStart", inventionDungeonStart},
        {"invention/InventionDungeonEnd", inventionDungeonEnd},
        {"invention/InventionDungeonClear", inventionDungeonClear},
    };
    registerRunActions(server, actions, loadInventionDungeon);
}

}  // namespace server
