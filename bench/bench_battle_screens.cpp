// The battle screens: one damage report to the HUD with seven guardians in the physical row (the row
// re-sorting as the leaders change), and opening the deck popup on 60 waiting guardians (the screen's
// later openings, and a first opening that makes the screen and its slot pool).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ScreenBench.h"

#include "battle/BattlePartyManager.h"
#include "battle/UnitParty.h"
#include "battle/UnitStatInfo.h"
#include "battle/ui/BattleDeckPopup.h"
#include "battle/ui/BattleUI.h"
#include "battle/units/UnitObject.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/DataDir.h"
#include "platform/Reset.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using bench_screens::Screens;
using game::UIManager;
using Type = game::UI::Type;
using GuardianList = std::vector<std::shared_ptr<game::Guardian>>;

// Times the battle HUD and the deck popup on made-up guardians. makeGuardians registers each
// guardian and its model in static dictionaries under prefix plus index, so sets with different
// prefixes stay apart. The HUD benchmark reports damage for units whose types carry those same
// names. The two deck benchmarks share openDeck, which loads the popup and then hands it the party
// and the waiting list; they differ in whether the screen exists before the timed opening.
GuardianList makeGuardians(const std::string& prefix, int count) {
    GuardianList out;
    for (int i = 0; i < count; ++i) {
        const std::string type = prefix + std::to_string(i);
        auto model = std::make_shared<game::GuardianModel>();
        model->guardian_type = type;
        // Group, grade and rank cycle with periods 3, 5 and 7, so neighbours differ. Index 9 gives
        // "Patch", grade 5 and rank 3.
        model->group = i % 3 == 0 ? "Patch" : i % 3 == 1 ? "Publi" : "Cheat";
        model->grade = 1 + i % 5;
        model->attack_attribute = "P";
        model->shot_obj = "0";
        game::GuardianDataSet::guardian_model_dict[type] = model;
        auto g = std::make_shared<game::Guardian>();
        g->guardian_type = type;
        g->grade = model->grade;
        g->rank = 1 + i % 7;
        g->reinforcement = i;
        g->is_has_ally = true;
        game::GuardianDataSet::guardian_dict[type] = g;
        out.push_back(g);
    }
    return out;
}

void BM_HudDamageReportSevenInARow(benchmark::State& state) {
    Screens screens("bench-battle-screens");
    game::BattlePartyManager::pGuardianList = makeGuardians("g", 7);
    UIManager::load(Type::battle, game::BattleUI::makeParam(game::GameMain::GAME_MODE::DUNGEON, nullptr));
    auto* hud = testing_support::screenAs<game::BattleUI>(Type::battle);
    if (!hud || !hud->battleSlotArr[0]) {
        state.SkipWithError("HUD not made");
        return;
    }
    // The units hold a bare pointer to this party. It is declared before objs, so it is destroyed
    // after them.
    game::UnitParty party(1, game::UnitParty::PartySide::LEFT);
    party.setPartyType(game::UnitParty::PartyType::PLAYER);
    std::vector<std::shared_ptr<platform::GameObject>> objs;
    // Bare pointers to the components; objs keeps the game objects that own them alive through the
    // loop.
    std::vector<game::UnitObject*> units;
    for (int i = 0; i < 7; ++i) {
        auto obj = platform::GameObject::create("u");
        auto* u = obj->addComponent<game::UnitObject>();
        u->statInfo = std::make_shared<game::UnitStatInfo>();
        // Matches the types "g0" to "g6" that makeGuardians registered above.
        u->statInfo->unit_type = "g" + std::to_string(i);
        u->party = &party;
        objs.push_back(obj);
        units.push_back(u);
    }
    // Each unit gains at its own pace, so the leaders and the fifth place keep changing.
    std::vector<double> totals(7, 0);
    const double pace[] = {97, 131, 53, 171, 89, 113, 149};
    int i = 0;
    for (auto _ : state) {
        const int k = i++ % 7;
        // i has already been advanced here. The first pass adds 97 * 1 to unit 0, while the
        // seventh has k = 6 and i = 7 and adds 149 * 2. The factor runs from 1 to 5 and repeats
        // every 35 passes, and the totals only grow.
        totals[k] += pace[k] * (1 + (i / 7) % 5);
        hud->onCallMeter(units[k], game::BigDouble(totals[k]));
    }
    state.counters["shown"] = static_cast<double>(hud->battleSlotArr[0]->slotDic.size());
}
BENCHMARK(BM_HudDamageReportSevenInARow)->Unit(benchmark::kNanosecond);

// The load comes first because the popup is then looked up by its screen type. The three callbacks
// do nothing, so they add no work to the timing.
void openDeck(const GuardianList& party, const GuardianList& standby) {
    UIManager::load(Type::battle_deck,
                    game::BattleDeckPopup::makeParam(game::BattleDeckPopup::DeckType::dungeon, [](bool) {},
                                                     [](int) {}, [](const std::string&, const std::string&) {}));
    auto* popup = testing_support::screenAs<game::BattleDeckPopup>(Type::battle_deck);
    popup->setInfo(party, standby, false, 1, false);
}

void BM_DeckPopupLaterOpeningSixtyWaiting(benchmark::State& state) {
    Screens screens("bench-battle-screens");
    const auto party = makeGuardians("p", 5);
    const auto standby = makeGuardians("w", 60);
    // This untimed opening makes the screen, which leaves only later openings for the loop.
    openDeck(party, standby);
    auto* popup = testing_support::screenAs<game::BattleDeckPopup>(Type::battle_deck);
    if (!popup || !popup->scroll || popup->scroll->getISlotList().empty()) {
        state.SkipWithError("deck popup not made or its list not filled");
        return;
    }
    for (auto _ : state) {
        // The unload is timed too, so a pass is one closing plus one opening.
        UIManager::unload(Type::battle_deck, false);
        openDeck(party, standby);
    }
    // Uses the pointer found before the loop, so the popup has to survive the unloads in between.
    state.counters["visible_rows"] = static_cast<double>(popup->scroll->getISlotList().size());
}
BENCHMARK(BM_DeckPopupLaterOpeningSixtyWaiting)->Unit(benchmark::kMicrosecond);

void BM_DeckPopupFirstOpeningSixtyWaiting(benchmark::State& state) {
    testing_support::TempDataFolder folder("bench-battle-screens");
    for (auto _ : state) {
        // Pause and resume must alternate, and the timer must be running again when a pass ends.
        // Only openDeck is timed here.
        state.PauseTiming();
        platform::resetAll();
        platform::DataDir::set(folder.dir);  // the reset forgets it
        // Made after the reset and held by pointer, so that it can be destroyed in the untimed
        // part, before the next pass resets everything again.
        auto canvas = std::make_unique<bench_screens::Canvas>();
        const auto party = makeGuardians("p", 5);
        const auto standby = makeGuardians("w", 60);
        state.ResumeTiming();
        openDeck(party, standby);
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed setup of each pass could make the run very long.
BENCHMARK(BM_DeckPopupFirstOpeningSixtyWaiting)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
