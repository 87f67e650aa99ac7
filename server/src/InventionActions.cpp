// Invention actions over the sample player's inventions, invention resources and guardians of
// data/auth/Login.json, kept per server run, priced by data/model/tables/invention.json and the cash
// table: page, re-roll with confirm and cancel, disassembly, assembly, inventory expansion, equip,
// unequip, unequip-all, bookmark, reinforcement and its reset; the soul station's page, purchase and
// refresh. A shortfall or a rule the player does not
// meet is 403; a missing or bad field 400.
#include "InventionActions.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
namespace {

using nlohmann::json;

// The seed is fixed, so after a restart the same series of requests draws the same outcomes. Any
// extra or dropped call to draw() shifts each result that follows it.
constexpr uint32_t kInventionRunSeed = 20261229;  // assembly outcomes and re-rolls draw from it

// The one state that the handlers share, held in memory: changes last until the process ends and
// nothing here writes them back to the data files. Each handler locks the mutex, then calls
// load(), and only then touches the rest. The shop fields also need makeShops() first.
struct Inventions {
    std::mutex mutex;
    // Set only once load() has filled the maps and tables; the later requests then skip the files
    // and keep the changed state.
    bool loaded = false;
    json player;                               // "id" and "cash"
    json resources;                            // "player_invention"
    // New ids are taken from the highest key, so the order of this map matters. Its nodes do not
    // move, so a pointer to one invention stays valid until that invention is erased.
    std::map<int64_t, json> owned;             // by id
    std::map<std::string, json> guardians;     // by type
    // Assigned once in load() and not changed afterwards, which keeps the row pointers from
    // inventionRowWhere() valid.
    json tables;                               // "invention_model_set"
    std::map<std::string, int> cash;           // price codes
    // Shared by option re-rolls and assembly, so the two kinds of request advance the same
    // sequence.
    std::mt19937 draw{kInventionRunSeed};
    // The soul station, made at its first request: the three shop records and their offered lists.
    bool shopsMade = false;
    // One record per shop, with its free refreshes, their timer and the count that disassemble
    // purchases use up.
    std::map<std::string, json> shops;      // "disassemble", "shard", "material"
    std::map<std::string, json> shopLists;  // by shop
    // Also feeds the idx numbers in makeShopList(), so it must only grow: an idx from an earlier
    // stock then no longer matches a product.
    std::map<std::string, int> shopStock;   // refreshes done per shop: picks the next stock
};

SharedJson readInventionJson(const std::string& path) { return readObject(path); }

// Fills the state from the three JSON files at the first request that needs it. The caller must
// hold the mutex, as nothing here locks. A missing file or table set returns false before anything
// is stored, so the next request tries again.
bool load(Inventions& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readInventionJson(dataDir + "/auth/Login.json");
    const auto tables = readInventionJson(dataDir + "/model/tables/invention.json");
    const auto cash = readInventionJson(dataDir + "/model/tables/cash.json");
    if (!login || !tables || !cash || !tables->contains("invention_model_set")) return false;
    const json& game = memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    // Only these two members are kept, and this small object is what the replies send as "player".
    s.player = {{"id", player.value("id", 1001)}, {"cash", player.value("cash", 0)}};
    const json& data = memberOr(game, "invention_data", emptyObject());
    s.resources = data.value("player_invention", json::object());
    // Entries without an id are skipped; when an id occurs twice, the later entry replaces the
    // earlier one.
    for (const json& i : memberOr(data, "invention_list", emptyArray()))
        if (i.is_object() && i.contains("id")) s.owned[i["id"].get<int64_t>()] = i;
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.contains("guardian_type")) s.guardians[g["guardian_type"].get<std::string>()] = g;
    s.tables = (*tables)["invention_model_set"];
    // A row without a cost gets the price 0, while a code with no row stays absent and is refused
    // by its users as "not_found_price".
    for (const json& row : cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (row.is_object()) s.cash[row.value("code", "")] = row.value("cost", 0);
    s.loaded = true;
    return true;
}

// A whole decimal number (a leading "-" allowed); none for anything else.
std::optional<int64_t> inventionLongField(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    // Twenty characters is just enough for the smallest 64-bit value, "-9223372036854775808", sign
    // included.
    if (!text || text->empty() || text->size() > 20) return std::nullopt;
    const size_t start = (*text)[0] == '-' ? 1 : 0;
    // This rejects a lone "-", a leading "+", blanks and trailing text such as "12a", part of
    // which stoll would otherwise accept.
    if (start == text->size() || text->find_first_not_of("0123456789", start) != std::string::npos)
        return std::nullopt;
    // A text of only digits can still be too large, for example twenty nines; stoll then throws
    // out_of_range, which counts as a bad field.
    try {
        return std::stoll(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Finds the first row of a table list whose key equals the value, or null when the list or the row
// is absent. A row that lacks the key counts as INT32_MIN, so a search for 0 does not hit it by
// accident. The pointer leads into the tables passed in and lives only as long as they do.
const json* inventionRowWhere(const json& tables, const char* list, const char* key, int value) {
    const auto it = tables.find(list);
    if (it == tables.end() || !it->is_array()) return nullptr;
    for (const json& r : *it)
        if (r.is_object() && r.value(key, INT32_MIN) == value) return &r;
    return nullptr;
}

// The grade is not stored on the invention but looked up through its model_id. An unknown model
// gives grade 0, so callers then depend on whether a row for grade 0 exists.
int gradeOf(const Inventions& s, const json& invention) {
    const json* m = inventionRowWhere(s.tables, "invention_model_list", "id", invention.value("model_id", 0));
    return m ? m->value("grade", 0) : 0;
}

// Both an empty string and "None" mean that no guardian wears it. Worn inventions can be neither
// disassembled nor used for assembly, which keeps guardian slots from pointing at erased ids.
bool inventionWorn(const json& invention) {
    const std::string g = invention.value("guardian", "");
    return !g.empty() && g != "None";
}

int material(const Inventions& s) { return s.resources.value("material", 0); }
// A negative amount charges. There is no lower limit here, so each charging caller compares
// material() with the cost first.
void addMaterial(Inventions& s, int amount) { s.resources["material"] = material(s) + amount; }

// Returns null both for a malformed field and for an id the player does not own. Handlers
// therefore check the field's format beforehand, to answer invalid() for the first case and a
// refusal for the second.
json* ownedInvention(Inventions& s, const Fields& fields, const char* name) {
    const auto id = inventionLongField(fields, name);
    if (!id) return nullptr;
    auto it = s.owned.find(*id);
    return it == s.owned.end() ? nullptr : &it->second;
}

// The guardian rank a slot needs. A missing constant gives 0, which leaves the slot open from rank
// 0. Any slot but 1 is read as slot 2, so callers must let only 1 and 2 through.
int unlockRank(const Inventions& s, int slot) {
    const json c = s.tables.value("invention_const_model", json::object());
    return c.value(slot == 1 ? "unlock_rank1" : "unlock_rank2", 0);
}

const char* inventionSlotKey(int slot) { return slot == 1 ? "invention1" : "invention2"; }

// Takes the invention worn in a slot of a guardian off; the changed invention, or none.
std::optional<json> takeOff(Inventions& s, json& guardian, int slot) {
    const int64_t id = guardian.value(inventionSlotKey(slot), int64_t{0});
    guardian[inventionSlotKey(slot)] = 0;
    // The slot is cleared before this lookup, so it ends up empty even if the id it held is not
    // owned. Id 0 stands for an empty slot and gives no result.
    auto it = s.owned.find(id);
    if (id == 0 || it == s.owned.end()) return std::nullopt;
    it->second["guardian"] = "";
    // Returned by value after the guardian was cleared, so the reply shows the invention as no
    // longer worn.
    return it->second;
}

Reply page(Inventions& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    return Reply::json({{"invention_page_response", {{"is_content_open", true}}}});
}

// Rolls new options into the changed_option fields and leaves the current ones alone until
// optionSettle() confirms. All refusals come before the first change, so a refused request costs
// neither material nor a re-roll. Rolling again while options are pending replaces them.
Reply optionChange(Inventions& s, const std::string& dataDir, const Fields& fields) {
    if (!inventionLongField(fields, "invention_id")) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json* inv = ownedInvention(s, fields, "invention_id");
    if (!inv) return refused("not_found_invention");
    const json* model = inventionRowWhere(s.tables, "invention_model_list", "id", inv->value("model_id", 0));
    const int grade = gradeOf(s, *inv);
    const json* gradeRow = inventionRowWhere(s.tables, "invention_grade_model_list", "grade", grade);
    // How many options the grade grants; 0, also the result of a missing grade row, means it
    // cannot be re-rolled.
    const int count = gradeRow ? gradeRow->value("option_count", 0) : 0;
    const int pool = model ? model->value("plus_option_pool", 0) : 0;
    const int left = inv->value("option_change_count", 0);
    if (count == 0 || pool == 0 || left <= 0) return refused("not_changeable");
    // The price depends on the grade and on the re-rolls left: with 5 left the row with left_count
    // 5 applies, next time the one with 4. The start value -1 tells a missing row from a price of
    // 0, which is allowed.
    int cost = -1;
    for (const json& r : s.tables.value("invention_option_change_cost_model_list", json::array()))
        if (r.value("grade", 0) == grade && r.value("left_count", 0) == left) cost = r.value("cost", 0);
    if (cost < 0) return refused("not_changeable");
    if (material(s) < cost) return refused("not_enough_material");
    std::vector<int> options;
    for (const json& r : s.tables.value("invention_option_pool_model_list", json::array()))
        if (r.value("pool_id", 0) == pool) options.push_back(r.value("option_id", 0));
    if (options.empty()) return refused("not_changeable");
    // The re-roll is used up and paid here, so a later cancel returns neither the material nor the
    // count.
    addMaterial(s, -cost);
    (*inv)["option_change_count"] = left - 1;
    // All three fields are written each time. With a count of 2, the third becomes 0 and no older
    // pending value survives. Each draw is independent, so the same option can come up twice.
    for (int n = 1; n <= 3; ++n)
        (*inv)["changed_option" + std::to_string(n)] = n <= count ? options[s.draw() % options.size()] : 0;
    return Reply::json({{"invention_option_change_response", {{"player_invention", s.resources}, {"invention", *inv}}}});
}

// Confirm takes the pending options, cancel drops them; both answer under the confirm key.
Reply optionSettle(Inventions& s, const std::string& dataDir, const Fields& fields, bool confirm) {
    if (!inventionLongField(fields, "invention_id")) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json* inv = ownedInvention(s, fields, "invention_id");
    if (!inv) return refused("not_found_invention");
    // The first field alone marks a pending re-roll, since optionChange() fills it whenever it
    // succeeds.
    if (inv->value("changed_option1", 0) == 0) return refused("no_changed_option");
    for (int n = 1; n <= 3; ++n) {
        const std::string changed = "changed_option" + std::to_string(n);
        // Confirming copies zeros too: if the roll filled two options, option3 becomes 0. The
        // pending fields are cleared either way, so a second confirm or cancel is refused.
        if (confirm) (*inv)["option" + std::to_string(n)] = inv->value(changed, 0);
        (*inv)[changed] = 0;
    }
    return Reply::json({{"invention_option_confirm_response", {{"invention", *inv}}}});
}

// Parses the whole id list before taking the lock, then checks each invention, and only then
// erases and pays. One unknown or worn invention thus refuses the request with nothing changed.
Reply disassemble(Inventions& s, const std::string& dataDir, const Fields& fields) {
    const auto list = field(fields, "invention_list");
    if (!list || list->empty()) return invalid();
    std::vector<int64_t> ids;
    size_t start = 0;
    // The condition uses <= so that a trailing comma is noticed. For "4,7" the parts start at 0
    // and 2, and start becomes 4, past the size of 3. For "4," the second part starts at 2, equal
    // to the size, is empty and makes the request invalid.
    while (start <= list->size()) {
        const size_t end = std::min(list->find(',', start), list->size());
        const auto id = inventionLongField({{"id", list->substr(start, end - start)}}, "id");
        if (!id) return invalid();
        ids.push_back(*id);
        start = end + 1;
    }
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    int earned = 0;
    for (int64_t id : ids) {
        auto it = s.owned.find(id);
        if (it == s.owned.end()) return refused("not_found_invention");
        if (inventionWorn(it->second)) return refused("equipped_invention");
        // An invention whose grade has no row is still disassembled, but adds nothing to the
        // earnings.
        const json* g = inventionRowWhere(s.tables, "invention_grade_model_list", "grade", gradeOf(s, it->second));
        earned += g ? g->value("disassemble_earn", 0) : 0;
    }
    for (int64_t id : ids) s.owned.erase(id);
    addMaterial(s, earned);
    return Reply::json({{"invention_disassemble_response",
                         {{"player_invention", s.resources},
                          {"reward", {{"reward_type", "material"}, {"count", earned}, {"piece_id", 0}}},
                          {"reward_result", {{"player_invention", s.resources}}}}}});
}

// Needs at least two unworn inventions of one grade. Both outcomes use up the inventions and the
// assembly cost; a failure pays back some material. The checks come first, so refusals leave the
// state as it was.
Reply assemble(Inventions& s, const std::string& dataDir, const Fields& fields) {
    std::vector<int64_t> ids;
    for (int n = 1; n <= 5; ++n) {
        const auto id = inventionLongField(fields, "invention_id" + std::to_string(n));
        if (!id) return invalid();
        // The value -1 marks an unused place, but all five fields must be present. Five fields of
        // 8, 9, 12, -1, -1 give three inventions.
        if (*id != -1) ids.push_back(*id);
    }
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    if (ids.size() < 2) return refused("not_enough_invention");
    int grade = -1;
    for (int64_t id : ids) {
        auto it = s.owned.find(id);
        if (it == s.owned.end()) return refused("not_found_invention");
        if (inventionWorn(it->second)) return refused("equipped_invention");
        const int g = gradeOf(s, it->second);
        // The start value -1 lets the first invention set the grade that the others must match.
        if (grade != -1 && g != grade) return refused("different_grade");
        grade = g;
    }
    const json* gradeRow = inventionRowWhere(s.tables, "invention_grade_model_list", "grade", grade);
    const json* next = nullptr;
    for (const json& m : s.tables.value("invention_model_list", json::array()))
        if (m.value("grade", 0) == grade + 1) {
            next = &m;
            break;
        }
    if (!gradeRow || !next || grade == 6) return refused("max_grade");
    const int cost = gradeRow->value("assemble_cost", 0);
    if (material(s) < cost) return refused("not_enough_material");
    const json* prob = inventionRowWhere(s.tables, "invention_assemble_prob_model_list", "count", static_cast<int>(ids.size()));
    // The draw gives 0 to 99, so a prob of 60 succeeds for 0 to 59, and 100 succeeds at each draw.
    // Without a row for this number of inventions the attempt fails and no number is drawn.
    const bool success = prob && static_cast<int>(s.draw() % 100) < prob->value("prob", 0);
    addMaterial(s, -cost);
    for (int64_t id : ids) s.owned.erase(id);
    json body = {{"is_success", success}};
    if (success) {
        // The id is chosen after the inputs were erased, so a number can come back: with 3, 7 and
        // 9 owned and 7 and 9 used, the new one is 4. The lower limit of 1 keeps 0 free for its
        // meaning of an empty slot.
        const int64_t id = s.owned.empty() ? 1 : std::max<int64_t>(1, s.owned.rbegin()->first + 1);
        json made = {{"id", id},       {"player_id", s.player["id"]}, {"model_id", (*next)["id"]},
                     {"guardian", ""}, {"option1", 0},                {"option2", 0},
                     {"option3", 0},   {"option_change_count", 5},    {"earn_at", nowSeconds()},
                     {"changed_option1", 0}, {"changed_option2", 0}, {"changed_option3", 0},
                     {"inven_reinforcement", 0}, {"bookmark", 0}};
        s.owned[id] = made;
        // For a reward of type "invention" the count field carries the model id, not a quantity.
        body["reward"] = {{"reward_type", "invention"}, {"count", (*next)["id"]}, {"piece_id", 0}};
        body["reward_result"] = {{"invention_list", json::array({made})}, {"player_invention", s.resources}};
    } else {
        // The refund grows with the inputs: a fail_earn of 20 with three inventions returns 60.
        // The cost was already taken, so this is added to what remained.
        const int back = gradeRow->value("fail_earn", 0) * static_cast<int>(ids.size());
        addMaterial(s, back);
        body["reward"] = {{"reward_type", "material"}, {"count", back}, {"piece_id", 0}};
        body["reward_result"] = {{"player_invention", s.resources}};
    }
    // Taken last, so it includes the cost and any refund.
    body["player_invention"] = s.resources;
    return Reply::json({{"invention_assemble_response", body}});
}

// Buys one expansion step for cash, up to inventory_max_expand steps. The price key does not
// depend on the steps already bought, so each step costs the same.
Reply inventoryExpand(Inventions& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    const json c = s.tables.value("invention_const_model", json::object());
    const int done = s.resources.value("inventory_expand", 0);
    if (done >= c.value("inventory_max_expand", 0)) return refused("max_inventory");
    const auto price = s.cash.find(c.value("inventory_expand_cost_key", ""));
    if (price == s.cash.end()) return refused("not_found_price");
    if (s.player.value("cash", 0) < price->second) return refused("not_enough_cash");
    s.player["cash"] = s.player.value("cash", 0) - price->second;
    s.resources["inventory_expand"] = done + 1;
    return Reply::json(
        {{"invention_inventory_expand_response", {{"player", s.player}, {"player_invention", s.resources}}}});
}

// A guardian the player does not have is treated like an unknown type: both give null, and the
// callers answer "not_found_guardian". One gained through ticketGuardian() is found from then on.
json* guardianOf(Inventions& s, const Fields& fields, const char* name) {
    const auto type = field(fields, name);
    if (!type) return nullptr;
    auto it = s.guardians.find(*type);
    if (it == s.guardians.end() || !it->second.value("is_has_ally", false)) return nullptr;
    return &it->second;
}

// Keeps the two sides of the link in step: the guardian's slot holds the invention's id, and the
// invention holds the guardian's type. Both old links are removed before the new one is written.
Reply equip(Inventions& s, const std::string& dataDir, const Fields& fields) {
    const auto slot = inventionLongField(fields, "slot");
    if (!field(fields, "guardian_type") || !slot || (*slot != 1 && *slot != 2) || !inventionLongField(fields, "invention_id"))
        return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json* g = guardianOf(s, fields, "guardian_type");
    json* inv = ownedInvention(s, fields, "invention_id");
    if (!g) return refused("not_found_guardian");
    if (!inv) return refused("not_found_invention");
    const int n = static_cast<int>(*slot);
    // With unlock_rank2 at 5, a guardian of rank 4 is refused and one of rank 5 may use slot 2.
    if (g->value("rank", 0) < unlockRank(s, n)) return refused("locked_slot");
    json changed = json::array();
    // Off the guardian that wore it before, and the slot's earlier invention off this guardian.
    if (inventionWorn(*inv)) {
        // The earlier wearer may be this same guardian. Moving invention 7 from slot 1 to slot 2,
        // where 9 sits, clears slot 1 here; takeOff() then frees 9, and the reply lists 9 followed
        // by 7.
        auto other = s.guardians.find(inv->value("guardian", ""));
        if (other != s.guardians.end())
            for (int k : {1, 2})
                if (other->second.value(inventionSlotKey(k), int64_t{0}) == (*inv)["id"].get<int64_t>())
                    other->second[inventionSlotKey(k)] = 0;
    }
    // Must follow the clearing above. When the invention is equipped again in its own slot, that
    // slot is already 0, so takeOff() returns nothing and the invention is listed only once.
    if (auto off = takeOff(s, *g, n)) changed.push_back(*off);
    (*inv)["guardian"] = (*g)["guardian_type"];
    (*g)[inventionSlotKey(n)] = (*inv)["id"];
    // Copied after its guardian was set, so the reply carries the new wearer.
    changed.push_back(*inv);
    return Reply::json({{"invention_equip_response", {{"guardian", *g}, {"invention_list", changed}}}});
}

Reply unequip(Inventions& s, const std::string& dataDir, const Fields& fields) {
    const auto slot = inventionLongField(fields, "slot");
    if (!field(fields, "guardian_type") || !slot || (*slot != 1 && *slot != 2)) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json* g = guardianOf(s, fields, "guardian_type");
    if (!g) return refused("not_found_guardian");
    auto off = takeOff(s, *g, static_cast<int>(*slot));
    // takeOff() also gives no result when the slot holds an id that is not owned; that case is
    // answered as empty too.
    if (!off) return refused("empty_slot");
    return Reply::json({{"invention_unequip_response", {{"guardian", *g}, {"invention", *off}}}});
}

// Empty slots are passed over without a refusal, so a guardian wearing nothing gets a normal reply
// with an empty invention_list.
Reply unequipAll(Inventions& s, const std::string& dataDir, const Fields& fields) {
    if (!field(fields, "type")) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json* g = guardianOf(s, fields, "type");
    if (!g) return refused("not_found_guardian");
    json changed = json::array();
    for (int n : {1, 2})
        if (auto off = takeOff(s, *g, n)) changed.push_back(*off);
    return Reply::json(
        {{"invention_unequip_all_response", {{"invention_list", changed}, {"guardian_list", json::array({*g})}}}});
}

Reply bookmark(Inventions& s, const std::string& dataDir, const Fields& fields) {
    const auto mark = inventionLongField(fields, "bookmark_id");
    // Marks run from 0 to 5; new inventions start at 0.
    if (!inventionLongField(fields, "invention_id") || !mark || *mark < 0 || *mark > 5) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json* inv = ownedInvention(s, fields, "invention_id");
    if (!inv) return refused("not_found_invention");
    (*inv)["bookmark"] = *mark;
    return Reply::json({{"invention_bookmark_response", {{"invention", *inv}}}});
}

// Adds several steps at once, all or nothing: either the whole amount fits the limit and the
// material, or nothing changes. The upper bound on amount also limits the cost loop.
Reply reinforce(Inventions& s, const std::string& dataDir, const Fields& fields) {
    const auto amount = inventionLongField(fields, "amount");
    if (!inventionLongField(fields, "invention_id") || !amount || *amount < 1 || *amount > 10000) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json* inv = ownedInvention(s, fields, "invention_id");
    if (!inv) return refused("not_found_invention");
    const json* row = inventionRowWhere(s.tables, "invention_cost_value_model_list", "invention_grade", gradeOf(s, *inv));
    if (!row) return refused("not_found_cost");
    const int done = inv->value("inven_reinforcement", 0);
    // The stored count stays below max_reinforce: with a maximum of 10 and nothing done, 9 steps
    // pass and 10 are refused.
    if (done + 1 + *amount > row->value("max_reinforce", 0)) return refused("max_reinforce");
    int64_t cost = 0;
    // Each step costs more than the last by a fixed increase. With a first cost of 100, an
    // increase of 20, 2 steps done and 3 wanted, k runs over 2, 3 and 4 and the sum is 140 + 160 +
    // 180 = 480.
    for (int64_t k = done; k < done + *amount; ++k)
        cost += row->value("init_reinforce_cost", 0) + k * row->value("reinforce_cost_incre", 0);
    // The sum is kept in 64 bits and compared before it is narrowed: a cost that passes is no
    // larger than the int balance.
    if (material(s) < cost) return refused("not_enough_material");
    addMaterial(s, static_cast<int>(-cost));
    (*inv)["inven_reinforcement"] = done + *amount;
    return Reply::json({{"inven_reinforce_response", {{"player_invention", s.resources}, {"invention", *inv}}}});
}

Reply reinforceReset(Inventions& s, const std::string& dataDir, const Fields& fields) {
    if (!inventionLongField(fields, "inven_id")) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    json* inv = ownedInvention(s, fields, "inven_id");
    if (!inv) return refused("not_found_invention");
    const int r = inv->value("inven_reinforcement", 0);
    const json* row = inventionRowWhere(s.tables, "invention_cost_value_model_list", "invention_grade", gradeOf(s, *inv));
    if (r < 1 || !row) return refused("not_reinforced");
    // The closed form of the sum in reinforce(), counted from step 0, so the full price comes
    // back. Five steps at 100 with an increase of 20 give 500 + 20 * 10 = 700, the same as 100 +
    // 120 + 140 + 160 + 180. A change to one formula needs the same change in the other.
    const int refund = r * row->value("init_reinforce_cost", 0) + row->value("reinforce_cost_incre", 0) * (r * (r - 1) / 2);
    addMaterial(s, refund);
    (*inv)["inven_reinforcement"] = 0;
    return Reply::json(
        {{"inven_reinforce_reset_response", {{"player_invention", s.resources}, {"invention", *inv}}}});
}


// ---- the soul station

const char* const kShopNames[] = {"disassemble", "shard", "material"};

// Builds the table key from the shop name, as in "invention_shop_shard_const_model". A missing
// table gives an empty object, so the callers' defaults of 0 apply.
json shopConst(const Inventions& s, const std::string& type) {
    return s.tables.value("invention_shop_" + type + "_const_model", json::object());
}

// left_count is how often the product can still be bought, and cost_type must be one that
// chargeShop() knows. sold is passed separately, so it has to agree with a left count of 0.
json shardProduct(int idx, json reward, int left, int max, const char* costType, int cost, bool sold) {
    return {{"idx", idx},           {"product_info", std::move(reward)}, {"left_count", left}, {"max_count", max},
            {"cost_type", costType}, {"cost", cost},                     {"count_update_at", 0}, {"is_purchased", sold}};
}

// For type "invention" the count is a model id; shopBuy() passes it on to newShopInvention(). The
// guardian_type member appears only when a name is given.
json inventionReward(const char* type, int count, const std::string& guardian = "") {
    json r = {{"reward_type", type}, {"count", count}, {"piece_id", 0}};
    if (!guardian.empty()) r["guardian_type"] = guardian;
    return r;
}

// Six products a shop, the last one sold out; each refresh moves the stock on by one.
json makeShopList(Inventions& s, const std::string& type) {
    // Zero at first, as the map creates the entry. Idx values begin at 100 * gen + 1, so stock 0
    // has 1 to 6 and stock 2 has 201 to 206. Numbers repeat between shops, so a product is only
    // identified together with its shop type.
    const int gen = s.shopStock[type];
    json list = json::array();
    if (type == "disassemble") {
        std::vector<std::string> owned;
        // Ownership is read when the list is made; a guardian gained later can appear only after
        // the next refresh of this shop.
        for (const auto& [name, g] : s.guardians)
            if (g.value("is_has_ally", false)) owned.push_back(name);
        // With fewer than six guardians the names repeat: two give a, b, a, b, a, b, and the next
        // stock starts with b. With none the list stays empty, and the test also keeps the
        // remainder from dividing by zero.
        for (int n = 0; n < 6 && !owned.empty(); ++n)
            list.push_back({{"idx", 100 * gen + n + 1},
                            {"guardian_type", owned[(n + gen) % owned.size()]},
                            {"is_purchased", n == 5}});
    } else if (type == "shard") {
        // The goods and prices here are the same in each stock; a refresh renews the idx values
        // and restores the left counts.
        const int b = 100 * gen;
        list = json::array({shardProduct(b + 1, inventionReward("four_star_recruit", 1), 1, 1, "shard", 100, false),
                            shardProduct(b + 2, inventionReward("five_star_recruit", 1), 1, 1, "cash", 300, false),
                            shardProduct(b + 3, inventionReward("four_five_star_recruit", 1), 1, 1, "shard", 200, false),
                            shardProduct(b + 4, inventionReward("material", 500), 3, 3, "shard", 50, false),
                            shardProduct(b + 5, inventionReward("invention", 9), 2, 2, "shard", 150, false),
                            shardProduct(b + 6, inventionReward("invention", 5), 0, 1, "shard", 80, true)});
    } else {
        const int b = 100 * gen;
        const int ids[6] = {11, 12, 7, 5, 13, 3};
        const char* costs[6] = {"material", "cash", "material", "material", "cash", "material"};
        const int prices[6] = {900, 400, 300, 200, 800, 100};
        // Only the models rotate, while currency and price stay with the position. In stock 1 the
        // first product is ids[1], model 12, still for 900 material.
        for (int n = 0; n < 6; ++n)
            list.push_back({{"idx", b + n + 1}, {"invention_id", ids[(n + gen) % 6]}, {"cost_type", costs[n]},
                            {"cost", prices[n]}, {"is_purchased", n == 5}});
    }
    return list;
}

// Must run before shopRecord() or shopListsOf(): the former would otherwise read from a null
// record and the latter would throw on a missing key. It comes after load(), whose tables and
// guardians it uses.
void makeShops(Inventions& s) {
    if (s.shopsMade) return;
    for (const char* type : kShopNames) {
        // The free refreshes start full, and refresh_update_at 0 means that no timer is running.
        s.shops[type] = {{"type", type},
                         {"refresh_count", shopConst(s, type).value("max_refresh", 0)},
                         {"refresh_update_at", 0},
                         {"count", shopConst(s, "disassemble").value("daily_count", 0)},
                         {"count_update_at", 0}};
        s.shopLists[type] = makeShopList(s, type);
    }
    s.shopsMade = true;
}

// Free refreshes that fell due: one per refresh_tick up to max_refresh.
json& shopRecord(Inventions& s, const std::string& type) {
    json& r = s.shops[type];
    const json c = shopConst(s, type);
    const int max = c.value("max_refresh", 0);
    const int64_t tick = c.value("refresh_tick", 0);
    const int64_t now = nowSeconds();
    // Catches up over any time without requests. With a maximum of 3, a count of 1 and the next
    // one due at T, a call two ticks after T grants one at T and one at T + tick, then stops at 3.
    // A tick of 0 turns this off.
    while (tick > 0 && r.value("refresh_count", 0) < max && r.value("refresh_update_at", int64_t{0}) <= now) {
        r["refresh_count"] = r.value("refresh_count", 0) + 1;
        // The next time is counted from the old due time, not from now, so a late request loses no
        // waiting time. Reaching the maximum sets it to 0, which stops the timer.
        r["refresh_update_at"] = r["refresh_count"].get<int>() < max ? r.value("refresh_update_at", int64_t{0}) + tick : 0;
    }
    return r;
}

json shopListsOf(const Inventions& s) {
    return {{"disassemble_list", s.shopLists.at("disassemble")},
            {"shard_list", s.shopLists.at("shard")},
            {"material_list", s.shopLists.at("material")}};
}

// Checked before the name indexes a map, since operator[] would create an entry for an unknown
// shop.
bool knownShop(const std::optional<std::string>& type) {
    return type && (*type == "disassemble" || *type == "shard" || *type == "material");
}

// The fields are not used; the parameter gives all three shop handlers one signature, which their
// shared registration needs. The lock and load() are done there.
Reply shopPage(Inventions& s, const Fields&) {
    makeShops(s);
    json body = shopListsOf(s);
    body["disassemble_shop"] = shopRecord(s, "disassemble");
    body["shard_shop"] = shopRecord(s, "shard");
    body["material_shop"] = shopRecord(s, "material");
    return Reply::json({{"invention_shop_page_response", body}});
}

// Adds an invention with no options, a full 5 re-rolls and an id above the highest owned. The
// bound of 1 keeps 0 for empty slots. The model id is stored without a check against the tables.
json newShopInvention(Inventions& s, int modelId) {
    const int64_t id = s.owned.empty() ? 1 : std::max<int64_t>(1, s.owned.rbegin()->first + 1);
    json made = {{"id", id},       {"player_id", s.player["id"]}, {"model_id", modelId},
                 {"guardian", ""}, {"option1", 0},                {"option2", 0},
                 {"option3", 0},   {"option_change_count", 5},    {"earn_at", nowSeconds()},
                 {"changed_option1", 0}, {"changed_option2", 0}, {"changed_option3", 0},
                 {"inven_reinforcement", 0}, {"bookmark", 0}};
    s.owned[id] = made;
    return made;
}

// The guardian a ticket gives: the first one not owned, else the first owned; owned afterwards.
json ticketGuardian(Inventions& s) {
    json* pick = nullptr;
    // Goes through the map in order of type, so the choice is fixed and not random, whichever
    // recruit ticket was bought.
    for (auto& [name, g] : s.guardians)
        if (!g.value("is_has_ally", false)) {
            pick = &g;
            break;
        }
    if (!pick && !s.guardians.empty()) pick = &s.guardians.begin()->second;
    if (!pick) return json();
    // Must come before the ally flag is set, or a newly gained guardian would also get the 10 soul
    // stones meant for one already owned.
    if ((*pick).value("is_has_ally", false)) (*pick)["soul_stone"] = (*pick).value("soul_stone", 0) + 10;
    (*pick)["is_has_ally"] = true;
    return *pick;
}

// Charges a price of "cash", "shard" or "material"; the refusal's message, or none when paid.
const char* chargeShop(Inventions& s, const std::string& costType, int cost) {
    // Each branch checks its balance before it subtracts, so a returned message means that nothing
    // was taken.
    if (costType == "cash") {
        if (s.player.value("cash", 0) < cost) return "not_enough_cash";
        s.player["cash"] = s.player.value("cash", 0) - cost;
    } else if (costType == "shard") {
        if (s.resources.value("shard", 0) < cost) return "not_enough_shard";
        s.resources["shard"] = s.resources.value("shard", 0) - cost;
    } else if (costType == "material") {
        if (material(s) < cost) return "not_enough_material";
        addMaterial(s, -cost);
    } else {
        return "unknown_cost_type";
    }
    return nullptr;
}

// Finds the product by shop and idx, takes the price, hands out the goods and answers with all
// lists and balances. It relies on its caller for the lock and load(). An idx from before a
// refresh ends in "not_found_product".
Reply shopBuy(Inventions& s, const Fields& fields) {
    const auto type = field(fields, "type");
    const auto idx = inventionLongField(fields, "idx");
    if (!knownShop(type) || !idx) return invalid();
    makeShops(s);
    json* product = nullptr;
    for (json& p : s.shopLists[*type])
        if (p.value("idx", -1) == *idx) product = &p;
    if (!product) return refused("not_found_product");
    if (product->value("is_purchased", false)) return refused("sold_out");
    // A reference, so the lower count set below also shows in the reply. The call grants free
    // refreshes that have fallen due as well.
    json& record = shopRecord(s, *type);
    json body;
    if (*type == "disassemble") {
        const json c = shopConst(s, "disassemble");
        auto g = s.guardians.find(product->value("guardian_type", ""));
        if (record.value("count", 0) <= 0) return refused("daily_limit");
        // The price here is paid in soul stones of the guardian named by the product, and the shop
        // pays out shards.
        if (g == s.guardians.end() || g->second.value("soul_stone", 0) < c.value("soulstone_cost", 0))
            return refused("not_enough_soul_stone");
        g->second["soul_stone"] = g->second.value("soul_stone", 0) - c.value("soulstone_cost", 0);
        s.resources["shard"] = s.resources.value("shard", 0) + c.value("earn_shard", 0);
        record["count"] = record.value("count", 0) - 1;
        (*product)["is_purchased"] = true;
        body["reward"] = inventionReward("shard", c.value("earn_shard", 0));
        body["reward_result"] = {{"player_invention", s.resources}};
        body["guardian"] = g->second;
    } else if (*type == "shard") {
        if (product->value("left_count", 0) <= 0) return refused("purchase_limit");
        // Payment comes first; a refusal returns before the left count changes. A product with 2
        // left stays on sale after one purchase and is sold out after the second.
        if (const char* no = chargeShop(s, product->value("cost_type", ""), product->value("cost", 0))) return refused(no);
        (*product)["left_count"] = product->value("left_count", 0) - 1;
        (*product)["is_purchased"] = (*product)["left_count"].get<int>() <= 0;
        json reward = product->value("product_info", json::object());
        const std::string kind = reward.value("reward_type", "");
        json result = json::object();
        if (kind.ends_with("_recruit")) {
            // Called after payment, since it changes the guardian. It gives a null value when
            // there are no guardians at all, and then the reply names none.
            const json g = ticketGuardian(s);
            if (g.is_object()) {
                reward["guardian_type"] = g["guardian_type"];
                result["guardian_list"] = json::array({g});
            }
        } else if (kind == "material") {
            addMaterial(s, reward.value("count", 0));
        } else if (kind == "invention") {
            result["invention_list"] = json::array({newShopInvention(s, reward.value("count", 0))});
        }
        // Set after the reward was applied, so bought material is already included.
        result["player_invention"] = s.resources;
        body["reward"] = reward;
        body["reward_result"] = result;
    } else {
        if (const char* no = chargeShop(s, product->value("cost_type", ""), product->value("cost", 0))) return refused(no);
        (*product)["is_purchased"] = true;
        const int modelId = product->value("invention_id", 0);
        body["reward"] = inventionReward("invention", modelId);
        body["reward_result"] = {{"invention_list", json::array({newShopInvention(s, modelId)})},
                                 {"player_invention", s.resources}};
    }
    // The lists are copied only now, so the product just bought appears with its new state.
    body.update(shopListsOf(s));
    body["player"] = s.player;
    body["player_invention"] = s.resources;
    body["player_invention_shop"] = record;
    return Reply::json({{"invention_shop_buy_response", body}});
}

// Replaces the stock of one shop, paid with cash or with a free refresh. Sold-out marks go with
// the old list.
Reply shopRefresh(Inventions& s, const Fields& fields) {
    const auto type = field(fields, "type");
    const auto isCash = field(fields, "is_cash");
    // The flag must be exactly "True" or "False"; lower case is rejected.
    if (!knownShop(type) || !isCash || (*isCash != "True" && *isCash != "False")) return invalid();
    makeShops(s);
    json& record = shopRecord(s, *type);
    const json c = shopConst(s, *type);
    if (*isCash == "True") {
        std::string code = "INVENTION_SHOP_REFRESH_" + *type;
        // Gives a price code such as INVENTION_SHOP_REFRESH_SHARD. The unsigned char parameter
        // matters because toupper is undefined for negative char values.
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char ch) { return std::toupper(ch); });
        const auto price = s.cash.find(code);
        if (price == s.cash.end()) return refused("not_found_price");
        // Paying with cash leaves the free refreshes and their timer as they are.
        if (const char* no = chargeShop(s, "cash", price->second)) return refused(no);
    } else {
        const int left = record.value("refresh_count", 0);
        if (left <= 0) return refused("no_free_refresh");
        // The timer starts only when the count leaves its maximum. At a lower count it is already
        // running, and starting it again would push back the refresh being waited for.
        if (left >= c.value("max_refresh", 0)) record["refresh_update_at"] = nowSeconds() + c.value("refresh_tick", 0);
        record["refresh_count"] = left - 1;
    }
    // The number must go up before the list is made, or the same stock and idx values would come
    // out again.
    s.shopStock[*type] += 1;
    s.shopLists[*type] = makeShopList(s, *type);
    json body = shopListsOf(s);
    body["player"] = s.player;
    body["player_invention_shop"] = record;
    return Reply::json({{"invention_shop_refresh_response", body}});
}

}  // namespace

void registerInventionActions(GameServer& server) {
    // Each handler holds a copy of this pointer, so the state lives as long as any handler does,
    // and all actions see the same player.
    auto s = std::make_shared<Inventions>();
    const std::string d = server.dataDir();
    using F = const Fields&;
    server.setHandler("invention/InventionPage", [s, d](F) { return page(*s, d); });
    server.setHandler("invention/InventionOptionChange", [s, d](F f) { return optionChange(*s, d, f); });
    server.setHandler("invention/InventionOptionConfirm", [s, d](F f) { return optionSettle(*s, d, f, true); });
    server.setHandler("invention/InventionOptionCancel", [s, d](F f) { return optionSettle(*s, d, f, false); });
    server.setHandler("invention/InventionDisassemble", [s, d](F f) { return disassemble(*s, d, f); });
    server.setHandler("invention/InventionAssemble", [s, d](F f) { return assemble(*s, d, f); });
    server.setHandler("invention/InventionInventoryExpand", [s, d](F) { return inventoryExpand(*s, d); });
    server.setHandler("invention/InventionEquip", [s, d](F f) { return equip(*s, d, f); });
    server.setHandler("invention/InventionUnequip", [s, d](F f) { return unequip(*s, d, f); });
    server.setHandler("invention/InventionUnEquipAll", [s, d](F f) { return unequipAll(*s, d, f); });
    server.setHandler("invention/InventionBookmark", [s, d](F f) { return bookmark(*s, d, f); });
    server.setHandler("invention/InvenReinforce", [s, d](F f) { return reinforce(*s, d, f); });
    server.setHandler("invention/InvenReinforceReset", [s, d](F f) { return reinforceReset(*s, d, f); });
    // The function pointers must share one type for this list to compile, so a new shop action
    // needs the same parameters.
    for (const auto& [action, handler] : {std::pair{"invention/InventionShopPage", &shopPage},
                                          std::pair{"invention/InventionShopBuy", &shopBuy},
                                          std::pair{"invention/InventionShopRefresh", &shopRefresh}})
        server.setHandler(action, [s, d, fn = handler](F f) {
            // The lock is taken here for all three shop functions. They must not lock again,
            // because std::mutex is not recursive. It is held until the reply is built.
            std::lock_guard lock(s->mutex);
            if (!load(*s, d)) return badData();
            return fn(*s, f);
        });
}

}  // namespace server
