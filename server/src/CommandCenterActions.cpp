// Headquarters actions over the sample player's vault, miners and researches of data/auth/Login.json
// and the rows of data/model/tables/command_center.json, kept per server run. A refusal is 403 with its
// reason; a bad field is 400. The flask and gold are the client's own: the replies leave them out.
#include "CommandCenterActions.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

#include "GameServer.h"
#include "JsonTools.h"

namespace server {
namespace command_center_actions {
namespace {

using nlohmann::json;

struct Mine {
    std::mutex mutex;
    bool loaded = false;
    bool harvested = false;  // a harvest of this run was answered
    json player;
    json vault;                          // "player_mine"
    std::map<std::string, json> miners;  // by worker_type
    std::map<std::string, json> researches;
    std::map<std::string, json> mineRows;
    std::map<std::string, json> researchRows;
    long long period = 3600;  // seconds between two boxes
    int capacity = 10;
};

bool load(Mine& s, const std::string& dataDir) {
    if (s.loaded) return true;
    const auto login = readObject(dataDir + "/auth/Login.json");
    const auto tables = readObject(dataDir + "/model/tables/command_center.json");
    if (!login || !tables) return false;
    const json& game = memberOr(memberOr(*login, "login_data", emptyObject()), "game_data", emptyObject());
    s.player = game.value("player", json::object());
    if (!s.player.is_object() || !s.player.contains("id")) return false;
    for (const char* key : {"stage", "gold", "flask", "sfg_update_at"}) s.player.erase(key);
    const json& mine = memberOr(game, "mine_data", emptyObject());
    s.vault = mine.value("player_mine", json::object());
    for (const auto& m : mine.value("mine_worker_list", json::array()))
        if (m.is_object() && m.contains("worker_type")) s.miners[m.value("worker_type", "")] = m;
    const json& research = memberOr(game, "research_data", emptyObject());
    for (const auto& r : research.value("player_research_list", json::array()))
        if (r.is_object() && r.contains("research_type")) s.researches[r.value("research_type", "")] = r;
    const json set = tables->value("command_center_model_set", json::object());
    for (const auto& row : set.value("mine_model_list", json::array()))
        if (row.is_object()) s.mineRows[row.value("worker_type", "")] = row;
    for (const auto& row : set.value("research_model_list", json::array()))
        if (row.is_object()) s.researchRows[row.value("research_type", "")] = row;
    const json constants = set.value("mine_const_model", json::object());
    s.period = std::max(1, constants.value("harvest_time", 60)) * 60LL;
    s.capacity = constants.value("max_harvest", 10);
    s.loaded = true;
    return true;
}

// The boxes ready now, the stored count brought up to date by the time passed.
int readyBoxes(Mine& s) {
    int count = s.vault.value("harvest_count", 0);
    long long next = s.vault.value("harvest_update_at", 0LL);
    const long long now = nowSeconds();
    while (next > 0 && next <= now && count < s.capacity) {
        ++count;
        next += s.period;
    }
    if (count >= s.capacity) next = 0;
    s.vault["harvest_count"] = count;
    s.vault["harvest_update_at"] = next;
    return count;
}

Reply harvestReply(Mine& s, int take, const char* response, bool all) {
    const int ready = readyBoxes(s);
    if (ready < 1) return refused("no_harvest");
    s.vault["harvest_count"] = ready - take;
    if (s.vault.value("harvest_update_at", 0LL) <= 0) s.vault["harvest_update_at"] = nowSeconds() + s.period;
    json body = {{"player_mine", s.vault}};
    if (all) body["harvest_count"] = take;
    if (!s.harvested) body["event_quest_aval"] = true;
    s.harvested = true;
    return Reply::json({{response, body}});
}

Reply harvest(Mine& s, const Fields&) { return harvestReply(s, 1, "harvest_response", false); }

Reply harvestAll(Mine& s, const Fields&) {
    return harvestReply(s, readyBoxes(s), "harvest_all_response", true);
}

Reply research(Mine& s, const Fields& f, bool unlock) {
    const auto type = field(f, "research_type");
    if (!type || type->empty() || !field(f, "sfggm")) return invalid();
    if (!unlock) {
        const auto amount = field(f, "amount");
        if (!amount || *amount != "1") return invalid();
    }
    const auto row = s.researchRows.find(*type);
    if (row == s.researchRows.end()) return refused("no_such_research");
    if (s.player.value("level", 1) < row->second.value("unlock_hero_level", 0)) return refused("hero_level_low");
    auto it = s.researches.find(*type);
    const int level = it == s.researches.end() ? 0 : it->second.value("level", 0);
    if (unlock && level > 0) return refused("already_unlocked");
    if (!unlock && level < 1) return refused("research_locked");
    if (level >= row->second.value("max_level", 0)) return refused("max_level");
    if (it == s.researches.end())
        it = s.researches
                 .emplace(*type, json{{"player_id", s.player["id"]}, {"research_type", *type}, {"level", 0}})
                 .first;
    it->second["level"] = level + 1;
    return Reply::json({{unlock ? "research_unlock_response" : "research_level_up_response",
                         {{"player", s.player}, {"player_research", it->second}}}});
}

Reply researchUnlock(Mine& s, const Fields& f) { return research(s, f, true); }
Reply researchLevelUp(Mine& s, const Fields& f) { return research(s, f, false); }

Reply workerTranscend(Mine& s, const Fields& f) {
    const auto type = field(f, "worker_type");
    if (!type || type->empty()) return invalid();
    const auto miner = s.miners.find(*type);
    const auto row = s.mineRows.find(*type);
    if (miner == s.miners.end() || row == s.mineRows.end()) return refused("no_such_worker");
    json& m = miner->second;
    const bool first = m.value("transcendence", 0) > 0;
    if (first && m.value("transcendence_2", 0) > 0) return refused("max_transcend");
    const int price = row->second.value(first ? "transcend_honor_cost_2" : "transcend_honor_cost", 0);
    const int coins = s.player.value("honor_coin", 0);
    if (coins < price) return refused("not_enough_honor_coin");
    s.player["honor_coin"] = coins - price;
    m[first ? "transcendence_2" : "transcendence"] = 1;
    m["level"] = 1;
    return Reply::json({{"worker_transcend_response", {{"player", s.player}, {"mine_worker", m}}}});
}

using CommandCenterActionFn = Reply (*)(Mine&, const Fields&);

}  // namespace

void registerAll(GameServer& server) {
    const std::pair<const char*, CommandCenterActionFn> actions[] = {
        {"command_center/Harvest", harvest},
        {"command_center/HarvestAll", harvestAll},
        {"command_center/ResearchUnlock", researchUnlock},
        {"command_center/ResearchLevelUp", researchLevelUp},
        {"command_center/WorkerTranscend", workerTranscend},
    };
    registerRunActions(server, actions, load);
}

}  // namespace command_center_actions

void registerCommandCenterActions(GameServer& server) { command_center_actions::registerAll(server); }

}  // namespace server
