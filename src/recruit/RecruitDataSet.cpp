// The recruit tables and state, with their table loader, login step and reward member.
#include "recruit/RecruitDataSet.h"

#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
// Keeps recruit data in static members and hooks itself up to its sources through file-level
// constants, which register the reset, the table loader and the login step. Tables and recruit
// state are replaced only after a full read, so a failed parse leaves the earlier ones in place,
// while the featured event is overwritten place by place.
constexpr const char* kRecruitDataSetTag = "RecruitDataSet";

const bool kRecruitDataSetReset = platform::onReset([] { RecruitDataSet::reset(); });

}  // namespace

bool RecruitDataSet::initModel(const json::Value& json) {
    const json::Value set = tableSet(json, "recruit_model_set");
    if (!set.present()) return false;
    const json::Value constRow = set.find("recruit_const_model");
    if (!constRow.isObject()) {
        Log::e(kRecruitDataSetTag, "recruit_const_model missing, tables kept");
        return false;
    }
    // Both parts are built in locals and moved in at the end, so an unreadable row cannot leave
    // new constants beside old rows.
    std::shared_ptr<RecruitConstModel> constModel;
    std::vector<std::shared_ptr<RecruitModel>> rows;
    try {
        constModel = Bean::makeBean<RecruitConstModel>(constRow);
        rows = tableList<RecruitModel>(set, "recruit_model_list");
    } catch (const platform::JsonError& e) {
        Log::e(kRecruitDataSetTag, "recruit tables not read, kept", e.what());
        return false;
    }
    decltype(recruit_model_dict) dict;
    dict.reserve(rows.size());
    // emplace leaves an existing key alone, so of two rows with one grade the first stays and the
    // second is only logged.
    for (auto& row : rows)
        if (!dict.emplace(row->guardian_grade, row).second)
            Log::w(kRecruitDataSetTag, "repeated recruit grade, first kept", std::to_string(row->guardian_grade));
    recruitConstModel = std::move(constModel);
    recruit_model_dict = std::move(dict);
    return true;
}

std::shared_ptr<RecruitModel> RecruitDataSet::getRecruitModel(int grade) {
    const auto it = recruit_model_dict.find(grade);
    return it == recruit_model_dict.end() ? nullptr : it->second;
}

int RecruitDataSet::getRecruitCost(int grade) {
    // Keeps the key built below within grades 1 to 5; grade 3 asks for GRADE3_RECRUIT_COST.
    if (grade < 1 || grade > 5) return -1;
    return CashDataSet::getCashCost("GRADE" + std::to_string(grade) + "_RECRUIT_COST");
}

void RecruitDataSet::setRecruit(const json::Value& json) {
    if (!json.present()) return;
    if (!json.isObject()) {
        Log::w(kRecruitDataSetTag, "recruit is no object, state kept");
        return;
    }
    try {
        // A new object takes the place of the old one, so a holder of the earlier pointer goes on
        // seeing the earlier state.
        recruit = Bean::makeBean<Recruit>(json);
    } catch (const platform::JsonError& e) {
        Log::e(kRecruitDataSetTag, "recruit not read, state kept", e.what());
    }
}

void RecruitDataSet::setRecruitEvent(const json::Value& json) {
    if (!json.present()) return;
    std::shared_ptr<const GuardianModel>* places[3] = {&eventGuardian1, &eventGuardian2, &eventGuardian3};
    for (int k = 0; k < 3; ++k) {
        // k counts from 0 and the keys from 1. A missing type sets its place to null, so no
        // guardian of the previous event lingers.
        const auto type = json.find("guardian_type" + std::to_string(k + 1)).string();
        *places[k] = type ? GuardianDataSet::getModel(std::string(*type)) : nullptr;
    }
    // Zero first, so an event without a usable end does not inherit the previous one's.
    recruitEventEndAt = 0;
    if (const json::Value end = json.find("event_end_time"); end.present()) {
        if (end.isInteger())
            recruitEventEndAt = json::wrappedInteger(end);
        else
            Log::w(kRecruitDataSetTag, "event_end_time is no whole number, end 0");
    }
}

const std::shared_ptr<const GuardianModel>& RecruitDataSet::eventGuardian(int place) {
    // A static null gives the default case something that can be returned by reference.
    static const std::shared_ptr<const GuardianModel> kNone;
    switch (place) {
        case 1: return eventGuardian1;
        case 2: return eventGuardian2;
        case 3: return eventGuardian3;
        default: return kNone;
    }
}

void RecruitDataSet::setIsRecruitSkip(bool flag) { platform::Prefs::SetInt(kRecruitSkipKey, flag ? 1 : 0); }

bool RecruitDataSet::getIsRecruitSkip() { return platform::Prefs::GetInt(kRecruitSkipKey, 0) > 0; }

// The skip flag is not touched, as it lives in the preferences.
void RecruitDataSet::reset() {
    recruitConstModel.reset();
    recruit_model_dict.clear();
    recruit.reset();
    eventGuardian1.reset();
    eventGuardian2.reset();
    eventGuardian3.reset();
    recruitEventEndAt = 0;
}

namespace {
const bool kRecruitDataSetLoader = ModelControl::addLoader("recruit", RecruitDataSet::initModel);
// setRecruit is overloaded, so a lambda picks the Value version; initModel has one form and is
// passed directly.
const bool kRecruitDataSetLoginSteps =
    GameLogin::addSteps({{"RecruitDataSet.setRecruit", [](const json::Value& v) { RecruitDataSet::setRecruit(v); }}});
}  // namespace

}  // namespace game
