// Equipment actions over the sample player of data/auth/Login.json, kept per server run, priced by
// data/model/tables/equipment.json (and the limit-break reset prices of cash.json): the deck change,
// equipping (the part's earlier piece leaves that deck), reinforcement, limit break, transcendence
// with its material counts, both resets and the transcendence lock. A shortfall (resources, yellow
// gems, diamonds, copies, a cap, a lock) is 403; a bad field is 400.
#include "EquipmentActions.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "GameServer.h"
#include "JsonTools.h"

namespace server {
namespace equipment_actions {
namespace {

using nlohmann::json;

// Keeps one player's pieces and balances in memory and works the equipment requests on them. load
// fills this struct once from the login, equipment and cash files; nothing here writes back to
// those files. A handler reads its fields, finds the piece in owned and its fixed data in tables
// by the same name, and works out the price or materials from the table rows. Refusals come before
// anything is taken or granted, so a refused request leaves levels, counts and balances as they
// were. The handlers neither lock the mutex nor call load themselves, so both must be seen to
// before one runs.
struct Equipments {
    std::mutex mutex;
    bool loaded = false;
    // The balances are changed in place here, and the whole object goes out in the replies that
    // carry "player".
    json player;
    std::vector<std::string> order;     // owned names, first-seen order
    std::map<std::string, json> owned;  // records by name
    // Not changed after load, so the row pointers that modelOf and costOf hand out stay good while
    // a handler runs.
    json tables;                        // "equipment_model_set"
    std::map<std::string, int> cash;    // the cash table by code
};

// Gives false when a file can't be read or lacks what is needed. The loaded flag is set only at
// the very end, so a failed load is tried again on the next call.
bool load(Equipments& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readObject(dataDir + "/auth/Login.json");
    const auto tables = readObject(dataDir + "/model/tables/equipment.json");
    const auto cash = readObject(dataDir + "/model/tables/cash.json");
    if (!login || !tables || !cash || !tables->contains("equipment_model_set")) return false;
    const json& game = memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject());
    s.player = game.value("player", json::object());
    if (!s.player.is_object() || !s.player.contains("id")) return false;
    // These members are dropped from the kept copy, so replies that carry the player leave them
    // out.
    for (const char* key : {"stage", "gold", "flask", "sfg_update_at"}) s.player.erase(key);
    for (const auto& e : memberOr(memberOr(game, "equipment_data", emptyObject()), "equipment_list", emptyArray())) {
        if (!e.is_object() || !e.contains("equipment_name")) continue;
        const std::string name = e["equipment_name"].get<std::string>();
        // A name listed twice keeps its first place in order, while the later record replaces the
        // earlier one. Each name in order therefore has exactly one record in owned.
        if (!s.owned.count(name)) s.order.push_back(name);
        s.owned[name] = e;
    }
    s.tables = (*tables)["equipment_model_set"];
    // A row without a cost is stored as -1, which reinforceReset answers as bad data instead of
    // taking it for a price.
    for (const auto& row : cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        if (row.is_object()) s.cash[row.value("code", "")] = row.value("cost", -1);
    s.loaded = true;
    return true;
}

// The fixed data of a piece (part, grade, resources), as against the player's own record in owned.
// Callers test for null, since a piece can be owned without having a row here.
const json* modelOf(const Equipments& s, const std::string& name) {
    return row(s.tables, "equipment_model_list", {{"equipment_name", name}});
}

// Reinforcement prices and the reinforcement and transcendence caps go by grade, so all pieces of
// one grade share this row.
const json* costOf(const Equipments& s, int grade) {
    return row(s.tables, "equipment_cost_value_model_list", {{"equipment_grade", grade}});
}

// The player's dungeon resource of a table name; none for "None" or an unknown name.
json* resource(Equipments& s, const std::string& name) {
    static const std::map<std::string, const char*> kKeys = {
        {"Feather", "feather"}, {"Glove", "glove"}, {"NameTag", "name_tag"}, {"Slime", "slime"}, {"Crystal", "crystal"}};
    const auto it = kKeys.find(name);
    if (it == kKeys.end()) return nullptr;
    // A missing object or balance is created as zero, so the caller always gets a member it can
    // both read and write.
    json& data = s.player["dungeon_resource_data"];
    if (!data.is_object()) data = json::object();
    if (!data.contains(it->second)) data[it->second] = wire(0);
    return &data[it->second];
}

// Takes amount from each reinforcement resource of the piece (a second "None" takes nothing); false,
// changing nothing, when one falls short.
bool pay(Equipments& s, const json& model, double amount) {
    std::vector<json*> from;
    for (const char* key : {"reinforce_resource_a", "reinforce_resource_b"}) {
        const std::string name = model.value(key, "None");
        if (name == "None" && std::string(key) == "reinforce_resource_b") continue;
        // A first resource of "None", or one left out of the row, finds no balance here and makes
        // the payment fail; only the second may be absent.
        json* r = resource(s, name);
        // The balances are compared as floating-point numbers; the small margin keeps a balance
        // that equals the price from being refused over rounding.
        if (!r || big(*r) + 1e-6 < amount) return false;
        from.push_back(r);
    }
    // Runs only once both balances have passed, so a shortfall in the second never leaves the
    // first already charged.
    for (json* r : from) *r = wire(big(*r) - amount);
    return true;
}

// The reverse of pay: the full amount goes back to each of the two resources, not half to each. A
// "None" or unknown name is skipped.
void refund(Equipments& s, const json& model, double amount) {
    for (const char* key : {"reinforce_resource_a", "reinforce_resource_b"})
        if (json* r = resource(s, model.value(key, "None"))) *r = wire(big(*r) + amount);
}

// The resource price of one limit-break level, whose column depends on the grade. Other grades and
// a missing row cost 0, which lets reinforceReset pass a null row straight in.
double limitbreakColumn(const json* lb, int grade) {
    if (!lb) return 0;
    switch (grade) {
        case 7: return big(lb->value("reinforce_cost_incre", json()));
        case 8: return big(lb->value("reinforce_cost_incre_2", json()));
        case 9: return big(lb->value("reinforce_cost_incre_3", json()));
        default: return 0;
    }
}

json* ownedPiece(Equipments& s, const std::optional<std::string>& name) {
    if (!name) return nullptr;
    const auto it = s.owned.find(*name);
    return it == s.owned.end() ? nullptr : &it->second;
}

json reply(const char* name, json body) { return {{name, std::move(body)}}; }

// Null for a number outside 1 to 3; changeDeck and equip use that as their range check.
const char* deckKey(int deck) {
    return deck == 1 ? "deck_one" : deck == 2 ? "deck_two" : deck == 3 ? "deck_three" : nullptr;
}

// Only the number of the current deck changes; the deck marks on the pieces stay as they are.
Reply changeDeck(Equipments& s, const Fields& f) {
    const auto deck = digitsField(f, "deck");
    if (!deck || !deckKey(*deck)) return invalid();
    s.player["current_equipment_deck"] = *deck;
    return Reply::json(reply("change_deck_response", {{"player", s.player}}));
}

// Marks the piece in the given deck and clears that deck's mark from other owned pieces of the
// same part. The other two decks are untouched, and the player's current deck number is not
// changed. The reply lists just the records concerned, the cleared ones first and the equipped one
// last.
Reply equip(Equipments& s, const Fields& f) {
    const auto deck = digitsField(f, "current_equipment_deck");
    const auto name = field(f, "equipment_name");
    if (!deck || !deckKey(*deck) || !name) return invalid();
    json* piece = ownedPiece(s, name);
    const json* model = modelOf(s, *name);
    if (!piece || !model) return refused("no_such_equipment");
    const std::string part = model->value("equipment_type", "");
    const char* key = deckKey(*deck);
    json changed = json::array();
    for (const auto& other : s.order) {
        json& e = s.owned[other];
        const json* m = modelOf(s, other);
        // Skips the piece itself, other parts and pieces not in this deck, so only records that
        // really change reach the reply.
        if (other == *name || !m || m->value("equipment_type", "") != part || e.value(key, 0) < 1) continue;
        e[key] = 0;
        changed.push_back(e);
    }
    (*piece)[key] = 1;
    changed.push_back(*piece);
    return Reply::json(reply("equip_response", {{"equipment_list", changed}, {"event_quest_aval", false}}));
}

// Raises the level by amount in one go: the price of all the steps is summed first and paid at
// once, so there is no partial upgrade.
Reply reinforce(Equipments& s, const Fields& f) {
    const auto name = field(f, "equipment_name");
    const auto amount = digitsField(f, "amount");
    if (!name || !amount || *amount < 1) return invalid();
    json* piece = ownedPiece(s, name);
    const json* model = modelOf(s, *name);
    if (!piece || !model) return refused("no_such_equipment");
    const json* cost = costOf(s, model->value("equipment_grade", 0));
    if (!cost) return badData();
    const int r = piece->value("equip_reinforcement", 0);
    // The highest level is one below max_reinforce: with 100 in the table, level 98 can take 1
    // more but not 2.
    if (r + *amount > cost->value("max_reinforce", 0) - 1) return refused("max_reinforce");
    double total = 0;
    // Each step is priced by the level it starts from. With a base of 100 and an increase of 10,
    // going from 2 to 5 costs 120 + 130 + 140 = 390. reinforceReset holds the closed form of this
    // sum, so the two must change together.
    for (int step = r; step < r + *amount; ++step)
        total += big(cost->value("init_reinforce_cost", json())) + step * big(cost->value("reinforce_cost_incre", json()));
    if (!pay(s, *model, total)) return refused("not_enough_resource");
    (*piece)["equip_reinforcement"] = r + *amount;
    return Reply::json(reply("equip_reinforce_response", {{"player", s.player}, {"equipment", *piece}}));
}

// Needs the piece at its top reinforcement, then charges two currencies: yellow gems and the
// resources of the piece.
Reply limitbreak(Equipments& s, const Fields& f) {
    const auto name = field(f, "equipment_name");
    const auto amount = digitsField(f, "amount");
    if (!name || !amount || *amount < 1) return invalid();
    json* piece = ownedPiece(s, name);
    const json* model = modelOf(s, *name);
    if (!piece || !model) return refused("no_such_equipment");
    const int grade = model->value("equipment_grade", 0);
    const json* cost = costOf(s, grade);
    const json* cap = row(s.tables, "equipment_limit_break_cost_value_model_list", {{"equipment_grade", grade}});
    if (!cost) return badData();
    const int b = piece->value("equip_limitbreak", 0);
    // Passes from level max_reinforce - 1, the same top that reinforce allows.
    if (piece->value("equip_reinforcement", 0) + 1 < cost->value("max_reinforce", 0)) return refused("reinforce_first");
    // A grade without a row in the cap table can't be limit-broken at all.
    if (!cap || b + *amount > cap->value("max_limitbreak", 0)) return refused("max_limitbreak");
    double total = 0;
    int gems = 0;
    // The rows are those of the levels being reached: from 3 with an amount of 2, rows 4 and 5 are
    // charged.
    for (int level = b + 1; level <= b + *amount; ++level) {
        const json* lb = row(s.tables, "equipment_limit_break_model_list", {{"limitbreak_level", level}});
        if (!lb) return badData();
        total += limitbreakColumn(lb, grade);
        gems += lb->value("yellow_gem_cost", 0);
    }
    // The pointer outlives the call to pay, which may add a balance to the same object; adding a
    // member to a JSON object does not move the others.
    json* yellow = &s.player["dungeon_resource_data"]["yellow_gem"];
    // Gems are tested before pay because pay takes the resources at once; the other way round, a
    // lack of gems would be refused after the resources were gone.
    if (big(*yellow) + 1e-6 < gems) return refused("not_enough_yellow_gem");
    if (!pay(s, *model, total)) return refused("not_enough_resource");
    *yellow = wire(big(*yellow) - gems);
    (*piece)["equip_limitbreak"] = b + *amount;
    return Reply::json(reply("equip_limitbreak_response", {{"player", s.player}, {"equipment", *piece}}));
}

// Raises transcendence by one step, using up copies of up to four named pieces. All five names
// must be sent, even for slots the step does not use.
Reply transcend(Equipments& s, const Fields& f) {
    const char* names[] = {"equipment_name", "material_one_name", "material_two_name", "material_three_name",
                           "material_four_name"};
    std::optional<std::string> v[5];
    for (int i = 0; i < 5; ++i)
        if (!(v[i] = field(f, names[i]))) return invalid();
    // The first material is always the piece itself.
    if (*v[0] != *v[1]) return invalid();
    json* piece = ownedPiece(s, v[0]);
    const json* model = modelOf(s, *v[0]);
    if (!piece || !model) return refused("no_such_equipment");
    const int grade = model->value("equipment_grade", 0);
    const std::string part = model->value("equipment_type", "");
    const json* cost = costOf(s, grade);
    const int t = piece->value("equip_transcendence", 0);
    if (!cost || cost->value("max_transcendence", 0) < 1 || t >= cost->value("max_transcendence", 0))
        return refused("max_transcendence");
    // The row of the step being reached, t + 1, holds the copies needed to get there from t.
    const json* step = row(s.tables, "equipment_transcendence_model_list",
                           {{"equipment_grade", grade}, {"equipment_transcendence", t + 1}});
    if (!step) return badData();
    // Copies wanted of each named piece, with the grade each must have.
    std::map<std::string, int> wanted;
    const std::pair<int, const char*> slots[] = {{1, "slot_one_material_count"}, {2, "slot_two_material_count"},
                                                 {3, "slot_three_material_count"}, {4, "slot_four_material_count"}};
    for (const auto& [i, key] : slots) {
        const int need = step->value(key, 0);
        // An unused slot is passed over before its name is looked at, so any name will do there.
        if (need <= 0) continue;
        const json* m = modelOf(s, *v[i]);
        if (!ownedPiece(s, v[i]) || !m || m->value("equipment_type", "") != part) return refused("bad_material");
        const int mgrade = m->value("equipment_grade", 0);
        // Slot two takes a different piece of the same grade, slots three and four pieces one
        // grade lower. Slot one needs no test, being the piece itself.
        if ((i == 2 && (mgrade != grade || *v[i] == *v[0])) || (i >= 3 && mgrade != grade - 1))
            return refused("bad_material");
        // Added up by name, because slots three and four may name the same piece: needs of 1 and 2
        // become 3 copies, tested against its count as a whole.
        wanted[*v[i]] += need;
    }
    for (const auto& [n, need] : wanted)
        if (s.owned[n].value("count", 0) < need) return refused("not_enough_material");
    json changed = json::array();
    (*piece)["equip_transcendence"] = t + 1;
    // Done before the piece is copied into the reply, since its own count drops here too.
    for (const auto& [n, need] : wanted) s.owned[n]["count"] = s.owned[n].value("count", 0) - need;
    changed.push_back(*piece);
    for (const auto& [n, need] : wanted)
        if (n != *v[0]) changed.push_back(s.owned[n]);
    return Reply::json(reply("equip_transcend_response", {{"equipment_list", changed}}));
}

// Sets reinforcement and limit break back to zero and returns the resources and yellow gems their
// levels cost. Diamonds are charged only if the piece has a limit break.
Reply reinforceReset(Equipments& s, const Fields& f) {
    const auto name = field(f, "equipment_name");
    if (!name) return invalid();
    json* piece = ownedPiece(s, name);
    const json* model = modelOf(s, *name);
    if (!piece || !model) return refused("no_such_equipment");
    const int grade = model->value("equipment_grade", 0);
    const json* cost = costOf(s, grade);
    if (!cost) return badData();
    const long long r = piece->value("equip_reinforcement", 0);
    const int b = piece->value("equip_limitbreak", 0);
    int price = 0;
    if (b >= 1) {
        // The price goes by tens of limit-break levels: 1 to 10 read the code ending in 10, 11 to
        // 20 the one ending in 20.
        const auto it = s.cash.find("EQUIP_LIMITBREAK_RESET_COST" + std::to_string((b - 1) / 10 * 10 + 10));
        if (it == s.cash.end() || it->second < 0) return badData();
        price = it->second;
        if (s.player.value("cash", 0) < price) return refused("not_enough_cash");
    }
    // The sum of the reinforcement steps from 0 to r - 1. With a base of 100, an increase of 10
    // and r = 5 it is 500 + 10 * 10 = 600, the same as paying 100, 110, 120, 130 and 140.
    double back = big(cost->value("init_reinforce_cost", json())) * r +
                  big(cost->value("reinforce_cost_incre", json())) * static_cast<double>(r * (r - 1) / 2);
    int gems = 0;
    // A level without a row gives nothing back and does not stop the reset, whereas limitbreak
    // answers bad data for it.
    for (int l = 1; l <= b; ++l) {
        const json* lb = row(s.tables, "equipment_limit_break_model_list", {{"limitbreak_level", l}});
        back += limitbreakColumn(lb, grade);
        if (lb) gems += lb->value("yellow_gem_cost", 0);
    }
    s.player["cash"] = s.player.value("cash", 0) - price;
    refund(s, *model, back);
    json& yellow = s.player["dungeon_resource_data"]["yellow_gem"];
    yellow = wire(big(yellow) + gems);
    (*piece)["equip_reinforcement"] = 0;
    (*piece)["equip_limitbreak"] = 0;
    return Reply::json(reply("equip_reinforce_reset_response", {{"player", s.player}, {"equipment", *piece}}));
}

// Undoes all steps at once and returns the copies of the piece itself that slot one took.
// Materials used up in the other slots are not returned.
Reply transcendReset(Equipments& s, const Fields& f) {
    const auto name = field(f, "equipment_name");
    if (!name) return invalid();
    json* piece = ownedPiece(s, name);
    const json* model = modelOf(s, *name);
    if (!piece || !model) return refused("no_such_equipment");
    if (piece->value("lock_transcendence", false)) return refused("transcendence_locked");
    const int t = piece->value("equip_transcendence", 0);
    if (t < 1) return refused("no_transcendence");
    const int grade = model->value("equipment_grade", 0);
    int copies = 0;
    for (int step = 1; step <= t; ++step)
        if (const json* r = row(s.tables, "equipment_transcendence_model_list",
                                {{"equipment_grade", grade}, {"equipment_transcendence", step}}))
            copies += r->value("slot_one_material_count", 0);
    (*piece)["count"] = piece->value("count", 0) + copies;
    (*piece)["equip_transcendence"] = 0;
    return Reply::json(reply("equip_transcend_reset_response", {{"player", s.player}, {"equipment", *piece}}));
}

// The lock is consulted by transcendReset alone; a locked piece can still be transcended,
// reinforced or reset by reinforceReset. The field must be spelled exactly "True" or "False".
Reply transcendLock(Equipments& s, const Fields& f) {
    const auto name = field(f, "equipment_name");
    const auto lock = field(f, "to_lock");
    if (!name || !lock || (*lock != "True" && *lock != "False")) return invalid();
    json* piece = ownedPiece(s, name);
    if (!piece) return refused("no_such_equipment");
    (*piece)["lock_transcendence"] = *lock == "True";
    return Reply::json(reply("equip_transcend_lock_response", {{"equipment", *piece}}));
}

using EquipmentActionFn = Reply (*)(Equipments&, const Fields&);

}  // namespace

// Ties each request path to its handler and hands load over with the table. A new action needs the
// signature of EquipmentActionFn and a line here.
void registerAll(GameServer& server) {
    const std::pair<const char*, EquipmentActionFn> actions[] = {
        {"equipment/ChangeDeck", changeDeck},
        {"equipment/Equip", equip},
        {"equipment/EquipReinforce", reinforce},
        {"equipment/EquipLimitbreak", limitbreak},
        {"equipment/EquipTranscend", transcend},
        {"equipment/EquipReinforceReset", reinforceReset},
        {"equipment/EquipTranscendReset", transcendReset},
        {"equipment/EquipTranscendLock", transcendLock},
    };
    registerRunActions(server, actions, load);
}

}  // namespace equipment_actions

void registerEquipmentActions(GameServer& server) { equipment_actions::registerAll(server); }

}  // namespace server
