// The soul station: opening the popup on its exchange tab with six products a shop, and one tab switch
// (slots, refresh area and explanation rebuilt).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"

#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/soulstation/SoulStationPopup.h"
#include "market/CashDataSet.h"
#include "platform/ui/Find.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;

// The stream is parsed with exceptions switched off, so a file that is absent or malformed comes
// back as a discarded value instead of a throw.
json soulStationBenchRead(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return json::parse(in, nullptr, false);
}

// The server's tables and the sample login's guardians; six products a shop, the refreshes counting down.
bool setUpSoulStation() {
    // Both tables have to load before anything is signed in. A false here ends the set-up, and the
    // two benchmarks turn it into a skipped run with a message rather than timing an empty shop.
    if (!InventionDataSet::initModel(soulStationBenchRead("model/tables/invention.json"))) return false;
    if (!CashDataSet::initModel(soulStationBenchRead("model/tables/cash.json"))) return false;
    const json login = soulStationBenchRead("auth/Login.json");
    const json& game = login["login_data"]["game_data"];
    bench_screens::signIn({{"cash", 3000}});
    GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
    InventionDataSet::setInventionData(game["invention_data"]);
    const char* guardians[] = {"Sasquatch", "Fatality", "Mars", "Goblet", "Wisp", "Coral"};
    // The three lists share one pattern: idx runs from 1 to 6 and the last product (i == 5) is
    // already purchased, so a shop shows five open slots and one sold.
    json exchange = json::array(), shard = json::array(), material = json::array();
    for (int i = 0; i < 6; ++i) {
        exchange.push_back({{"idx", i + 1}, {"guardian_type", guardians[i]}, {"is_purchased", i == 5}});
        // Shard products alternate in reward and price. For i = 0 it is an invention reward, count
        // 5, for 100 shard; for i = 1 a material reward, count 6, for 100 cash.
        shard.push_back({{"idx", i + 1},
                         {"product_info", {{"reward_type", i % 2 ? "material" : "invention"}, {"count", 5 + i}, {"piece_id", 0}}},
                         {"left_count", 1}, {"max_count", 2}, {"cost_type", i % 2 ? "cash" : "shard"}, {"cost", 100},
                         {"is_purchased", i == 5}});
        material.push_back({{"idx", i + 1}, {"invention_id", 9 + i}, {"cost_type", "material"}, {"cost", 300},
                            {"is_purchased", i == 5}});
    }
    // The refresh time is written as a 64-bit literal because 4,000,000,000 is above the signed
    // 32-bit limit of 2,147,483,647.
    const auto record = [](const char* type) {
        return json{{"type", type}, {"refresh_count", 1}, {"refresh_update_at", 4'000'000'000LL}, {"count", 7}};
    };
    // One page carries the three shop records and their lists together, as the popup needs them
    // for its three shops.
    InventionDataSet::afterShopPage(json{{"disassemble_shop", record("disassemble")},
                                     {"shard_shop", record("shard")},
                                     {"material_shop", record("material")},
                                     {"disassemble_list", exchange},
                                     {"shard_list", shard},
                                     {"material_list", material}});
    // The size check shows that the page was taken over: the shard list must hold the six products
    // pushed above.
    return InventionDataSet::shopShardProductList.size() == 6;
}

void BM_SoulStationOpening(benchmark::State& state) {
    bench_screens::Screens screens("bench-soulstation");
    if (!setUpSoulStation()) {
        state.SkipWithError("tables or shops not loaded");
        return;
    }
    UIManager::load(Type::soul_station, nullptr);  // makes the screen
    // Checked before the loop, since otherwise the passes could time a load that puts nothing on
    // the screen.
    if (!testing_support::screenShown(Type::soul_station)) {
        state.SkipWithError("soul station not shown");
        return;
    }
    for (auto _ : state) {
        // A pass closes the popup left open by the load before it and opens it again, so the time
        // reported covers the unload as well as the load.
        UIManager::unload(Type::soul_station, false);
        UIManager::load(Type::soul_station, nullptr);
    }
}
BENCHMARK(BM_SoulStationOpening)->Unit(benchmark::kMicrosecond);

void BM_SoulStationTabSwitch(benchmark::State& state) {
    bench_screens::Screens screens("bench-soulstation");
    if (!setUpSoulStation()) {
        state.SkipWithError("tables or shops not loaded");
        return;
    }
    UIManager::load(Type::soul_station, nullptr);
    auto* view = testing_support::screenView(Type::soul_station);
    auto* flake = platform::ui::getElement<platform::ui::Toggle>(view, "PopUP/frame/Tab/Tab_menu/Flake");
    auto* soul = platform::ui::getElement<platform::ui::Toggle>(view, "PopUP/frame/Tab/Tab_menu/Soulstone");
    auto* popup = testing_support::screenAs<SoulStationPopup>(Type::soul_station);
    if (!flake || !soul || !popup) {
        state.SkipWithError("tabs not found");
        return;
    }
    // The popup opens on its exchange tab, so the first press goes to the other tab, flake. The
    // presses then alternate, which makes each pass a real switch.
    bool toShard = true;
    for (auto _ : state) {
        (toShard ? flake : soul)->setIsOn(true);
        toShard = !toShard;
    }
    // The number of passes decides which tab was pressed last: flake after an odd number,
    // soulstone after an even one. Either state is therefore accepted, and a third one marks the
    // run as failed.
    if (popup->currentState != ShopType::shard && popup->currentState != ShopType::disassemble)
        state.SkipWithError("the tabs did not switch");
}
BENCHMARK(BM_SoulStationTabSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
