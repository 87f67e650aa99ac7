// The active-skill row of a guardian type, kept by the guardian table, and the reading of the skill tables'
// rows, which the battle's skill tables share.
#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/foundation/Bean.h"
#include "core/foundation/FlatMap.h"
#include "core/foundation/Log.h"
#include "core/foundation/UnitEnums.h"
#include "platform/Json.h"

namespace game {

struct ActiveSkillModel : public Bean {
    ActiveSkillModel();

    std::string id;
    int32_t skill_value = 0;     // damage or heal in percent of the caster's attack
    int32_t act_prob_count = 0;  // base cast chance in percent
    int32_t exec_count = 0;
    std::string dmg_type;  // "P" physical, "A" ability power, "None": heals
    int statusId = 0;      // crowd-control row; 0: none
    int buffId = 0;        // buff row; 0: none
    int32_t is_size_up = 0;  // 1: the caster is drawn larger while casting
    int mainTargetId = 0;    // selector of where or at whom the skill is aimed; 0: none
    int hitTargetId = 0;     // selector of who is affected on impact; 0: none

    std::string skill_name;
    std::string exec_type;  // "instant", "target_shot", "bomb" or "nontarget_shot"
    float exec_dist = 0;
    float exec_interval = 0;  // seconds at game speed 1
    int32_t active_effect = 0;
    int32_t effect_object = 0;
    std::string act_cond;
    float range = 0;
    std::string status_id;
    std::string main_target_id;
    std::string hit_target_id;
    std::string buff_id;
    std::string sound_eff;
    AttackDamageType dmgType = AttackDamageType::None;

    // Derives the ids and the damage type from the text fields; the name of the first field that
    // does not parse, or none.
    std::optional<std::string> init();
    bool isSizeUp() const { return is_size_up == 1; }
    void playSoundEff() const;
};

// Reads the rows of a skill table array one by one: a row that does not read, or repeats an id, is
// logged with the table, its id and the field, and skipped. read(element, bad_field) gives the row or
// none; idOf(row) its key.
template <class Row, class Key, class ReadFn, class IdFn>
FlatMap<Key, std::shared_ptr<const Row>> readSkillRows(const platform::json::Value& set,
                                                       std::string_view table, ReadFn read, IdFn idOf);

// ---- implementation of readSkillRows

void logSkillRow(std::string_view table, const platform::json::Value& element, std::string_view field,
                 std::string_view why);
// The field a reading error names ("\"key\": cannot read ..."), or the message.
std::string skillRowFieldOf(const std::exception& e);

// A row filled by name and then derived by its init; none, with the failing field, when either fails.
template <class T>
std::shared_ptr<const T> readSkillBeanRow(const platform::json::Value& element, std::string& bad) {
    if (!element.isObject()) {
        bad = "row";
        return nullptr;
    }
    auto row = std::make_shared<T>();
    try {
        row->setdata(element);
    } catch (const std::exception& e) {
        bad = skillRowFieldOf(e);
        return nullptr;
    }
    if (auto field = row->init()) {
        bad = *field;
        return nullptr;
    }
    return row;
}

template <class Row, class Key, class ReadFn, class IdFn>
FlatMap<Key, std::shared_ptr<const Row>> readSkillRows(const platform::json::Value& set,
                                                       std::string_view table, ReadFn read, IdFn idOf) {
    FlatMap<Key, std::shared_ptr<const Row>> dict;
    const platform::json::Value list = set.find(table);
    if (!list.present()) return dict;
    if (!list.isArray()) {
        Log::e("[ActiveSkillDataSet]", "not an array", std::string(table));
        return dict;
    }
    dict.reserve(list.size());
    list.forEach([&](const platform::json::Value& element) {
        std::string bad;
        std::shared_ptr<const Row> row = read(element, bad);
        if (!row) {
            logSkillRow(table, element, bad, "does not parse");
            return;
        }
        auto key = idOf(*row);
        if (!dict.try_emplace(std::move(key), std::move(row)).second)
            logSkillRow(table, element, "id", "repeats an id");
    });
    return dict;
}

}  // namespace game
