// The guild war party popup over 300 owned guardians: a deploy reply stored and the popup redrawn in place
// on the waiting list, as after each tap.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "guardians/data/GuardianDataSet.h"
#include "guildwar/ForcefightDeckPopup.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Json.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using game::GuardianDataSet;
using game::UIManager;
using nlohmann::json;
using Type = game::UI::Type;

void BM_WarDeckAfterADeployOver300Guardians(benchmark::State& state) {
    bench_screens::Screens screens("bench-war-deck");
    if (!bench_screens::loadLargeSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    const auto all = GuardianDataSet::getGuardianList();
    // The first nine guardians start in the war party and the others wait. With 300 in the list,
    // all.back() has index 299, so the guardian used for the replies below starts among the
    // waiting ones.
    for (size_t i = 0; i < all.size(); ++i) all[i]->war_party = i < 9;
    game::WarDataSet::warInfo = game::Bean::makeBean<game::WarInfo>(
        json{{"patch_atk", 1000}, {"publi_atk", 2000}, {"cheat_atk", 3000}, {"none_atk", 6000}});
    UIManager::load(Type::forcefight_deck);
    auto* deck = UIManager::data(Type::forcefight_deck)->ui;
    auto* popup = dynamic_cast<game::ForcefightDeckPopup*>(deck);
    if (!popup) {
        state.SkipWithError("no deployment popup");
        return;
    }
    popup->onClickStandbyTab(true);
    // One waiting guardian goes in and out again, so that every round finds the same lists.
    const std::string type = all.back()->guardian_type;
    // Both replies are serialised before the loop, so building them costs no measured time. Reply
    // 0 puts the guardian in with war_party true, patch_atk 1000 and none_atk 6000; reply 1 takes
    // it out with 1001 and 6001, so the totals change on each pass too.
    std::string replies[2];
    for (int k = 0; k < 2; ++k)
        replies[k] = json{{"ally_list", json::array({{{"player_id", 1}, {"guardian_type", type}, {"grade", 1},
                                                      {"rank", 1}, {"is_has_ally", true}, {"war_party", k == 0}}})},
                          {"patch_atk", 1000 + k},
                          {"publi_atk", 2000},
                          {"cheat_atk", 3000},
                          {"none_atk", 6000 + k}}
                         .dump();
    int k = 0;
    for (auto _ : state) {
        // Parsing sits inside the loop, so the result covers reading the reply, storing it and
        // redrawing the popup.
        const platform::json::Document doc(replies[k]);
        game::WarLogic::afterWarDeploy(doc.root());
        popup->onCallAfterDeploy();
        // Flips between 0 and 1. Since k is declared outside the loop, deploy and withdraw
        // strictly alternate: without this, the second pass would deploy a guardian that is
        // already in.
        k ^= 1;
    }
    state.counters["rows"] = static_cast<double>(popup->scroll ? popup->scroll->totalCount() : 0);
}
BENCHMARK(BM_WarDeckAfterADeployOver300Guardians)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
