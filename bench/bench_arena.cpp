// The arena page reply handled with 300 owned guardians stored: the record, the season and the
// previous-season result read in place, and both party lists split again.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Json.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "GamePaths.h"

namespace {

using nlohmann::json;

// Times ArenaLogic::afterArenaPage on one fixed reply. The setup fills the shared static data sets
// in order: guardian models, player, then owned guardians. The reply text is built once and
// handled again in each pass, and the handler leaves its result in ArenaDataSet, where the
// counters read the two list sizes. The data sets are reset before the setup and again after the
// counters are taken.
json benchArenaRead(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    // Parse throws on malformed text and also on a file that did not open, since that reads as
    // empty input, so no pass is timed on partial data.
    return json::parse(in);
}

void BM_ArenaPageReply300Guardians(benchmark::State& state) {
    platform::resetAll();
    const json tables = benchArenaRead("model/tables/guardian.large.json");
    game::GuardianDataSet::initModel(platform::json::Value(tables));
    json login = benchArenaRead("auth/Login.large.json");
    json& game = login["login_data"]["game_data"];
    game::PlayerDataSet::setPlayer(platform::json::Value(game["player"]));
    // The first five in the arena party.
    auto& list = game["guardian_data"]["guardian_list"];
    // The flags go into the login JSON before setGuardianData reads it. Without the size check,
    // indexing past the end of a shorter array would make the JSON library grow it with extra
    // entries.
    for (size_t i = 0; i < list.size() && i < 5; ++i) list[i]["arena_party"] = true;
    game::GuardianDataSet::setGuardianData(platform::json::Value(game["guardian_data"]), false);
    if (game::GuardianDataSet::getGuardianList().size() != 300) {
        state.SkipWithError("the large login holds no 300 owned guardians");
        return;
    }
    json slots = json::object();
    for (const char* c : {"US", "UK", "Spain", "Russia", "China", "Korea", "Japan", "Mexico"}) slots[c] = false;
    // A brace list becomes a JSON object only when each of its elements is a pair that starts with
    // a string; otherwise it becomes an array.
    const json reply = {
        {"arena_data",
         {{"player_arena",
           {{"season_id", 3}, {"score", 1450}, {"credit_count", 4}, {"cash_start_count", 10},
            {"credit_update_at", 1800000000}, {"league_id", 4}, {"season_battle_count", 12},
            {"arena_slot", slots}, {"recved_season_battle_count_reward", "1,2"}}},
          {"arena_season",
           {{"id", 3}, {"start_at", 1799000000}, {"end_at", 1800600000}, {"finish_at", 1800700000},
            {"state", "running"}}}}},
        {"pre_season_result_view",
         {{"pre_season_league_id", 1},
          {"season_diamond_reward", {{"reward_type", "cash"}, {"count", 100}, {"piece_id", 0}}},
          {"season_honor_coin_reward", {{"reward_type", "honor_coin"}, {"count", 200}, {"piece_id", 0}}}}}};
    const std::string text = reply.dump();
    for (auto _ : state) {
        // Made anew in each pass, so the parse is part of the measured time. The document stays in
        // scope while the handler reads values from its root.
        const platform::json::Document doc(text);
        game::ArenaLogic::afterArenaPage(doc.root());
        benchmark::DoNotOptimize(game::ArenaDataSet::partyGuardianTypeList.data());
    }
    state.counters["party"] = static_cast<double>(game::ArenaDataSet::partyGuardianTypeList.size());
    state.counters["standby"] = static_cast<double>(game::ArenaDataSet::standbyGuardianTypeList.size());
    platform::resetAll();
}
BENCHMARK(BM_ArenaPageReply300Guardians)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
