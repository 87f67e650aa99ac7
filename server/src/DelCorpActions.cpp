// Soul-stone recycling over the sample player of data/del_corp/DelCorp.sample.json, kept per server
// run: the page shows the five offers and the runs left; a run takes the soul stones put in (403
// when a count is above its offer or the player's soul stones, or no run of its kind is left),
// grants as many soul stones of the reward guardian (twice as many from "great_success_from" on)
// and answers the spent guardians. An ad-paid run also answers the stamp record with one stamp more.
#include "DelCorpActions.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "GameServer.h"

namespace server {
namespace {

using nlohmann::json;

// Keeps one recycling state in memory and answers two requests from it, both working on the same
// counters. Each handler takes the mutex first and then calls load, which fills the state from the
// sample file on the first request that succeeds and returns at once afterwards. A run checks the
// whole request before it changes a number, then takes the stones, spends the run, adds the reward
// and builds the answer from the state as it then stands. Nothing is written back to the file, so
// a restart begins from the sample again.
struct DelCorp {
    std::mutex mutex;
    bool loaded = false;
    json sample;
    int leftCount = 0;
    int advRemain = 0;
    long long refreshAt = 0;
    int stamp = 0;
    std::map<std::string, json> guardians;  // by type, with "soul_stone"
};

// The caller must hold the mutex. The loaded flag is set last, so a missing or malformed file
// leaves it false and the next request tries again.
bool load(DelCorp& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto text = readFile(dataDir + "/del_corp/DelCorp.sample.json");
    if (!text) return false;
    // With exceptions turned off, bad text gives a discarded value instead of a throw, and the
    // next check turns that into a failed load.
    auto doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("offers") || !doc["offers"].is_array()) return false;
    s.sample = std::move(doc);
    s.leftCount = s.sample.value("daily_count", 0);
    s.advRemain = s.sample.value("daily_adv_count", 0);
    s.refreshAt = nowSeconds() + s.sample.value("period_seconds", 86400);
    s.stamp = s.sample.contains("player_stamp") ? s.sample["player_stamp"].value("stamp", 0) : 0;
    for (const auto& g : s.sample.value("guardians", json::array()))
        if (g.is_object() && g.contains("guardian_type")) s.guardians[g["guardian_type"].get<std::string>()] = g;
    s.loaded = true;
    return true;
}

json record(const DelCorp& s) {
    json r = {{"player_id", s.sample["player"].value("id", 0)},
              {"left_count", s.leftCount},
              {"refresh_at", s.refreshAt},
              {"adv_remain_count", s.advRemain}};
    const json& offers = s.sample["offers"];
    // The answer has five numbered places, guardian1 to guardian5. A shorter offer list gives
    // fewer keys, and offers past the fifth are left out.
    for (size_t k = 0; k < offers.size() && k < 5; ++k) {
        r["guardian" + std::to_string(k + 1)] = offers[k].value("guardian_type", "");
        r["soulstone_count" + std::to_string(k + 1)] = offers[k].value("soulstone_count", 0);
    }
    return r;
}

// None stands for a missing, empty, negative or malformed number, so that 0 stays a valid count.
// std::stoi stops at the first character it cannot use: for "12a" it reports 2 of 3 characters
// used, which is refused here.
std::optional<int> count(const Fields& fields, const std::string& name) {
    const auto text = field(fields, name);
    if (!text || text->empty()) return std::nullopt;
    try {
        size_t used = 0;
        const int v = std::stoi(*text, &used);
        if (used != text->size() || v < 0) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        // std::stoi throws when the text holds no number or one outside the range of int.
        return std::nullopt;
    }
}

Reply page(DelCorp& s, const std::string& dataDir) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return Reply::json({{"message", "bad_data_file"}}, 500);
    return Reply::json({{"del_corp_page_response",
                         {{"player_del_corp", record(s)},
                          {"daily_count", s.sample.value("daily_count", 0)},
                          {"daily_adv_count", s.sample.value("daily_adv_count", 0)}}}});
}

Reply proc(DelCorp& s, const std::string& dataDir, const Fields& fields) {
    std::lock_guard lock(s.mutex);
    if (!load(s, dataDir)) return Reply::json({{"message", "bad_data_file"}}, 500);
    const auto isAd = field(fields, "is_ad");
    if (!isAd || (*isAd != "True" && *isAd != "False")) return Reply::json({{"message", "invalid_parameter"}}, 400);
    const bool ad = *isAd == "True";
    const json& offers = s.sample["offers"];
    int counts[5] = {};
    int total = 0;
    // This pass only checks and adds up. A refusal at the fifth place must not leave stones
    // already taken for the first four.
    for (int k = 0; k < 5; ++k) {
        const auto c = count(fields, "count" + std::to_string(k + 1));
        if (!c) return Reply::json({{"message", "invalid_parameter"}}, 400);
        counts[k] = *c;
        total += *c;
        // A place may stay at 0 even when the sample has no offer for it.
        if (*c == 0) continue;
        if (static_cast<size_t>(k) >= offers.size() || *c > offers[k].value("soulstone_count", 0))
            return refused("over_offer");
        const auto it = s.guardians.find(offers[k].value("guardian_type", ""));
        if (it == s.guardians.end() || it->second.value("soul_stone", 0) < *c) return refused("not_enough_soulstone");
    }
    if (total == 0) return refused("nothing_put_in");
    if (ad ? s.advRemain <= 0 : s.leftCount <= 0) return refused("no_count_left");

    json ingredients = json::array();
    for (int k = 0; k < 5; ++k) {
        if (counts[k] == 0) continue;
        // The checking loop has already found this type, so the lookup cannot add an empty record.
        json& g = s.guardians[offers[k].value("guardian_type", "")];
        g["soul_stone"] = g.value("soul_stone", 0) - counts[k];
        ingredients.push_back(g);
    }
    (ad ? s.advRemain : s.leftCount) -= 1;
    const bool great = total >= s.sample.value("great_success_from", 20);
    // With a threshold of 20, counts of 10, 5, 5, 0 and 0 make 20 and grant 40, while a total of
    // 19 grants 19.
    const int granted = great ? 2 * total : total;
    const std::string rewardType = s.sample.value("reward_guardian", "");
    // A reward type the sample does not list is added here as null, and the next line turns it
    // into a record before the stones are added.
    json& rewarded = s.guardians[rewardType];
    if (!rewarded.is_object()) rewarded = {{"guardian_type", rewardType}};
    rewarded["soul_stone"] = rewarded.value("soul_stone", 0) + granted;

    json body = {{"player_del_corp", record(s)},
                 {"player", s.sample["player"]},
                 {"reward", {{"reward_type", "soul_stone"}, {"count", granted}, {"piece_id", 0}, {"guardian_type", rewardType}}},
                 {"reward_result", {{"guardian_list", json::array({rewarded})}}},
                 {"ingredient_list", ingredients},
                 {"is_success", great}};
    if (ad && s.sample.contains("player_stamp")) {
        ++s.stamp;
        // Works on a copy, so the sample keeps its loaded value and s.stamp alone carries the
        // running number.
        json stamp = s.sample["player_stamp"];
        stamp["stamp"] = s.stamp;
        body["player_stamp"] = stamp;
    }
    return Reply::json({{"del_corp_proc_response", body}});
}

}  // namespace

void registerDelCorpActions(GameServer& server) {
    // Both handlers hold this pointer, so the page shows what earlier runs have spent.
    auto state = std::make_shared<DelCorp>();
    server.setHandler("del_corp/DelCorpPage",
                      [state, dataDir = server.dataDir()](const Fields&) { return page(*state, dataDir); });
    server.setHandler("del_corp/DelCorpProc", [state, dataDir = server.dataDir()](const Fields& fields) {
        return proc(*state, dataDir, fields);
    });
}

}  // namespace server
