// The stat sources of the hero, guild, welfare, equipment, research, inventions and clothes.
#include <cmath>

#include "equipment/EquipmentDataSet.h"
#include "guild/GuildDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "player/Player.h"
#include "recruit/GuardianClothesDataSet.h"
#include "stats/StatData.h"

namespace game {
namespace {

// Builds one StatData for each source of bonuses, with a constructor per kind of source. A
// constructor finds the model row of its source, takes the effect value and adds it together with
// a reason text, which later shows up in the detailed reports. A source that is null or has no row
// leaves the accumulator without its effects instead of failing. Except for the hero's level, the
// stat and its target come from the data rows rather than from the code.
BigDouble f(float v) {
    return BigDouble(static_cast<double>(v));
}

}  // namespace

StatData::StatData(const Player& player) {
    // Counts the levels above the first, and a level below 1 is treated as 1. At level 1 the
    // exponent is 0, both powers are 1 and every bonus below comes out as 0.
    const int e = std::max(player.level, 1) - 1;
    const char* reason = "용사 레벨";
    const BigDouble one = f(1.0f);
    const BigDouble hundred = f(100.0f);
    // Compound growth turned into a percentage: at level 3, e is 2 and the bonus is (1.69 - 1) *
    // 100 = 69.
    calculate(&none_stat_enum_dict, Stat::inc_miner_collecting_value,
              (BigDouble::Pow(f(1.3f), e) - one) * hundred, true, &none_stat_log_dict, reason);
    // Grows linearly instead, by 10 for each level above the first, so level 3 gives 20.
    calculate(&none_stat_enum_dict, Stat::inc_dragon_gem, f(static_cast<float>(e) * 0.1f * 100.0f), true,
              &none_stat_log_dict, reason);
    // Story damage and health share one value: at level 3 it is (2.25 - 1) * 100 = 125.
    const BigDouble story = (BigDouble::Pow(f(1.5f), e) - one) * hundred;
    calculate(&all_stat_enum_dict, Stat::inc_story_damage, story, true, &all_stat_log_dict, reason);
    calculate(&all_stat_enum_dict, Stat::inc_story_health, story, true, &all_stat_log_dict, reason);
}

StatData::StatData(int guild_level) {
    // The level rows from 1 up to the guild's level; a level far past the table walks the table only.
    const auto& rows = GuildDataSet::guild_level_model_dict;
    for (auto it = rows.lower_bound(1); it != rows.end() && it->first <= guild_level; ++it) {
        const auto& row = it->second;
        if (!row) continue;
        // The rows add up, so a guild at level 3 has the buffs of rows 1, 2 and 3, not just the
        // last one.
        calculateOption(row->buf_type, "All", std::nullopt, f(row->buf_value), true, "길드 버프");
    }
}

StatData::StatData(const std::vector<std::shared_ptr<GuildWelfare>>& guild_welfare_list) {
    for (const auto& welfare : guild_welfare_list) {
        if (!welfare) continue;
        auto row = welfare->getModel();
        if (!row) continue;
        calculateStat(row->effectType, row->target, std::nullopt, welfare->getCurrentEffectValue(), true,
                      "부서 복지");
    }
}

// A given deck limits the equip effects to items equipped in that deck; without one, the item's
// general isEquipped() decides. Possession effects count in either case.
StatData::StatData(const std::shared_ptr<Equipment>& item, std::optional<int> equipment_deck) {
    if (!item) return;
    const auto model = item->model();
    if (!model) return;
    equipment = item;
    const std::string* ids[] = {&model->effect_one_id, &model->effect_two_id};
    for (int n = 1; n <= 2; ++n) {
        auto row = EquipmentDataSet::getEquipmentEffectModel(*ids[n - 1]);
        if (!row) continue;
        const std::string slot = " 장비 효과" + std::to_string(n);
        // Each effect row has its own condition, so one item can add a possession effect and an
        // equip effect. A row with another condition adds nothing.
        if (row->invoke_condition == "Possession") {
            calculateOption(row->effect_type, row->target_type, std::nullopt,
                            f(item->getEquipmentEffectValue(*row, true)), true,
                            item->equipment_name + slot + " (보유효과)");
        } else if (row->invoke_condition == "Equip" &&
                   (equipment_deck ? item->isEquipped(*equipment_deck) : item->isEquipped())) {
            calculateOption(row->effect_type, row->target_type, std::nullopt,
                            f(item->getEquipmentEffectValue(*row, false)), true, item->equipment_name + slot);
        }
    }
}

StatData::StatData(const std::shared_ptr<PlayerResearch>& research) {
    // A research below level 1 has no effect yet and is treated like a missing one.
    if (!research || research->level < 1) return;
    auto row = CommandCenterDataSet::getResearchModel(research->research_type);
    if (!row || !row->stat) return;
    player_research = research;
    calculateStat(*row->stat, row->target, std::nullopt, f(row->getEffectValue(research->level)), true,
                  research->research_type + " 연구");
}

StatData::StatData(const std::shared_ptr<Invention>& item) {
    if (!item) return;
    auto row = InventionDataSet::getInventionModel(item->model_id);
    if (!row) return;
    invention = item;
    // Every effect of an invention is added with its guardian, where the other sources pass
    // nullopt.
    const std::string& g = item->guardian;
    prepareMe(g, false);
    calculateOption(row->option_stat, row->option_target, g, f(item->getInventionEffectValue()), true,
                    std::to_string(row->id) + " 발명품 기본 효과");
    const int options[] = {item->option1, item->option2, item->option3};
    // An option id without a model is skipped, but the numbering stays: with only options 1 and 3
    // set, the reasons still end in 1 and 3.
    for (int n = 1; n <= 3; ++n) {
        auto opt = InventionDataSet::getInventionOptionModel(options[n - 1]);
        if (!opt) continue;
        calculateOption(opt->stat, opt->target, g, f(opt->value), true,
                        std::to_string(opt->id) + " 발명품 선택 효과" + std::to_string(n));
    }
}

StatData::StatData(const GuardianClothes& clothes) {
    const auto model = clothes.getModel();
    if (!model) return;
    const std::string reason = model->getName() + " 의상 효과";
    // Every row of the model's grade adds its own effect, with the value worked out by these
    // clothes.
    for (const auto& row : GuardianClothesDataSet::getClothesGradeModelList(model->grade))
        calculateStat(row->optionType, row->option_target, std::nullopt, clothes.getEffectValue(*row), true,
                      reason);
}

// Adds the option without checking any condition, so the caller decides which options apply.
StatData::StatData(const GuardianClothesCollectionOptionModel& optionModel) {
    calculateStat(optionModel.optionType, optionModel.option_target, std::nullopt,
                  f(optionModel.option_value), true,
                  std::to_string(optionModel.collection_id) + " 컬렉션 효과");
}

}  // namespace game
