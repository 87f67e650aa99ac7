// The guild settings popup's members tab built with 30 members: every row filled, its buttons set by the
// master's grade, after the rows were made once.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenBench.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildSettingPopup.h"
#include "support/Screens.h"

namespace {

using game::GuildDataSet;

void guildSettingsSample() {
    GuildDataSet::reset();
    auto guild = std::make_shared<game::Guild>();
    guild->id = 5;
    guild->name = "Night Owls";
    guild->legion = "Magi";
    guild->emblem = 3;
    guild->cur_member = 30;
    guild->max_member = 30;
    guild->master_id = 1;
    GuildDataSet::curGuild = guild;
    for (int i = 0; i < 30; ++i) {
        auto m = std::make_shared<game::PlayerGuild>();
        m->guild_id = 5;
        m->player_id = 1 + i;
        m->player_name = "member <" + std::to_string(i) + ">";
        m->player_level = 99 - i;
        m->grade = i == 0 ? 3 : i < 3 ? 2 : 1;
        m->exp = 100 * i;
        m->login_at = 1'700'000'000 - i * 4000;
        GuildDataSet::memberList.push_back(m);
    }
    GuildDataSet::curPlayerGuild = GuildDataSet::memberList.front();
}

void BM_SettingsMembersTab30Members(benchmark::State& state) {
    bench_screens::Screens screens("bench-guild-settings");
    bench_screens::signIn();
    guildSettingsSample();
    game::UIManager::load(game::UI::Type::guild_setting);
    auto* popup = testing_support::screenAs<game::GuildSettingPopup>(game::UI::Type::guild_setting);
    if (!popup) {
        state.SkipWithError("settings popup not shown");
        return;
    }
    popup->curMainTab = 2;
    popup->BuildMain();  // the rows are made once, as on the first showing
    for (auto _ : state) popup->BuildMain();
    state.counters["rows"] = static_cast<double>(popup->memberSlotDict.size());
}
BENCHMARK(BM_SettingsMembersTab30Members)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
