// The guild raid over the large sample login (300 owned guardians): a page reply with a 30-entry battle
// list stored, sorted and ranked, the fighting guardians of a floor that bans one group, and the season
// popup's guild ranking tab shown with 100 guilds.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Json.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidSeasonInfoPopup.h"
#include "support/Screens.h"

namespace {

using game::GuildbossDataSet;
using nlohmann::json;

// Returns false when the large sample does not load or the raid tables are refused, and the
// benchmarks then skip with an error. The two benchmarks that call it need the guardians' party
// marks set here before they ask for a party.
bool raidSample() {
    if (!bench_screens::loadLargeSample()) return false;
    int n = 0;
    for (const auto& g : game::GuardianDataSet::getGuardianList()) {
        g->guildboss_party = n % 60 == 0;  // five members spread over the list
        // With 300 guardians this marks six, at positions 1, 51, 101, 151, 201 and 251. Those
        // positions are odd and the first party's (0, 60, 120, 180, 240) are even, so no guardian
        // stands in both parties.
        g->guildboss_party_2 = n % 50 == 1;
        ++n;
    }
    // A braced list whose entries all are pairs starting with a string becomes a JSON object. The
    // floor list therefore has one more brace level than the models around it, which makes it an
    // array holding one floor object.
    return GuildbossDataSet::initModel(json{
        {"guildboss_model_set",
         {{"guildboss_const_model", {{"battle_sec", 60}, {"battle_expire_sec", 90}}},
          {"guildboss_floor_model_list",
           {{{"floor", 1}, {"ban_group", "2"}, {"max_hp", 100000}, {"boss_passive", "1,2"}, {"reward_box", "1"}}}}}}});
}

// Builds the reply as text, so that the benchmark hands over a parsed document as a real reply
// would, not a JSON value made in memory.
std::string pageReply() {
    json battles = json::array();
    // The damage is worked out from left to right: member 1 gets 7919 % 5000 * 10 = 29190, member
    // 2 gets 838 * 10 = 8380 and member 0 gets 0. The rows thus arrive out of order and the sort
    // has work to do. The change times jump about in the same way within 97 seconds.
    for (int i = 0; i < 30; ++i)
        battles.push_back({{"guild_id", 5},
                           {"floor", 12},
                           {"player_id", 2000 + i},
                           {"player_name", "member" + std::to_string(i)},
                           {"damage", (i * 7919) % 5000 * 10},  // with ties
                           {"damage_change_at", 1'700'000'000 + (i * 31) % 97}});
    // One record serves as both the current and the previous player entry of the reply.
    const json player = {{"season_id", 7}, {"player_id", 1}, {"ticket", 3}, {"count", 4}, {"current_party", 1}};
    return json{{"guildboss_season", {{"id", 7}, {"state_str", "running"}, {"start_at", 1}, {"close_at", 2}}},
                {"guildboss_main", {{"guild_id", 5}, {"floor", 12}, {"max_hp", 240000}, {"cur_hp", 144000}}},
                {"player_guildboss", player},
                {"prev_player_guildboss", player},
                {"guildboss_battle_list", battles},
                {"is_rewarded", false},
                {"daily_reward", {{{"reward_type", "gold"}, {"count", 5000}, {"piece_id", 0}}}}}
        .dump();
}

void BM_PageReplyWith30Battles(benchmark::State& state) {
    bench_screens::Screens screens("bench-raid-page");
    // The return matters as much as the error: the counters at the end dereference the battle
    // list, which only a handled reply is sure to have filled.
    if (!raidSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    // Text and document are made once, before the loop, so the time measured is that of handling
    // the reply, without building or parsing it.
    const std::string text = pageReply();
    const platform::json::Document doc(text);
    for (auto _ : state) {
        game::GuildRaidLogic::afterPage(doc.root());
        benchmark::DoNotOptimize(GuildbossDataSet::guildbossBattleList);
    }
    // Read after the loop, these show what the last pass left behind. The reply carries 30
    // battles, so any other count means the handling changed.
    state.counters["battles"] = static_cast<double>(GuildbossDataSet::guildbossBattleList->size());
    state.counters["party"] = static_cast<double>(GuildbossDataSet::partyTypeList.size());
}
BENCHMARK(BM_PageReplyWith30Battles)->Unit(benchmark::kMicrosecond);

void BM_FightingGuardiansOver300(benchmark::State& state) {
    bench_screens::Screens screens("bench-raid-fighters");
    if (!raidSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    // No page reply is handled in this benchmark, so the player's raid record is made by hand,
    // with the same current party 1 that the page reply carries.
    GuildbossDataSet::playerGuildBoss = std::make_shared<game::PlayerGuildboss>();
    GuildbossDataSet::playerGuildBoss->current_party = 1;
    size_t fighters = 0;
    for (auto _ : state) {
        auto list = GuildbossDataSet::getCurRaidGuardianList(1);
        fighters = list.size();
        benchmark::DoNotOptimize(list);
    }
    state.counters["fighters"] = static_cast<double>(fighters);
}
BENCHMARK(BM_FightingGuardiansOver300)->Unit(benchmark::kMicrosecond);

// The ranking tab of the season popup fills its rows from a reply of 100 guilds and the own guild's row.
void BM_SeasonRankingTab100Guilds(benchmark::State& state) {
    bench_screens::Screens screens("bench-raid-season");
    bench_screens::signIn();
    auto list = std::make_shared<std::vector<std::shared_ptr<game::GuildbossRankView>>>();
    // Row 42, for example, gets level 3, emblem 11, floor 79 and 100800 of 240000 HP. Halving the
    // row number as an integer puts neighbours such as 42 and 43 on the same floor, and row 100
    // ends with 0 HP.
    for (int i = 1; i <= 100; ++i) {
        auto view = std::make_shared<game::GuildbossRankView>();
        view->rank = i;
        view->guild_name = "guild <" + std::to_string(i) + ">";
        view->guild_level = 1 + i % 10;
        view->guild_emblem = 1 + i % 16;
        view->floor = 100 - i / 2;
        view->max_hp = 240000;
        view->cur_hp = 2400 * (i % 100);
        list->push_back(view);
    }
    // The list and the own row are set before the popup is loaded, so they are already there when
    // it first shows.
    GuildbossDataSet::curRankList = list;
    // Index 41 is rank 42. The own row shares its record with the list, so a change to one shows
    // in the other.
    GuildbossDataSet::curRank = (*list)[41];
    game::UIManager::load(game::UI::Type::guild_raid_season);
    auto* popup = testing_support::screenAs<game::RaidSeasonInfoPopup>(game::UI::Type::guild_raid_season);
    if (!popup || !popup->rankingPanel) {
        state.SkipWithError("season popup not shown");
        return;
    }
    popup->rankingPanel->BuildMain();  // the rows are made once, as on the first showing
    for (auto _ : state) popup->rankingPanel->BuildMain();
    state.counters["rows"] = static_cast<double>(popup->rankingPanel->slotDict.size());
}
BENCHMARK(BM_SeasonRankingTab100Guilds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
