// The weekday dungeons: a 100-floor list opened, one scroll step of it, the main screen built, and the
// time to full tickets.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"

#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/DungeonFloorUI.h"
#include "dungeons/DungeonMainUI.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using bench_screens::Screens;
using game::DungeonDataSet;
using game::UIManager;
using platform::Json;
using Type = game::UI::Type;

// Six dungeons, the first with `floors` stages, the others with 30; a record with floor 50 cleared.
void dungeonTables(int floors) {
    // Both lists are filled in one pass over the dungeons and tied together by the dungeon name.
    Json settings = Json::array(), stages = Json::array();
    const char* names[] = {"HungryBird", "FightersFury", "GuardiansGameRoom", "DragonGuest", "LastFantasy",
                           "CrackedHistory"};
    for (int d = 0; d < 6; ++d) {
        // The entry days alternate between two sets, and only the first dungeon bars a group.
        settings.push_back({{"dungeon_name", names[d]}, {"enter_day", d % 2 ? "1,4" : "0,2"},
                            {"disabled_group", d == 0 ? "Patch" : ""}, {"resource_type", "Feather"}});
        // Only the first dungeon follows the parameter: 100 floors give 100 + 5 * 30 = 250 stages
        // in all, 30 floors give 180.
        for (int s = 1; s <= (d == 0 ? floors : 30); ++s)
            stages.push_back({{"dungeon", names[d]}, {"stage", s}, {"monster_pool_id", "none"},
                              {"boss_immune_type", s % 2 ? "P" : "A"}, {"boss_immune_value", 10},
                              {"reward_amount", {{"significand", 1.5}, {"exponent", 3.0}}}});
    }
    Json levels = Json::array();
    // The experience bound rises by 100 a level, so level 3 stands at 300.
    for (int l = 1; l <= 30; ++l) levels.push_back({{"adventure_level", l}, {"accum_exp", l * 100}});
    DungeonDataSet::initModel(Json{{"dungeon_model_set",
                                    {{"dungeon_const_model", {{"max_ticket_count", 10}, {"ticket_tick", 1800},
                                                              {"ticket_use", 1}, {"daily_adv_count", 3}}},
                                     {"dungeon_level_model_list", levels},
                                     {"dungeon_setting_model_list", settings},
                                     {"dungeon_stage_model_list", stages}}}});
    // Seven of ten tickets are held and the update time lies 600 ahead of the server clock, so
    // there is still a time to full tickets to work out. Stage 50 belongs to the first dungeon,
    // whatever its floor count.
    Json record = {{"level", 3}, {"current_party", 1}, {"hungry_bird_stage", 50}, {"ticket_count", 7},
                   {"ticket_update_at", game::TimeControl::getServerConvertedTime2() + 600},
                   {"adv_remain_count", 1}};
    DungeonDataSet::setPlayerDungeon(record);
}

void BM_DungeonFloorList100Opened(benchmark::State& state) {
    Screens screens("bench-dungeons");
    bench_screens::signIn();
    dungeonTables(100);
    // Made once and passed to every load, so looking up the dungeon's settings is not timed.
    const auto param = game::DungeonFloorUI::makeParam(DungeonDataSet::getDungeonSetting("HungryBird"));
    // The list is not unloaded between passes, so each later load acts on a list that is already
    // open.
    for (auto _ : state) UIManager::load(Type::dungeon_floorlist, param);
    // Counts floors and not loads, so the reported rate is in floors per second.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_DungeonFloorList100Opened)->Unit(benchmark::kMicrosecond);

void BM_DungeonFloorListScrollStep(benchmark::State& state) {
    Screens screens("bench-dungeons");
    bench_screens::signIn();
    dungeonTables(100);
    UIManager::load(Type::dungeon_floorlist,
                    game::DungeonFloorUI::makeParam(DungeonDataSet::getDungeonSetting("HungryBird")));
    auto* list = testing_support::screenAs<game::DungeonFloorUI>(Type::dungeon_floorlist);
    // The scroll area is looked at only once the list is known to exist.
    if (!list || !list->scrollRect) {
        state.SkipWithError("no floor list");
        return;
    }
    // One row of a hundred per step, down and back up.
    int at = 0, dir = 1;
    for (auto _ : state) {
        at += dir;
        // Tested after the move, so the position turns at both ends and stays within 0 to 100: 99,
        // 100, 99 at one end and 1, 0, 1 at the other.
        if (at == 100 || at == 0) dir = -dir;
        // Each pass moves by 0.01 and never sets the same position twice in a row, so there is
        // always a real scroll to handle.
        list->scrollRect->setVerticalNormalizedPosition(static_cast<float>(at) / 100.0f);
    }
}
BENCHMARK(BM_DungeonFloorListScrollStep)->Unit(benchmark::kMicrosecond);

void BM_DungeonMainScreenBuilt(benchmark::State& state) {
    Screens screens("bench-dungeons");
    bench_screens::signIn();
    // Every dungeon has 30 floors here, since the main screen is not about one long list.
    dungeonTables(30);
    for (auto _ : state) UIManager::load(Type::dungeon_main);
}
BENCHMARK(BM_DungeonMainScreenBuilt)->Unit(benchmark::kMicrosecond);

void BM_DungeonMaxTicketTick(benchmark::State& state) {
    dungeonTables(30);
    // Fetched once, so the loop times the calculation without the lookup. No screens are needed
    // for it.
    const auto record = DungeonDataSet::player_dungeon;
    for (auto _ : state) benchmark::DoNotOptimize(record->getMaxTicketTick());
}
BENCHMARK(BM_DungeonMaxTicketTick);

// The server-clock read that the time to full tickets is made of, alone.
void BM_DungeonRemainTimeClockRead(benchmark::State& state) {
    // The same distance of 600 as the ticket record uses, so this figure can be set against the
    // one above.
    const int64_t at = game::TimeControl::getServerConvertedTime2() + 600;
    for (auto _ : state) benchmark::DoNotOptimize(game::TimeControl::getRemainTime(at));
}
BENCHMARK(BM_DungeonRemainTimeClockRead);

}  // namespace
BENCHMARK_MAIN();
