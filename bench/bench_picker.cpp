// The selection-ticket picker: a later opening on a 40-choice equipment ticket with a row selected
// (the list rebuilt from the new ticket, a row tapped and the panel filled), and the opening alone.
// The guardian picker's material list over the large sample login (300 held guardians).
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/Json.h"
#include "player/PickableDataSet.h"
#include "player/PlayerDataSet.h"
#include "hub/mail/RewardSelectUI.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using platform::Json;
using game::UIManager;
using Type = game::UI::Type;
using bench_screens::Screens;

// Ticket 1 offers 40 pieces of equipment, each with one effect row.
void loadTicket() {
    Json rows = Json::array();
    for (int i = 0; i < 40; ++i) {
        const std::string name = "Equip" + std::to_string(i);
        auto m = std::make_shared<game::EquipmentModel>();
        m->equipment_name = name;
        m->equipment_type = i % 6 == 0 ? "Weapon" : "Armor";
        m->equipment_grade = 1 + i % 9;
        m->effect_one_id = name + "_1";
        game::EquipmentDataSet::equipment_model_dict[name] = m;
        auto e = std::make_shared<game::EquipmentEffectModel>();
        e->effect_id = name + "_1";
        e->effect_type = "Inc Damage";
        e->effect_value = 10.f + static_cast<float>(i);
        game::EquipmentDataSet::equipment_effect_model_dict[e->effect_id] = e;
        rows.push_back({{"id", 1}, {"equipment_name", name}, {"equipment_count", 1}});
    }
    game::PickableDataSet::initModel(Json{{"pickable_model_set", {{"pickable_equipment_ticket_model_list", rows}}}});
}

game::UIParam ticketParam(int64_t id) {
    auto mail = std::make_shared<game::Mail>();
    mail->type = "event";
    mail->id = id;
    mail->reward = game::Reward(game::Reward::Type::pickable_equipment_ticket, 1);
    return game::RewardSelectUI::makeParam(mail);
}

void BM_PickerLaterOpeningWithARowSelected(benchmark::State& state) {
    Screens screens("bench-picker");
    loadTicket();
    UIManager::load(Type::reward_select, ticketParam(1));  // the first opening makes the pools
    auto* ui = testing_support::screenAs<game::RewardSelectUI>(Type::reward_select);
    if (!ui || ui->paramList().size() != 48 || !ui->list() || ui->list()->getISlotList().empty()) {
        state.SkipWithError("picker not made or its list not filled");
        return;
    }
    int64_t id = 2;
    for (auto _ : state) {
        UIManager::load(Type::reward_select, ticketParam(id++));
        ui->onClickEquipSlot("Equip3");
        benchmark::DoNotOptimize(ui->curSelected());
    }
    state.counters["visible_rows"] = static_cast<double>(ui->list()->getISlotList().size());
}
BENCHMARK(BM_PickerLaterOpeningWithARowSelected)->Unit(benchmark::kMicrosecond);

void BM_PickerLaterOpening(benchmark::State& state) {
    Screens screens("bench-picker");
    loadTicket();
    UIManager::load(Type::reward_select, ticketParam(1));
    int64_t id = 2;
    for (auto _ : state) UIManager::load(Type::reward_select, ticketParam(id++));
}
BENCHMARK(BM_PickerLaterOpening)->Unit(benchmark::kMicrosecond);

// A later opening of the promotion screen's material picker: the 300 held guardians filtered to
// grade 5 (100 of them) and ordered by soul stones, with three shown as already selected.
void BM_MaterialPickerOver300Guardians(benchmark::State& state) {
    Screens screens("bench-picker");
    if (!bench_screens::loadLargeSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    auto all = game::GuardianDataSet::getAllGuardian();
    auto unable = std::make_shared<game::GuardianListUI::GuardianList>(all.begin(), all.begin() + 3);
    using LT = game::GuardianListUI::GuardianListType;
    auto open = [&] {
        UIManager::load(Type::guardian_list,
                        game::GuardianListUI::makeParam("Select", LT::material, 5, [](const std::string&) {}, unable, 10));
    };
    open();  // the first opening makes the pools
    auto* ui = testing_support::screenAs<game::GuardianListUI>(Type::guardian_list);
    if (!ui || !ui->scrollRect || ui->scrollRect->totalCount() != 100 || ui->scrollRect->getISlotList().empty()) {
        state.SkipWithError("picker not made or its list not filled");
        return;
    }
    for (auto _ : state) {
        open();
        benchmark::DoNotOptimize(ui->scrollRect->totalCount());
    }
    state.counters["rows"] = ui->scrollRect->totalCount();
    state.counters["visible_rows"] = static_cast<double>(ui->scrollRect->getISlotList().size());
}
BENCHMARK(BM_MaterialPickerOver300Guardians)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
