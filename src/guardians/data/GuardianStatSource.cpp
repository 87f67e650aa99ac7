// The stat sources of a guardian: in-deck, standby and standby promotion.
#include <cstddef>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "core/foundation/Log.h"
#include "guardians/data/GuardianDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

BigDouble guardianStatValue(float v) {
    return BigDouble(static_cast<double>(v));
}

bool guardianPassesGate(const std::shared_ptr<Guardian>& g) {
    return g && g->model() && g->level() >= 1 && g->grade >= 1;
}

// "Me" for a group stat, else the row's own target.
std::string_view guardianStatTarget(Stat s, const std::string& target) {
    return StatData::isGroupStat(s) ? std::string_view("Me") : std::string_view(target);
}

// A reason made of its pieces in a buffer reused from call to call: a log line keeps its own copy of
// the text, so the view only has to last until the next reason is made.
template <class... Pieces>
std::string_view reasonText(const Pieces&... pieces) {
    thread_local std::string buffer;
    buffer.clear();
    (buffer.append(pieces), ...);
    return buffer;
}

// Its part is its items summed in key order.
const bool kGuardianStatSource = StatManager::addSource("guardian", {});

}  // namespace

StatData::StatData(const std::shared_ptr<Guardian>& g) {
    if (!guardianPassesGate(g)) return;
    guardian = g;
    const std::string& t = g->guardian_type;
    prepareMe(t, true);
    auto cost = GuardianDataSet::getPromotionCostValueModel(g->grade, g->rank);
    if (!cost) return;
    calculate(obj_stat_enum_dict.find(t), Stat::inc_damage, BigDouble(cost->attack_bonus), true,
              obj_stat_log_dict.find(t), reasonText(t, " 승진 공격력 보너스 (대기 수호대)"));
    calculate(obj_stat_enum_dict.find(t), Stat::inc_health, BigDouble(cost->health_bonus), true,
              obj_stat_log_dict.find(t), reasonText(t, " 승진 체력 보너스 (대기 수호대)"));
}

GuardianStatInputs GuardianStatInputs::of(const Guardian& g) {
    return {.passes = g.model() && g.level() >= 1 && g.grade >= 1,
            .grade = g.grade,
            .rank = g.rank,
            .transforce = g.transforce};
}

StatData::StatData(const std::shared_ptr<Guardian>& g, bool in_party)
    : StatData(g, g ? GuardianStatInputs::of(*g) : GuardianStatInputs{}, in_party) {}

StatData::StatData(const std::shared_ptr<Guardian>& g, const GuardianStatInputs& in, bool in_party) {
    if (!g || !in.passes) return;
    const auto model = g->model();
    if (!model) return;
    guardian = g;
    const std::string& t = g->guardian_type;
    prepareMe(t, true);
    if (in_party) {
        if (auto tf = GuardianDataSet::GetTransforceModel(model->grade, in.transforce)) {
            calculate(obj_stat_enum_dict.find(t), Stat::passive_level_up, BigDouble(tf->passive_level_incre),
                      true, obj_stat_log_dict.find(t), reasonText(t, " 각성 패시브 레벨 증가"));
            calculate(&all_stat_enum_dict, Stat::inc_damage, BigDouble(tf->transforce_team_buff), true,
                      &all_stat_log_dict, reasonText(t, " 각성 강화 공격력"));
            calculate(&all_stat_enum_dict, Stat::inc_health, BigDouble(tf->transforce_team_buff), true,
                      &all_stat_log_dict, reasonText(t, " 각성 강화 체력"));
        }
        if (auto cost = GuardianDataSet::getPromotionCostValueModel(in.grade, in.rank)) {
            calculate(obj_stat_enum_dict.find(t), Stat::inc_damage, BigDouble(cost->attack_bonus), true,
                      obj_stat_log_dict.find(t), reasonText(t, " 승진 공격력 보너스"));
            calculate(obj_stat_enum_dict.find(t), Stat::inc_health, BigDouble(cost->health_bonus), true,
                      obj_stat_log_dict.find(t), reasonText(t, " 승진 체력 보너스"));
        }
    }
    promotionWalk(*g, in.rank, in_party);
}

void StatData::promotionWalk(const Guardian& g, int rank, bool in_party) {
    const std::string& t = g.guardian_type;
    const std::string& type = g.model()->guardian_type;
    std::map<int, std::shared_ptr<const PromotionEffectModel>> enhancers;
    // The type's promotion rows from the guardian's rank down to 1; ranks without a row add nothing,
    // so a rank far past the table costs no more than the table itself.
    const auto rows = GuardianDataSet::promotion_model_dict.find(type);
    if (rows == GuardianDataSet::promotion_model_dict.end()) return;
    const auto& byRank = rows->second;
    for (auto it = std::make_reverse_iterator(byRank.upper_bound(rank)); it != byRank.rend(); ++it) {
        const int r = it->first;
        if (r < 1) break;
        const auto& promotion = it->second;
        if (!promotion) continue;
        auto row = GuardianDataSet::getPromotionEffectModel(promotion->effect_id);
        if (row && row->skill_power_rank >= 1) {
            enhancers[row->skill_power_rank] = row;
        } else if (row) {
            const std::string& cond = row->invoke_condition;
            const bool used =
                in_party ? cond != "Possession" : (cond == "Possession" || cond == "Stage Start");
            const StatInfo* si = used ? optionInfo(row->effect_type) : nullptr;
            if (si) {
                const Stat s = si->stat;
                int c = row->invoke_chance;
                float a = row->effect_value;
                std::string suffix;
                auto en = enhancers.find(r);
                if (en != enhancers.end()) {
                    const std::string& et = en->second->effect_type;
                    if (et == "Skill Power Per1") {
                        c += en->second->invoke_chance;
                    } else if (et == "Skill Power Per2" || et == "Skill Power sec" ||
                               et == "Skill Power num") {
                        a += en->second->effect_value;
                    }
                    suffix = "(효과 강화 ID: " + std::to_string(en->second->id) + ")";
                }
                const std::string_view target = guardianStatTarget(s, row->target);
                const std::string rank = std::to_string(r);
                const std::string_view reason =
                    reasonText(t, " ", rank, in_party ? " 승진 특수 효과 " : " 승진 특수 효과 (보유효과) ", suffix);
                auto pair = chance_based_stat().find(s);
                const bool chance = pair != chance_based_stat().end();
                const StatInfo* paired = chance ? pair->second : nullptr;
                auto add = [&](Stat stat, const BigDouble& v) {
                    calculateStat(stat, target, t, v, true, reason);
                };
                if (!chance) {
                    add(s, guardianStatValue(a));
                } else if (cond == "Possession") {
                    add(s, BigDouble(c));
                } else if (cond == "Stage Start" && !in_party) {
                    if (paired) add(paired->stat, guardianStatValue(a));
                } else if (cond == "Stage Start") {
                    add(s, BigDouble(c));
                } else {
                    add(s, BigDouble(c));
                    if (paired) add(paired->stat, guardianStatValue(a));
                }
            }
        } else {
            Log::w("StatData", "promotion without its effect row", t, r, promotion->effect_id);
        }
        if (!in_party) {
            auto own = GuardianDataSet::getPromotionPossessionEffectModel(promotion->possession_effect_id);
            const StatInfo* si = own ? optionInfo(own->effect_type) : nullptr;
            if (si)
                calculateStat(si->stat, guardianStatTarget(si->stat, own->target), t, guardianStatValue(own->effect_value), true,
                              reasonText(t, " ", std::to_string(r), " 승진 보유 효과"));
        }
    }
}

StatManager::SdPtr StatManager::inDeckGuardianStatData(const std::string& guardian_type) {
    GuardianSources* sources = guardian_stat_data_dict.find(guardian_type);
    if (!sources) return nullptr;
    if (!sources->in_deck) sources->in_deck = std::make_shared<StatData>(sources->guardian, sources->inputs, true);
    return sources->in_deck;
}

StatManager::SdDict StatManager::inDeckGuardianStatDataDict() {
    SdDict dict;
    dict.reserve(guardian_stat_data_dict.size());
    for (const auto& [key, sources] : guardian_stat_data_dict) dict[key] = inDeckGuardianStatData(key);
    return dict;
}

namespace {

enum class StandbyShape { nothing, emptyBuckets, other };

// What the standby source made of these inputs holds, told without making it where that is simple:
// nothing (the gate or the definition fails), only its guardian's two empty buckets (no promotion row
// of its type from its rank down to 1: the walk adds nothing), or anything else.
StandbyShape standbyShape(const std::shared_ptr<Guardian>& g, const GuardianStatInputs& in) {
    if (!g || !in.passes) return StandbyShape::nothing;
    const auto model = g->model();
    if (!model) return StandbyShape::nothing;
    const auto rows = GuardianDataSet::promotion_model_dict.find(model->guardian_type);
    if (rows == GuardianDataSet::promotion_model_dict.end()) return StandbyShape::emptyBuckets;
    const auto above = rows->second.upper_bound(in.rank);
    if (above == rows->second.begin() || std::prev(above)->first < 1) return StandbyShape::emptyBuckets;
    return StandbyShape::other;
}

}  // namespace

StatManager::SdPtr StatManager::guardianStandbyPart() {
    auto sd = std::make_shared<StatData>();
    // A bucket per guardian.
    sd->obj_stat_enum_dict.reserve(guardian_stat_data_dict.size());
    sd->obj_stat_log_dict.reserve(guardian_stat_data_dict.size());
    // A standby source's per-object buckets are its guardian's, under the guardian's type: while
    // every type is its key (the keys differ), no bucket is held yet and none is looked up. A source
    // of two empty buckets only adds them (most guardians have no promotion row).
    bool keyed = true;
    // A new key's index slots lie anywhere in both dictionaries: they are asked for a few keys ahead.
    constexpr ptrdiff_t kAhead = 8;
    const auto end = guardian_stat_data_dict.end();
    for (auto it = guardian_stat_data_dict.begin(); it != end; ++it) {
        const auto& [key, sources] = *it;
        if (keyed && end - it > kAhead) {
            const std::string& next = (it + kAhead)->first;
            sd->obj_stat_enum_dict.prefetch(next);
            sd->obj_stat_log_dict.prefetch(next);
        }
        keyed = keyed && (!sources.guardian || sources.guardian->guardian_type == key);
        if (keyed) {
            const StandbyShape shape = standbyShape(sources.guardian, sources.inputs);
            if (shape == StandbyShape::nothing) continue;
            if (shape == StandbyShape::emptyBuckets) {
                sd->obj_stat_enum_dict.addNew(key, {});
                sd->obj_stat_log_dict.addNew(key, {});
                continue;
            }
        }
        StatData standby(sources.guardian, sources.inputs, false);
        if (keyed)
            sd->calculateNewObjects(std::move(standby));
        else
            sd->calculate(&standby);
    }
    return sd;
}

void StatManager::updateGuardian(const std::shared_ptr<Guardian>& guardian) {
    if (!guardian || !own(guardian->player_id)) return;
    const std::string& key = guardian->guardian_type;
    GuardianSources fresh{guardian, GuardianStatInputs::of(*guardian), nullptr};
    GuardianSources* slot = guardian_stat_data_dict.find(key);
    if (!all_processed) {
        if (slot)
            *slot = std::move(fresh);
        else
            guardian_stat_data_dict.addNew(key, std::move(fresh));
        resetEndResult("guardian");
        return;
    }
    // The standby source the sums hold, made again of what it was made of.
    std::optional<StatData> old;
    if (slot) old.emplace(slot->guardian, slot->inputs, false);
    const bool exact = takeOut(*summarize_stat_data, guardian_stat_data.get());
    if (slot)
        *slot = std::move(fresh);
    else
        slot = &guardian_stat_data_dict.addNew(key, std::move(fresh));
    if (!guardian_stat_data) guardian_stat_data = std::make_shared<StatData>();
    if (takeOut(*guardian_stat_data, old ? &*old : nullptr)) {
        const StatData standby(slot->guardian, slot->inputs, false);
        guardian_stat_data->calculate(&standby);
    } else {
        guardian_stat_data = guardianStandbyPart();
    }
    if (exact)
        summarize_stat_data->calculate(guardian_stat_data.get());
    else
        summarize_stat_data = summarize();
    followGuardian(guardian);
    resetEndResult("guardian");
}

}  // namespace game
