// Clothes agency: the popup opened on its Closet tab with 200 collections (and its first build), a search over their rows, the
// compose list refreshed with 300 owned clothes, and one step of a ten-draw reveal.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ClothesSet.h"
#include "ScreenBench.h"
#include "core/foundation/ObjectArray.h"
#include "platform/Reset.h"
#include "platform/Skeleton.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Toggle.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/HueAgencyClosetPanel.h"
#include "recruit/HueAgencyComposePanel.h"
#include "recruit/HueAgencyMakingResultPopup.h"
#include "recruit/HueAgencyPopup.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace {

using nlohmann::json;
using DS = game::GuardianClothesDataSet;
using Type = game::UI::Type;

// `clothes` clothes over three sample guardians with skeletons, `collections` collections of five members, five
// grades of four copies to compose, with their transcendence and cost rows; names for every clothes.
json agencySet(int clothes, int collections) {
    const char* types[] = {"Sasquatch", "Fatality", "Mars"};
    return bench_support::clothesTables(clothes, collections, [&](int i, json& row) {
        row["guardian_type"] = types[i % 3];
        game::Locale::codeDict["GUARDIAN_CLOTHES_LOCALE_" + std::to_string(i)] = "Look " + std::to_string(i);
    });
}

// The sample guardians (the clothes' figures are theirs) from the local server's data, with skeletons.
bool loadAgencyGuardians() {
    if (!bench_support::loadSampleGuardians()) return false;
    // Their skeletons, loaded as the start-up preload does.
    for (const char* name : {"sasquatch", "fatality", "mars"}) {
        std::ifstream sd(std::string(GAME_ASSETS_DIR) + "/sd/" + name + "_SkeletonData.json");
        std::stringstream text;
        text << sd.rdbuf();
        if (auto data = platform::SkeletonData::fromJson(text.str(), std::string(name) + "_SkeletonData"))
            game::ResourceManager::loadedUnitSpine.put(data->name, data);
    }
    return game::GuardianDataSet::getGuardian("Mars") != nullptr;
}

// The screens, the player, 1,000 clothes in 200 collections and 300 owned; false when a table did not load.
bool agencySample() {
    bench_screens::signIn();
    if (!loadAgencyGuardians() || !DS::initModel(agencySet(1000, 200))) return false;
    bench_support::ownClothes(3, 300);
    return DS::getCollectionKeys().size() == 200 && DS::getHaveClothesCount() == 300;
}

game::HueAgencyPopup* openAgency() {
    game::UIManager::load(Type::hue_agency);
    platform::FrameLoop::runFrames(1);
    return dynamic_cast<game::HueAgencyPopup*>(game::UIManager::getUI(Type::hue_agency));
}

// A fresh process with the screens and the agency sample; none, the run skipped, when the sample did not
// load.
std::unique_ptr<bench_screens::Screens> agencyScreens(benchmark::State& state) {
    platform::resetAll();
    auto screens =
        std::make_unique<bench_screens::Screens>("bench-agency", bench_screens::Canvas::Made::every);
    if (!agencySample()) {
        state.SkipWithError("sample not loaded");
        return nullptr;
    }
    return screens;
}

int agencyShownRows(const game::HueAgencyClosetPanel* panel) {
    int n = 0;
    for (const auto& [id, row] : panel->_closetSlotDic) n += row->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

// Every opening after the first: the popup back on Closet, its 200 rows rebuilt.
void BM_AgencyOpenOnCloset200Collections(benchmark::State& state) {
    const auto screens = agencyScreens(state);
    if (!screens) return;
    auto* popup = openAgency();
    if (!popup || !popup->_closetPanel) {
        state.SkipWithError("popup not opened");
        return;
    }
    game::UIManager::unload(Type::hue_agency);
    for (auto _ : state) {
        game::UIManager::load(Type::hue_agency);
        platform::FrameLoop::runFrames(1);
        game::UIManager::unload(Type::hue_agency);
    }
    state.SetLabel(std::to_string(popup->_closetPanel->_closetSlotDic.size()) + " rows");
}
BENCHMARK(BM_AgencyOpenOnCloset200Collections)->Unit(benchmark::kMillisecond);

// The first opening's Closet: the panel made on a fresh popup layout, its 200 rows instantiated and built.
void BM_AgencyClosetFirstBuild200Collections(benchmark::State& state) {
    const auto screens = agencyScreens(state);
    if (!screens) return;
    size_t rows = 0;
    for (auto _ : state) {
        auto layout = platform::ui::Layout::instantiate("ui/GuardianClothes/UI-PopUp-HueAgency",
                                                        screens->canvas.root.get());
        auto node = layout ? layout->find("PopUP/frame/Closet") : nullptr;
        if (!node) {
            state.SkipWithError("layout not loaded");
            return;
        }
        auto* panel = node->addComponent<game::HueAgencyClosetPanel>();
        panel->init();
        panel->build();
        rows = panel->_closetSlotDic.size();
        state.PauseTiming();
        layout->destroy();
        platform::FrameLoop::runFrames(1);
        state.ResumeTiming();
    }
    state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_AgencyClosetFirstBuild200Collections)->Unit(benchmark::kMillisecond);

// A search typed into the Closet's field, ended, over 200 rows; two searches in turn, so that rows and
// places change visibility on every one.
void BM_AgencyClosetSearch200Collections(benchmark::State& state) {
    const auto screens = agencyScreens(state);
    if (!screens) return;
    auto* popup = openAgency();
    auto* panel = popup ? popup->_closetPanel : nullptr;
    if (!panel) {
        state.SkipWithError("popup not opened");
        return;
    }
    const std::string searches[] = {"Look 1", "MARS"};
    int i = 0;
    for (auto _ : state) {
        testing_support::typeInto(panel->gameObject(), "Search/InputField", searches[i]);
        i ^= 1;
    }
    state.SetLabel(std::to_string(agencyShownRows(panel)) + " of " + std::to_string(panel->_closetSlotDic.size()) +
                   " rows shown");
}
BENCHMARK(BM_AgencyClosetSearch200Collections)->Unit(benchmark::kMicrosecond);

// The compose list rebuilt in place (as after a material tap) with 300 owned clothes and grade 2 chosen.
void BM_AgencyComposeRefresh300Owned(benchmark::State& state) {
    const auto screens = agencyScreens(state);
    if (!screens) return;
    auto* popup = openAgency();
    auto* panel = popup ? popup->_composePanel : nullptr;
    if (!panel || !testing_support::clickToggle(popup->gameObject(), "PopUP/Tab/Compose")) {
        state.SkipWithError("compose tab not opened");
        return;
    }
    platform::FrameLoop::runFrames(1);
    // 10006 is a grade-2 clothes of the owned ones.
    const game::ObjectArray grade2{10006};
    panel->onClickListSlot(&grade2);
    if (panel->_selectedGrade != 2) {
        state.SkipWithError("no material placed");
        return;
    }
    for (auto _ : state) panel->buildScroll(true);
    state.SetLabel(std::to_string(panel->scroll()->paramList.size()) + " listed");
}
BENCHMARK(BM_AgencyComposeRefresh300Owned)->Unit(benchmark::kMicrosecond);

// One confirm of a ten-draw reveal: the next result shown. The reveal is held short of the list.
void BM_AgencyTenDrawRevealStep(benchmark::State& state) {
    const auto screens = agencyScreens(state);
    if (!screens) return;
    DS::gachaResultList = {10000, 10001, 10002, 10003, 10000, 10005, 10006, 10007, 10001, 10009};
    DS::newClothesList = {10001, 10002, 10005};
    game::HueAgencyMakingResultPopup::open(game::HueAgencyMakingResultPopup::RewardType::Gacha);
    platform::FrameLoop::runFrames(1);
    auto* popup = dynamic_cast<game::HueAgencyMakingResultPopup*>(game::UIManager::getUI(Type::hue_agency_making_result));
    if (!popup || popup->resultCount() != 10) {
        state.SkipWithError("result not opened");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        popup->_multiRewardIdx = step;
        popup->onClickGachaMultiConfirmBtn();
        step = (step + 1) % 9;
    }
    state.SetLabel(std::to_string(popup->resultCount()) + " results");
}
BENCHMARK(BM_AgencyTenDrawRevealStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
