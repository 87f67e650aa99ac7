// The arena battle: 60 s of a 5-on-5 battle on the story lane at the 1/60 s step with the battle screen
// over it (at least 1,000 times faster than real time), and one fallen-guardian report to the screen.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "arena/ArenaDataSet.h"
#include "arena/PvPBattleUI.h"
#include "battle/UnitParty.h"
#include "battle/UnitStatInfo.h"
#include "battle/units/UnitObject.h"
#include "support/BattleLane.h"
#include "support/Screens.h"

namespace {

using nlohmann::json;

// The lane's five guardians as the arena party, and an opponent fielding the same five.
bool pvpLane() {
    // Marks the arena party on the held guardians and, in the same pass, lists them for the
    // opponent. The flag is assigned to every non-null entry, so a guardian from outside the lane
    // loses a mark it had.
    json list = json::array();
    for (const auto& [type, g] : game::GuardianDataSet::guardian_dict) {
        if (!g) continue;
        // rfind from position 0 can match only at the start of the string, so this is a prefix
        // test: "bench_g1" passes and "my_bench_g1" does not.
        g->arena_party = type.rfind("bench_g", 0) == 0;
        if (g->arena_party)
            list.push_back({{"guardian_type", type}, {"is_has_ally", true}, {"arena_party", true},
                            {"grade", 1}, {"rank", 1}, {"level", 1}});
    }
    // Comes after the loop, once the arena_party flags are in place.
    game::ArenaDataSet::setPartyList();
    game::ArenaDataSet::setArenaStart(1, json{{"target_name", "Rival"},
                                             {"skin", "normal"},
                                             {"main_dmon", "None"},
                                             {"guardian_data", {{"guardian_list", list}}}});
    // Both sides must come out at five, or the timing would be of a smaller battle; the opponent's
    // view is tested for null before its party is read.
    return game::ArenaDataSet::partyList().size() == 5 && game::ArenaDataSet::target_data_view &&
           game::ArenaDataSet::target_data_view->getArenaPartyList().size() == 5;
}

void BM_PvPBattle5on5For60sAtTheFrameStep(benchmark::State& state) {
    bench_lane::Scene scene;
    // error() gives a C string whose first character is the terminator when the scene was set up
    // well, so a non-zero character means failure.
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    bench_screens::Canvas canvas;
    if (!pvpLane()) {
        state.SkipWithError("the arena parties did not form");
        return;
    }
    // Ties the screen to the frame loop: each FrameLoop::step then also updates the canvas tree by
    // the same step, so the cost of the screen is part of the measured time.
    const int pump = platform::FrameLoop::addPump([root = canvas.root] { root->updateTree(bench_lane::kStep); });
    // 60 s at 60 steps a second, 3,600 steps in all.
    constexpr int kFrames = 60 * 60;
    size_t allies = 0, enemies = 0, fallen = 0;
    for (auto _ : state) {
        if (!game::GameMain::instance->startPvp()) {
            // Leaves by break and not by return, so that the pump is still removed below.
            state.SkipWithError("the arena battle did not start");
            break;
        }
        game::UIManager::load(game::UI::Type::pvp_battle);
        for (int f = 0; f < kFrames; ++f) platform::FrameLoop::step(bench_lane::kStep);
        // Counting units and closing the screen stay out of the measured time. The counts are
        // overwritten in each pass, so the counters show the last battle.
        state.PauseTiming();
        auto& units = bench_lane::units();
        allies = units.allyParty.unitList.size();
        enemies = units.enemyParty.unitList.size();
        // The lists of the fallen belong to the screen, so they are read before it is unloaded.
        if (auto* screen = testing_support::screenAs<game::PvPBattleUI>(game::UI::Type::pvp_battle))
            fallen = screen->playerDieList.size() + screen->enemyDieList.size();
        game::UIManager::unload(game::UI::Type::pvp_battle, false);
        state.ResumeTiming();
    }
    // The pump must go before the canvas does at the end of the function, or a later step would
    // update a tree that no longer exists.
    platform::FrameLoop::removePump(pump);
    state.counters["battle_seconds"] = 60;
    state.counters["ally_units"] = static_cast<double>(allies);
    state.counters["enemy_units"] = static_cast<double>(enemies);
    state.counters["fallen"] = static_cast<double>(fallen);
    // kIsRate divides the battle seconds by the measured time: 20 passes give 1,200 s of battle,
    // and if they took 1 s the counter reads 1,200.
    state.counters["speed_over_real_time"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PvPBattle5on5For60sAtTheFrameStep)->Unit(benchmark::kMillisecond);

// A fallen guardian reported to the screen, which stamps it once (the later reports find it fallen).
void BM_PvPFallenReport(benchmark::State& state) {
    bench_screens::Canvas canvas;
    if (!bench_screens::loadLargeSample()) {
        state.SkipWithError("the large sample did not load");
        return;
    }
    int n = 0;
    // n goes up only for guardians that are owned, because && stops at the first false operand.
    // The first five owned ones are marked, and the flag is cleared on the rest.
    for (const auto& g : game::GuardianDataSet::getGuardianList()) g->arena_party = g->is_has_ally && n++ < 5;
    game::ArenaDataSet::setPartyList();
    game::UIManager::load(game::UI::Type::pvp_battle);
    auto* screen = testing_support::screenAs<game::PvPBattleUI>(game::UI::Type::pvp_battle);
    const auto party = game::ArenaDataSet::partyList();
    if (!screen || party.empty()) {
        state.SkipWithError("no arena party on the battle screen");
        return;
    }
    // The unit keeps a plain pointer to this local party, so the unit's object is destroyed below
    // while the party is still alive.
    game::UnitParty left(1, game::UnitParty::PartySide::LEFT);
    auto go = platform::GameObject::create("fallen");
    auto* unit = go->addComponent<game::UnitObject>();
    // The unit takes the type of a guardian that is in the arena party, with an empty stat
    // dictionary, since no battle is run here.
    unit->statInfo = std::make_shared<game::UnitStatInfo>(party.front()->guardian_type, game::StatDict{}, false);
    unit->party = &left;
    unit->is_dead = true;
    for (auto _ : state) screen->onCallMeter(unit);
    state.counters["fallen"] = static_cast<double>(screen->playerDieList.size());
    go->destroy();
}
BENCHMARK(BM_PvPFallenReport);

}  // namespace

BENCHMARK_MAIN();
