// The event screen opened on the limited dungeon's point shop with 30 products (ten claimed, the next
// claimable, the rest locked): the first opening, which makes the 30 slots, and a reopening that reuses them.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"

#include "dungeons/LimitedDungeonDataSet.h"
#include "hub/EventUI.h"
#include "hub/QuestDataSet.h"
#include "player/Reward.h"
#include "shell/ui/UIManager.h"

namespace {

using game::UI;
using game::UIManager;
using nlohmann::json;

// Every screen made, the player signed in and the event pages with the shop page stored.
struct LimitedShopCanvas : bench_screens::Screens {
    // The base constructor makes the screens before this body signs in and stores the page.
    LimitedShopCanvas() : Screens("bench-limited-shop", bench_screens::Canvas::Made::every) {
        bench_screens::signIn({{"cash", 12345}});
        // Done before the page is stored, because its products carry reward codes.
        game::Reward::initType();
        json products = json::array();
        const char* codes[] = {"DIA_100", "FLA_1500", "GOL_5000", "LDT_2", "DIA_50"};
        // Product 12 costs 1200 points and gives GOL_5000 with a reward_count of 3. Product 30 is
        // the only repeatable one, at 3000 points with DIA_100.
        for (int id = 1; id <= 30; ++id)
            products.push_back({{"id", id},
                                {"point", id * 100},
                                {"reward_count", id % 4 == 0 ? 3 : 0},
                                {"is_repeat", id == 30},
                                {"reward", codes[id % 5]}});
        // With shop_idx 10 and 1150 points, product 11 at 1100 is within reach and product 12 at
        // 1200 is not, which leaves exactly one claimable.
        const json pages = json::array(
            {{{"id", 9},
              {"type", "limited_dungeon_shop"},
              {"tab", "Shop"},
              {"content", "Event shop"},
              {"limited_dungeon_shop_view",
               {{"player_limited_dungeon", {{"shop_idx", 10}, {"point", 1150}, {"ticket_count", 5}}},
                {"limited_dungeon_product_list", products},
                {"is_reward_aval", true}}}}});
        game::QuestDataSet::setEventPageViewList(&pages);
    }
};

// Gives null when there is no such screen or it is of another type, so both callers test the
// result.
game::EventUI* limitedShopScreen() { return dynamic_cast<game::EventUI*>(UIManager::getUI(UI::Type::event_page)); }

void BM_OpenLimitedDungeonShopFirstTime(benchmark::State& state) {
    LimitedShopCanvas canvas;
    auto* ui = limitedShopScreen();
    // Fewer than 30 products would make the opening cheaper than the benchmark states.
    if (!ui || game::LimitedDungeonDataSet::getLimitedDungeonProductList().size() != 30) {
        state.SkipWithError("no event screen or no products");
        return;
    }
    for (auto _ : state) {
        // Only the opening is timed; closing and removing the slots happen while the clock is
        // stopped.
        UIManager::load(UI::Type::event_page, game::EventUI::makeParam(true));
        state.PauseTiming();
        UIManager::unload(UI::Type::event_page);
        // Without this the next opening would find its slots ready and measure a reuse. The
        // dictionary is cleared straight after, since its entries still point to destroyed rows.
        for (auto& [id, row] : ui->curLimitedDungeonDict) row->destroy();
        ui->curLimitedDungeonDict.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLimitedDungeonShopFirstTime)->Unit(benchmark::kMillisecond);

void BM_ReopenLimitedDungeonShop(benchmark::State& state) {
    LimitedShopCanvas canvas;
    // One untimed opening and closing makes the slots, so that the first timed round already
    // reuses them.
    UIManager::load(UI::Type::event_page, game::EventUI::makeParam(true));
    UIManager::unload(UI::Type::event_page);
    for (auto _ : state) {
        UIManager::load(UI::Type::event_page, game::EventUI::makeParam(true));
        state.PauseTiming();
        // The screen has to be closed for the next round to be a real reopening, and the slots are
        // kept this time.
        UIManager::unload(UI::Type::event_page);
        state.ResumeTiming();
    }
    // The counter shows how many slots the dictionary holds after the last round; with reuse it
    // stays at the number of products.
    if (auto* ui = limitedShopScreen()) state.counters["rows"] = static_cast<double>(ui->curLimitedDungeonDict.size());
}
BENCHMARK(BM_ReopenLimitedDungeonShop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
