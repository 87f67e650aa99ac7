// Field tables of the guardian growth rows.
#include "guardians/data/GuardianEffectModels.h"

#include <cctype>
#include <charconv>

namespace game {

// The static local makes initBean run on the first construction only; later ones skip it, and the
// language lets just one thread run it. Each entry pairs a text key with a member pointer, so
// renaming a member leaves its key as it was, and a new field needs an entry of its own here.
PassiveSkillModel::PassiveSkillModel() {
    static const bool kInit =
        Bean::initBean<PassiveSkillModel>({{"guardian_type", &PassiveSkillModel::guardian_type},
                                           {"passive_seq", &PassiveSkillModel::passive_seq},
                                           {"passive_type", &PassiveSkillModel::passive_type},
                                           {"base_value", &PassiveSkillModel::base_value},
                                           {"incre_per_level", &PassiveSkillModel::incre_per_level},
                                           {"target", &PassiveSkillModel::target}});
    (void)kInit;
}

// Delegating to the default constructor gets the field table registered even when the first object
// is built from values. A delegating constructor can't have member initializers beside it, hence
// the assignments in the body.
PassiveSkillModel::PassiveSkillModel(std::string guardian_type_, int passive_seq_, std::string passive_type_,
                                     float base_value_, float incre_per_level_, std::string target_)
    : PassiveSkillModel() {
    // The strings arrive by value and are moved into place, which spares a second copy.
    guardian_type = std::move(guardian_type_);
    passive_seq = passive_seq_;
    passive_type = std::move(passive_type_);
    base_value = base_value_;
    incre_per_level = incre_per_level_;
    target = std::move(target_);
}

// The name is built once from passive_type, so a passive_type changed after the first read doesn't
// show in the key. "Inc All Damage" gives "ui_icon_skill_passive_inc_all_damage".
const std::string& PassiveSkillModel::icon_key() const {
    if (!icon_key_) {
        std::string name = passive_type;
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and plain char can be signed.
        for (char& c : name) c = c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        icon_key_ = "ui_icon_skill_passive_" + name;
    }
    return *icon_key_;
}

// The comparison is exact and case-sensitive. "Me", like any text outside the four groups, gets an
// empty key, so callers must be ready for a target without a sprite.
const std::string& PassiveSkillModel::target_icon_key() const {
    // The test asks whether the optional holds a value, not whether the text is empty, so the
    // empty result also counts as computed and isn't worked out again.
    if (!target_icon_key_) {
        if (target == "All")
            target_icon_key_ = "ui_icon_skill_passive_group_all";
        else if (target == "Patch")
            target_icon_key_ = "ui_icon_skill_passive_group_patch";
        else if (target == "Publi")
            target_icon_key_ = "ui_icon_skill_passive_group_publi";
        else if (target == "Cheat")
            target_icon_key_ = "ui_icon_skill_passive_group_cheat";
        else
            target_icon_key_ = std::string();
    }
    return *target_icon_key_;
}

// skill_power_rank has no entry in this table because it is derived: setdata works it out from
// invoke_condition.
PromotionEffectModel::PromotionEffectModel() {
    static const bool kInit =
        Bean::initBean<PromotionEffectModel>({{"id", &PromotionEffectModel::id},
                                              {"invoke_condition", &PromotionEffectModel::invoke_condition},
                                              {"invoke_chance", &PromotionEffectModel::invoke_chance},
                                              {"effect_type", &PromotionEffectModel::effect_type},
                                              {"effect_value", &PromotionEffectModel::effect_value},
                                              {"target", &PromotionEffectModel::target}});
    (void)kInit;
}

// effect_type comes before invoke_condition here, the reverse of the field table. Both are
// strings, so swapped arguments would still compile. This path doesn't go through setdata, and
// skill_power_rank keeps its default of 0.
PromotionEffectModel::PromotionEffectModel(int id_, std::string effect_type_, std::string invoke_condition_,
                                           int invoke_chance_, float effect_value_, std::string target_)
    : PromotionEffectModel() {
    id = id_;
    effect_type = std::move(effect_type_);
    invoke_condition = std::move(invoke_condition_);
    invoke_chance = invoke_chance_;
    effect_value = effect_value_;
    target = std::move(target_);
}

// The row's fields must be filled first, since the rank is parsed from the invoke_condition that
// this row brings.
void PromotionEffectModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    int32_t rank = 0;
    const char* first = invoke_condition.data();
    const char* last = first + invoke_condition.size();
    // std::from_chars takes no leading spaces and no plus sign, ignores the locale and reports
    // failure through ec instead of throwing.
    const auto [ptr, ec] = std::from_chars(first, last, rank);
    // The whole text has to be a number. "3" gives 3; "3 hits" stops early, so ptr differs from
    // last and the result is 0. An empty text, a condition name or a number too large for int32_t
    // sets ec and also gives 0.
    skill_power_rank = (ec == std::errc() && ptr == last) ? rank : 0;
}

// Whole numbers and floats are mixed in this row, and each member pointer carries its field's
// type. GuardianDataSet's level-up cost is level_up_init_cost times level_up_cost_incre_rate to
// the power of level minus 1: with 100 and 2, level 3 costs 100 * 4 = 400 before the reduction.
GuardianConstModel::GuardianConstModel() {
    static const bool kInit = Bean::initBean<GuardianConstModel>({
        {"level_up_effect_hundred_incre_value", &GuardianConstModel::level_up_effect_hundred_incre_value},
        {"reinforce_cost_incre_rate", &GuardianConstModel::reinforce_cost_incre_rate},
        {"reinforce_init_cost", &GuardianConstModel::reinforce_init_cost},
        {"reinforce_effect_base_rate", &GuardianConstModel::reinforce_effect_base_rate},
        {"level_up_cost_incre_rate", &GuardianConstModel::level_up_cost_incre_rate},
        {"level_up_init_cost", &GuardianConstModel::level_up_init_cost},
        {"reinforce_cost_base_rate", &GuardianConstModel::reinforce_cost_base_rate},
        {"level_up_effect_incre_rate", &GuardianConstModel::level_up_effect_incre_rate}});
    (void)kInit;
}

// The four ingredients are flat pairs of type and count, not a list, so a further slot would need
// two new fields and two new entries.
PromotionModel::PromotionModel() {
    static const bool kInit = Bean::initBean<PromotionModel>({
        {"guardian_type", &PromotionModel::guardian_type},
        {"rank", &PromotionModel::rank},
        {"ingredient_one", &PromotionModel::ingredient_one},
        {"ingredient_one_count", &PromotionModel::ingredient_one_count},
        {"ingredient_two", &PromotionModel::ingredient_two},
        {"ingredient_two_count", &PromotionModel::ingredient_two_count},
        {"ingredient_three", &PromotionModel::ingredient_three},
        {"ingredient_three_count", &PromotionModel::ingredient_three_count},
        {"ingredient_four", &PromotionModel::ingredient_four},
        {"ingredient_four_count", &PromotionModel::ingredient_four_count},
        {"effect_id", &PromotionModel::effect_id},
        {"possession_effect_id", &PromotionModel::possession_effect_id}});
    (void)kInit;
}

// Some keys, such as "guardian_grade" and "attack_bonus", also stand in TranscendenceModel's
// table. The member pointers belong to this class, so the two tables fill separate fields.
PromotionCostValueModel::PromotionCostValueModel() {
    static const bool kInit = Bean::initBean<PromotionCostValueModel>(
        {{"guardian_grade", &PromotionCostValueModel::guardian_grade},
         {"current_rank", &PromotionCostValueModel::current_rank},
         {"dragon_gem_cost", &PromotionCostValueModel::dragon_gem_cost},
         {"ticket_cost", &PromotionCostValueModel::ticket_cost},
         {"attack_bonus", &PromotionCostValueModel::attack_bonus},
         {"health_bonus", &PromotionCostValueModel::health_bonus},
         {"defense_bonus", &PromotionCostValueModel::defense_bonus},
         {"magic_resist_bonus", &PromotionCostValueModel::magic_resist_bonus}});
    (void)kInit;
}

TranscendenceModel::TranscendenceModel() {
    static const bool kInit =
        Bean::initBean<TranscendenceModel>({{"guardian_grade", &TranscendenceModel::guardian_grade},
                                            {"transcendence", &TranscendenceModel::transcendence},
                                            {"soul_stone_cost", &TranscendenceModel::soul_stone_cost},
                                            {"attack_bonus", &TranscendenceModel::attack_bonus},
                                            {"health_bonus", &TranscendenceModel::health_bonus}});
    (void)kInit;
}

// Each step carries two costs, soul stones and transtones, along with the transcendence it
// requires.
TransforceModel::TransforceModel() {
    static const bool kInit =
        Bean::initBean<TransforceModel>({{"guardian_grade", &TransforceModel::guardian_grade},
                                         {"transforce_grade", &TransforceModel::transforce_grade},
                                         {"required_transcendence", &TransforceModel::required_transcendence},
                                         {"soul_stone_cost", &TransforceModel::soul_stone_cost},
                                         {"transtone_cost", &TransforceModel::transtone_cost},
                                         {"passive_level_incre", &TransforceModel::passive_level_incre},
                                         {"transforce_team_buff", &TransforceModel::transforce_team_buff}});
    (void)kInit;
}

// The amounts given back are table values of their own, not computed from the costs in
// TransforceModel, so a change to those costs doesn't change them.
TransforceResetModel::TransforceResetModel() {
    static const bool kInit = Bean::initBean<TransforceResetModel>({
        {"transforce_grade", &TransforceResetModel::transforce_grade},
        {"soul_stone_return", &TransforceResetModel::soul_stone_return},
        {"transtone_return", &TransforceResetModel::transtone_return}});
    (void)kInit;
}

// assemble_unlock_at is 64 bits wide, as a count of seconds can pass the int32_t limit of
// 2147483647. The string form is read from its own key and not derived from the number.
GuardianExcludeModel::GuardianExcludeModel() {
    static const bool kInit = Bean::initBean<GuardianExcludeModel>({
        {"guardian_type", &GuardianExcludeModel::guardian_type},
        {"assemble_unlock_at", &GuardianExcludeModel::assemble_unlock_at},
        {"assemble_unlock_at_string", &GuardianExcludeModel::assemble_unlock_at_string}});
    (void)kInit;
}

GuardianIdModel::GuardianIdModel() {
    static const bool kInit = Bean::initBean<GuardianIdModel>(
        {{"guardian_type", &GuardianIdModel::guardian_type}, {"idx", &GuardianIdModel::idx}});
    (void)kInit;
}

}  // namespace game
