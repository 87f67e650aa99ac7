// Look-ups of the crowd-control and buff rows of active skills.
#include "battle/ActiveSkillDataSet.h"

#include "platform/Reset.h"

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

void ActiveSkillDataSet::reset() {
    cc_model_dict.clear();
    buff_model_dict.clear();
    target_model_dict.clear();
    effect_object_model_dict.clear();
}

}  // namespace game
