// Look-ups of the crowd-control and buff rows of active skills.
#include "battle/ActiveSkillDataSet.h"

#include <algorithm>

#include "battle/ObjectManager.h"
#include "battle/StageUtil.h"
#include "platform/Reset.h"
#include "shell/assets/SoundControl.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { ActiveSkillDataSet::reset(); });
}

std::shared_ptr<const ActiveSkillCCModel> ActiveSkillDataSet::getCCModel(int id) {
    auto it = cc_model_dict.find(id);
    return it != cc_model_dict.end() ? it->second : nullptr;
}

std::shared_ptr<const ActiveSkillBuffModel> ActiveSkillDataSet::getBuffModel(int id) {
    auto it = buff_model_dict.find(id);
    return it != buff_model_dict.end() ? it->second : nullptr;
}

std::shared_ptr<const ActiveSkillTargetModel> ActiveSkillDataSet::getTargetModel(int id) {
    auto it = target_model_dict.find(id);
    return it != target_model_dict.end() ? it->second : nullptr;
}

std::shared_ptr<const EffectObjectModel> ActiveSkillDataSet::getEffectObjectModel(int id) {
    auto it = effect_object_model_dict.find(id);
    return it != effect_object_model_dict.end() ? it->second : nullptr;
}

float EffectObjectModel::getStartSpd() const {
    return start_spd == 0 && move_acc > 0 ? 0.0f : move_spd;
}

float EffectObjectModel::getCurveValue() const {
    return min_curve == max_curve ? min_curve : StageUtil::effectRange(min_curve, max_curve);
}

platform::Vec3 EffectObjectModel::getCorrectStartPos(int dir) const {
    const float x = StageUtil::effectRange(start_min_x, start_max_x) * static_cast<float>(dir);
    const float y = StageUtil::effectRange(start_min_y, start_max_y);
    return {x, y, 0};
}

void EffectObjectModel::playStartSound() const {
    if (!start_sound.empty()) SoundControl::playStageEffect(start_sound);
}

void EffectObjectModel::playEndSound() const {
    if (!end_sound.empty()) SoundControl::playStageEffect(end_sound);
}

bool EffectObjectModel::isSpecialObject() const {
    if (id == ObjectManager::COMMON_EFF_SHOT_OBJ_ID || res_key == ObjectManager::COMMON_EFF_SHOT_OBJ_KEY)
        return true;
    const auto& list = ObjectManager::common_eff_shot_list;
    return std::find(list.begin(), list.end(), id) != list.end();
}

void ActiveSkillDataSet::reset() {
    cc_model_dict.clear();
    buff_model_dict.clear();
    target_model_dict.clear();
    effect_object_model_dict.clear();
}

}  // namespace game
