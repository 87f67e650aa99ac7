// Field tables of the equipment rows and the equipment record's effect values.
#include "equipment/EquipmentModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "core/util/ZUtil.h"
#include "equipment/EquipmentDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// A big number read from the nested object of that key, when present.
void readEquipmentBig(const platform::json::Value& json, const char* key, BigDouble& out) {
    // Only a key that is present overwrites the target. An absent one leaves the number as it was,
    // so a row filled a second time keeps its earlier value.
    const platform::json::Value v = json.find(key);
    if (v.present()) out = BigDouble(v);
}

}  // namespace

// Pairs each JSON name with the member it fills. The table belongs to the type, not to the object:
// a function-local static runs its initialiser once, on the first construction, and later
// constructions skip it. A new plain field needs an entry here as well as its declaration. The
// other rows of this file follow the same pattern.
EquipmentModel::EquipmentModel() {
    static const bool kInit =
        Bean::initBean<EquipmentModel>({{"equipment_name", &EquipmentModel::equipment_name},
                                        {"equipment_grade", &EquipmentModel::equipment_grade},
                                        {"equipment_type", &EquipmentModel::equipment_type},
                                        {"set_id", &EquipmentModel::set_id},
                                        {"effect_one_id", &EquipmentModel::effect_one_id},
                                        {"effect_two_id", &EquipmentModel::effect_two_id},
                                        {"purchase_resource", &EquipmentModel::purchase_resource},
                                        {"reinforce_resource_a", &EquipmentModel::reinforce_resource_a},
                                        {"reinforce_resource_b", &EquipmentModel::reinforce_resource_b},
                                        {"material_one_type", &EquipmentModel::material_one_type},
                                        {"material_two_type", &EquipmentModel::material_two_type},
                                        {"material_three_type", &EquipmentModel::material_three_type},
                                        {"material_four_type", &EquipmentModel::material_four_type}});
    (void)kInit;
}

// Delegates to the default constructor so the field table is registered on this path too. Only the
// part and the set are given; the name stays empty and the grade 0.
EquipmentModel::EquipmentModel(std::string equipment_type_, int set_id_) : EquipmentModel() {
    equipment_type = std::move(equipment_type_);
    set_id = set_id_;
}

// The match is exact and case-sensitive: "Boots" gives the text of HERO_TAB_4, while "boots" or an
// empty part falls through the loop to the empty string.
std::string EquipmentModel::getTypeStr() const {
    static const std::pair<const char*, const char*> kTabs[] = {
        {"Weapon", "HERO_TAB_1"}, {"Helmet", "HERO_TAB_2"},     {"Armor", "HERO_TAB_3"},
        {"Boots", "HERO_TAB_4"},  {"Accessory1", "HERO_TAB_5"}, {"Accessory2", "HERO_TAB_6"}};
    for (const auto& [type, key] : kTabs)
        if (equipment_type == type) return Locale::get(key);
    return {};
}

// The three costs are missing from this table on purpose: they are big numbers held in nested
// objects, which setdata reads one by one. A new big-number cost belongs there, a plain column
// here.
EquipmentCostValueModel::EquipmentCostValueModel() {
    static const bool kInit = Bean::initBean<EquipmentCostValueModel>(
        {{"equipment_grade", &EquipmentCostValueModel::equipment_grade},
         {"max_reinforce", &EquipmentCostValueModel::max_reinforce},
         {"max_transcendence", &EquipmentCostValueModel::max_transcendence},
         {"transcendence_effect", &EquipmentCostValueModel::transcendence_effect}});
    (void)kInit;
}

// Plain columns come from the table, then each big number from its own nested object. Without this
// override the three costs would stay at their defaults.
void EquipmentCostValueModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    readEquipmentBig(json, "purchase_cost", purchase_cost);
    readEquipmentBig(json, "init_reinforce_cost", init_reinforce_cost);
    readEquipmentBig(json, "reinforce_cost_incre", reinforce_cost_incre);
}

// All the columns here are plain, so this row needs no setdata of its own.
EquipmentEffectModel::EquipmentEffectModel() {
    static const bool kInit = Bean::initBean<EquipmentEffectModel>(
        {{"effect_id", &EquipmentEffectModel::effect_id},
         {"invoke_condition", &EquipmentEffectModel::invoke_condition},
         {"effect_type", &EquipmentEffectModel::effect_type},
         {"target_type", &EquipmentEffectModel::target_type},
         {"effect_value", &EquipmentEffectModel::effect_value},
         {"incre_per_levelup", &EquipmentEffectModel::incre_per_levelup}});
    (void)kInit;
}

EquipmentLimitbreakModel::EquipmentLimitbreakModel() {
    static const bool kInit = Bean::initBean<EquipmentLimitbreakModel>(
        {{"limitbreak_level", &EquipmentLimitbreakModel::limitbreak_level},
         {"yellow_gem_cost", &EquipmentLimitbreakModel::yellow_gem_cost}});
    (void)kInit;
}

// The limit-break row carries one cost growth per grade. The unsuffixed key is the first of the
// three, and the suffixes start at 2, so the suffix is not the grade.
void EquipmentLimitbreakModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    readEquipmentBig(json, "reinforce_cost_incre", reinforce_cost_incre);
    readEquipmentBig(json, "reinforce_cost_incre_2", reinforce_cost_incre_2);
    readEquipmentBig(json, "reinforce_cost_incre_3", reinforce_cost_incre_3);
}

EquipmentLimitbreakCostValueModel::EquipmentLimitbreakCostValueModel() {
    static const bool kInit = Bean::initBean<EquipmentLimitbreakCostValueModel>(
        {{"equipment_grade", &EquipmentLimitbreakCostValueModel::equipment_grade},
         {"max_limitbreak", &EquipmentLimitbreakCostValueModel::max_limitbreak}});
    (void)kInit;
}

EquipmentSetModel::EquipmentSetModel() {
    static const bool kInit =
        Bean::initBean<EquipmentSetModel>({{"set_id", &EquipmentSetModel::set_id},
                                           {"set_effect_type", &EquipmentSetModel::set_effect_type},
                                           {"two_effect_id", &EquipmentSetModel::two_effect_id},
                                           {"four_effect_id", &EquipmentSetModel::four_effect_id},
                                           {"six_effect_id", &EquipmentSetModel::six_effect_id}});
    (void)kInit;
}

EquipmentTranscendenceModel::EquipmentTranscendenceModel() {
    static const bool kInit = Bean::initBean<EquipmentTranscendenceModel>(
        {{"equipment_grade", &EquipmentTranscendenceModel::equipment_grade},
         {"equipment_transcendence", &EquipmentTranscendenceModel::equipment_transcendence},
         {"slot_one_material_count", &EquipmentTranscendenceModel::slot_one_material_count},
         {"slot_two_material_count", &EquipmentTranscendenceModel::slot_two_material_count},
         {"slot_three_material_count", &EquipmentTranscendenceModel::slot_three_material_count},
         {"slot_four_material_count", &EquipmentTranscendenceModel::slot_four_material_count}});
    (void)kInit;
}

EquipmentConstModel::EquipmentConstModel() {
    static const bool kInit = Bean::initBean<EquipmentConstModel>(
        {{"accessory_one_open_level", &EquipmentConstModel::accessory_one_open_level},
         {"accessory_two_open_level", &EquipmentConstModel::accessory_two_open_level}});
    (void)kInit;
}

// isNew and the cached catalogue row have no entry here: they are local state and not columns of
// the record.
Equipment::Equipment() {
    static const bool kInit =
        Bean::initBean<Equipment>({{"player_id", &Equipment::player_id},
                                   {"equipment_name", &Equipment::equipment_name},
                                   {"count", &Equipment::count},
                                   {"equip_reinforcement", &Equipment::equip_reinforcement},
                                   {"equip_transcendence", &Equipment::equip_transcendence},
                                   {"equip_limitbreak", &Equipment::equip_limitbreak},
                                   {"deck_one", &Equipment::deck_one},
                                   {"deck_two", &Equipment::deck_two},
                                   {"deck_three", &Equipment::deck_three},
                                   {"lock_transcendence", &Equipment::lock_transcendence}});
    (void)kInit;
}

// The cached row is mutable so that this const getter can fill it. A failed look-up stores null,
// which is the same as not looked up, so the next call tries again. The cache goes stale when
// equipment_name changes; setEquipmentData drops it for that reason, and code that assigns the
// name directly must not rely on an earlier result.
std::shared_ptr<const EquipmentModel> Equipment::model() const {
    if (!model_) model_ = EquipmentDataSet::getEquipmentModel(equipment_name);
    return model_;
}

std::string Equipment::icon_key() const {
    std::string key = "ui_icon_equip_";
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127. "Sword_A" becomes "ui_icon_equip_sword_a".
    for (unsigned char c : equipment_name) key += static_cast<char>(std::tolower(c));
    return key;
}

bool Equipment::isEquipped() const {
    // Takes its own reference to the player for the length of the check. Without a player the item
    // counts as not equipped.
    const auto player = PlayerDataSet::player;
    return player && isEquipped(player->current_equipment_deck);
}

// The deck fields are numbers, not flags: any value above 0 means placed. Decks count from 1, so
// deck 0 gives false.
bool Equipment::isEquipped(int deck) const {
    switch (deck) {
        case 1:
            return deck_one > 0;
        case 2:
            return deck_two > 0;
        case 3:
            return deck_three > 0;
        default:
            return false;
    }
}

// Value = (row value + level * growth) * transcendence factor * limit-break factor. With a row
// value of 10, growth 2, reinforcement 5, transcendence 2 and limit break 1: 10 + 10 = 20, times
// 2.0 is 40, times 1.2 is about 48. As a possession effect the same item gives 40.
float Equipment::getEquipmentEffectValue(const EquipmentEffectModel& eem, bool is_possess) const {
    // The level growth is a 32-bit product (wrapping like the server's), then a float.
    const auto grown = static_cast<int32_t>(static_cast<uint32_t>(equip_reinforcement) *
                                            static_cast<uint32_t>(eem.incre_per_levelup));
    const float base = eem.effect_value + static_cast<float>(grown);
    // Each transcendence step adds half of the base, without compounding: 0 steps give 1.0, 3
    // steps give 2.5.
    const float trans = 1.0f + 0.5f * static_cast<float>(equip_transcendence);
    // A limit-break past the float range counts as the largest float, and so does the value.
    constexpr float kMax = std::numeric_limits<float>::max();
    // Limit break compounds at 1.2 per level, so level 2 gives about 1.44, and the float power
    // overflows to infinity at several hundred levels. The cap has to come before the product: a
    // base of 0 times infinity would be NaN, which the infinity check below does not catch, while
    // 0 times the largest float stays 0.
    const float limit =
        is_possess ? 1.0f : std::min(std::pow(1.2f, static_cast<float>(equip_limitbreak)), kMax);
    const float value = base * trans * limit;
    // The product can still overflow although the limit-break factor is finite. copysign keeps the
    // direction, so a negative effect ends at the lowest float instead of jumping to the highest.
    return std::isinf(value) ? std::copysign(kMax, value) : value;
}

std::string Equipment::getEquipmentEffectValueStr(const EquipmentEffectModel& eem, bool is_possess,
                                                  int setState) const {
    // From setState 1 upwards the item's levels and is_possess play no part. With a row value of
    // 10 that grows to 48, setState 0 shows 48 highlighted, 1 shows 10 plain and 2 shows 10
    // highlighted.
    const float value = setState >= 1 ? eem.effect_value : getEquipmentEffectValue(eem, is_possess);
    const std::string text = ZUtil::getSimplifiedBigDouble(BigDouble(static_cast<double>(value)), 0, 2);
    if (setState == 1) return text;
    return "<color=#FAD725>" + text + "</color>";
}

// The fields are filled first because the stat update must see the new values.
// weak_from_this().lock() yields null for a record that no shared_ptr owns, such as a local one;
// its fields are filled and the stats left alone, where shared_from_this would throw.
void Equipment::setdata(const platform::json::Value& json) {
    setEquipmentData(json);
    if (auto self = weak_from_this().lock()) StatManager::updateEquipment(self);
}

// Leaves the stats untouched, so a caller that uses this in place of setdata has to refresh them
// itself if they matter. The cached catalogue row is dropped because the new data may carry
// another equipment_name; model() looks it up again on its next use.
void Equipment::setEquipmentData(const platform::json::Value& json) {
    fillPlain(json);
    model_.reset();
}

}  // namespace game
