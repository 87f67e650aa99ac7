// Look-ups of the guardian definitions, growth rows and the player's guardian records.
#include "guardians/data/GuardianDataSet.h"

#include <algorithm>
#include <cmath>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/foundation/Updater.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "stats/StatManager.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { GuardianDataSet::reset(); });

template <class M, class K>
auto findIn(const M& dict, const K& key) -> typename M::mapped_type {
    auto it = dict.find(key);
    return it == dict.end() ? typename M::mapped_type{} : it->second;
}

template <class M, class K1, class K2>
auto findIn2(const M& dict, const K1& k1, const K2& k2) -> typename M::mapped_type::mapped_type {
    auto it = dict.find(k1);
    if (it == dict.end()) return {};
    return findIn(it->second, k2);
}

}  // namespace

std::shared_ptr<const GuardianModel> GuardianDataSet::getModel(const std::string& guardian_type) {
    return findIn(guardian_model_dict, guardian_type);
}

std::shared_ptr<Guardian> GuardianDataSet::getGuardian(const std::string& type) {
    return findIn(guardian_dict, type);
}

std::shared_ptr<const TranscendenceModel> GuardianDataSet::getTranscendenceModel(int grade, int transcendence) {
    return findIn2(transcendence_model_dict, grade, transcendence);
}

std::shared_ptr<const TransforceModel> GuardianDataSet::GetTransforceModel(int grade, int transforce) {
    return findIn2(transforce_model_dict, grade, transforce);
}

std::shared_ptr<const PromotionModel> GuardianDataSet::getPromotionModel(const std::string& guardianType, int rank) {
    return findIn2(promotion_model_dict, guardianType, rank);
}

std::shared_ptr<const PromotionEffectModel> GuardianDataSet::getPromotionEffectModel(int id) {
    return findIn(promotion_effect_model_dict, id);
}

std::shared_ptr<const PromotionEffectModel> GuardianDataSet::getPromotionPossessionEffectModel(int id) {
    return findIn(promotion_possession_effect_model_dict, id);
}

std::shared_ptr<const PromotionCostValueModel> GuardianDataSet::getPromotionCostValueModel(int grade, int rank) {
    return findIn2(promotion_cost_value_model_dict, grade, rank);
}

std::shared_ptr<const ActiveSkillModel> GuardianDataSet::getActiveModel(const std::string& id) {
    if (id.empty() || id == "0") return nullptr;
    const auto it = active_skill_model_dict.find(id);
    return it == active_skill_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const PassiveSkillModel> GuardianDataSet::getPassiveModel(const std::string& guardianType, int seq) {
    return findIn2(passive_skill_model_dict, guardianType, seq);
}

void GuardianDataSet::setGuardianData(const platform::Json& json, bool earned) {
    const platform::Json* list = platform::json::find(json, "guardian_list");
    if (!list || !list->is_array()) return;
    int earnedCount = 0;
    for (const platform::Json& element : *list) {
        auto guardian = std::make_shared<Guardian>();
        try {
            guardian->setdata(element);
        } catch (const std::exception& e) {
            Log::e("GuardianDataSet", "unreadable guardian skipped", e.what());
            continue;
        }
        if (guardian->guardian_type.empty()) {
            Log::e("GuardianDataSet", "guardian without a type skipped", element.dump());
            continue;
        }
        guardianHighestLevel = std::max(guardianHighestLevel, guardian->level());
        guardianHighestReinforce = std::max(guardianHighestReinforce, guardian->reinforcement);
        if (earned) {
            guardian->is_new = true;
            ++earnedCount;
        }
        guardian_dict[guardian->guardian_type] = std::move(guardian);
    }
    if (earnedCount == 0) return;
    const int deck = PlayerDataSet::player ? PlayerDataSet::player->current_guardian_deck : 1;
    getPartyList(deck, 1);
    StoryDataSet::updateGuideQuestCount(GuideQuestType::guardian_count, "", false, curPartyCount + curWaitCount);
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

std::vector<std::shared_ptr<Guardian>> GuardianDataSet::getWarParty() {
    std::vector<std::shared_ptr<Guardian>> list;
    for (const auto& [type, g] : guardian_dict)
        if (g->is_has_ally && g->war_party) list.push_back(g);
    return list;
}

std::vector<std::shared_ptr<Guardian>> GuardianDataSet::getIslandParty(int deck) {
    std::vector<std::shared_ptr<Guardian>> list;
    if (deck != 1 && deck != 2) return list;
    for (const auto& [type, g] : guardian_dict)
        if (g->is_has_ally && (deck == 1 ? g->island_one : g->island_two)) list.push_back(g);
    return list;
}

bool GuardianDataSet::initModel(const platform::Json& json) {
    const platform::Json* set = tableSet(json, "guardian_model_set");
    if (!set) return false;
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
    auto effects = tableList<PromotionEffectModel>(*set, "promotion_effect_model_list");
    auto possession = tableList<PromotionEffectModel>(*set, "promotion_possession_effect_model_list");
    auto transcendences = tableList<TranscendenceModel>(*set, "transcendence_model_list");
    auto promotions = tableList<PromotionModel>(*set, "promotion_model_list");
    auto costs = tableList<PromotionCostValueModel>(*set, "promotion_cost_value_model_list");
    auto transforces = tableList<TransforceModel>(*set, "transforce_model_list");
    auto passives = tableList<PassiveSkillModel>(*set, "passive_skill_model_list");
    auto ids = tableList<GuardianIdModel>(*set, "guardian_id_model");
    auto skills = readSkillRows<ActiveSkillModel, std::string>(
        *set, "active_skill_model_list",
        readSkillBeanRow<ActiveSkillModel>,
        [](const ActiveSkillModel& r) { return r.id; });

    guardian_model_dict = std::move(dict);
    promotion_effect_model_dict.clear();
    for (auto& r : effects) promotion_effect_model_dict[r->id] = r;
    promotion_possession_effect_model_dict.clear();
    for (auto& r : possession) promotion_possession_effect_model_dict[r->id] = r;
    for (auto& r : transcendences) transcendence_model_dict[r->guardian_grade][r->transcendence] = r;
    for (auto& r : promotions) promotion_model_dict[r->guardian_type][r->rank] = r;
    for (auto& r : costs) promotion_cost_value_model_dict[r->guardian_grade][r->current_rank] = r;
    for (auto& r : transforces) transforce_model_dict[r->guardian_grade][r->transforce_grade] = r;
    for (auto& r : passives) passive_skill_model_dict[r->guardian_type][r->passive_seq] = r;
    active_skill_model_dict = std::move(skills);
    guardianIdDict.clear();
    for (auto& r : ids) guardianIdDict.emplace(r->guardian_type, r->idx);  // the first row of a type wins
    return true;
}

void GuardianDataSet::reset() {
    guardian_model_dict.clear();
    guardian_dict.clear();
    guardianIdDict.clear();
    curPartyCount = curWaitCount = 0;
    newPartyGuardian = newWaitGuardian = false;
    guardianHighestLevel = 0;
    guardianHighestReinforce = 0;
    promotion_effect_model_dict.clear();
    promotion_possession_effect_model_dict.clear();
    transcendence_model_dict.clear();
    promotion_model_dict.clear();
    promotion_cost_value_model_dict.clear();
    transforce_model_dict.clear();
    passive_skill_model_dict.clear();
    active_skill_model_dict.clear();
}

int GuardianDataSet::getPartyCount() {
    const float extra = static_cast<float>(StatManager::getEndStat(Stat::inc_max_party, StatManager::BattleMode::story));
    return 5 + static_cast<int>(std::nearbyint(extra));
}

}  // namespace game
