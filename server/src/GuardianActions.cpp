// Guardian actions over the sample player of data/auth/Login.json, kept per server run, priced by
// the guardian tables of data/model/tables/guardian.json: reinforcement and its reset,
// transcendence, transforce and its one-step undo, promotion, deck deployment and choice, the transtone
// exchange, and the soul dust page with soul-stone assembly and disassembly. A shortfall (gems,
// soul stones, transtones, tickets, dust, a limit) is 403; a bad field is 400.
#include "GuardianActions.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "GameServer.h"
#include "JsonTools.h"

namespace server {
namespace {

using nlohmann::json;

// Most guardians one deck may hold. deploy checks it just for a join without an exit, since a swap
// takes one out and puts one in and leaves the number as it was.
constexpr int kPartySize = 5;
// Transtones of the source kind paid for one of the target kind.
constexpr int kTranstoneRate = 5;
// Cash for one reinforcement reset, the same whether one level or five hundred are undone.
constexpr int kReinforceResetCash = 100;

// The state that all actions of a run share. The actions change player, owned and souldust in
// memory and write nothing back, so a new run starts from the files again. None of them takes the
// mutex itself: whoever calls load or an action has to hold it.
struct Guardians {
    std::mutex mutex;
    bool loaded = false;
    json player;
    // Entries are added by load and never erased, and a std::map does not move its nodes, so a
    // pointer from ownedGuardian stays valid while an action changes the record.
    std::map<std::string, json> owned;  // every guardian record by type, owned or not
    json tables;                        // "guardian_model_set"
    // Dust and assembly counts by guardian grade. assemble and disassemble build the field names
    // from the grade, so renaming a field here breaks them without a compile error. load adds
    // refresh_at, the end of the current period.
    json souldust = {{"souldust_4", 250}, {"souldust_5", 450}, {"assembled_count_4", 0}, {"assembled_count_5", 0}};
};

// Reads both files once. Everything that can fail is checked before the first write to the state,
// so a false return leaves it as it was and the next call tries again.
bool load(Guardians& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = dataFiles().read(dataDir + "/auth/Login.json");
    const auto tables = dataFiles().read(dataDir + "/model/tables/guardian.json");
    if (!login || !tables) return false;
    const json& doc = login->json();
    const json& set = tables->json();
    if (doc.is_discarded() || set.is_discarded() || !set.contains("guardian_model_set")) return false;
    const json& game = memberOr(memberOr(doc, "login_data", emptyObject()), "game_data", emptyObject());
    if (!game.contains("player")) return false;
    // Copied out of the parsed login, so the actions spend from their own copy and the file's
    // content keeps its values.
    s.player = game["player"];
    // A later record of the same type replaces an earlier one, and entries without a guardian_type
    // are passed over.
    for (const auto& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.contains("guardian_type")) s.owned[g["guardian_type"].get<std::string>()] = g;
    s.tables = set["guardian_model_set"];
    // The first dust period runs a day from the moment of loading, not from midnight.
    s.souldust["refresh_at"] = nowSeconds() + 86400;
    s.loaded = true;
    return true;
}

// Reads a whole int field, or none when it is missing, empty or not a number. A sign is accepted,
// so "-3" gives -3 and the callers have to check the range themselves.
std::optional<int> number(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text || text->empty()) return std::nullopt;
    try {
        size_t used = 0;
        const int v = std::stoi(*text, &used);
        // stoi stops at the first character it cannot use: "12x" consumes 2 of 3 characters and
        // would pass as 12 without this test.
        if (used != text->size()) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        // stoi throws for text without a number and for values beyond int; both end like a missing
        // field.
        return std::nullopt;
    }
}

const json* model(const Guardians& s, const std::string& type) {
    return row(s.tables, "guardian_model_list", {{"guardian_type", type}});
}

// The grade from the tables, not from the player's record, picks the price rows. A type without a
// row gets grade 0.
int modelGrade(const Guardians& s, const std::string& type) {
    const json* m = model(s, type);
    return m ? m->value("grade", 0) : 0;
}

// The held record of an owned guardian; none otherwise.
json* ownedGuardian(Guardians& s, const std::string& type) {
    // A record alone does not mean the guardian is held; is_has_ally decides. Soul stones can lie
    // on a record that is not held, which is why promote looks its ingredients up in s.owned
    // directly.
    const auto it = s.owned.find(type);
    return it != s.owned.end() && it->second.value("is_has_ally", false) ? &it->second : nullptr;
}

// Dragon gems of the reinforcement from r to r + 1, by the client's formula.
double reinforceCost(const Guardians& s, int r) {
    const json c = s.tables.value("guardian_const_model", json::object());
    // With an initial cost of 100 and a rate of 1.1, the step from 2 to 3 costs 100 * 1.21 * (1 +
    // 0.2 + 0.2) = 169.4. The rate is read as a float and then widened; reading it as a double
    // would shift the larger prices a little.
    return c.value("reinforce_init_cost", 0) * std::pow(static_cast<double>(c.value("reinforce_effect_base_rate", 1.0f)), r) *
           (1.0 + 0.1 * r + 0.05 * r * r);
}

// Maps a guardian group to the player's field that counts its transtones. An unknown group gives
// an empty key, which a caller must test before using it as a field name.
std::string transtoneKey(const std::string& group) {
    if (group == "Patch") return "patch_transtone";
    if (group == "Publi") return "publi_transtone";
    if (group == "Cheat") return "cheat_transtone";
    return "";
}

// The inner pair of a string and a value makes nlohmann build an object with one member, {name:
// body}, rather than an array.
json answer(const char* name, json body) { return {{name, std::move(body)}}; }

using ActionFn = Reply (*)(Guardians&, const Fields&);

// Sums the price of each step and takes it at once: amount 3 at level 10 pays for r = 10, 11 and
// 12. All checks come before the first write, so a refusal costs nothing.
Reply reinforce(Guardians& s, const Fields& f) {
    const auto type = field(f, "guardian_type");
    const auto amount = number(f, "amount");
    // The upper bound also limits the summing loop below to 10000 rounds a request.
    if (!type || !amount || *amount < 1 || *amount > 10000) return invalid();
    json* g = ownedGuardian(s, *type);
    if (!g) return refused("no_such_guardian");
    const int from = g->value("reinforcement", 0);
    double cost = 0;
    for (int r = from; r < from + *amount; ++r) cost += reinforceCost(s, r);
    // The gem balance is read through big and written through wire everywhere in this file; code
    // that touches dragon_gem has to keep to that pair.
    const double gems = big(s.player["dragon_gem"]);
    // The cost is a sum of doubles, so a balance that exactly covers it may look smaller by a
    // rounding error; the tolerance of a millionth lets it pass.
    if (gems + 1e-6 < cost) return refused("not_enough_dragon_gem");
    s.player["dragon_gem"] = wire(gems - cost);
    (*g)["reinforcement"] = from + *amount;
    return Reply::json(answer("guardian_reinforce_response", {{"player", s.player}, {"guardian", *g}}));
}

// Gives back what steps 0 to done - 1 cost by the formula reinforce charges with, so level 3
// returns the prices of r = 0, 1 and 2 and the cash is the real price of the reset.
Reply reinforceReset(Guardians& s, const Fields& f) {
    const auto type = field(f, "guardian_type");
    if (!type) return invalid();
    json* g = ownedGuardian(s, *type);
    if (!g) return refused("no_such_guardian");
    const int done = g->value("reinforcement", 0);
    if (done <= 0) return refused("nothing_to_reset");
    if (s.player.value("cash", 0) < kReinforceResetCash) return refused("not_enough_cash");
    double back = 0;
    for (int r = 0; r < done; ++r) back += reinforceCost(s, r);
    s.player["cash"] = s.player.value("cash", 0) - kReinforceResetCash;
    s.player["dragon_gem"] = wire(big(s.player["dragon_gem"]) + back);
    (*g)["reinforcement"] = 0;
    return Reply::json(answer("guardian_reinforce_reset_response", {{"player", s.player}, {"guardian", *g}}));
}

Reply transcend(Guardians& s, const Fields& f) {
    const auto type = field(f, "guardian_type");
    if (!type) return invalid();
    json* g = ownedGuardian(s, *type);
    if (!g) return refused("no_such_guardian");
    // A step's row holds the soul stones from that step to the next; the next step needs its own row.
    const int step = g->value("transcendence", 0);
    const int grade = modelGrade(s, *type);
    // From step 4 this asks for the row of step 5, whose presence alone matters; the price comes
    // from the row of step 4 below. The last row of a grade is therefore the end, not a step that
    // can be paid for.
    if (!row(s.tables, "transcendence_model_list", {{"guardian_grade", grade}, {"transcendence", step + 1}}))
        return refused("max_transcendence");
    const json* r = row(s.tables, "transcendence_model_list", {{"guardian_grade", grade}, {"transcendence", step}});
    if (!r) return refused("no_transcendence");
    const int next = step + 1;
    const int cost = r->value("soul_stone_cost", 0);
    if (g->value("soul_stone", 0) < cost) return refused("not_enough_soulstone");
    (*g)["soul_stone"] = g->value("soul_stone", 0) - cost;
    (*g)["transcendence"] = next;
    return Reply::json(answer("guardian_transcend_response", {{"guardian", *g}}));
}

// Unlike transcend, the price and the transcendence required are in the row of the step being
// reached: going from 2 to 3 reads the row of 3.
Reply transforce(Guardians& s, const Fields& f) {
    const auto type = field(f, "guardian_type");
    if (!type) return invalid();
    json* g = ownedGuardian(s, *type);
    if (!g) return refused("no_such_guardian");
    const int next = g->value("transforce", 0) + 1;
    const json* r = row(s.tables, "transforce_model_list", {{"guardian_grade", modelGrade(s, *type)}, {"transforce_grade", next}});
    if (!r) return refused("max_transforce");
    if (g->value("transcendence", 0) < r->value("required_transcendence", 0)) return refused("transcendence_too_low");
    const std::string key = transtoneKey(model(s, *type)->value("group", ""));
    const int stones = r->value("soul_stone_cost", 0);
    const int transtones = r->value("transtone_cost", 0);
    // The test for an empty key has to come before the next line, which uses key as a field of the
    // player. A group without transtones is answered like a lack of soul stones.
    if (key.empty() || g->value("soul_stone", 0) < stones) return refused("not_enough_soulstone");
    if (s.player.value(key, 0) < transtones) return refused("not_enough_transtone");
    (*g)["soul_stone"] = g->value("soul_stone", 0) - stones;
    s.player[key] = s.player.value(key, 0) - transtones;
    (*g)["transforce"] = next;
    return Reply::json(answer("guardian_transforce_response", {{"player", s.player}, {"guardian", *g}}));
}

Reply transforceReset(Guardians& s, const Fields& f) {
    const auto type = field(f, "guardian_type");
    if (!type) return invalid();
    json* g = ownedGuardian(s, *type);
    if (!g) return refused("no_such_guardian");
    const int steps = g->value("transforce", 0);
    if (steps <= 0) return refused("nothing_to_reset");
    const std::string key = transtoneKey(model(s, *type)->value("group", ""));
    // One step back, with the refund of the step undone.
    int stones = 0, transtones = 0;
    // The refunds lie in two tables, steps 1 to 3 in the first and later ones in the second, each
    // looked up by the step being undone: going back from 4 to 3 reads row 4 of the second.
    const json* r = row(s.tables, steps <= 3 ? "transforce_reset_13_model_list" : "transforce_reset_46_model_list",
                        {{"transforce_grade", steps}});
    // Without a row the step is still undone, but nothing is returned.
    if (r) {
        stones = r->value("soul_stone_return", 0);
        transtones = r->value("transtone_return", 0);
    }
    (*g)["soul_stone"] = g->value("soul_stone", 0) + stones;
    if (!key.empty()) s.player[key] = s.player.value(key, 0) + transtones;
    (*g)["transforce"] = steps - 1;
    return Reply::json(answer("guardian_transforce_reset_response", {{"player", s.player}, {"guardian", *g}}));
}

// Raises the rank by one, with tickets for promote_type 1 or with soul stones and dragon gems for
// 2. All four ingredient fields must be present for both kinds, though the ticket way does not use
// them.
Reply promote(Guardians& s, const Fields& f) {
    const auto type = field(f, "guardian_type");
    const auto kind = number(f, "promote_type");
    const char* names[4] = {"ingredient_one_type", "ingredient_two_type", "ingredient_three_type", "ingredient_four_type"};
    std::optional<std::string> ingredients[4];
    for (int k = 0; k < 4; ++k) ingredients[k] = field(f, names[k]);
    if (!type || !kind || (*kind != 1 && *kind != 2)) return invalid();
    for (const auto& i : ingredients)
        if (!i) return invalid();
    json* g = ownedGuardian(s, *type);
    if (!g) return refused("no_such_guardian");
    const int rank = g->value("rank", 1);
    // The cost rows are looked up by the current rank, so the last one used is that of rank 6,
    // which leads to 7.
    if (rank >= 7) return refused("max_rank");
    const json* cost = row(s.tables, "promotion_cost_value_model_list", {{"guardian_grade", modelGrade(s, *type)}, {"current_rank", rank}});
    if (!cost) return refused("no_promotion");
    json changed = json::array();
    if (*kind == 1) {
        const int tickets = cost->value("ticket_cost", 1);
        if (s.player.value("promotion_ticket", 0) < tickets) return refused("not_enough_ticket");
        s.player["promotion_ticket"] = s.player.value("promotion_ticket", 0) - tickets;
    } else {
        const json* p = row(s.tables, "promotion_model_list", {{"guardian_type", *type}, {"rank", rank}});
        if (!p) return refused("no_promotion");
        const char* rowKeys[4] = {"ingredient_one", "ingredient_two", "ingredient_three", "ingredient_four"};
        // Counts are summed by type before the stock is checked. If two slots name the same
        // guardian with 20 and 30, need holds 50 and a stock of 40 is refused, where a check slot
        // by slot would let it pass.
        std::map<std::string, int> need;
        for (int k = 0; k < 4; ++k) {
            const int count = p->value(std::string(rowKeys[k]) + "_count", 0);
            if (count <= 0) continue;
            // The first two are fixed by the row; the last two are the player's picks.
            if (k < 2 && *ingredients[k] != p->value(rowKeys[k], "")) return invalid();
            need[*ingredients[k]] += count;
        }
        // Stocks and gems are all checked before the first deduction, so a refusal takes nothing.
        for (const auto& [t, count] : need) {
            const auto it = s.owned.find(t);
            if (it == s.owned.end() || it->second.value("soul_stone", 0) < count) return refused("not_enough_soulstone");
        }
        const double gems = big(s.player["dragon_gem"]);
        const double price = cost->value("dragon_gem_cost", 0);
        if (gems < price) return refused("not_enough_dragon_gem");
        s.player["dragon_gem"] = wire(gems - price);
        for (const auto& [t, count] : need) {
            // The loop above found each type in owned, so the index adds no record.
            json& i = s.owned[t];
            i["soul_stone"] = i.value("soul_stone", 0) - count;
            // A guardian may be an ingredient of its own promotion. It is left out here because it
            // goes to the front of the list below, once its rank has risen too.
            if (t != *type) changed.push_back(i);
        }
    }
    (*g)["rank"] = rank + 1;
    changed.insert(changed.begin(), *g);
    return Reply::json(answer("guardian_promote_response", {{"player", s.player}, {"guardian_list", changed}}));
}

// The field of a guardian's record that marks it as a member of deck 1, 2 or 3; null for another
// number, which the callers answer as a bad field.
const char* deckKey(int deck) {
    switch (deck) {
        case 1: return "party_one";
        case 2: return "party_two";
        case 3: return "party_three";
        default: return nullptr;
    }
}

// Puts a guardian in, takes one out, or swaps both in one request; an empty type means that side
// is not used. Membership is a flag per deck on the guardian's record, so one guardian may stand
// in several decks.
Reply deploy(Guardians& s, const Fields& f) {
    const auto deck = number(f, "current_guardian_deck");
    const auto join = field(f, "join_guardian_type");
    const auto exit = field(f, "exit_guardian_type");
    if (!deck || !join || !exit || !deckKey(*deck) || (join->empty() && exit->empty())) return invalid();
    const char* key = deckKey(*deck);
    json changed = json::array();
    // The one leaving is just looked up at first. Its flag is cleared after the checks of the one
    // joining, so a refused swap leaves the deck untouched.
    json* leaving = nullptr;
    if (!exit->empty()) {
        leaving = ownedGuardian(s, *exit);
        if (!leaving || !leaving->value(key, false)) return refused("not_in_deck");
    }
    if (!join->empty()) {
        json* joining = ownedGuardian(s, *join);
        if (!joining) return refused("no_such_guardian");
        if (joining->value(key, false)) return refused("already_in_deck");
        int members = 0;
        for (const auto& [t, g] : s.owned) members += g.value("is_has_ally", false) && g.value(key, false);
        if (!leaving && members >= kPartySize) return refused("deck_full");
        (*joining)[key] = true;
        changed.push_back(*joining);
    }
    if (leaving) {
        (*leaving)[key] = false;
        changed.push_back(*leaving);
    }
    return Reply::json(answer("guardian_deploy_response", {{"guardian_list", changed}}));
}

Reply changeParty(Guardians& s, const Fields& f) {
    const auto party = number(f, "party");
    if (!party || !deckKey(*party)) return invalid();
    s.player["current_guardian_deck"] = *party;
    return Reply::json(answer("change_party_response", {{"player", s.player}}));
}

Reply transtoneChange(Guardians& s, const Fields& f) {
    const auto source = field(f, "source");
    const auto target = field(f, "target");
    const auto amount = number(f, "amount");
    if (!source || !target || !amount) return invalid();
    const std::string from = transtoneKey(*source), to = transtoneKey(*target);
    // The amount counts source stones and must divide evenly, so nothing is lost in the division
    // below: 25 leave and 5 arrive, while 7 is refused.
    if (from.empty() || to.empty() || from == to || *amount <= 0 || *amount % kTranstoneRate != 0) return invalid();
    if (s.player.value(from, 0) < *amount) return refused("not_enough_transtone");
    s.player[from] = s.player.value(from, 0) - *amount;
    s.player[to] = s.player.value(to, 0) + *amount / kTranstoneRate;
    return Reply::json(answer("transtone_change_response", {{"player", s.player}}));
}

// Cuts the exclusion rows down to the two fields the page sends. A missing unlock time becomes 0,
// which assemble treats as already unlocked.
json excluded(const Guardians& s) {
    json list = json::array();
    for (const auto& e : s.tables.value("guardian_exclude_list", json::array()))
        list.push_back({{"guardian_type", e.value("guardian_type", "")}, {"assemble_unlock_at", e.value("assemble_unlock_at", 0LL)}});
    return list;
}

// Starts a new period when the old one has ended: the counts go to 0, the dust stays. No timer
// runs it, so whatever relies on the counts calls it first. The next end is a day after this call,
// so opening the page 10 hours late puts it 34 hours after the old one.
void refreshPeriod(Guardians& s) {
    if (nowSeconds() < s.souldust.value("refresh_at", 0LL)) return;
    s.souldust["assembled_count_4"] = 0;
    s.souldust["assembled_count_5"] = 0;
    s.souldust["refresh_at"] = nowSeconds() + 86400;
}

Reply souldustPage(Guardians& s, const Fields&) {
    refreshPeriod(s);
    return Reply::json(answer("souldust_page_response", {{"player_souldust", s.souldust}, {"excluded_guardian_list", excluded(s)}}));
}

Reply assemble(Guardians& s, const Fields& f) {
    const auto type = field(f, "guardian_type");
    if (!type) return invalid();
    // Must come before the limit check, or the counts of a period already over would still refuse
    // the request.
    refreshPeriod(s);
    json* g = ownedGuardian(s, *type);
    if (!g) return refused("no_such_guardian");
    const int grade = modelGrade(s, *type);
    const json* dust = row(s.tables, "souldust_model_list", {{"grade", grade}});
    if (!dust || (grade != 4 && grade != 5)) return refused("invalid_guardian_grade");
    if (const json* e = row(s.tables, "guardian_exclude_list", {{"guardian_type", *type}}))
        if (e->value("assemble_unlock_at", 0LL) > nowSeconds()) return refused("assemble_locked");
    const std::string held = "souldust_" + std::to_string(grade), made = "assembled_count_" + std::to_string(grade);
    if (s.souldust.value(made, 0) >= dust->value("assemble_limit", 0)) return refused("assemble_limit_reached");
    if (s.souldust.value(held, 0) < dust->value("assemble_cost", 0)) return refused("not_enough_souldust");
    s.souldust[held] = s.souldust.value(held, 0) - dust->value("assemble_cost", 0);
    // One request makes one batch and counts as one against the limit, however many soul stones
    // assemble_produce yields.
    s.souldust[made] = s.souldust.value(made, 0) + 1;
    (*g)["soul_stone"] = g->value("soul_stone", 0) + dust->value("assemble_produce", 0);
    return Reply::json(answer("soulstone_assemble_response", {{"player_souldust", s.souldust}, {"guardian", *g}}));
}

// Turns soul stones into the same number of dust of the guardian's grade, with no limit per
// period, so the counts need no refresh here.
Reply disassemble(Guardians& s, const Fields& f) {
    const auto type = field(f, "guardian_type");
    const auto count = number(f, "count");
    if (!type || !count || *count <= 0) return invalid();
    json* g = ownedGuardian(s, *type);
    if (!g) return refused("no_such_guardian");
    const int grade = modelGrade(s, *type);
    if (!row(s.tables, "souldust_model_list", {{"grade", grade}})) return refused("invalid_guardian_grade");
    if (g->value("soul_stone", 0) < *count) return refused("not_enough_soulstone");
    (*g)["soul_stone"] = g->value("soul_stone", 0) - *count;
    const std::string held = "souldust_" + std::to_string(grade);
    s.souldust[held] = s.souldust.value(held, 0) + *count;
    return Reply::json(answer("soulstone_disassemble_response", {{"player_souldust", s.souldust}, {"guardian", *g}}));
}

}  // namespace

void registerGuardianActions(GameServer& server) {
    // The path of each request and the function that answers it. A new action needs a function of
    // type ActionFn and a line here; loading is left to the load passed along below.
    const std::pair<const char*, ActionFn> actions[] = {
        {"guardian/GuardianReinforce", reinforce},
        {"guardian/GuardianReinforceReset", reinforceReset},
        {"guardian/GuardianTranscend", transcend},
        {"guardian/GuardianTransforce", transforce},
        {"guardian/GuardianTransforceReset", transforceReset},
        {"guardian/GuardianPromote", promote},
        {"guardian/GuardianDeploy", deploy},
        {"guardian/ChangeParty", changeParty},
        {"guardian/TranstoneChange", transtoneChange},
        {"souldust/SouldustPage", souldustPage},
        {"souldust/SoulstoneAssemble", assemble},
        {"souldust/SoulstoneDisassemble", disassemble},
    };
    registerRunActions(server, actions, load);
}

}  // namespace server
