// The raid battle frame: one damage report over 10 guardians with its texts and boss display (target under
// 5 µs), the raid point (under 300 ns), and a whole 60 s raid battle on the story lane at the 1/60 s step with
// the frame over it (at least 1,000 times faster than real time).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ScreenBench.h"
#include "support/BattleLane.h"
#include "battle/UnitStatInfo.h"
#include "battle/units/UnitObject.h"
#include "dungeons/DungeonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidBattleFrameUI.h"
#include "support/Screens.h"

namespace {

using game::GuildbossDataSet;
using nlohmann::json;

// Raid tables of one floor without a ban, a boss of plenty HP and the point row of the sample set.
bool raidBattleTables(const std::string& bossType) {
    const bool ok = GuildbossDataSet::initModel(json{
        {"guildboss_model_set",
         {{"guildboss_const_model", {{"battle_sec", 60}, {"battle_expire_sec", 90}}},
          {"guildboss_battle_model", {{"level_const", 1.05}, {"min_level_powered", 10}}},
          {"guildboss_floor_model_list",
           {{{"floor", 1}, {"boss_type", bossType}, {"ban_group", "0"}, {"max_hp", 1000000000000LL}}}}}}});
    auto boss = std::make_shared<game::GuildbossMain>();
    boss->floor = 1;
    boss->max_hp = boss->cur_hp = 1000000000000LL;
    GuildbossDataSet::guildbossMain = boss;
    GuildbossDataSet::playerGuildBoss = std::make_shared<game::PlayerGuildboss>();
    GuildbossDataSet::playerGuildBoss->current_party = 1;
    return ok;
}

// The frame over the large sample with ten guardians deployed, and the units that report for them.
struct RaidFrameBench {
    bench_screens::Canvas canvas;
    game::RaidBattleFrameUI* frame = nullptr;
    std::vector<std::shared_ptr<platform::GameObject>> unitObjects;
    std::vector<game::UnitObject*> units;

    RaidFrameBench() {
        if (!bench_screens::loadLargeSample() || !raidBattleTables("Golem")) return;
        int n = 0;
        for (const auto& g : game::GuardianDataSet::getGuardianList()) g->guildboss_party = n++ % 30 == 0;
        GuildbossDataSet::SetPartyMember();
        game::UIManager::load(game::UI::Type::guild_raid_battle);
        frame = testing_support::screenAs<game::RaidBattleFrameUI>(game::UI::Type::guild_raid_battle);
        if (!frame || frame->damageAllList.size() != 10) {
            frame = nullptr;
            return;
        }
        for (const auto& view : frame->damageAllList) {
            auto go = platform::GameObject::create(view->guardian_type);
            auto* u = go->addComponent<game::UnitObject>();
            u->statInfo = std::make_shared<game::UnitStatInfo>(view->guardian_type, game::StatDict{}, false);
            unitObjects.push_back(go);
            units.push_back(u);
        }
    }
};

void BM_RaidDamageReport10Guardians(benchmark::State& state) {
    RaidFrameBench b;
    if (!b.frame) {
        state.SkipWithError("the raid frame did not deploy ten guardians");
        return;
    }
    std::vector<double> totals(b.units.size(), 0);
    size_t i = 0;
    for (auto _ : state) {
        totals[i] += 1234.5;
        b.frame->onCallMeter(b.units[i], game::BigDouble(totals[i]));
        i = (i + 1) % b.units.size();
    }
    state.counters["point"] = static_cast<double>(b.frame->raidPoint);
}
BENCHMARK(BM_RaidDamageReport10Guardians);

void BM_RaidPoint(benchmark::State& state) {
    RaidFrameBench b;
    if (!b.frame) {
        state.SkipWithError("the raid frame did not deploy ten guardians");
        return;
    }
    b.frame->totalDamage = game::BigDouble(3.5e12);
    int64_t point = 0;
    for (auto _ : state) {
        point = b.frame->changeDamageToPoint();
        benchmark::DoNotOptimize(point);
    }
    state.counters["point"] = static_cast<double>(point);
}
BENCHMARK(BM_RaidPoint);

// The lane's five guardians as the raid party and its first monster as the boss.
bool raidLane() {
    for (const auto& [type, row] : game::StoryDataSet::story_enemy_stat_data_model_dict)
        game::DungeonDataSet::dungeon_enemy_stat_data_model_dict[type] = row;
    if (!raidBattleTables("bench_m5")) return false;
    // Only the lane's own guardians (an earlier benchmark may have left others behind).
    for (const auto& [type, g] : game::GuardianDataSet::guardian_dict)
        if (g) g->guildboss_party = type.rfind("bench_g", 0) == 0;
    GuildbossDataSet::SetPartyMember();
    return GuildbossDataSet::getCurRaidGuardianList(1).size() == 5;
}

void BM_RaidBattle60sAtTheFrameStep(benchmark::State& state) {
    bench_lane::Scene scene;
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    bench_screens::Canvas canvas;
    if (!raidLane()) {
        state.SkipWithError("the raid party did not form");
        return;
    }
    // The screens run their frame calls with the scene's.
    const int pump = platform::FrameLoop::addPump(
        [root = canvas.root] { root->updateTree(bench_lane::kStep); });
    constexpr int kFrames = 60 * 60;
    int64_t point = 0;
    double damage = 0;
    for (auto _ : state) {
        game::UIManager::load(game::UI::Type::guild_raid_battle);
        for (int f = 0; f < kFrames; ++f) platform::FrameLoop::step(bench_lane::kStep);
        auto* frame = testing_support::screenAs<game::RaidBattleFrameUI>(game::UI::Type::guild_raid_battle);
        if (frame) {
            point = frame->raidPoint;
            damage = static_cast<double>(frame->totalDamage);
        }
        state.PauseTiming();
        game::UIManager::unload(game::UI::Type::guild_raid_battle, false);
        state.ResumeTiming();
    }
    platform::FrameLoop::removePump(pump);
    state.counters["battle_seconds"] = 60;
    state.counters["point"] = static_cast<double>(point);
    state.counters["damage"] = damage;
    state.counters["speed_over_real_time"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RaidBattle60sAtTheFrameStep)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
