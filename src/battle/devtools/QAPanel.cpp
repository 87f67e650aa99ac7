// The working-copy skill-row editor.
#include "battle/devtools/QAPanel.h"

#include <memory>
#include <optional>
#include <string>

#include "battle/ObjectManager.h"
#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/LogSink.h"

namespace game {
namespace {

// Moves skill rows between a developer's working copies and the live tables. A load takes the id
// from the copy, looks the row up and overwrites the whole copy with it. An update puts a new
// shared row into the table and then runs the matching load, so the copy ends as the table holds
// it. Each public operation returns at once when Setting::isLive is set, and outcomes go to the
// log as coloured lines.
void devLog(const std::string& line) {
    platform::writeLog(platform::LogKind::Message, line);
}

// particle is the Korean object marker, 을 or 를, which the caller picks to fit how the table name
// is read aloud.
void notFound(const char* table, const char* particle) {
    devLog(std::string("<color=red>해당 아이디의 ") + table + particle + " 찾을수 없습니다</color>");
}

void stored(const char* table) {
    devLog(std::string("<color=blue>") + table + " 변경 완료</color>");
}

// Replaces copy by an empty row, then by the found row when there is one.
template <class Row, class Found>
bool reload(Row& copy, const Found& found) {
    // The lookup has already run as the caller's argument, so wiping the id here cannot affect it.
    // A miss therefore leaves no field of the earlier row behind.
    copy = Row{};
    if (!found) return false;
    copy = *found;
    return true;
}

template <class Row>
bool initTakes(Row& copy, const char* table) {
    // init gives the name of the field that does not take, or nothing on success; a name ends the
    // update before the table is touched.
    if (auto bad = copy.init()) {
        Log::w("[QA] QAPanel", table, "not stored:", *bad, "does not take");
        return false;
    }
    return true;
}

template <class Map, class Key, class Row>
void storeRow(Map& dict, const Key& id, const Row& copy) {
    // The table gets an object of its own, so later edits of the working copy do not reach it
    // until the next update.
    dict[id] = std::make_shared<const Row>(copy);
}

}  // namespace

void QAPanel::loadActiveSkillModel() {
    if (Setting::isLive) return;
    if (!reload(active_skill_model, GuardianDataSet::getActiveModel(active_skill_model.id))) {
        notFound("_active_skill", "을");
        return;
    }
    active_skill_model.init();
}

void QAPanel::loadEffectObjectModel() {
    if (Setting::isLive) return;
    if (!reload(effect_object_model, ActiveSkillDataSet::getEffectObjectModel(effect_object_model.id))) {
        notFound("_active_effect_object", "를");
        return;
    }
    effect_object_model.init();  // clears a key that is not safe to load
    // Has to follow init, which may have emptied the key; an empty key asks for no pool.
    if (!effect_object_model.res_key.empty())
        ObjectManager::qaCheckEffObjectAndLoad(effect_object_model.res_key);
}

void QAPanel::loadActiveSkillBuffModel() {
    if (Setting::isLive) return;
    if (!reload(active_skill_buff_model, ActiveSkillDataSet::getBuffModel(active_skill_buff_model.id)))
        notFound("_active_skill_buff", "를");
}

void QAPanel::loadActiveSkillCCModel() {
    if (Setting::isLive) return;
    if (!reload(active_skill_cc_model, ActiveSkillDataSet::getCCModel(active_skill_cc_model.id)))
        notFound("_active_skill_cc", "를");
}

void QAPanel::loadActiveSkillTargetModel() {
    if (Setting::isLive) return;
    if (!reload(active_skill_target_model, ActiveSkillDataSet::getTargetModel(active_skill_target_model.id)))
        notFound("_active_skill_target", "을");
}

void QAPanel::updateActiveSkillModel() {
    // The live check comes first, so in a live build init does not even run on the copy.
    if (Setting::isLive || !initTakes(active_skill_model, "_active_skill")) return;
    storeRow(GuardianDataSet::active_skill_model_dict, active_skill_model.id, active_skill_model);
    loadActiveSkillModel();
    stored("_active_skill");
}

void QAPanel::updateEffectObjectModel() {
    if (Setting::isLive || !initTakes(effect_object_model, "_active_effect_object")) return;
    storeRow(ActiveSkillDataSet::effect_object_model_dict, effect_object_model.id, effect_object_model);
    // Besides refreshing the copy, this load requests the pool for a res_key that was just edited.
    loadEffectObjectModel();
    stored("_active_effect_object");
}

void QAPanel::updateActiveSkillBuffModel() {
    if (Setting::isLive) return;
    storeRow(ActiveSkillDataSet::buff_model_dict, active_skill_buff_model.id, active_skill_buff_model);
    loadActiveSkillBuffModel();
    stored("_active_skill_buff");
}

void QAPanel::updateActiveSkillCCModel() {
    if (Setting::isLive) return;
    storeRow(ActiveSkillDataSet::cc_model_dict, active_skill_cc_model.id, active_skill_cc_model);
    loadActiveSkillCCModel();
    stored("_active_skill_cc");
}

void QAPanel::updateActiveSkillTargetModel() {
    if (Setting::isLive) return;
    storeRow(ActiveSkillDataSet::target_model_dict, active_skill_target_model.id, active_skill_target_model);
    loadActiveSkillTargetModel();
    stored("_active_skill_target");
}

}  // namespace game
