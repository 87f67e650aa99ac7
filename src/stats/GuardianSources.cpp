// The stat sources of a guardian (in-deck, standby, standby promotion) and of a dmon.
#include <iterator>
#include <map>

#include "core/foundation/Log.h"
#include "dmons/DmonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "stats/StatData.h"

namespace game {
namespace {

// The float is widened as it stands, so a table value of 0.1f arrives as about 0.1000000015, with
// the float's rounding kept.
BigDouble big(float v) {
    return BigDouble(static_cast<double>(v));
}

// When this fails the guardian constructors leave the source empty, with guardian unset.
// promotionWalk reads the model without a check of its own and relies on this one.
bool passesGate(const std::shared_ptr<Guardian>& g) {
    return g && g->model() && g->level() >= 1 && g->grade >= 1;
}

// "Me" for a group stat, else the row's own target.
std::string_view targetFor(Stat s, const std::string& target) {
    // calculateStat takes "Me" as the bucket filed under its object key, so a group stat stays
    // with its source's own key whatever the row says. The view borrows target, which must outlive
    // it.
    return StatData::isGroupStat(s) ? std::string_view("Me") : std::string_view(target);
}

}  // namespace

// Takes only the promotion bonuses for the guardian's grade and rank, into the guardian's own
// bucket. Both stats multiply, so an attack_bonus of 20 is kept as the factor 1.2. Without a cost
// row the bucket stays empty.
StatData::StatData(const std::shared_ptr<Guardian>& g) {
    if (!passesGate(g)) return;
    guardian = g;
    const std::string& t = g->guardian_type;
    // Must come before the find calls below: they return null for a key without a bucket, and
    // calculate then drops the value.
    prepareMe(t, true);
    auto cost = GuardianDataSet::getPromotionCostValueModel(g->grade, g->rank);
    if (!cost) return;
    calculate(obj_stat_enum_dict.find(t), Stat::inc_damage, BigDouble(cost->attack_bonus), true,
              obj_stat_log_dict.find(t), t + " 승진 공격력 보너스 (대기 수호대)");
    calculate(obj_stat_enum_dict.find(t), Stat::inc_health, BigDouble(cost->health_bonus), true,
              obj_stat_log_dict.find(t), t + " 승진 체력 보너스 (대기 수호대)");
}

StatData::StatData(const std::shared_ptr<Guardian>& g, bool in_party) {
    if (!passesGate(g)) return;
    guardian = g;
    const std::string& t = g->guardian_type;
    prepareMe(t, true);
    if (in_party) {
        const auto model = g->model();
        // This row is chosen by the model's grade, while the promotion bonus below goes by the
        // guardian's own grade. The extra passive levels stay in this guardian's bucket; the team
        // buff goes into the all bucket, which getBattleStatValue reads for units of any group.
        if (auto tf = GuardianDataSet::GetTransforceModel(model->grade, g->transforce)) {
            calculate(obj_stat_enum_dict.find(t), Stat::passive_level_up, BigDouble(tf->passive_level_incre),
                      true, obj_stat_log_dict.find(t), t + " 각성 패시브 레벨 증가");
            calculate(&all_stat_enum_dict, Stat::inc_damage, BigDouble(tf->transforce_team_buff), true,
                      &all_stat_log_dict, t + " 각성 강화 공격력");
            calculate(&all_stat_enum_dict, Stat::inc_health, BigDouble(tf->transforce_team_buff), true,
                      &all_stat_log_dict, t + " 각성 강화 체력");
        }
        if (auto cost = GuardianDataSet::getPromotionCostValueModel(g->grade, g->rank)) {
            calculate(obj_stat_enum_dict.find(t), Stat::inc_damage, BigDouble(cost->attack_bonus), true,
                      obj_stat_log_dict.find(t), t + " 승진 공격력 보너스");
            calculate(obj_stat_enum_dict.find(t), Stat::inc_health, BigDouble(cost->health_bonus), true,
                      obj_stat_log_dict.find(t), t + " 승진 체력 보너스");
        }
    }
    promotionWalk(*g, in_party);
}

// Walks from the highest rank down because an effect row with skill_power_rank set gives no stat
// itself but strengthens the row of that lower rank. A rank 7 row with skill_power_rank 3 is kept
// under 3 and applied when the walk reaches rank 3; walking upwards would meet rank 3 first and
// miss it. If two rows name the same rank, the one met last, from the lower rank, replaces the
// other.
void StatData::promotionWalk(const Guardian& g, bool in_party) {
    const std::string& t = g.guardian_type;
    const std::string& type = g.model()->guardian_type;
    std::map<int, std::shared_ptr<const PromotionEffectModel>> enhancers;
    // The type's promotion rows from the guardian's rank down to 1; ranks without a row add nothing,
    // so a rank far past the table costs no more than the table itself.
    const auto rows = GuardianDataSet::promotion_model_dict.find(type);
    if (rows == GuardianDataSet::promotion_model_dict.end()) return;
    const auto& byRank = rows->second;
    // upper_bound gives the first rank above the guardian's, and the reversed iterator starts just
    // before it: with rows 1, 2, 3, 5 and rank 4 the walk runs 3, 2, 1.
    for (auto it = std::make_reverse_iterator(byRank.upper_bound(g.rank)); it != byRank.rend(); ++it) {
        const int r = it->first;
        if (r < 1) break;
        const auto& promotion = it->second;
        if (!promotion) continue;
        auto row = GuardianDataSet::getPromotionEffectModel(promotion->effect_id);
        if (row && row->skill_power_rank >= 1) {
            enhancers[row->skill_power_rank] = row;
        } else if (row) {
            const std::string& cond = row->invoke_condition;
            // In the deck every condition but Possession counts; outside it only Possession and
            // Stage Start do. A row left out here still lets the possession effect further down be
            // added.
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
                    // Per1 raises the chance and the other three raise the value. An enhancer of
                    // another type changes no number and is only named in the log line.
                    if (et == "Skill Power Per1") {
                        c += en->second->invoke_chance;
                    } else if (et == "Skill Power Per2" || et == "Skill Power sec" ||
                               et == "Skill Power num") {
                        a += en->second->effect_value;
                    }
                    suffix = "(효과 강화 ID: " + std::to_string(en->second->id) + ")";
                }
                const std::string_view target = targetFor(s, row->target);
                const std::string reason =
                    in_party ? t + " " + std::to_string(r) + " 승진 특수 효과 " + suffix
                             : t + " " + std::to_string(r) + " 승진 특수 효과 (보유효과) " + suffix;
                // A stat found here takes the row's chance, and its partner, where it has one,
                // takes the row's value. Any other stat takes the value alone.
                auto pair = chance_based_stat().find(s);
                const bool chance = pair != chance_based_stat().end();
                const StatInfo* paired = chance ? pair->second : nullptr;
                auto add = [&](Stat stat, const BigDouble& v) {
                    calculateStat(stat, target, t, v, true, reason);
                };
                if (!chance) {
                    add(s, big(a));
                } else if (cond == "Possession") {
                    add(s, BigDouble(c));
                } else if (cond == "Stage Start" && !in_party) {
                    // A Stage Start row is split between the two modes: outside the deck it gives
                    // only the partner's value, in the deck only the chance.
                    if (paired) add(paired->stat, big(a));
                } else if (cond == "Stage Start") {
                    add(s, BigDouble(c));
                } else {
                    // Both halves count. A stun row with chance 15 and value 2 adds 0.15 to
                    // attack_stun_chance, a percent stat, and a plain 2 to attack_stun.
                    add(s, BigDouble(c));
                    if (paired) add(paired->stat, big(a));
                }
            }
        } else {
            Log::w("StatData", "promotion without its effect row", t, r, promotion->effect_id);
        }
        // Independent of the effect row above: it is added outside the deck even when that row was
        // missing, unused or an enhancer.
        if (!in_party) {
            auto own = GuardianDataSet::getPromotionPossessionEffectModel(promotion->possession_effect_id);
            const StatInfo* si = own ? optionInfo(own->effect_type) : nullptr;
            if (si)
                calculateStat(si->stat, targetFor(si->stat, own->target), t, big(own->effect_value), true,
                              t + " " + std::to_string(r) + " 승진 보유 효과");
        }
    }
}

// An unknown dmon leaves the source empty with dmon unset. In the deck only the special option can
// count; outside it the options marked Possession do, more of them as the phase rises.
StatData::StatData(const std::shared_ptr<Dmon>& d, bool in_party,
                   const std::shared_ptr<Guardian>& target_guar, bool player_rank) {
    if (!d) return;
    auto model = DmonDataSet::getDmonModel(d->dmon_type);
    if (!model) return;
    dmon = d;
    const std::string& key = d->dmon_type;
    // Makes only the value bucket; getStatLogDict makes the log bucket when the first option for
    // "Me" is added.
    prepareMe(key, false);
    // The rank that picks the row comes from target_guar if given, else, with player_rank, from
    // the player's guardian filed under the dmon's own type, else it is 1.
    auto specialRow = [&]() {
        int rank = 1;
        if (target_guar) {
            rank = target_guar->rank;
        } else if (player_rank) {
            if (auto own = GuardianDataSet::getGuardian(key)) rank = own->rank;
        }
        auto row = DmonDataSet::getDmonSpecialOption(model->special_option, rank);
        if (!row) Log::w("StatData", "no dmon special option row", key, model->special_option, rank);
        return row;
    };
    auto option = [&](const std::string& type, const std::string& target, float value,
                      const std::string& reason) {
        if (type == "None") return;
        const StatInfo* si = optionInfo(type);
        if (!si) return;
        calculateOption(type, targetFor(si->stat, target), key, big(value), true, reason);
    };
    const int phase = d->phase;
    if (in_party) {
        // The special option opens at phase 5. A Possession row is skipped here and counted in the
        // other mode instead, so one row does not count in both.
        if (phase != 5 && phase != 6) return;
        auto row = specialRow();
        if (!row || row->condition == "Possession") return;
        option(row->option_type_1, row->target_1, row->option_value_1, key + " 데몬 전용 옵션 1");
        option(row->option_type_2, row->target_2, row->option_value_2, key + " 데몬 전용 옵션 2");
        return;
    }
    // Phases 1 and 2 give the first basic option, 3 and 4 add the second, 5 adds the special one
    // and 6 the third.
    if (phase < 1 || phase > 6) return;
    const std::string p = std::to_string(phase);
    auto basic = [&](int id, int inc_phase, const std::string& reason) {
        auto row = DmonDataSet::getDmonBasicOption(id);
        if (!row) {
            Log::w("StatData", "no dmon basic option row", key, id);
            return;
        }
        if (row->condition != "Possession") return;
        // The growth is added once or not at all: a value of 10 with a rate of 5 gives 15 when
        // isInc holds for inc_phase, else 10.
        const float v = row->option_value + row->option_incre_rate * (d->isInc(inc_phase) ? 1.0f : 0.0f);
        option(row->option_type, row->target, v, reason);
    };
    if (phase >= 6) basic(model->basic_option_3, 7, key + " 데몬 기본 옵션 " + p + " (보유효과)");
    if (phase >= 5) {
        auto row = specialRow();
        if (row && row->condition == "Possession") {
            option(row->option_type_1, row->target_1, row->option_value_1,
                   key + " 데몬 전용 옵션 1 (보유효과)");
            option(row->option_type_2, row->target_2, row->option_value_2,
                   key + " 데몬 전용 옵션 2 (보유효과)");
        }
    }
    if (phase >= 3) basic(model->basic_option_2, 4, key + " 데몬 기본 옵션 " + p + " (보유효과)");
    basic(model->basic_option_1, 2, key + " 데몬 특수 옵션 1 " + p + " (보유효과)");
}

}  // namespace game
