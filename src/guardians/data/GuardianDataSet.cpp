// Look-ups of the guardian definitions and the player's guardian records.
#include "guardians/data/GuardianDataSet.h"

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { GuardianDataSet::reset(); });

}  // namespace

std::shared_ptr<const GuardianModel> GuardianDataSet::getModel(const std::string& guardian_type) {
    auto it = guardian_model_dict.find(guardian_type);
    return it == guardian_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<Guardian> GuardianDataSet::getGuardian(const std::string& type) {
    auto it = guardian_dict.find(type);
    return it == guardian_dict.end() ? nullptr : it->second;
}

bool GuardianDataSet::initModel(const platform::Json& json) {
    const platform::Json* set = platform::json::find(json, "guardian_model_set");
    if (!set || !set->is_object()) {
        Log::e("GuardianDataSet", "the table set has no object \"guardian_model_set\"");
        return false;
    }
    const platform::Json* list = platform::json::find(*set, "guardian_model_list");
    if (!list || !list->is_array()) {
        Log::e("GuardianDataSet", "the table set has no array \"guardian_model_list\"");
        return false;
    }
    std::map<std::string, std::shared_ptr<const GuardianModel>> dict;
    for (auto& model : Bean::makeBeanList<GuardianModel>(*list)) {
        model->setData();
        dict[model->guardian_type] = std::move(model);
    }
    guardian_model_dict = std::move(dict);
    return true;
}

void GuardianDataSet::reset() {
    guardian_model_dict.clear();
    guardian_dict.clear();
    guardianIdDict.clear();
}

}  // namespace game
