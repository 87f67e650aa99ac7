// The invention tables and the player's inventions; storing one rebuilds its stat source.
#include "inventions/InventionDataSet.h"

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kInventionDataSetReset = platform::onReset([] { InventionDataSet::reset(); });

}  // namespace

std::shared_ptr<const InventionModel> InventionDataSet::getInventionModel(int id) {
    auto it = invention_model_dict.find(id);
    return it == invention_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const InventionOptionModel> InventionDataSet::getInventionOptionModel(int id) {
    auto it = invention_option_model_dict.find(id);
    return it == invention_option_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const InventionGradeModel> InventionDataSet::getInventionGrade(int grade) {
    auto it = invention_grade_model_dict.find(grade);
    return it == invention_grade_model_dict.end() ? nullptr : it->second;
}

void InventionDataSet::setInventionData(const platform::Json& json) {
    if (const platform::Json* list = platform::json::find(json, "invention_list")) setInventionList(*list);
}

void InventionDataSet::setPlayerInvention(const platform::Json* json) {
    if (!json || !json->is_object()) return;
    auto record = std::make_shared<PlayerInvention>();
    record->material = platform::json::getInt(*json, "material", 0);
    record->shard = platform::json::getInt(*json, "shard", 0);
    player_invention = std::move(record);
}

void InventionDataSet::setInventionList(const platform::Json& array) {
    if (!array.is_array()) return;
    for (const auto& element : array) {
        if (!element.is_object()) {
            Log::e("InventionDataSet", "invention entry is not an object");
            continue;
        }
        auto item = std::make_shared<Invention>();
        try {
            item->setInventionData(element);
        } catch (const platform::JsonError& e) {
            Log::e("InventionDataSet", "invention entry not read", e.what());
            continue;
        }
        invention_dict[item->id] = item;
        StatManager::updateInvention(item);
    }
}

bool InventionDataSet::initModel(const platform::Json& json) {
    const platform::Json* set = tableSet(json, "invention_model_set");
    if (!set) return false;
    auto models = tableList<InventionModel>(*set, "invention_model_list");
    auto options = tableList<InventionOptionModel>(*set, "invention_option_model_list");
    auto grades = tableList<InventionGradeModel>(*set, "invention_grade_model_list");
    std::shared_ptr<const InventionConstModel> constants;
    if (const platform::Json* c = platform::json::find(*set, "invention_const_model"))
        constants = Bean::makeBean<InventionConstModel>(*c);
    invention_model_dict.clear();
    for (auto& m : models) invention_model_dict[m->id] = m;
    invention_option_model_dict.clear();
    for (auto& o : options) invention_option_model_dict[o->id] = o;
    invention_grade_model_dict.clear();
    for (auto& g : grades) invention_grade_model_dict[g->grade] = g;
    invention_const_model = std::move(constants);
    return true;
}

void InventionDataSet::reset() {
    invention_model_dict.clear();
    invention_option_model_dict.clear();
    invention_grade_model_dict.clear();
    invention_const_model.reset();
    invention_dict.clear();
    player_invention.reset();
}

namespace {

// The login hand-over steps this data set receives.
const bool kInventionDataSetLoginSteps = GameLogin::addSteps({
    {"InventionDataSet.setInventionData",
     [](const platform::Json* v) { InventionDataSet::setInventionData(*v); }},
});
const bool kInventionDataSetLoader = ModelControl::addLoader("invention", InventionDataSet::initModel);

}  // namespace

}  // namespace game
