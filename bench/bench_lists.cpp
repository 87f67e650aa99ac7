// Lists read on every ticker step or filter tap: one pop of the notice queue (plain and announcement
// notices) and the filtering sort of 300 guardians with a search text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianSortingSystem.h"
#include "hub/EtcDataSet.h"
#include "platform/LogSink.h"
#include "shell/locale/Locale.h"
#include "support/TempDataFolder.h"

namespace {

using namespace game;

void noticeTexts() {
    Locale::codeDict["SOMEONE_RECRUIT_DESCRIPTION"] = "<color=#ffcc00>{0}</color> recruited {1}!";
    Locale::codeDict["SOMEONE_PROMOTION_DESCRIPTION"] = "<color=#ffcc00>{0}</color> promoted {1} to {2}";
    Locale::codeDict["ALLY_NAME_3"] = "Sassy";
    Locale::codeDict["PROMOTION_GRADE_3"] = "Gold";
    GuardianDataSet::guardianIdDict["Sasquatch"] = 3;
}

// A queue of 100 notices of one kind, popped in turn (the end's empty pop included).
void BM_PopNotice(benchmark::State& state) {
    testing_support::TempDataFolder folder("bench-lists");
    platform::setLogEcho(false);
    noticeTexts();
    static const char* kBodies[] = {"Maintenance on Thursday at 04:00.", "recruit:Sample Player:Sasquatch",
                                    "promotion:3:Sample Player:Sasquatch"};
    const auto kind = state.range(0);
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) list.push_back({{"type", kind == 0 ? "Normal" : "Gacha"}, {"body", kBodies[kind]}});
    EtcDataSet::setNoticeList(&list);
    for (auto _ : state) benchmark::DoNotOptimize(EtcDataSet::popNotice());
    state.SetLabel(kind == 0 ? "plain" : kind == 1 ? "recruit" : "promotion");
}
BENCHMARK(BM_PopNotice)->Arg(0)->Arg(1)->Arg(2);

struct Filter : IGuardianFilter {
    void completeGuardianFilter() override {}
};

// 300 guardians of every group, grade and range, each with a display name; the search text is found
// in no type, so every name is looked at.
void BM_SelectSort300WithSearch(benchmark::State& state) {
    testing_support::TempDataFolder folder("bench-lists");
    platform::setLogEcho(false);
    static const char* kGroups[] = {"Patch", "Publi", "Cheat"};
    GuardianSortingSystem::List list;
    for (int i = 0; i < 300; ++i) {
        const std::string type = "Unit" + std::to_string(i);
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->grade = 3 + i % 3;
        m->group = kGroups[i % 3];
        m->id = 1000 + i;
        m->attack_attribute = i % 2 ? "A" : "P";
        if (i % 4 == 0) m->shot_list = {1};
        GuardianDataSet::guardian_model_dict[type] = m;
        GuardianDataSet::guardianIdDict[type] = i;
        Locale::codeDict["ALLY_NAME_" + std::to_string(i)] = "Guardian Of The " + std::to_string(i) + " Tower";
        auto g = std::make_shared<Guardian>();
        g->guardian_type = type;
        g->rank = 1 + i % 7;
        g->reinforcement = i % 5;
        list.push_back(g);
    }
    Filter filter;
    GuardianFilterAssistant::init(filter);
    filter.selectedSearchStr = "Of The 1";
    size_t kept = 0;
    for (auto _ : state) {
        auto out = GuardianSortingSystem::selectSort(list, &filter);
        kept = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_SelectSort300WithSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
