// The member list popup with 30 members, the welfare tab built with 12 rows and a participation reply of
// 30 counters shown, each on rows made by a first showing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenBench.h"
#include "guild/ForcefightInfoPopup.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildMemberListPopup.h"
#include "guild/GuildWelfarePanel.h"
#include "platform/Json.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"

namespace {

using game::GuildDataSet;

// A guild of `count` members: one master, three deputies, the rest members; the player is the master.
void membersBenchGuild(int count) {
    platform::Json members = platform::Json::array();
    // Index 0 gets grade 3, indexes 1 to 3 grade 2 and the rest grade 1. Levels are scattered over
    // 10 to 99 instead of rising with i: i = 12 gives 10 + 84 = 94, while i = 13 gives 10 + 91 %
    // 90 = 11. Each member's last login lies one hour before the previous one's.
    for (int i = 0; i < count; ++i)
        members.push_back({{"guild_id", 5},
                           {"player_id", 1 + i},
                           {"player_name", "Member <" + std::to_string(i) + ">"},
                           {"player_level", 10 + (i * 7) % 90},
                           {"exp", 100 * i},
                           {"grade", i == 0 ? 3 : i < 4 ? 2 : 1},
                           {"login_at", 1'700'000'000 - 3600 * i},
                           {"welfare_point", 1500 * i}});
    // The first member's record is also the player's own, which makes the player the master, so
    // count must be at least 1. It should not exceed 30 either, as max_member is fixed at that
    // number.
    const platform::Json body = {
        {"guild",
         {{"id", 5}, {"name", "Bench guild"}, {"legion", "Meca"}, {"emblem", 3}, {"level", 4}, {"exp", 1000},
          {"cur_member", count}, {"max_member", 30}, {"welfare_point", 123456}}},
        {"player_guild", members[0]},
        {"guild_member_list", members}};
    // One body carries all three sections, and each update call below is handed the whole of it.
    const platform::json::Value v(body);
    GuildDataSet::updateGuildData(v);
    GuildDataSet::updatePlayerGuild(v);
    GuildDataSet::updateGuildMemberList(v);
}

void BM_MemberList30Members(benchmark::State& state) {
    bench_screens::Screens screens("bench-guild-members");
    bench_screens::signIn({{"cash", 12345}});
    membersBenchGuild(30);
    auto obj = platform::ui::Layout::instantiate("ui/Dept/UI-PopUP-DeptMemberList", screens.canvas.root.get());
    if (!obj) {
        state.SkipWithError("no member list layout");
        return;
    }
    auto* popup = obj->addComponent<game::GuildMemberListPopup>();
    popup->build(nullptr);  // the rows are made once, as on the first opening
    // The member data does not change between passes, so this measures building the popup again
    // over the same 30 members.
    for (auto _ : state) popup->build(nullptr);
    state.counters["rows"] = static_cast<double>(popup->memberSlotDict.size());
}
BENCHMARK(BM_MemberList30Members)->Unit(benchmark::kMicrosecond);

void BM_WelfareTab12Rows(benchmark::State& state) {
    bench_screens::Screens screens("bench-guild-welfare-tab");
    bench_screens::signIn({{"cash", 12345}});
    platform::Json rows = platform::Json::array(), buffs = platform::Json::array();
    // Odd ids raise damage and even ids the dragon gem, so the two effect types alternate down the
    // rows.
    for (int id = 1; id <= 12; ++id) {
        rows.push_back({{"id", id}, {"init_cost", 100 * id}, {"cost_inc", 10 * id}, {"max_level", 10},
                        {"target", "All"}, {"effect_inc_rate", 1.1}, {"effect_inc_type", "Multiply"},
                        {"effect_type", id % 2 ? "inc_damage" : "inc_dragon_gem"}, {"icon", "skill_icon_welfare"}});
        // Ids divisible by 3 get no buff, which leaves 8 of the 12 rows with a buff record and 4
        // without. The levels differ too: id 10 gets level 10, equal to max_level, and id 11 gets
        // 11 % 11 = 0.
        if (id % 3) buffs.push_back({{"guild_id", 5}, {"welfare_id", id}, {"level", id % 11}});
    }
    // The models are wrapped in guild_model_set, while the buffs in the next call are passed as a
    // bare array. Both are in place before the panel is created.
    GuildDataSet::initModel(platform::json::Value(platform::Json{{"guild_model_set", {{"guild_welfare_model_list", rows}}}}));
    GuildDataSet::setGuildWelfareList(platform::json::Value(buffs));
    // Supplies guild 5, the one the buff records above name in guild_id.
    membersBenchGuild(30);
    auto obj = platform::ui::Layout::instantiate("ui/Dept/UI-PopUP-DeptInfo", screens.canvas.root.get());
    // The search runs only when the layout was made, so the single check below covers both a
    // missing layout and a missing tab element.
    auto tab = obj ? platform::ui::findElement(obj.get(), "PopUP/frame/DeptBuff") : nullptr;
    if (!tab) {
        state.SkipWithError("no welfare tab");
        return;
    }
    auto* panel = tab->addComponent<game::GuildWelfarePanel>();
    panel->init();
    // init() stays outside the timing; only build() is repeated, with the same models and buffs on
    // each pass.
    for (auto _ : state) panel->build();
    state.counters["rows"] = static_cast<double>(panel->slotDic.size());
}
BENCHMARK(BM_WelfareTab12Rows)->Unit(benchmark::kMicrosecond);

void BM_Participation30Counters(benchmark::State& state) {
    bench_screens::Screens screens("bench-guild-participation");
    bench_screens::signIn();
    membersBenchGuild(30);
    platform::Json counters = platform::Json::array();
    // Names, levels, exp and grades follow the same formulas as in membersBenchGuild, so the
    // counters describe the same 30 players. war_count cycles through 0 to 3 and guildboss_count
    // through 0 to 2, so a pair of values repeats only after 12 members.
    for (int i = 0; i < 30; ++i)
        counters.push_back({{"guild_id", 5},
                            {"player_id", 1 + i},
                            {"player_name", "Member <" + std::to_string(i) + ">"},
                            {"player_level", 10 + (i * 7) % 90},
                            {"exp", 100 * i},
                            {"grade", i == 0 ? 3 : i < 4 ? 2 : 1},
                            {"war_count", i % 4},
                            {"guildboss_count", i % 3}});
    // Dumped to text and parsed again here, so the panel reads from a parsed document, and that
    // work stays out of the loop.
    const platform::json::Document reply(
        platform::Json{{"guild_content_participation_list", counters}}.dump());
    auto obj = platform::ui::Layout::instantiate("ui/Dept/UI-PopUP-DeptInfo", screens.canvas.root.get());
    auto area = obj ? platform::ui::findElement(obj.get(), "PopUP/frame/Participation") : nullptr;
    if (!area) {
        state.SkipWithError("no participation tab");
        return;
    }
    auto* panel = area->addComponent<game::ForcefightParticipicationPanel>();
    panel->initUI();
    // The handler takes a pointer, so the value needs a name and must live, together with the
    // document it came from, until the loop ends.
    const platform::json::Value response = reply.root();
    panel->AfterGuildContentParticipation(&response);  // the rows are made once, as on the first showing
    for (auto _ : state) panel->AfterGuildContentParticipation(&response);
    state.counters["rows"] = static_cast<double>(panel->slotDict.size());
}
BENCHMARK(BM_Participation30Counters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
