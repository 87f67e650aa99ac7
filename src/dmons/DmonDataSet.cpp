// The dmon tables and the player's dmons; storing a dmon rebuilds its stat sources.
#include "dmons/DmonDataSet.h"

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "core/platform/PluginControl.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kDmonDataSetReset = platform::onReset([] { DmonDataSet::reset(); });

}  // namespace

DmonModel::DmonModel() {
    static const bool kInit = Bean::initBean<DmonModel>({{"dmon_type", &DmonModel::dmon_type},
                                                         {"idx", &DmonModel::idx},
                                                         {"matching_guardian", &DmonModel::matching_guardian},
                                                         {"basic_option_1", &DmonModel::basic_option_1},
                                                         {"basic_option_2", &DmonModel::basic_option_2},
                                                         {"basic_option_3", &DmonModel::basic_option_3},
                                                         {"special_option", &DmonModel::special_option}});
    (void)kInit;
}

DmonBasicOptionModel::DmonBasicOptionModel() {
    static const bool kInit =
        Bean::initBean<DmonBasicOptionModel>({{"id", &DmonBasicOptionModel::id},
                                              {"option_id", &DmonBasicOptionModel::option_id},
                                              {"condition", &DmonBasicOptionModel::condition},
                                              {"option_type", &DmonBasicOptionModel::option_type},
                                              {"option_value", &DmonBasicOptionModel::option_value},
                                              {"option_incre_rate", &DmonBasicOptionModel::option_incre_rate},
                                              {"target", &DmonBasicOptionModel::target}});
    (void)kInit;
}

DmonSpecialOptionModel::DmonSpecialOptionModel() {
    static const bool kInit =
        Bean::initBean<DmonSpecialOptionModel>({{"id", &DmonSpecialOptionModel::id},
                                                {"rank", &DmonSpecialOptionModel::rank},
                                                {"condition", &DmonSpecialOptionModel::condition},
                                                {"option_type_1", &DmonSpecialOptionModel::option_type_1},
                                                {"option_value_1", &DmonSpecialOptionModel::option_value_1},
                                                {"target_1", &DmonSpecialOptionModel::target_1},
                                                {"option_type_2", &DmonSpecialOptionModel::option_type_2},
                                                {"option_value_2", &DmonSpecialOptionModel::option_value_2},
                                                {"target_2", &DmonSpecialOptionModel::target_2}});
    (void)kInit;
}

Dmon::Dmon() {
    static const bool kInit = Bean::initBean<Dmon>({{"player_id", &Dmon::player_id},
                                                    {"dmon_type", &Dmon::dmon_type},
                                                    {"phase", &Dmon::phase},
                                                    {"fragment", &Dmon::fragment}});
    (void)kInit;
}

Dmon::Dmon(std::string dmon_type_) : Dmon() {
    dmon_type = std::move(dmon_type_);
}

std::string Dmon::dmonSpriteName(int frame) const {
    return dmon_type + (phase >= 5 ? "ADemon-Idle_" : "Demon-Idle_") + std::to_string(frame);
}

void Dmon::setDmonData(const Json& json) {
    Bean::setdata(json);
}

std::shared_ptr<const DmonModel> DmonDataSet::getDmonModel(const std::string& dmon_type) {
    auto it = dmon_model_dict.find(dmon_type);
    return it == dmon_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const DmonBasicOptionModel> DmonDataSet::getDmonBasicOption(int id) {
    auto it = dmon_basic_option_model_dict.find(id);
    return it == dmon_basic_option_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const DmonSpecialOptionModel> DmonDataSet::getDmonSpecialOption(int id, int guardianRank) {
    auto it = dmon_special_option_model_dict.find(id);
    if (it == dmon_special_option_model_dict.end()) return nullptr;
    auto jt = it->second.find(guardianRank);
    return jt == it->second.end() ? nullptr : jt->second;
}

std::shared_ptr<Dmon> DmonDataSet::getDmon(const std::string& dmon_type) {
    auto it = dmon_dict.find(dmon_type);
    return it == dmon_dict.end() ? nullptr : it->second;
}

bool DmonDataSet::checkNewDmon(const Dmon& dmon) {
    const auto held = getDmon(dmon.dmon_type);
    if (held && !(held->phase == 0 && dmon.phase == 1)) return false;
    PluginControl::tracking("dmon_acquire");
    return true;
}

void DmonDataSet::setDmonData(const platform::Json& json) {
    const platform::Json* list = platform::json::find(json, "dmon_list");
    if (!list || !list->is_array() || list->empty()) return;
    for (const auto& element : *list) {
        if (!element.is_object()) {
            Log::e("DmonDataSet", "dmon entry is not an object");
            continue;
        }
        auto dmon = std::make_shared<Dmon>();
        try {
            dmon->setDmonData(element);
        } catch (const platform::JsonError& e) {
            Log::e("DmonDataSet", "dmon entry not read", e.what());
            continue;
        }
        dmon_dict[dmon->dmon_type] = dmon;
        StatManager::updateDmon(dmon, nullptr);
    }
}

bool DmonDataSet::initModel(const platform::Json& json) {
    const platform::Json* set = tableSet(json, "dmon_model_set");
    if (!set) return false;
    auto models = tableList<DmonModel>(*set, "dmon_model_list");
    auto basics = tableList<DmonBasicOptionModel>(*set, "dmon_basic_option_model_list");
    auto specials = tableList<DmonSpecialOptionModel>(*set, "dmon_special_option_model_list");
    dmon_model_dict.clear();
    for (auto& m : models) dmon_model_dict[m->dmon_type] = m;
    dmon_basic_option_model_dict.clear();
    for (auto& b : basics) dmon_basic_option_model_dict[b->id] = b;
    for (auto& s : specials) dmon_special_option_model_dict[s->id][s->rank] = s;
    return true;
}

void DmonDataSet::reset() {
    partyList.clear();
    dmonDungeonConstModel.reset();
    dungeonClearNewDmon = false;
    dmon_model_dict.clear();
    dmon_basic_option_model_dict.clear();
    dmon_special_option_model_dict.clear();
    dmon_dict.clear();
    dmon_dungeon_model_dict.clear();
    dmon_dungeon_mission_model_dict.clear();
    battle_id = 0;
    battleDmonDungeonModel.reset();
    is_win = false;
}

std::shared_ptr<const DmonDungeonModel> DmonDataSet::getDmonDungeonModel(int difficulty, int stage) {
    const auto d = dmon_dungeon_model_dict.find(difficulty);
    if (d == dmon_dungeon_model_dict.end()) return nullptr;
    const auto s = d->second.find(stage);
    return s == d->second.end() ? nullptr : s->second;
}

std::shared_ptr<const DmonDungeonMissionModel> DmonDataSet::getMissionModel(int id) {
    const auto it = dmon_dungeon_mission_model_dict.find(id);
    return it == dmon_dungeon_mission_model_dict.end() ? nullptr : it->second;
}

namespace {

// The login hand-over steps this data set receives.
const bool kDmonDataSetLoginSteps = GameLogin::addSteps({
    {"DmonDataSet.setDmonData",
     [](const platform::Json* v) { DmonDataSet::setDmonData(*v); }},
});
const bool kDmonDataSetLoader = ModelControl::addLoader("dmon", DmonDataSet::initModel);

}  // namespace

}  // namespace game
