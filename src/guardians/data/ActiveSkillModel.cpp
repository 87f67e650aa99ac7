// The active-skill row and the reading of the skill tables' rows.
#include "guardians/data/ActiveSkillModel.h"

#include <charconv>

#include "shell/assets/SoundControl.h"

namespace game {
namespace {

// A whole decimal number; an empty text is 0 (none).
std::optional<int> skillIdText(const std::string& text) {
    // Row fields leave a reference blank when there is none, so blank text reads as 0 and only
    // malformed text gives no value.
    if (text.empty()) return 0;
    int value = 0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, value);
    // The whole text must be used up: "12" gives 12, while "12a" stops at the "a" and gives none,
    // as do a leading space, a plus sign or a number too large for int.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

}  // namespace

// Takes the text between a leading quote and the next one, so "\"range\": cannot read" gives
// range. A message without that shape comes back whole, which still leaves something to log.
std::string skillRowFieldOf(const std::exception& e) {
    const std::string what = e.what();
    if (what.size() > 1 && what[0] == '"') {
        const size_t end = what.find('"', 1);
        if (end != std::string::npos) return what.substr(1, end - 1);
    }
    return what;
}

void logSkillRow(std::string_view table, const platform::json::Value& element, std::string_view field,
                 std::string_view why) {
    // Only identifies the row in the log; a row without an id is shown as NULL, and a present id
    // is cut to an excerpt.
    const platform::json::Value id = element.find("id");
    Log::e("[ActiveSkillDataSet]", "row skipped", std::string(table),
           id.present() ? platform::json::excerpt(id, 40) : "NULL", std::string(field), std::string(why));
}

// ---- ActiveSkillModel

ActiveSkillModel::ActiveSkillModel() {
    // The table fills the text forms such as status_id; the int forms such as statusId are not in
    // it and stay 0 until init() runs.
    static const bool kInit = Bean::initBean<ActiveSkillModel>({
        {"id", &ActiveSkillModel::id},
        {"skill_name", &ActiveSkillModel::skill_name},
        {"exec_type", &ActiveSkillModel::exec_type},
        {"exec_count", &ActiveSkillModel::exec_count},
        {"exec_dist", &ActiveSkillModel::exec_dist},
        {"exec_interval", &ActiveSkillModel::exec_interval},
        {"is_size_up", &ActiveSkillModel::is_size_up},
        {"active_effect", &ActiveSkillModel::active_effect},
        {"effect_object", &ActiveSkillModel::effect_object},
        {"act_cond", &ActiveSkillModel::act_cond},
        {"act_prob_count", &ActiveSkillModel::act_prob_count},
        {"range", &ActiveSkillModel::range},
        {"dmg_type", &ActiveSkillModel::dmg_type},
        {"skill_value", &ActiveSkillModel::skill_value},
        {"status_id", &ActiveSkillModel::status_id},
        {"main_target_id", &ActiveSkillModel::main_target_id},
        {"hit_target_id", &ActiveSkillModel::hit_target_id},
        {"buff_id", &ActiveSkillModel::buff_id},
        {"sound_eff", &ActiveSkillModel::sound_eff},
    });
    (void)kInit;
}

std::optional<std::string> ActiveSkillModel::init() {
    struct IdField {
        const char* name;
        const std::string* text;
        int* out;
    };
    // Stops at the first text that does not parse. Ids handled before it are already set by then,
    // so a row that fails here is half derived; readSkillBeanRow drops it.
    for (const IdField& f : {IdField{"main_target_id", &main_target_id, &mainTargetId},
                             IdField{"hit_target_id", &hit_target_id, &hitTargetId},
                             IdField{"buff_id", &buff_id, &buffId}, IdField{"status_id", &status_id, &statusId}}) {
        auto value = skillIdText(*f.text);
        if (!value) return std::string(f.name);
        *f.out = *value;
    }
    dmgType = attackDamageTypeOf(dmg_type);
    // Checked last, so a bad reference in a row without an id is reported under the reference's
    // name.
    if (id.empty()) return std::string("id");
    return std::nullopt;
}

void ActiveSkillModel::playSoundEff() const {
    if (!sound_eff.empty()) SoundControl::playStageEffect(sound_eff);
}

}  // namespace game
