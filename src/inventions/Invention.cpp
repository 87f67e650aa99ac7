// Field tables of the invention rows and the record's effect value.
#include "inventions/Invention.h"

#include "inventions/InventionDataSet.h"
#include "core/foundation/BigDouble.h"
#include "core/util/ZUtil.h"
#include "shell/locale/Locale.h"

namespace game {

InventionModel::InventionModel() {
    static const bool kInit =
        Bean::initBean<InventionModel>({{"id", &InventionModel::id},
                                        {"grade", &InventionModel::grade},
                                        {"type", &InventionModel::type},
                                        {"option_target", &InventionModel::option_target},
                                        {"option_stat", &InventionModel::option_stat},
                                        {"option_value", &InventionModel::option_value},
                                        {"incre_per_level_up", &InventionModel::incre_per_level_up},
                                        {"option_key", &InventionModel::option_key}});
    (void)kInit;
}

std::string InventionModel::getName() const {
    return Locale::get("INVENTION_" + std::to_string(id));
}

std::string InventionModel::getOption() const {
    const std::string key = "INVENTION_OPTION_" + std::to_string(option_key);
    const std::vector<std::string> args{Locale::getPromotionTarget(option_target),
                                        ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(option_value)), 0, 2)};
    return Locale::getValue(key, args).value_or(key);
}

InventionConstModel::InventionConstModel() {
    using M = InventionConstModel;
    static const bool kInit = Bean::initBean<M>({
        {"unlock_rank1", &M::unlock_rank1},
        {"unlock_rank2", &M::unlock_rank2},
        {"option_change_count", &M::option_change_count},
        {"inventory_base", &M::inventory_base},
        {"inventory_per_expand", &M::inventory_per_expand},
        {"inventory_max_expand", &M::inventory_max_expand},
        {"inventory_expand_cost_key", &M::inventory_expand_cost_key},
        {"four_star_invention_pick_weight", &M::four_star_invention_pick_weight},
        {"five_star_invention_pick_weight", &M::five_star_invention_pick_weight},
        {"six_star_invention_pick_weight", &M::six_star_invention_pick_weight},
        {"five_star_invention_pick_weight_two", &M::five_star_invention_pick_weight_two},
        {"six_star_invention_pick_weight_two", &M::six_star_invention_pick_weight_two},
        {"three_star_invention_pick_weight_three", &M::three_star_invention_pick_weight_three},
        {"four_star_invention_pick_weight_three", &M::four_star_invention_pick_weight_three},
        {"five_star_invention_pick_weight_three", &M::five_star_invention_pick_weight_three},
        {"six_star_invention_pick_weight_three", &M::six_star_invention_pick_weight_three}});
    (void)kInit;
}

int InventionConstModel::getUnlockRank(int slotId) const {
    if (slotId == 1) return unlock_rank1;
    if (slotId == 2) return unlock_rank2;
    return -1;
}

std::string InventionConstModel::getUnlockText(int slotId) const {
    if (slotId == 1) return Locale::get("INVENTION_UNLOCK_1");
    if (slotId == 2) return Locale::get("INVENTION_UNLOCK_2");
    return "";
}

InventionGradeModel::InventionGradeModel() {
    static const bool kInit = Bean::initBean<InventionGradeModel>(
        {{"grade", &InventionGradeModel::grade}, {"option_count", &InventionGradeModel::option_count}});
    (void)kInit;
}

InventionOptionModel::InventionOptionModel() {
    static const bool kInit = Bean::initBean<InventionOptionModel>({{"id", &InventionOptionModel::id},
                                                                    {"target", &InventionOptionModel::target},
                                                                    {"stat", &InventionOptionModel::stat},
                                                                    {"value", &InventionOptionModel::value}});
    (void)kInit;
}

Invention::Invention() {
    static const bool kInit =
        Bean::initBean<Invention>({{"id", &Invention::id},
                                   {"player_id", &Invention::player_id},
                                   {"model_id", &Invention::model_id},
                                   {"guardian", &Invention::guardian},
                                   {"option1", &Invention::option1},
                                   {"option2", &Invention::option2},
                                   {"option3", &Invention::option3},
                                   {"changed_option1", &Invention::changed_option1},
                                   {"changed_option2", &Invention::changed_option2},
                                   {"changed_option3", &Invention::changed_option3},
                                   {"inven_reinforcement", &Invention::inven_reinforcement}});
    (void)kInit;
}

std::shared_ptr<const InventionModel> Invention::model() const {
    return InventionDataSet::getInventionModel(model_id);
}

float Invention::getInventionEffectValue() const {
    const auto m = model();
    if (!m) return 0;
    return m->option_value + m->incre_per_level_up * static_cast<float>(inven_reinforcement);
}

void Invention::setInventionData(const Json& json) {
    Bean::setdata(json);
}

}  // namespace game
