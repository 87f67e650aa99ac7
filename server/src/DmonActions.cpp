// Dmon actions over the sample player of data/auth/Login.json, kept per server run, priced by the
// table set of data/model/tables/dmon.json: the page with the purchase counters, the main dmon,
// evolution (the evolution row's fragments), egg purchases (the egg row's cash, the daily limit, ad
// eggs for the normal egg only, each with one stamp more) and the DNA exchange (the egg row's fragment
// price, paid by the named dmon). An egg hatches the next dmon of its group in catalogue order, in turn;
// a dmon owned already gives the constant row's fragments instead. A shortfall or a limit is 403, a bad
// field 400.
#include "DmonActions.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"

namespace server {
namespace {

using nlohmann::json;

constexpr long long kAdvRefreshSeconds = 86400;

struct Dmons {
    std::mutex mutex;
    bool loaded = false;
    json player;                       // "id", "cash", "main_dmon"
    json stamp;                        // the stamp record of the login
    std::map<std::string, json> held;  // the player's dmon records by type
    json tables;                       // "dmon_model_set"
    std::map<std::string, std::string> groups;  // guardian type to group
    json buy;                                   // "player_dmon_buy"
    int hatched = 0;                            // eggs hatched this run, for the turn of the next
};

std::optional<json> readDmonDoc(const std::string& path) {
    const auto text = readFile(path);
    if (!text) return std::nullopt;
    auto doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
}

bool load(Dmons& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readDmonDoc(dataDir + "/auth/Login.json");
    const auto tables = readDmonDoc(dataDir + "/model/tables/dmon.json");
    const auto guardians = readDmonDoc(dataDir + "/model/tables/guardian.json");
    if (!login || !tables || !guardians || !tables->contains("dmon_model_set")) return false;
    const json game = login->value("login_data", json::object()).value("game_data", json::object());
    const json player = game.value("player", json::object());
    s.player = {{"id", player.value("id", 1001)},
                {"cash", player.value("cash", 0)},
                {"main_dmon", player.value("main_dmon", "")}};
    s.stamp = game.value("player_stamp", json::object());
    for (const auto& d : game.value("dmon_data", json::object()).value("dmon_list", json::array()))
        if (d.is_object() && d.contains("dmon_type")) s.held[d["dmon_type"].get<std::string>()] = d;
    s.tables = (*tables)["dmon_model_set"];
    for (const auto& g : (*guardians).value("guardian_model_set", json::object()).value("guardian_model_list",
                                                                                        json::array()))
        if (g.is_object()) s.groups[g.value("guardian_type", "")] = g.value("group", "");
    const json constants = s.tables.value("dmon_dungeon_const_model", json::object());
    s.buy = {{"daily_buy_egg_Count", 0},
             {"adv_remain", constants.value("daily_adv_count", 0)},
             {"adv_refresh_at", nowSeconds() + kAdvRefreshSeconds}};
    s.loaded = true;
    return true;
}

std::optional<int> dmonNumber(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text || text->empty() || text->size() > 9 || text->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(*text);
}

std::optional<bool> dmonFlag(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text) return std::nullopt;
    if (*text == "True" || *text == "true") return true;
    if (*text == "False" || *text == "false") return false;
    return std::nullopt;
}

// The row of a list whose "key" is value; none when there is none.
const json* dmonRow(const json& tables, const char* list, const char* key, const json& value) {
    const auto it = tables.find(list);
    if (it == tables.end() || !it->is_array()) return nullptr;
    for (const json& row : *it)
        if (row.is_object() && row.value(key, json()) == value) return &row;
    return nullptr;
}

json& record(Dmons& s, const std::string& type) {
    auto it = s.held.find(type);
    if (it == s.held.end())
        it = s.held.emplace(type, json{{"player_id", s.player["id"]}, {"dmon_type", type}, {"phase", 0},
                                       {"fragment", 0}})
                 .first;
    return it->second;
}

// Hatches an egg: the next dmon of the egg's group (any for the normal egg), in turn. None when the
// catalogue has no such dmon.
std::optional<std::string> hatch(Dmons& s, int eggId) {
    static const char* kGroups[] = {"", "", "Patch", "Publi", "Cheat"};
    std::vector<std::string> candidates;
    for (const json& m : s.tables.value("dmon_model_list", json::array())) {
        if (!m.is_object()) continue;
        const auto group = s.groups.find(m.value("matching_guardian", ""));
        if (eggId == 1 || (group != s.groups.end() && group->second == kGroups[eggId]))
            candidates.push_back(m.value("dmon_type", ""));
    }
    if (candidates.empty()) return std::nullopt;
    const std::string type = candidates[static_cast<size_t>(s.hatched++) % candidates.size()];
    json& d = record(s, type);
    if (d.value("phase", 0) > 0) {
        const json constants = s.tables.value("dmon_dungeon_const_model", json::object());
        d["fragment"] = d.value("fragment", 0) + constants.value("fragment_count_on_duplicate", 0);
    } else {
        d["phase"] = 1;
    }
    return type;
}

Reply dmonPage(Dmons& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    return Reply::json({{"dmon_page_response", {{"active", true}, {"player_dmon_buy", s.buy}}}});
}

Reply setMainDmon(Dmons& s, const std::string& dataDir, const Fields& fields) {
    const auto type = field(fields, "dmon_type");
    if (!type || type->empty()) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    const auto it = s.held.find(*type);
    if (it == s.held.end() || it->second.value("phase", 0) < 1) return refused("not_owned_dmon");
    s.player["main_dmon"] = *type;
    return Reply::json({{"dmon_set_main_response", {{"player", s.player}}}});
}

Reply evolveDmon(Dmons& s, const std::string& dataDir, const Fields& fields) {
    const auto type = field(fields, "dmon_type");
    if (!type || type->empty()) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    const auto it = s.held.find(*type);
    if (it == s.held.end() || it->second.value("phase", 0) < 1) return refused("not_owned_dmon");
    json& d = it->second;
    const int phase = d.value("phase", 0);
    const json* row = dmonRow(s.tables, "dmon_evolve_model_list", "phase", phase);
    if (!row) return refused("max_phase");
    const int need = row->value("fragment_count", 0);
    if (d.value("fragment", 0) < need) return refused("not_enough_fragment");
    d["fragment"] = d.value("fragment", 0) - need;
    d["phase"] = phase + 1;
    return Reply::json({{"dmon_evolve_response", {{"dmon", d}, {"event_quest_aval", true}}}});
}

Reply buyDmonEgg(Dmons& s, const std::string& dataDir, const Fields& fields) {
    const auto id = dmonNumber(fields, "egg_id");
    const auto isAd = dmonFlag(fields, "is_ad");
    if (!id || !isAd || *id < 1 || *id > 4 || (*isAd && *id != 1)) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    const json* egg = dmonRow(s.tables, "dmon_egg_model_list", "id", *id);
    if (!egg) return refused("not_found_egg");
    const json constants = s.tables.value("dmon_dungeon_const_model", json::object());
    json body = json::object();
    if (*isAd) {
        if (s.buy.value("adv_remain", 0) < 1) return refused("adv_limit");
    } else {
        if (s.buy.value("daily_buy_egg_Count", 0) >= constants.value("max_daily_buy_egg_count", 0))
            return refused("daily_limit");
        if (s.player.value("cash", 0) < egg->value("cost", 0)) return refused("not_enough_cash");
    }
    const auto type = hatch(s, *id);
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
    body["dmon"] = s.held[*type];
    body["player_dmon_buy"] = s.buy;
    body["event_quest_aval"] = true;
    return Reply::json({{"dmon_buy_egg_response", body}});
}

Reply buyDmonEggFragment(Dmons& s, const std::string& dataDir, const Fields& fields) {
    const auto type = field(fields, "dmon_type");
    const auto id = dmonNumber(fields, "egg_id");
    if (!type || type->empty() || !id || *id < 1 || *id > 4) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    const json* egg = dmonRow(s.tables, "dmon_egg_model_list", "id", *id);
    if (!egg) return refused("not_found_egg");
    const auto it = s.held.find(*type);
    const int price = egg->value("fragment_price", 0);
    if (it == s.held.end() || it->second.value("fragment", 0) < price) return refused("not_enough_fragment");
    it->second["fragment"] = it->second.value("fragment", 0) - price;
    const json paid = it->second;
    const auto got = hatch(s, *id);
    if (!got) {
        it->second["fragment"] = it->second.value("fragment", 0) + price;
        return refused("not_found_dmon");
    }
    return Reply::json({{"dmon_buy_egg_fragment_response", {{"use_dmon", paid}, {"buy_dmon", s.held[*got]}}}});
}

}  // namespace

void registerDmonActions(GameServer& server) {
    auto state = std::make_shared<Dmons>();
    const std::string dataDir = server.dataDir();
    server.setHandler("dmon/DmonPage", [state, dataDir](const Fields&) { return dmonPage(*state, dataDir); });
    server.setHandler("dmon/SetMainDmon",
                      [state, dataDir](const Fields& f) { return setMainDmon(*state, dataDir, f); });
    server.setHandler("dmon/EvolveDmon",
                      [state, dataDir](const Fields& f) { return evolveDmon(*state, dataDir, f); });
    server.setHandler("dmon/BuyDmonEgg",
                      [state, dataDir](const Fields& f) { return buyDmonEgg(*state, dataDir, f); });
    server.setHandler("dmon/BuyDmonEggFragment",
                      [state, dataDir](const Fields& f) { return buyDmonEggFragment(*state, dataDir, f); });
}

}  // namespace server
