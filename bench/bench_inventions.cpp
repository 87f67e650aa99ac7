// Invention list work: the filter's selection of a full inventory, the login fill with stat sources, the
// option texts of the option list; and the workshop screens over 300 inventions: the inventory's opening,
// a reinforcement reply applied with its rebuild, the automatic assembly choice and choose-by-grade.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"

#include "inventions/IInventionFilter.h"
#include "inventions/InventionAssemblePopup.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDetailPopup.h"
#include "inventions/InventionDisassemblePopup.h"
#include "inventions/InventionLogic.h"
#include "inventions/InventionPopup.h"
#include "platform/Reset.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;

// selectSort reads its choices from an owner of this interface. The benchmark calls the sort
// itself, so the completion callback has nothing to do.
struct BenchFilter : IInventionFilter {
    void completeInventionFilter() override {}
};

// Indexed by id % 5, and kStats by id % 4, so a change in either array's length needs the matching
// divisor changed in setUpTables.
const char* const kInventionTypes[] = {"Gear", "Lens", "Coil", "Spring", "Valve"};
const char* const kStats[] = {"Inc Damage", "Inc Health", "Inc Speed", "Inc Skill Chance"};

// 20 catalogue rows of grades 1 to 7 and a pool of 40 options; the player of id 1.
void setUpTables() {
    // Tables, player and texts are static and shared by all benchmarks here, so each set-up starts
    // from a reset.
    platform::resetAll();
    PlayerDataSet::setPlayer(json{{"id", 1}, {"name", "Bench"}, {"level", 20}});
    json models = json::array(), options = json::array(), pool = json::array();
    // Row 7, for example, gets grade 1, type Coil, stat Inc Skill Chance and option_key 8. Every
    // row names option pool 1.
    for (int id = 1; id <= 20; ++id) {
        models.push_back({{"id", id},
                          {"grade", 1 + id % 7},
                          {"type", kInventionTypes[id % 5]},
                          {"option_target", "All"},
                          {"option_stat", kStats[id % 4]},
                          {"option_value", 5},
                          {"incre_per_level_up", 1},
                          {"plus_option_pool", 1},
                          {"option_key", 1 + id % 14}});
        // The text follows the type, so rows 1, 6, 11 and 16 all read "Invention Lens".
        Locale::codeDict["INVENTION_" + std::to_string(id)] = std::string("Invention ") + kInventionTypes[id % 5];
    }
    // Option 3 targets Patch with Inc Skill Chance, value 4.5 and option_key 4. Options 10, 20, 30
    // and 40 have value 0. All 40 join pool 1, which is the pool the catalogue rows point to.
    for (int id = 1; id <= 40; ++id) {
        options.push_back({{"id", id}, {"target", id % 3 ? "All" : "Patch"}, {"stat", kStats[id % 4]},
                           {"value", 1.5 * (id % 10)}, {"option_key", 1 + id % 15}});
        pool.push_back({{"pool_id", 1}, {"option_id", id}});
    }
    // Fifteen texts cover both key ranges: 1 to 14 from the catalogue rows and 1 to 15 from the
    // options.
    for (int n = 1; n <= 15; ++n) Locale::codeDict["INVENTION_OPTION_" + std::to_string(n)] = "{0} stat +{1}%";
    Locale::codeDict["PROMOTION_TARGET_2"] = "all allies";
    Locale::codeDict["INVENTION_OPTION_GROUP"] = "the group";
    InventionDataSet::initModel(json{{"invention_model_set",
                                  {{"invention_model_list", models},
                                   {"invention_option_model_list", options},
                                   {"invention_option_pool_model_list", pool}}}});
}

json inventionData(int count) {
    json list = json::array();
    // The divisors keep every reference inside the tables of setUpTables: models 1 to 20, options
    // 1 to 40. For i = 35 the record has id 1035, model 16, options 36 and 3, reinforcement 8 and
    // bookmark 5.
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", 1000 + i},  {"player_id", 1},       {"model_id", 1 + i % 20}, {"guardian", ""},
                        {"option1", 1 + i % 40}, {"option2", 1 + (i + 7) % 40}, {"option3", 0},
                        {"option_change_count", 5}, {"earn_at", 1700000000}, {"inven_reinforcement", i % 9},
                        {"bookmark", i % 6}});
    return {{"invention_list", list},
            {"player_invention", {{"material", 5000}, {"invention_fragment", "1.2E3"}, {"shard", 1}}}};
}

void BM_SelectSortOf300WithSearch(benchmark::State& state) {
    setUpTables();
    InventionDataSet::setInventionData(inventionData(300));
    // Fetched once outside the loop, so only the selection and sort are timed.
    const auto list = InventionDataSet::getNotEquipInventionList();
    BenchFilter owner;
    InventionFilterAssistant::init(owner);
    // Set after init, so that the sort sees this text whatever init puts into the owner. It is
    // "Lens" with a space inside, the type of 4 of the 20 models and so of 60 of the 300
    // inventions.
    owner.selectedSearchStr = "Le ns";
    for (auto _ : state) benchmark::DoNotOptimize(InventionSortingSystem::selectSort(list, &owner));
    platform::resetAll();
}
BENCHMARK(BM_SelectSortOf300WithSearch)->Unit(benchmark::kMicrosecond);

void BM_LoginFillOf300WithStatSources(benchmark::State& state) {
    setUpTables();
    const json data = inventionData(300);
    // Only the first round fills an empty store. Later rounds apply the same 300 ids over those
    // already there, so the figure is mostly that of a repeated fill.
    for (auto _ : state) InventionDataSet::setInventionData(data);
    platform::resetAll();
}
BENCHMARK(BM_LoginFillOf300WithStatSources)->Unit(benchmark::kMicrosecond);

void BM_ChangeOptionListOf40Rows(benchmark::State& state) {
    setUpTables();
    // Model 1 names pool 1, which holds all 40 options. That is where the 40 rows come from.
    const auto model = InventionDataSet::getInventionModel(1);
    for (auto _ : state) benchmark::DoNotOptimize(model->getChangeOptionListStr());
    platform::resetAll();
}
BENCHMARK(BM_ChangeOptionListOf40Rows)->Unit(benchmark::kMicrosecond);

void BM_OptionListStr(benchmark::State& state) {
    setUpTables();
    // Option 3 is one of those aimed at Patch and not at All, because its id divides by 3.
    const auto option = InventionDataSet::getInventionOptionModel(3);
    for (auto _ : state) benchmark::DoNotOptimize(option->getOptionListStr());
    platform::resetAll();
}
BENCHMARK(BM_OptionListStr)->Unit(benchmark::kNanosecond);


// ---- workshop screens over the local server's invention tables

using Type = UI::Type;

// One of the sample's 14 models (grades 1 to 7), unworn, reinforced or not, a sixth bookmarked.
json workshopInvention(int64_t id, int model, int reinforcement) {
    // Both options stay within 1 to 8. Id 1001 gets options 2 and 5 and no bookmark, while id 1002
    // divides by 6 and is bookmarked.
    return {{"id", id},          {"player_id", 1},     {"model_id", model},   {"guardian", ""},
            {"option1", 1 + id % 8}, {"option2", 1 + (id + 3) % 8}, {"option3", 0},
            {"inven_reinforcement", reinforcement}, {"option_change_count", 5}, {"earn_at", 1700000000},
            {"changed_option1", 0}, {"changed_option2", 0}, {"changed_option3", 0}, {"bookmark", id % 6 == 0 ? 1 : 0}};
}

// Only the material differs between the login and the reinforcement reply, 1000000 against 999000.
json workshopPlayerInvention(int material) {
    return {{"material", material}, {"invention_fragment", "1.25E3"}, {"shard", 300}, {"inventory_expand", 5}};
}

// The server's tables, a player with 3,000 diamonds and 300 inventions: every third reinforced.
bool setUpWorkshop() {
    // Parsing without exceptions turns an absent or malformed file into a discarded value, so
    // failure shows in initModel's result and the callers can skip with a message.
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/invention.json");
    if (!InventionDataSet::initModel(json::parse(in, nullptr, false))) return false;
    bench_screens::signIn({{"cash", 3000}});
    json list = json::array();
    // Ids run from 1000. Entry 1 is id 1001 with model 2 and no reinforcement, the one the
    // reinforcement benchmark works on.
    for (int i = 0; i < 300; ++i) list.push_back(workshopInvention(1000 + i, 1 + i % 14, i % 3 == 0 ? 2 : 0));
    InventionDataSet::setInventionData(json{{"invention_list", list}, {"player_invention", workshopPlayerInvention(1000000)}});
    // A count other than 300 means that some records were dropped or merged, and the timings would
    // then not fit the benchmark names.
    return InventionDataSet::getInventionList().size() == 300;
}

// Counts active children only, since a row may remain under the content while switched off. If the
// path is not found the result is 0, which the opening benchmark treats as a failure.
int inventionShownRows(platform::GameObject* view) {
    auto content = platform::ui::findElement(view, "PopUp/frame/FrameScroll/LoopScroll/Viewport/Content");
    int rows = 0;
    if (content)
        for (auto& child : content->children()) rows += child->activeSelf() ? 1 : 0;
    return rows;
}

void BM_InventoryOpeningOf300With10Rows(benchmark::State& state) {
    bench_screens::Screens screens("bench-inventions");
    if (!setUpWorkshop()) {
        state.SkipWithError("tables or inventions not loaded");
        return;
    }
    UIManager::load(Type::invention_list, nullptr);  // makes the screen
    auto* popup = testing_support::screenAs<InventionPopup>(Type::invention_list);
    if (!popup || popup->selectedInventionList.size() != 300) {
        state.SkipWithError("inventory not made or not every invention listed");
        return;
    }
    // The layout's list shows three rows; a taller view shows the pool's ten.
    auto scroll = platform::ui::findElement(testing_support::screenView(Type::invention_list),
                                            "PopUp/frame/FrameScroll/LoopScroll");
    if (auto* rect = scroll ? platform::ui::rectOf(scroll.get()) : nullptr) rect->sizeDelta.y = 1990;
    // Closed and opened again so that the list is laid out at the new height before its rows are
    // counted.
    UIManager::unload(Type::invention_list, false);
    UIManager::load(Type::invention_list, nullptr);
    if (inventionShownRows(testing_support::screenView(Type::invention_list)) != 10) {
        state.SkipWithError("not ten rows shown");
        return;
    }
    // Closing is timed together with opening, so the figure is for the pair.
    for (auto _ : state) {
        UIManager::unload(Type::invention_list, false);
        UIManager::load(Type::invention_list, nullptr);
    }
    // Counted again after the loop, so a row count that changed during the rounds shows in the
    // results.
    state.counters["rows"] = inventionShownRows(testing_support::screenView(Type::invention_list));
}
BENCHMARK(BM_InventoryOpeningOf300With10Rows)->Unit(benchmark::kMicrosecond);

// The reply's two records stored, then the detail's continuation: its rebuild and the listeners of the
// inventory open below it. The press before the loop finds no server, which leaves the continuation set.
void BM_ReinforceReplyAppliedWithRebuild(benchmark::State& state) {
    bench_screens::Screens screens("bench-inventions");
    if (!setUpWorkshop()) {
        state.SkipWithError("tables or inventions not loaded");
        return;
    }
    UIManager::load(Type::invention_list, nullptr);
    // The detail is opened over the inventory, and its id must be that of the record applied in
    // the loop.
    UIManager::load(Type::invention_detail, InventionDetailPopup::makeParam(1001, ""));
    auto* detail = testing_support::screenAs<InventionDetailPopup>(Type::invention_detail);
    if (!detail) {
        state.SkipWithError("detail not made");
        return;
    }
    detail->onClickReinforceBtn();
    // The loop calls the continuation directly, so it must have been set by the press.
    if (!InventionLogic::reinforceCb) {
        state.SkipWithError("no reinforcement continuation");
        return;
    }
    // Same id and model as the stored invention, with reinforcement 3 where the store starts at 0.
    // The check after the loop can therefore tell that the reply went in. Both records are built
    // here to keep their making out of the timing.
    const json record = workshopInvention(1001, 2, 3);
    const json pi = workshopPlayerInvention(999000);
    for (auto _ : state) {
        // Both records are stored before the continuation runs, so its rebuild finds the new
        // values. Nothing sets the continuation again between rounds, so one press serves them
        // all.
        InventionDataSet::setPlayerInvention(pi);
        InventionDataSet::setInvention(record);
        InventionLogic::reinforceCb();
    }
    if (InventionDataSet::getInvention(1001)->inven_reinforcement != 3) state.SkipWithError("the reply was not stored");
    // The press was never answered by a server, so the logic's static state is reset while the
    // screens still exist.
    InventionLogic::reset();
}
BENCHMARK(BM_ReinforceReplyAppliedWithRebuild)->Unit(benchmark::kMicrosecond);

// Candidates sorted grade highest first, as the inventory hands them. Arg 0: the sample's mix (a pair of
// the lowest grade ends the walk early); arg 1: every one reinforced but the first, so the walk is whole.
void BM_AutoChoiceOver300Candidates(benchmark::State& state) {
    platform::resetAll();
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/invention.json");
    if (!InventionDataSet::initModel(json::parse(in, nullptr, false))) {
        state.SkipWithError("tables not loaded");
        return;
    }
    const bool whole = state.range(0) == 1;
    InventionAssemblePopup::InventionList candidates;
    // These inventions are never put into the data set. Only their model() lookup needs the loaded
    // table, which must hold models 1 to 14.
    for (int i = 0; i < 300; ++i) {
        auto inv = std::make_shared<Invention>();
        inv->id = 1000 + i;
        inv->model_id = 1 + i % 14;
        // The whole walk has a single unreinforced candidate, the first. The mix has 200
        // unreinforced and 100 at reinforcement 2.
        inv->inven_reinforcement = whole ? (i == 0 ? 0 : 1) : (i % 3 == 0 ? 2 : 0);
        candidates.push_back(inv);
    }
    // A stable sort keeps candidates of one grade in id order, so the choice is the same on every
    // run.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a->model()->grade > b->model()->grade;
    });
    size_t chosen = 0;
    for (auto _ : state) {
        auto run = InventionAssemblePopup::autoSelect(candidates);
        chosen = run.size();
        benchmark::DoNotOptimize(run);
    }
    // Five are expected from the mix and one from the whole walk, where only one candidate is
    // unreinforced. These numbers depend on the grades in the server's table, so a change there
    // can move them.
    if (chosen != (whole ? 1u : 5u)) state.SkipWithError("unexpected choice");
    state.counters["chosen"] = static_cast<double>(chosen);
    platform::resetAll();
}
// The argument reaches the function as state.range(0), and the two cases are reported separately.
BENCHMARK(BM_AutoChoiceOver300Candidates)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ChooseByGradeOver300WithListRebuilt(benchmark::State& state) {
    bench_screens::Screens screens("bench-inventions");
    if (!setUpWorkshop()) {
        state.SkipWithError("tables or inventions not loaded");
        return;
    }
    UIManager::load(Type::invention_list, nullptr);
    auto* inventory = testing_support::screenAs<InventionPopup>(Type::invention_list);
    if (!inventory) {
        state.SkipWithError("inventory not made");
        return;
    }
    // The popup is given the inventory's own list, so the inventory has to be open first.
    UIManager::load(Type::invention_disassemble, InventionDisassemblePopup::makeParam(inventory->selectedInventionList));
    auto* popup = testing_support::screenAs<InventionDisassemblePopup>(Type::invention_disassemble);
    if (!popup || popup->sortedInventionList.size() != 300) {
        state.SkipWithError("disassembly not made or not every invention listed");
        return;
    }
    // The same grade is chosen each round with nothing cleared in between. The counter below shows
    // the size of the choice after the last round.
    for (auto _ : state) popup->selectGrade(7);
    state.counters["chosen"] = static_cast<double>(popup->selectedDic.size());
}
BENCHMARK(BM_ChooseByGradeOver300WithListRebuilt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
