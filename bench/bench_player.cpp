// Player data: reading reward data codes and naming rewards of every kind, a login's player object
// with 100 guardians (fill, reconciliation and guardian reader), and stage look-ups over 1,000 ranges.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/StoryDataSet.h"
#include "shell/locale/Locale.h"
#include "support/TempDataFolder.h"

namespace {

namespace fs = std::filesystem;
using game::Reward;
using platform::Json;

struct PlayerFolder : testing_support::TempDataFolder {
    PlayerFolder() : TempDataFolder("bench-player") {}
};

// One code per kind that has a prefix, then a few that are not well formed.
std::vector<std::string> codes() {
    std::vector<std::string> list;
    for (const auto& [kind, prefix] : Reward::rewardTypeMap())
        list.push_back(prefix + (kind == Reward::Type::guardian ? "_Sasquatch" : "_1500"));
    for (const char* bad : {"GOL1500", "XYZ_5", "GOL_", "GOL_1.5"}) list.push_back(bad);
    return list;
}

void BM_RewardOf(benchmark::State& state) {
    Reward::initType();
    const auto list = codes();
    for (auto _ : state)
        for (const auto& code : list) benchmark::DoNotOptimize(Reward::RewardOf(code));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(list.size()));
}
BENCHMARK(BM_RewardOf);

// getMsg of every kind, after the pick, with texts present for the keys with a value.
void BM_GetMsg(benchmark::State& state) {
    PlayerFolder folder;
    game::Setting::cultureInfo.groupSeparator = ',';
    for (const char* key : {"ITEM_DIAMOND", "ITEM_FLASK", "ITEM_HONOR_COIN", "ITEM_RECRUIT_TICKET", "PVP_TICKET_COUNT",
                            "FORCECOIN_COUNT", "ITEM_MATERIAL", "ITEM_GEAR", "PATCH_TRANSTONE_COUNT"})
        game::Locale::codeDict[key] = std::string(key) + " x{0}";
    std::vector<Reward> rewards;
    for (int k = 0; k <= static_cast<int>(Reward::Type::invention_fragment); ++k) {
        Reward r(static_cast<Reward::Type>(k), 12345);
        r.guardian_type = "Sasquatch";
        rewards.push_back(r);
    }
    for (auto _ : state)
        for (const auto& r : rewards) benchmark::DoNotOptimize(r.getMsg(false));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rewards.size()));
}
BENCHMARK(BM_GetMsg);

// The login's player object and its 100 guardians, as the first fill of a run: the fill with the
// reconciliation (server values taken), then the guardian reader.
void BM_LoginPlayer100Guardians(benchmark::State& state) {
    PlayerFolder folder;
    platform::LogCapture quiet;
    auto big = [](double s, int e) { return Json{{"significand", s}, {"exponent", e}}; };
    Json player = {{"id", 1001}, {"cash", 3000}, {"name", "Sample"}, {"level", 12}, {"skin", "default"},
                   {"rebirth_count", 1}, {"dragon_gem", big(2.5, 4)}, {"force_coin", 40}, {"honor_coin", 120},
                   {"current_guardian_deck", 1}, {"guild_id", 7}, {"guild_name", "G"}, {"last_login_at", 1699990000},
                   {"dungeon_resource_data", {{"feather", big(1.2, 3)}, {"glove", big(3, 1)}, {"slime", big(7, 2)}}},
                   {"stage", 480}, {"gold", big(1.5, 6)}, {"flask", big(2.25, 4)}, {"sfg_update_at", 1699999500}};
    Json list = Json::array();
    for (int i = 0; i < 100; ++i)
        list.push_back({{"guardian_type", "Guardian" + std::to_string(i)}, {"rank", i % 7 + 1}, {"level", 10 + i},
                        {"awaken", i % 3}, {"is_has_ally", true}, {"party_one", i < 5}});
    const Json guardians = {{"guardian_list", list}};
    for (auto _ : state) {
        state.PauseTiming();
        game::Player::reset();
        game::PlayerDataSet::player.reset();
        game::GuardianDataSet::guardian_dict.clear();
        state.ResumeTiming();
        game::PlayerDataSet::setPlayer(player);
        game::GuardianDataSet::setGuardianData(guardians, false);
        benchmark::DoNotOptimize(game::GuardianDataSet::getPartyList(1, 1));
    }
}
BENCHMARK(BM_LoginPlayer100Guardians)->Unit(benchmark::kMicrosecond);

// getStageInfoModel over 1,000 ranges of 10 stages, stages spread over the table and past its end.
void BM_GetStageInfoModel(benchmark::State& state) {
    Json stages = Json::array();
    for (int r = 0; r < 1000; ++r)
        stages.push_back({{"start_stage", r * 10 + 1}, {"end_stage", r * 10 + 10}, {"battle_bg", "1"}});
    const Json none = Json::array();
    game::StoryDataSet::initModel(Json{{"story_model_set",
                                        {{"stage_info_model_list", stages},
                                         {"gold_box_model_list", none},
                                         {"story_enemy_stat_data_model_list", none},
                                         {"monster_pool_model_list", none},
                                         {"battle_bg_model_list", none},
                                         {"guide_quest_model_list", none}}}});
    int stage = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::StoryDataSet::getStageInfoModel(stage));
        stage = stage * 7 % 25013 + 1;
    }
    game::StoryDataSet::reset();
}
BENCHMARK(BM_GetStageInfoModel);

}  // namespace

BENCHMARK_MAIN();
