// Recruitment: the free refreshes held now with their next growth, the recruit screen built with both
// candidate figures and three featured guardians, and an attempt's reply applied with its result opened.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "ScreenBench.h"

#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "recruit/RecruitDataSet.h"
#include "recruit/RecruitLogic.h"
#include "recruit/RecruitUI.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using bench_screens::Screens;
using game::RecruitDataSet;
using game::UIManager;
using nlohmann::json;
using Type = game::UI::Type;
constexpr int64_t kRecruitBenchNow = 1'700'000'000;

json recruitBenchRead(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR "/").append(path));
    return json::parse(in, nullptr, false);
}

// The sample tables and login at a fixed clock; the featured event of three guardians.
void recruitBenchSample() {
    platform::Clock::setFixed(static_cast<double>(kRecruitBenchNow));
    game::TimeControl::diffServerLocalSecondsVar = 0;
    game::GuardianDataSet::initModel(recruitBenchRead("model/tables/guardian.json"));
    RecruitDataSet::initModel(recruitBenchRead("model/tables/recruit.json"));
    game::CashDataSet::initModel(recruitBenchRead("model/tables/cash.json"));
    const json login = recruitBenchRead("auth/Login.json");
    const json& game = login["login_data"]["game_data"];
    bench_screens::signIn({{"cash", 3000}});
    game::GuardianDataSet::setGuardianData(game["guardian_data"], false);
    RecruitDataSet::setRecruit(&game["recruit"]);
    const json event = {{"guardian_type1", "Warden"}, {"guardian_type2", "Nova"}, {"guardian_type3", "Coral"},
                        {"event_end_time", kRecruitBenchNow + 3600}};
    RecruitDataSet::setRecruitEvent(&event);
}

// state.range(0): 1 with the device's zone offset fixed, 0 with the zone looked up on every reading.
void BM_RecruitTicketCountAndNextGrowth(benchmark::State& state) {
    Screens screens("bench-recruit");
    recruitBenchSample();
    if (state.range(0)) platform::Clock::setUtcOffset(0);
    const json held = {{"refresh_count", 2}, {"refresh_update_at", kRecruitBenchNow - 700}};
    RecruitDataSet::setRecruit(&held);
    const auto& r = *RecruitDataSet::recruit;
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.getTicketCount());
        benchmark::DoNotOptimize(r.getTicketUpdateAt());
    }
}
BENCHMARK(BM_RecruitTicketCountAndNextGrowth)->Arg(1)->Arg(0);

void BM_RecruitScreenBuilt(benchmark::State& state) {
    Screens screens("bench-recruit");
    recruitBenchSample();
    UIManager::load(Type::recruit);
    auto* ui = testing_support::screenAs<game::RecruitUI>(Type::recruit);
    for (auto _ : state) ui->build(nullptr);
}
BENCHMARK(BM_RecruitScreenBuilt)->Unit(benchmark::kMicrosecond);

void BM_RecruitAttemptReplyWithItsResult(benchmark::State& state) {
    Screens screens("bench-recruit");
    recruitBenchSample();
    UIManager::load(Type::recruit);
    auto* ui = testing_support::screenAs<game::RecruitUI>(Type::recruit);
    const json body = {
        {"player", {{"id", 1}, {"cash", 3000}}},
        {"recruit",
         {{"guardian_one_type", "Xeno"}, {"guardian_one_avail", false}, {"guardian_one_counter", 1},
          {"guardian_two_type", "Vale"}, {"guardian_two_avail", true}, {"guardian_two_counter", 3}}},
        {"guardian", {{"guardian_type", "Xeno"}, {"is_has_ally", true}, {"level", 1}, {"rank", 1}}},
        {"event_quest_aval", true}};
    const game::RecruitLogic::RecruitCallback open = [ui](int slot, int type, bool ok, bool isNew) {
        ui->recruitCallback(slot, type, ok, isNew);
    };
    for (auto _ : state) {
        game::RecruitLogic::afterRecruit(body, 1, 1, open);
        UIManager::unload(Type::recruit_result, false);
    }
}
BENCHMARK(BM_RecruitAttemptReplyWithItsResult)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
