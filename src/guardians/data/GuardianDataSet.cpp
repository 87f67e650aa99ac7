// Look-ups of the guardian definitions and the player's guardian records.
#include "guardians/data/GuardianDataSet.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "player/PlayerDataSet.h"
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

void GuardianDataSet::setGuardianData(const platform::Json& json, bool earned) {
    const platform::Json* list = platform::json::find(json, "guardian_list");
    if (!list || !list->is_array()) return;
    int earnedCount = 0;
    for (const platform::Json& element : *list) {
        auto guardian = std::make_shared<Guardian>();
        try {
            guardian->setGuardianData(element);
        } catch (const std::exception& e) {
            Log::e("GuardianDataSet", "unreadable guardian skipped", e.what());
            continue;
        }
        if (guardian->guardian_type.empty()) {
            Log::e("GuardianDataSet", "guardian without a type skipped", element.dump());
            continue;
        }
        guardianHighestLevel = std::max(guardianHighestLevel, guardian->level());
        if (earned) {
            guardian->is_new = true;
            ++earnedCount;
        }
        guardian_dict[guardian->guardian_type] = std::move(guardian);
    }
    if (earnedCount == 0) return;
    const int deck = PlayerDataSet::player ? PlayerDataSet::player->current_guardian_deck : 1;
    getPartyList(deck, 1);
    for (int i = 0; i < earnedCount; ++i) Updater::runCallback(Updater::CallbackKey::guardian_earn);
}

std::vector<std::shared_ptr<Guardian>> GuardianDataSet::getPartyList(int deck, int status) {
    std::vector<std::shared_ptr<Guardian>> list;
    curPartyCount = curWaitCount = 0;
    newPartyGuardian = newWaitGuardian = false;
    for (const auto& [type, g] : guardian_dict) {
        if (!g->is_has_ally) continue;
        const bool in = g->inParty(deck);
        if (in) {
            ++curPartyCount;
            newPartyGuardian = newPartyGuardian || g->is_new;
        } else {
            ++curWaitCount;
            newWaitGuardian = newWaitGuardian || g->is_new;
        }
        if ((status == 1 && in) || (status == 2 && !in)) list.push_back(g);
    }
    return list;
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
    curPartyCount = curWaitCount = 0;
    newPartyGuardian = newWaitGuardian = false;
    guardianHighestLevel = 0;
}

}  // namespace game
