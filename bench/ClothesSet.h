// The clothes tables of the clothes and agency benchmarks: `clothes` rows, `collections` collections of
// five members, five grades with their transcendence and cost rows; the sample guardians they dress.
#pragma once

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "guardians/data/GuardianDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "GamePaths.h"

namespace bench_support {

// Row i has grade 1 + i % 5; rowShape sets its guardian type and may change the rest.
inline nlohmann::json clothesTables(int clothes, int collections,
                                    const std::function<void(int i, nlohmann::json& row)>& rowShape) {
    using nlohmann::json;
    json models = json::array(), members = json::array(), options = json::array(), grades = json::array(),
         trans = json::array(), costs = json::array();
    for (int i = 0; i < clothes; ++i) {
        // Ids follow the index, so later code can work back from them: row 6 gets id 10006 and
        // grade 1 + 6 % 5 = 2. ownClothes relies on the same 10000 base.
        json row = {{"id", 10000 + i}, {"guardian_type", ""}, {"grade", 1 + i % 5},
                    {"locale_id", i},  {"shot_obj", ""},       {"is_event", false}};
        // Runs after the defaults are in place and before the row is moved away, so whatever the
        // callback writes wins.
        rowShape(i, row);
        models.push_back(std::move(row));
    }
    for (int c = 0; c < collections; ++c) {
        // Members are consecutive clothes: with 1000 clothes, collection id 200 (c = 199) holds
        // 10995 to 10999. With fewer clothes than places the index wraps and clothes are shared
        // between collections. The modulo needs clothes above zero once there is a collection.
        for (int k = 0; k < 5; ++k)
            members.push_back({{"collection_id", c + 1}, {"clothes_id", 10000 + (c * 5 + k) % clothes}});
        // Even c means odd collection ids, so 200 collections give 100 option rows.
        if (c % 2 == 0)
            options.push_back({{"collection_id", c + 1}, {"option_type", "inc_damage"}, {"option_target", "All"},
                               {"option_value", 2}});
    }
    // Indexed by grade - 1, so it needs one entry for each grade of the loop below.
    const char* stats[] = {"inc_health", "inc_damage", "inc_damage_reduce", "inc_critical_damage", "inc_dragon_gem"};
    for (int g = 1; g <= 5; ++g) {
        grades.push_back({{"grade", g}, {"option_type", stats[g - 1]}, {"option_target", "All"}, {"option_value", g},
                          {"weight", 10}, {"assemble_count", 4}, {"assemble_prob", 50}});
        costs.push_back({{"clothes_grade", g}, {"purchase_cost", {{"significand", 1.0}, {"exponent", 3}}},
                         {"init_reinforce_cost", {{"significand", 1.0}, {"exponent", 2}}},
                         {"reinforce_cost_incre", {{"significand", 1.0}, {"exponent", 1}}}, {"max_reinforce", 0},
                         {"max_transcendence", 5}, {"transcendence_effect", g}});
        // One row per level up to the max_transcendence of 5 above, 25 rows over the grades; only
        // the slot one count grows with the level.
        for (int l = 1; l <= 5; ++l)
            trans.push_back({{"clothes_grade", g}, {"clothes_transcendence", l}, {"slot_one_material_count", l},
                             {"slot_two_material_count", 1}, {"slot_three_material_count", 1},
                             {"slot_four_material_count", 1}});
    }
    // The JSON library reads a list of string-first pairs as an object, hence the extra braces
    // around the single outer pair.
    return {{"guardian_clothes_model_set",
             {{"guardian_clothes_model_list", models}, {"guardian_clothes_collection_model_list", members},
              {"guardian_clothes_collection_option_model_list", options}, {"guardian_clothes_grade_model_list", grades},
              {"guardian_clothes_transcendence_model_list", trans}, {"guardian_clothes_cost_value_model_list", costs}}}};
}

// The sample guardians from the local server's tables and login; false without Mars.
inline bool loadSampleGuardians() {
    using nlohmann::json;
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/guardian.json");
    // With exceptions off, a missing or malformed file yields a discarded value instead of a
    // throw.
    const auto tables = json::parse(in, nullptr, false);
    std::ifstream login(std::string(GAME_SERVER_DATA_DIR) + "/auth/Login.json");
    const auto doc = json::parse(login, nullptr, false);
    if (!game::GuardianDataSet::initModel(tables)) return false;
    // The document is const, so these lookups insert nothing and the whole key path must exist.
    game::GuardianDataSet::setGuardianData(doc["login_data"]["game_data"]["guardian_data"], false);
    return game::GuardianDataSet::getGuardian("Mars") != nullptr;
}

// Owns every `step`-th clothes of the loaded set, three copies each, `limit` at most.
inline void ownClothes(int step, int limit) {
    nlohmann::json list = nlohmann::json::array();
    int n = 0;
    // Needs the clothes tables loaded first: an empty dictionary leaves nothing to own. The limit
    // keeps the first matches in the dictionary's own order.
    for (const auto& [id, model] : game::GuardianClothesDataSet::_clothesModelDic) {
        if ((id - 10000) % step != 0) continue;
        list.push_back({{"player_id", 1}, {"clothes_id", id}, {"count", 3}, {"transcendence", 1}});
        // Counted after the push, so limit must be at least 1; zero would never match and cap
        // nothing. With 1000 clothes and step 3, 334 match and a limit of 300 stops the loop
        // early.
        if (++n == limit) break;
    }
    game::GuardianClothesDataSet::setGuardianClothesDic(&list);
}

}  // namespace bench_support
