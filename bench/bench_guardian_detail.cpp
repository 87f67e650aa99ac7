// The guardian detail screen: a later opening for a member of the story party (stats computed for the
// party, every panel filled), and a reinforcement reply applied with its refresh and new offer.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"

#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/screens/GuardianDetailUI.h"
#include "platform/Json.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using bench_screens::Screens;
using game::GuardianDataSet;
using game::UIManager;
using platform::Json;
using Type = game::UI::Type;

// A big number as replies carry it.
Json guardianDetailBig(double v) {
    int e = 0;
    while (v >= 10) {
        v /= 10;
        ++e;
    }
    return {{"significand", v}, {"exponent", e}};
}

Json player(double gems) {
    return {{"id", 1001},
            {"name", "Sample"},
            {"dragon_gem", guardianDetailBig(gems)},
            {"cash", 3000},
            {"current_guardian_deck", 1}};
}

// Ten owned guardians, the first five in story deck 1; growth constants of step cost 1 + 0.1 r + 0.05 r^2.
void loadGuardians() {
    game::PlayerDataSet::setPlayer(player(700000));
    auto c = std::make_shared<game::GuardianConstModel>();
    c->reinforce_init_cost = 1;
    c->reinforce_effect_base_rate = 1;
    GuardianDataSet::guardian_const_model = c;
    for (int i = 0; i < 10; ++i) {
        const std::string type = "G" + std::to_string(i);
        auto m = std::make_shared<game::GuardianModel>();
        m->guardian_type = type;
        m->grade = 4 + i % 3;
        m->group = i % 2 ? "Patch" : "Cheat";
        m->attack_attribute = "P";
        m->move_type = "G";
        GuardianDataSet::guardian_model_dict[type] = m;
        const Json record = {{"guardian_type", type}, {"is_has_ally", true}, {"grade", m->grade}, {"rank", 2},
                             {"reinforcement", 150},  {"party_one", i < 5}};
        GuardianDataSet::setGuardian(&record, false);
    }
}

void BM_DetailOpeningForAPartyGuardian(benchmark::State& state) {
    Screens screens("bench-guardian-detail");
    loadGuardians();
    auto g = GuardianDataSet::getGuardian("G2");
    UIManager::load(Type::guardian_detail, game::GuardianDetailUI::makeParam(g, true));  // makes the screen
    if (!testing_support::screenAs<game::GuardianDetailUI>(Type::guardian_detail)) {
        state.SkipWithError("detail screen not made");
        return;
    }
    for (auto _ : state) {
        UIManager::unload(Type::guardian_detail, false);
        UIManager::load(Type::guardian_detail, game::GuardianDetailUI::makeParam(g, true));
    }
}
BENCHMARK(BM_DetailOpeningForAPartyGuardian)->Unit(benchmark::kMicrosecond);

void BM_ReinforceReplyAppliedWithRefreshAndOffer(benchmark::State& state) {
    Screens screens("bench-guardian-detail");
    loadGuardians();
    UIManager::load(Type::guardian_detail,
                    game::GuardianDetailUI::makeParam(GuardianDataSet::getGuardian("G2"), true));
    auto* ui = testing_support::screenAs<game::GuardianDetailUI>(Type::guardian_detail);
    if (!ui) {
        state.SkipWithError("detail screen not made");
        return;
    }
    const Json record = {{"guardian_type", "G2"}, {"is_has_ally", true}, {"grade", 6}, {"rank", 2},
                         {"reinforcement", 150},  {"party_one", true}};
    const Json gems = player(700000);
    const game::ObjectArray args{std::any(std::string("G2"))};
    for (auto _ : state) {
        game::PlayerDataSet::setPlayer(gems);
        GuardianDataSet::setGuardian(&record, false);
        game::Updater::runParamCallback(game::Updater::CallbackKey::guardian_reinforce, args);
    }
    state.counters["offer_steps"] = ui->multReinforce2;
}
BENCHMARK(BM_ReinforceReplyAppliedWithRefreshAndOffer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
