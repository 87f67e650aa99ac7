// The clothes tables, the player's clothes and their collections.
#include "recruit/GuardianClothesDataSet.h"

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "shell/locale/Locale.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kGuardianClothesDataSetReset = platform::onReset([] { GuardianClothesDataSet::reset(); });

Stat optionTypeOf(const Json& json) {
    if (auto text = platform::json::getText(json, "option_type"))
        if (auto s = statFromNameIgnoreCase(*text)) return *s;
    return Stat::attack;
}

}  // namespace

GuardianClothesModel::GuardianClothesModel() {
    static const bool kInit =
        Bean::initBean<GuardianClothesModel>({{"id", &GuardianClothesModel::id},
                                              {"guardian_type", &GuardianClothesModel::guardian_type},
                                              {"grade", &GuardianClothesModel::grade},
                                              {"locale_id", &GuardianClothesModel::locale_id},
                                              {"is_event", &GuardianClothesModel::is_event},
                                              {"shot_obj", &GuardianClothesModel::shot_obj}});
    (void)kInit;
}

std::string GuardianClothesModel::getName() const {
    return Locale::getGuardianName(guardian_type) + " : " +
           Locale::get("GUARDIAN_CLOTHES_LOCALE_" + std::to_string(locale_id));
}

GuardianClothesGradeModel::GuardianClothesGradeModel() {
    static const bool kInit = Bean::initBean<GuardianClothesGradeModel>(
        {{"grade", &GuardianClothesGradeModel::grade},
         {"option_target", &GuardianClothesGradeModel::option_target},
         {"option_value", &GuardianClothesGradeModel::option_value}});
    (void)kInit;
}

void GuardianClothesGradeModel::setdata(const Json& json) {
    Bean::setdata(json);
    optionType = optionTypeOf(json);
}

GuardianClothesCostValueModel::GuardianClothesCostValueModel() {
    static const bool kInit = Bean::initBean<GuardianClothesCostValueModel>(
        {{"clothes_grade", &GuardianClothesCostValueModel::clothes_grade},
         {"max_transcendence", &GuardianClothesCostValueModel::max_transcendence},
         {"transcendence_effect", &GuardianClothesCostValueModel::transcendence_effect}});
    (void)kInit;
}

GuardianClothesCollectionModel::GuardianClothesCollectionModel() {
    static const bool kInit = Bean::initBean<GuardianClothesCollectionModel>(
        {{"collection_id", &GuardianClothesCollectionModel::collection_id},
         {"clothes_id", &GuardianClothesCollectionModel::clothes_id}});
    (void)kInit;
}

GuardianClothesCollectionOptionModel::GuardianClothesCollectionOptionModel() {
    static const bool kInit = Bean::initBean<GuardianClothesCollectionOptionModel>(
        {{"collection_id", &GuardianClothesCollectionOptionModel::collection_id},
         {"option_target", &GuardianClothesCollectionOptionModel::option_target},
         {"option_value", &GuardianClothesCollectionOptionModel::option_value}});
    (void)kInit;
}

void GuardianClothesCollectionOptionModel::setdata(const Json& json) {
    Bean::setdata(json);
    optionType = optionTypeOf(json);
}

GuardianClothes::GuardianClothes() {
    static const bool kInit =
        Bean::initBean<GuardianClothes>({{"player_id", &GuardianClothes::player_id},
                                         {"clothes_id", &GuardianClothes::clothes_id},
                                         {"count", &GuardianClothes::count},
                                         {"transcendence", &GuardianClothes::transcendence}});
    (void)kInit;
}

std::shared_ptr<const GuardianClothesModel> GuardianClothes::getModel() const {
    return GuardianClothesDataSet::getGuardianClothesModel(clothes_id);
}

BigDouble GuardianClothes::getEffectValue(const GuardianClothesGradeModel& row) const {
    float effect = 0;
    const auto m = getModel();
    if (m) {
        auto it = GuardianClothesDataSet::clothes_cost_value_model_dict.find(m->grade);
        if (it != GuardianClothesDataSet::clothes_cost_value_model_dict.end())
            effect = static_cast<float>(it->second->transcendence_effect);
        else
            Log::w("GuardianClothes", "no cost row for the clothes grade", clothes_id, m->grade);
    }
    return BigDouble(row.option_value + static_cast<float>(transcendence) * effect);
}

std::shared_ptr<const GuardianClothesModel> GuardianClothesDataSet::getGuardianClothesModel(int id) {
    auto it = clothesModelDic.find(id);
    return it == clothesModelDic.end() ? nullptr : it->second;
}

std::shared_ptr<GuardianClothes> GuardianClothesDataSet::getGuardianClothes(int id) {
    auto it = guardianClothesDic.find(id);
    return it == guardianClothesDic.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<GuardianClothes>> GuardianClothesDataSet::getGuardianClothesList() {
    std::vector<std::shared_ptr<GuardianClothes>> list;
    for (const auto& [id, c] : guardianClothesDic) list.push_back(c);
    return list;
}

std::vector<std::shared_ptr<const GuardianClothesGradeModel>>
GuardianClothesDataSet::getClothesGradeModelList(int grade) {
    std::vector<std::shared_ptr<const GuardianClothesGradeModel>> list;
    for (const auto& row : clothesGradeModelList)
        if (row->grade <= grade) list.push_back(row);
    return list;
}

std::vector<std::shared_ptr<const GuardianClothesCollectionOptionModel>>
GuardianClothesDataSet::getCompleteCollectionOptionList(int clothesId) {
    std::vector<std::shared_ptr<const GuardianClothesCollectionOptionModel>> list;
    for (const auto& [collection, members] : collectionClothesDic) {
        bool contains = false;
        bool complete = true;
        for (int id : members) {
            if (id == clothesId) contains = true;
            if (!getGuardianClothes(id)) complete = false;
        }
        if (!contains || !complete) continue;
        auto it = collectionOptionModelDic.find(collection);
        if (it != collectionOptionModelDic.end()) list.push_back(it->second);
    }
    return list;
}

void GuardianClothesDataSet::setGuardianClothesDic(const platform::Json& array) {
    if (!array.is_array()) return;
    for (const auto& element : array) {
        if (!element.is_object()) {
            Log::e("GuardianClothesDataSet", "clothes entry is not an object");
            continue;
        }
        auto item = std::make_shared<GuardianClothes>();
        try {
            item->Bean::setdata(element);
        } catch (const platform::JsonError& e) {
            Log::e("GuardianClothesDataSet", "clothes entry not read", e.what());
            continue;
        }
        guardianClothesDic[item->clothes_id] = item;
        StatManager::updateGuardianClothes(item);
    }
}

void GuardianClothesDataSet::setLoginData(const platform::Json& json) {
    if (const platform::Json* list = platform::json::find(json, "guardian_clothes_list"))
        setGuardianClothesDic(*list);
    StatManager::updateGuardianClothes(nullptr);
}

bool GuardianClothesDataSet::initModel(const platform::Json& json) {
    const platform::Json* set = tableSet(json, "guardian_clothes_model_set");
    if (!set) return false;
    auto models = tableList<GuardianClothesModel>(*set, "guardian_clothes_model_list");
    auto collections =
        tableList<GuardianClothesCollectionModel>(*set, "guardian_clothes_collection_model_list");
    auto options = tableList<GuardianClothesCollectionOptionModel>(
        *set, "guardian_clothes_collection_option_model_list");
    auto grades = tableList<GuardianClothesGradeModel>(*set, "guardian_clothes_grade_model_list");
    auto costs = tableList<GuardianClothesCostValueModel>(*set, "guardian_clothes_cost_value_model_list");
    clothesModelDic.clear();
    for (auto& m : models) clothesModelDic[m->id] = m;
    collectionClothesDic.clear();
    for (auto& c : collections) collectionClothesDic[c->collection_id].push_back(c->clothes_id);
    collectionOptionModelDic.clear();
    for (auto& o : options) collectionOptionModelDic[o->collection_id] = o;
    clothesGradeModelList.assign(grades.begin(), grades.end());
    clothes_cost_value_model_dict.clear();
    for (auto& c : costs) clothes_cost_value_model_dict[c->clothes_grade] = c;
    return true;
}

void GuardianClothesDataSet::reset() {
    clothesModelDic.clear();
    clothesGradeModelList.clear();
    clothes_cost_value_model_dict.clear();
    collectionClothesDic.clear();
    collectionOptionModelDic.clear();
    guardianClothesDic.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kGuardianClothesDataSetLoginSteps = GameLogin::addSteps({
    {"GuardianClothesDataSet.setGuardianClothesDic/setPlayerGuardianClothes, StatManager.updateGuardianClothes",
     [](const platform::Json* v) { GuardianClothesDataSet::setLoginData(*v); }},
});
const bool kGuardianClothesDataSetLoader = ModelControl::addLoader("guardian_clothes", GuardianClothesDataSet::initModel);

}  // namespace

}  // namespace game
