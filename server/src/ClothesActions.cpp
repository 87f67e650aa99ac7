// Clothes over the sample player of data/auth/Login.json, kept per server run, by the table set
// data/model/tables/guardian_clothes.json: the page with one draw event and the tickets, wearing a look
// (a built-in look by the guardian's rank, a clothes the player owns), the chances, transcendence (the
// clothes' own copies by the rows), composition of one grade's count, the draws (tickets, the ad draw,
// the five-star ticket) and the ticket purchase priced by data/model/tables/cash.json. Draws and
// compositions come from one seeded generator per run. A shortfall or a refused choice is 403; a bad
// field is 400.
#include "ClothesActions.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {
namespace {

using nlohmann::json;

constexpr unsigned kClothesSeed = 20240501;
constexpr int kAwaken1 = 1000001;
constexpr int kAwaken2 = 1000002;
constexpr int kEventId = 1;
constexpr int kAdvRefreshSeconds = 6 * 3600;

struct Clothes {
    std::mutex mutex;
    bool loaded = false;
    json player;                          // "id", "cash"
    std::map<std::string, json> guardians;  // full records by type
    std::map<int, json> owned;              // clothes records by id
    json tickets;                           // "player_guardian_clothes"
    json stamp;
    std::map<int, json> models;             // clothes rows by id
    std::map<int, json> grades;             // grade rows
    std::map<int, json> costs;              // cost rows by grade
    std::map<std::pair<int, int>, json> transcendence;
    std::map<std::string, int> cash;
    std::mt19937 random{kClothesSeed};
};

SharedJson clothesObject(const std::string& path) { return readObject(path); }

bool load(Clothes& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = clothesObject(dataDir + "/auth/Login.json");
    const auto tables = clothesObject(dataDir + "/model/tables/guardian_clothes.json");
    const auto cash = clothesObject(dataDir + "/model/tables/cash.json");
    if (!login || !tables || !cash) return false;
    const json& game = memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject());
    const json& player = memberOr(game, "player", emptyObject());
    s.player = {{"id", player.value("id", 1001)}, {"cash", player.value("cash", 0)}};
    for (const json& g : memberOr(memberOr(game, "guardian_data", emptyObject()), "guardian_list", emptyArray()))
        if (g.is_object() && g.contains("guardian_type")) s.guardians[g["guardian_type"].get<std::string>()] = g;
    const json& data = memberOr(game, "guardian_clothes_data", emptyObject());
    for (const json& c : memberOr(data, "guardian_clothes_list", emptyArray()))
        if (c.is_object()) s.owned[c.value("clothes_id", 0)] = c;
    s.tickets = data.value("player_guardian_clothes", json::object());
    s.stamp = game.value("player_stamp", json::object());
    const json set = tables->value("guardian_clothes_model_set", json::object());
    for (const json& m : set.value("guardian_clothes_model_list", json::array())) s.models[m.value("id", 0)] = m;
    for (const json& g : set.value("guardian_clothes_grade_model_list", json::array())) s.grades[g.value("grade", 0)] = g;
    for (const json& c : set.value("guardian_clothes_cost_value_model_list", json::array()))
        s.costs[c.value("clothes_grade", 0)] = c;
    for (const json& t : set.value("guardian_clothes_transcendence_model_list", json::array()))
        s.transcendence[{t.value("clothes_grade", 0), t.value("clothes_transcendence", 0)}] = t;
    for (const json& c : cash->value("cash_model_set", json::object()).value("cash_model_list", json::array()))
        s.cash[c.value("code", "")] = c.value("cost", 0);
    s.loaded = true;
    return true;
}

const std::string* textField(const Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}

std::optional<int> intField(const Fields& fields, const std::string& name) {
    const std::string* v = textField(fields, name);
    if (!v || v->empty() || v->size() > 9 || v->find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(*v);
}

json eventList() {
    const long long now = nowSeconds();
    return json::array({{{"event_id", kEventId},
                         {"clothes_id1", 102},
                         {"clothes_id2", 201},
                         {"clothes_id3", 301},
                         {"clothes_id4", 302},
                         {"clothes_id5", 401},
                         {"clothes_id6", 402},
                         {"collection_id", 2},
                         {"start_at", now - 3600},
                         {"end_at", now + 7 * 86400}}});
}

int gradeOf(const Clothes& s, int id) {
    auto it = s.models.find(id);
    return it == s.models.end() ? 0 : it->second.value("grade", 0);
}

// Adds copies of a clothes, making its record on the first; returns the record.
json& grant(Clothes& s, int id, int copies) {
    auto [it, added] = s.owned.try_emplace(id, json{{"player_id", s.player["id"]}, {"clothes_id", id}, {"count", 0},
                                                    {"transcendence", 0}});
    (void)added;
    it->second["count"] = it->second.value("count", 0) + copies;
    return it->second;
}

Reply page(Clothes& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    return Reply::json(
        {{"guardian_clothes_event_check_response", {{"event_list", eventList()}, {"player_guardian_clothes", s.tickets}}}});
}

Reply change(Clothes& s, const std::string& dataDir, const Fields& fields) {
    const auto id = intField(fields, "clothes_id");
    const std::string* type = textField(fields, "guardian_type");
    if (!id || !type || type->empty()) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    auto g = s.guardians.find(*type);
    if (g == s.guardians.end() || !g->second.value("is_has_ally", false)) return refused("not_found_guardian");
    const int rank = g->second.value("rank", 1);
    if (*id == kAwaken1 || *id == kAwaken2) {
        if (rank < (*id == kAwaken1 ? 2 : 7)) return refused("locked_clothes");
    } else if (*id != 0) {
        auto m = s.models.find(*id);
        if (m == s.models.end() || m->second.value("guardian_type", "") != *type) return refused("not_found_clothes");
        if (!s.owned.contains(*id)) return refused("locked_clothes");
    }
    g->second["clothes_id"] = *id;
    return Reply::json({{"guardian_clothes_change", {{"guardian", g->second}}}});
}

Reply chance(Clothes& s, const std::string& dataDir, const Fields& fields) {
    const auto eventId = intField(fields, "event_id");
    if (!eventId) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    if (*eventId != 0 && *eventId != kEventId) return refused("not_found_event");
    json grades = json::array();
    int weights = 0;
    for (const auto& [g, row] : s.grades) weights += row.value("weight", 0);
    for (const auto& [g, row] : s.grades)
        grades.push_back({{"grade", g}, {"chance", weights ? row.value("weight", 0) / static_cast<double>(weights) : 0}});
    json clothes = json::array();
    for (const auto& [id, row] : s.models)
        if (!row.value("is_event", false)) clothes.push_back({{"clothes_id", id}, {"chance", 100.0 / s.models.size()}});
    return Reply::json({{"guardian_clothes_chance_response",
                         {{"guardian_clothes_grade_chance_list", grades}, {"guardian_clothes_chance_list", clothes}}}});
}

Reply transcend(Clothes& s, const std::string& dataDir, const Fields& fields) {
    const auto id = intField(fields, "base_clothes_id");
    const auto amount = intField(fields, "amount");
    if (!id || !amount || *amount < 1) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    auto owned = s.owned.find(*id);
    if (owned == s.owned.end()) return refused("not_found_clothes");
    const int grade = gradeOf(s, *id);
    const int level = owned->second.value("transcendence", 0);
    auto cost = s.costs.find(grade);
    if (cost == s.costs.end() || level + *amount > cost->second.value("max_transcendence", 0))
        return refused("max_transcendence");
    int need = 0;
    for (int l = level + 1; l <= level + *amount; ++l) {
        auto row = s.transcendence.find({grade, l});
        if (row == s.transcendence.end()) return refused("max_transcendence");
        need += row->second.value("slot_one_material_count", 0);
    }
    if (owned->second.value("count", 0) < need) return refused("not_enough_material");
    owned->second["count"] = owned->second.value("count", 0) - need;
    owned->second["transcendence"] = level + *amount;
    return Reply::json({{"guardian_clothes_transcendence_response", {{"clothes_list", json::array({owned->second})}}}});
}

Reply assemble(Clothes& s, const std::string& dataDir, const Fields& fields) {
    const std::string* text = textField(fields, "clothes_id_list");
    if (!text || text->empty()) return invalid();
    std::vector<int> ids;
    std::stringstream in(*text);
    for (std::string piece; std::getline(in, piece, ',');) {
        if (piece.empty() || piece.size() > 9 || piece.find_first_not_of("0123456789") != std::string::npos)
            return invalid();
        ids.push_back(std::stoi(piece));
    }
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    const int grade = gradeOf(s, ids.front());
    auto row = s.grades.find(grade);
    if (row == s.grades.end() || row->second.value("assemble_count", 0) < 1 ||
        static_cast<int>(ids.size()) != row->second.value("assemble_count", 0))
        return refused("invalid_assemble");
    std::map<int, int> uses;
    for (int id : ids) {
        if (gradeOf(s, id) != grade) return refused("invalid_assemble");
        ++uses[id];
    }
    for (const auto& [id, n] : uses)
        if (!s.owned.contains(id) || s.owned[id].value("count", 0) < n) return refused("not_enough_material");
    json materials = json::array();
    for (const auto& [id, n] : uses) {
        s.owned[id]["count"] = s.owned[id].value("count", 0) - n;
        materials.push_back(s.owned[id]);
    }
    const bool success = static_cast<int>(s.random() % 100) < row->second.value("assemble_prob", 0);
    const int target = success ? grade + 1 : grade;
    std::vector<int> pool;
    for (const auto& [id, m] : s.models)
        if (m.value("grade", 0) == target && !m.value("is_event", false)) pool.push_back(id);
    if (pool.empty()) return badData();
    const int made = pool[s.random() % pool.size()];
    json& record = grant(s, made, 1);
    return Reply::json({{"guardian_clothes_assemble_response",
                         {{"reward", {{"reward_type", "clothes"}, {"count", 1}, {"piece_id", 0}, {"clothes_id", made}}},
                          {"reward_result", {{"clothes_list", json::array({record})}}},
                          {"clothes_list", materials},
                          {"is_success", success}}}});
}

// gacha_type 1: one ticket, 2: ten tickets, 3: the ad draw, 4: the five-star ticket (fiveStar only).
Reply gacha(Clothes& s, const std::string& dataDir, const Fields& fields, bool fiveStar) {
    const auto type = intField(fields, "gacha_type");
    const auto eventId = intField(fields, "event_id");
    if (!type || !eventId || (fiveStar ? *type != 4 : (*type < 1 || *type > 3))) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    if (*eventId != 0 && *eventId != kEventId) return refused("not_found_event");
    const long long now = nowSeconds();
    int draws = 1;
    bool ad = false;
    if (*type == 1 || *type == 2) {
        draws = *type == 1 ? 1 : 10;
        if (s.tickets.value("ticket_count", 0) < draws) return refused("not_enough_ticket");
        s.tickets["ticket_count"] = s.tickets.value("ticket_count", 0) - draws;
    } else if (*type == 3) {
        if (s.tickets.value("adv_count", 0) < 1 && s.tickets.value("adv_refresh_at", 0LL) > now)
            return refused("not_enough_adv_count");
        s.tickets["adv_count"] = 0;
        s.tickets["adv_refresh_at"] = now + kAdvRefreshSeconds;
        ad = true;
    } else {
        if (s.tickets.value("five_star_ticket_count", 0) < 1) return refused("not_enough_ticket");
        s.tickets["five_star_ticket_count"] = s.tickets.value("five_star_ticket_count", 0) - 1;
    }
    std::vector<int> pool;
    if (*eventId == kEventId)
        for (int id : {102, 201, 301, 302, 401, 402}) pool.push_back(id);
    else
        for (const auto& [id, m] : s.models)
            if (!m.value("is_event", false)) pool.push_back(id);
    if (fiveStar) {
        std::vector<int> top;
        for (int id : pool)
            if (gradeOf(s, id) == 5) top.push_back(id);
        pool = top;
    }
    if (pool.empty()) return badData();
    std::string drawn;
    std::map<int, int> granted;
    for (int i = 0; i < draws; ++i) {
        const int id = pool[s.random() % pool.size()];
        drawn += std::to_string(id) + ",";
        ++granted[id];
    }
    json list = json::array();
    for (const auto& [id, n] : granted) list.push_back(grant(s, id, n));
    json body = {{"reward_result", {{"clothes_list", list}, {"player_guardian_clothes", s.tickets}}},
                 {"player_guardian_clothes", s.tickets},
                 {"clothes_id_list", drawn}};
    if (ad) {
        s.stamp["stamp"] = s.stamp.value("stamp", 0) + 1;
        s.stamp["daily_count"] = s.stamp.value("daily_count", 0) + 1;
        body["player_stamp"] = s.stamp;
    }
    return Reply::json({{"guardian_clothes_gacha_response", body}});
}

Reply ticketBuy(Clothes& s, const std::string& dataDir, const Fields& fields) {
    const auto type = intField(fields, "ticket_buy_type");
    if (!type || *type < 1 || *type > 3) return invalid();
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return badData();
    const int tickets = *type == 1 ? 1 : *type == 2 ? 10 : 30;
    auto price = s.cash.find("GUARDIAN_CLOTHES_TICKET_BUY_" + std::to_string(tickets));
    if (price == s.cash.end()) return badData();
    if (s.player.value("cash", 0) < price->second) return refused("not_enough_cash");
    s.player["cash"] = s.player.value("cash", 0) - price->second;
    s.tickets["ticket_count"] = s.tickets.value("ticket_count", 0) + tickets;
    return Reply::json({{"guardian_clothes_ticket_buy_response",
                         {{"reward_result", {{"player_guardian_clothes", s.tickets}}}, {"player", s.player}}}});
}

}  // namespace

void registerClothesActions(GameServer& server) {
    auto state = std::make_shared<Clothes>();
    const std::string dataDir = server.dataDir();
    server.setHandler("guardian_clothes/GuardianClothesPage", [state, dataDir](const Fields&) { return page(*state, dataDir); });
    server.setHandler("guardian_clothes/GuardianClothesChange",
                      [state, dataDir](const Fields& f) { return change(*state, dataDir, f); });
    server.setHandler("guardian_clothes/GuardianClothesChance",
                      [state, dataDir](const Fields& f) { return chance(*state, dataDir, f); });
    server.setHandler("guardian_clothes/GuardianClothesTranscendence",
                      [state, dataDir](const Fields& f) { return transcend(*state, dataDir, f); });
    server.setHandler("guardian_clothes/GuardianClothesAssemble",
                      [state, dataDir](const Fields& f) { return assemble(*state, dataDir, f); });
    server.setHandler("guardian_clothes/GuardianClothesGacha",
                      [state, dataDir](const Fields& f) { return gacha(*state, dataDir, f, false); });
    server.setHandler("guardian_clothes/GuardianFiveStarClothesGacha",
                      [state, dataDir](const Fields& f) { return gacha(*state, dataDir, f, true); });
    server.setHandler("guardian_clothes/GuardianClothesTicketBuy",
                      [state, dataDir](const Fields& f) { return ticketBuy(*state, dataDir, f); });
}

}  // namespace server
