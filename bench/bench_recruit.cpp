// Recruitment: the free refreshes held now with their next growth, the recruit screen built with both
// candidate figures and three featured guardians, and an attempt's reply applied with its result opened.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ScreenBench.h"

#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "recruit/RecruitDataSet.h"
#include "recruit/RecruitLogic.h"
#include "recruit/RecruitUI.h"
#include "shell/assets/ResourceManager.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace {

using bench_screens::Screens;
using game::RecruitDataSet;
using game::UIManager;
using nlohmann::json;
using Type = game::UI::Type;
// Every time in the samples is counted from this moment, so the held refreshes and the event's end
// keep the same distance from now on each run.
constexpr int64_t kRecruitBenchNow = 1'700'000'000;

// With exceptions turned off, a file that is missing or does not parse gives a discarded JSON
// value instead of a throw, so the error shows only where the value is used.
json recruitBenchRead(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return json::parse(in, nullptr, false);
}

// The sample tables and login at a fixed clock; the featured event of three guardians.
void recruitBenchSample() {
    // The fixed clock and a server difference of zero keep time still during a run. Otherwise the
    // refresh count and the event's remaining time would depend on when the benchmark is started.
    platform::Clock::setFixed(static_cast<double>(kRecruitBenchNow));
    game::TimeControl::diffServerLocalSecondsVar = 0;
    game::GuardianDataSet::initModel(recruitBenchRead("model/tables/guardian.json"));
    RecruitDataSet::initModel(recruitBenchRead("model/tables/recruit.json"));
    game::CashDataSet::initModel(recruitBenchRead("model/tables/cash.json"));
    const json login = recruitBenchRead("auth/Login.json");
    // The login value is const, and the index operator on a const JSON object needs the key to be
    // present, so the file must hold this whole path. The local name does not hide the game
    // namespace, because a name before :: is looked up only among namespaces and types.
    const json& game = login["login_data"]["game_data"];
    bench_screens::signIn({{"cash", 3000}});
    game::GuardianDataSet::setGuardianData(game["guardian_data"], false);
    // Candidates and featured guardians with skeletons of their own, loaded as the start-up preload does.
    for (const char* name : {"mars", "sasquatch", "fatality"}) {
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/sd/" + name + "_SkeletonData.json");
        std::stringstream text;
        text << in.rdbuf();
        // A skeleton that cannot be read is left out without an error here. The figures counter of
        // the screen benchmark is where its absence can show.
        if (auto data = platform::SkeletonData::fromJson(text.str(), std::string(name) + "_SkeletonData"))
            game::ResourceManager::loadedUnitSpine.put(data->name, data);
    }
    // A copy, because the two candidates are replaced below and the login value is const. The new
    // candidates are guardians whose skeletons were loaded just above.
    json held = game["recruit"];
    held["guardian_one_type"] = "Mars";
    held["guardian_two_type"] = "Sasquatch";
    RecruitDataSet::setRecruit(&held);
    // The event ends 3600 seconds after the fixed time, and as the clock stands still it stays
    // open however long the benchmark runs.
    const json event = {{"guardian_type1", "Fatality"}, {"guardian_type2", "Mars"}, {"guardian_type3", "Sasquatch"},
                        {"event_end_time", kRecruitBenchNow + 3600}};
    RecruitDataSet::setRecruitEvent(&event);
}

// state.range(0): 1 with the device's zone offset fixed, 0 with the zone looked up on every reading.
void BM_RecruitTicketCountAndNextGrowth(benchmark::State& state) {
    Screens screens("bench-recruit");
    recruitBenchSample();
    if (state.range(0)) platform::Clock::setUtcOffset(0);
    // Replaces the sample's record with two refreshes last updated 700 seconds ago, so both
    // readings start from known numbers.
    const json held = {{"refresh_count", 2}, {"refresh_update_at", kRecruitBenchNow - 700}};
    RecruitDataSet::setRecruit(&held);
    // Taken after the record is set, so that the reference belongs to the record just stored and
    // not to the one of the sample.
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
    // The figures built with a skeleton: both candidates and the three featured places.
    int figures = 0;
    // A full screen counts 5: two candidates and three featured places.
    for (const char* path : {"Left/hero", "Right/hero", "Banner/guardian1", "Banner/guardian2", "Banner/guardian3"}) {
        auto* sd = platform::ui::getElement<platform::SkeletonAnimation>(ui->gameObject(), path);
        // The conditional applies to the whole chain of checks, so a place adds 1 only if its
        // component, its animation state and a current animation on track 0 all exist.
        figures += sd && sd->animationState() && sd->animationState()->getCurrent(0) ? 1 : 0;
    }
    state.counters["figures"] = figures;
}
BENCHMARK(BM_RecruitScreenBuilt)->Unit(benchmark::kMicrosecond);

void BM_RecruitAttemptReplyWithItsResult(benchmark::State& state) {
    Screens screens("bench-recruit");
    recruitBenchSample();
    UIManager::load(Type::recruit);
    auto* ui = testing_support::screenAs<game::RecruitUI>(Type::recruit);
    // The reply is a ready JSON value, so no parsing is timed. Its cash equals the 3000 of the
    // sign-in, and every pass applies the same reply.
    const json body = {
        {"player", {{"id", 1}, {"cash", 3000}}},
        {"recruit",
         {{"guardian_one_type", "Mars"}, {"guardian_one_avail", false}, {"guardian_one_counter", 1},
          {"guardian_two_type", "Sasquatch"}, {"guardian_two_avail", true}, {"guardian_two_counter", 3}}},
        {"guardian", {{"guardian_type", "Mars"}, {"is_has_ally", true}, {"level", 1}, {"rank", 1}}},
        {"event_quest_aval", true}};
    // The callback holds a plain pointer to the recruit screen, so that screen has to stay loaded
    // for the whole loop. Only the result screen is unloaded between passes.
    const game::RecruitLogic::RecruitCallback open = [ui](int slot, int type, bool ok, bool isNew) {
        ui->recruitCallback(slot, type, ok, isNew);
    };
    for (auto _ : state) {
        game::RecruitLogic::afterRecruit(body, 1, 1, open);
        // Closing the result lets the next pass open it again. The closing is part of the measured
        // time.
        UIManager::unload(Type::recruit_result, false);
    }
}
BENCHMARK(BM_RecruitAttemptReplyWithItsResult)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
