// The locale's texts of active skill records: names and descriptions with their values.
#include "battle/ActiveSkillDataSet.h"
#include "battle/UnitStatInfo.h"
#include "core/util/ZUtil.h"
#include "shell/locale/Locale.h"
#include "shell/locale/LocaleCompose.h"

namespace game {
namespace {

using locale::replaceAll;
using locale::wrap;
using std::to_string;

}  // namespace

// Builds the texts shown for an active skill from the locale table, with the skill's id as the
// key's suffix. The name is a plain lookup, while the description is a template whose placeholders
// are filled from the skill row, the guardian's stats and the linked crowd-control and buff rows.
std::string Locale::getActiveName(const ActiveSkillModel& skillModel) {
    return get("ACTIVE_SKILL_TITLE_" + skillModel.id);
}

std::string Locale::getActiveDesc(const ActiveSkillModel& skillModel, UnitStatInfo& guardian_stat_info) {
    std::string text = get("ACTIVE_SKILL_DESCRIPTION_" + skillModel.id);
    // Works on text by reference, so each call replaces in the result of the calls before it.
    auto put = [&text](const char* placeholder, const std::string& value) {
        replaceAll(text, placeholder, wrap(COLOR_VALUE, value));
    };
    put("{damage}", to_string(skillModel.skill_value));
    put("{chance}", to_string(guardian_stat_info.getSkillCastChance(skillModel.act_prob_count)));
    put("{count}", to_string(skillModel.exec_count));
    // Any damage type other than "P" takes the "ABILITY" text.
    put("{dt}", get(skillModel.dmg_type == "P" ? "PHYSICAL" : "ABILITY"));
    // Without a row for statusId the crowd-control placeholders stay in the text as written; the
    // buff block below behaves the same way.
    if (auto cc = ActiveSkillDataSet::getCCModel(skillModel.statusId)) {
        put("{cc_chance}", to_string(cc->prob));
        put("{cc0}", floatText(cc->duration));
        put("{cc1}", floatText(cc->value));
    }
    if (auto buff = ActiveSkillDataSet::getBuffModel(skillModel.buffId)) {
        put("{b1}", floatText(buff->duration));
        // The stored value is shown, not the applied one: a row value of 20 goes to the formatter
        // as 20, although the buff applies 120.
        put("{b2}", ZUtil::getSimplifiedBigDouble(buff->value, 0, 2));
    }
    return text;
}

}  // namespace game
