// The hero screen and the equipment detail: the hero screen opened with a full deck and 60 owned pieces
// of the tab's part, the detail screen opened on a worn piece, and a reinforcement reply applied with
// the refreshes of both open screens (no network).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "ScreenBench.h"

#include "core/foundation/Updater.h"
#include "equipment/EquipmentDataSet.h"
#include "equipment/EquipmentDetailUI.h"
#include "platform/Json.h"
#include "player/PlayerDataSet.h"
#include "recruit/HeroUI.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace {

using bench_screens::Screens;
using game::EquipmentDataSet;
using game::UIManager;
using platform::Json;
using Type = game::UI::Type;

// Splits a number into a significand below 10 and a power of ten: 1e6 becomes 1 and 6, 100 becomes
// 1 and 2. A value under 10 passes unchanged with exponent 0. The argument must be finite, since
// dividing infinity never ends the loop.
Json heroScreenBig(double v) {
    int e = 0;
    while (v >= 10) {
        v /= 10;
        ++e;
    }
    return {{"significand", v}, {"exponent", e}};
}

// The id 1001 is repeated as player_id in every equipment record below, and deck 1 is the one the
// worn parts are put in through deck_one.
Json heroPlayer() {
    return {{"id", 1001},
            {"name", "Sample"},
            {"level", 40},
            {"cash", 3000},
            {"current_equipment_deck", 1},
            {"dungeon_resource_data",
             {{"feather", heroScreenBig(1e6)}, {"glove", heroScreenBig(1e6)}, {"slime", heroScreenBig(1e6)},
              {"crystal", heroScreenBig(1e6)}, {"name_tag", heroScreenBig(1e6)}, {"yellow_gem", heroScreenBig(100)}}}};
}

// The sample tables, with 60 more weapons of set 2 owned; the six knight parts worn in deck 1.
bool loadEquipment() {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/equipment.json");
    // Parsing with exceptions off gives a discarded value on bad input. A file that cannot be
    // opened ends the same way, so the next check covers both cases.
    Json tables = Json::parse(in, nullptr, false);
    if (tables.is_discarded()) return false;
    // A reference into tables, so the models pushed below become part of what initModel reads
    // later.
    auto& models = tables["equipment_model_set"]["equipment_model_list"];
    Json list = Json::array();
    // The remainders spread the pieces over grades 5 to 9, sets 1 to 3 and different upgrade
    // states. i = 7 gives grade 7, set 2, count 3, reinforcement 7 and transcendence 1; every
    // fourth piece has count 0.
    for (int i = 0; i < 60; ++i) {
        const std::string name = "BenchWeapon" + std::to_string(i);
        models.push_back({{"equipment_name", name},      {"equipment_grade", 5 + i % 5}, {"equipment_type", "Weapon"},
                          {"set_id", 1 + i % 3},         {"effect_one_id", "knightweapon_1"},
                          {"effect_two_id", "knightweapon_2"}, {"purchase_resource", "Feather"},
                          {"reinforce_resource_a", "Feather"}, {"reinforce_resource_b", "Slime"}});
        list.push_back({{"player_id", 1001}, {"equipment_name", name}, {"count", i % 4}, {"equip_reinforcement", i % 9},
                        {"equip_transcendence", i % 3}});
    }
    // No models are added for these six, so they have to come from the table file.
    for (const char* part : {"KnightWeapon", "KnightHelmet", "KnightArmor", "KnightBoots", "KnightAccessory1",
                             "KnightAccessory2"})
        list.push_back({{"player_id", 1001}, {"equipment_name", part}, {"count", 1}, {"equip_reinforcement", 3},
                        {"deck_one", 1}});
    game::PlayerDataSet::setPlayer(heroPlayer());
    // Models go in before the owned list, whose records name them only by equipment_name.
    if (!EquipmentDataSet::initModel(tables)) return false;
    EquipmentDataSet::setEquipmentList(list, false);
    // The 60 added weapons and KnightWeapon make 61. Any other number fails the setup, so a
    // changed table cannot quietly alter the amount of work measured.
    return EquipmentDataSet::getEquipmentType("Weapon").size() == 61;
}

void BM_HeroScreenOpeningFullDeckAnd60Pieces(benchmark::State& state) {
    Screens screens("bench-hero-screen");
    if (!loadEquipment()) {
        state.SkipWithError("equipment not loaded");
        return;
    }
    UIManager::load(Type::hero);  // makes the screen and its rows
    auto* hero = testing_support::screenAs<game::HeroUI>(Type::hero);
    if (!hero) {
        state.SkipWithError("hero screen not made");
        return;
    }
    // Each pass times a close and a reopening together. The hero pointer is taken once and read
    // again after the loop, so the screen object has to survive an unload with false.
    for (auto _ : state) {
        UIManager::unload(Type::hero, false);
        UIManager::load(Type::hero);
    }
    state.counters["rows"] = static_cast<double>(hero->typeToIdxMap.size());
}
BENCHMARK(BM_HeroScreenOpeningFullDeckAnd60Pieces)->Unit(benchmark::kMicrosecond);

void BM_DetailOpening(benchmark::State& state) {
    Screens screens("bench-hero-screen");
    if (!loadEquipment()) {
        state.SkipWithError("equipment not loaded");
        return;
    }
    const auto piece = EquipmentDataSet::getEquipment("KnightWeapon");
    UIManager::load(Type::equip_detail, game::EquipmentDetailUI::makeParam(piece));
    if (!testing_support::screenAs<game::EquipmentDetailUI>(Type::equip_detail)) {
        state.SkipWithError("detail screen not made");
        return;
    }
    for (auto _ : state) {
        UIManager::unload(Type::equip_detail, false);
        // The parameter is made anew for each opening, so its cost is part of the time.
        UIManager::load(Type::equip_detail, game::EquipmentDetailUI::makeParam(piece));
    }
}
BENCHMARK(BM_DetailOpening)->Unit(benchmark::kMicrosecond);

void BM_ReinforceReplyAppliedWithRefreshes(benchmark::State& state) {
    Screens screens("bench-hero-screen");
    if (!loadEquipment()) {
        state.SkipWithError("equipment not loaded");
        return;
    }
    UIManager::load(Type::hero);
    UIManager::load(Type::equip_detail,
                    game::EquipmentDetailUI::makeParam(EquipmentDataSet::getEquipment("KnightWeapon")));
    // Both are checked after the second load, because the measured callback is meant to refresh
    // two open screens.
    if (!testing_support::screenShown(Type::hero) || !testing_support::screenShown(Type::equip_detail)) {
        state.SkipWithError("screens not open");
        return;
    }
    const Json player = heroPlayer();
    // Raises the reinforcement from the loaded 3 to 4. Only the first pass changes the value;
    // later ones store the same record again and still run the callback.
    const Json record = {{"player_id", 1001}, {"equipment_name", "KnightWeapon"}, {"count", 1},
                         {"equip_reinforcement", 4}, {"deck_one", 1}};
    // std::any keeps the exact type it is given, so the name is wrapped as a std::string; a bare
    // literal would be held as a const char pointer.
    const game::ObjectArray args{std::any(std::string("KnightWeapon")), std::any(false)};
    for (auto _ : state) {
        // Player and record are stored before the callback runs, so the refreshes it triggers find
        // the new data.
        game::PlayerDataSet::setPlayer(player);
        EquipmentDataSet::setEquipment(record);
        game::Updater::runParamCallback(game::Updater::CallbackKey::equip_reinforce, args);
    }
}
BENCHMARK(BM_ReinforceReplyAppliedWithRefreshes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
