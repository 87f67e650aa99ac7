// The stat source of a dmon: its basic and special options, owned or in the deck.
#include "core/foundation/Log.h"
#include "dmons/DmonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Turns one dmon into stat entries and keeps the player's totals in step with it. The StatData
// constructor has two modes: in the party it takes only the special option, otherwise it takes the
// possession effects that the dmon's phase has unlocked. StatManager::updateDmon builds both,
// stores them in separate dictionaries and then corrects the overall summary. The registered
// source sends guardian changes down the same path, because the special option's row depends on
// the guardian's rank.
BigDouble dmonStatValue(float v) {
    return BigDouble(static_cast<double>(v));
}

// "Me" for a group stat, else the row's own target.
std::string_view dmonStatTarget(Stat s, const std::string& target) {
    // The returned view points into the row's own string, so it must not outlive that row.
    return StatData::isGroupStat(s) ? std::string_view("Me") : std::string_view(target);
}

// A dmon's source follows a change of the guardian of its type.
const bool kDmonStatSource = StatManager::addSource(
    "dmon", {.add = nullptr, .followGuardian = [](const std::shared_ptr<Guardian>& guardian) {
                 if (auto dmon = DmonDataSet::getDmon(guardian->guardian_type)) StatManager::updateDmon(dmon, guardian);
             }});

}  // namespace

StatData::StatData(const std::shared_ptr<Dmon>& d, bool in_party,
                   const std::shared_ptr<Guardian>& target_guar, bool player_rank) {
    // A null dmon or an unknown model leaves the object without any option.
    if (!d) return;
    auto model = DmonDataSet::getDmonModel(d->dmon_type);
    if (!model) return;
    dmon = d;
    const std::string& key = d->dmon_type;
    prepareMe(key, false);
    // The rank comes from the given guardian first, then from the player's own guardian if
    // player_rank is set, and is otherwise 1.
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
        calculateOption(type, dmonStatTarget(si->stat, target), key, dmonStatValue(value), true, reason);
    };
    const int phase = d->phase;
    if (in_party) {
        // In the party only phases 5 and 6 count, and a row marked Possession is left to the other
        // mode, so no special option is counted in both.
        if (phase != 5 && phase != 6) return;
        auto row = specialRow();
        if (!row || row->condition == "Possession") return;
        option(row->option_type_1, row->target_1, row->option_value_1, key + " 데몬 전용 옵션 1");
        option(row->option_type_2, row->target_2, row->option_value_2, key + " 데몬 전용 옵션 2");
        return;
    }
    if (phase < 1 || phase > 6) return;
    const std::string p = std::to_string(phase);
    auto basic = [&](int id, int inc_phase, const std::string& reason) {
        auto row = DmonDataSet::getDmonBasicOption(id);
        if (!row) {
            Log::w("StatData", "no dmon basic option row", key, id);
            return;
        }
        if (row->condition != "Possession") return;
        // With a value of 10 and an increase of 2, the result is 12 once the dmon has inc_phase,
        // else 10.
        const float v = row->option_value + row->option_incre_rate * (d->isInc(inc_phase) ? 1.0f : 0.0f);
        option(row->option_type, row->target, v, reason);
    };
    // Phases unlock cumulatively: phase 3 gives basic options 2 and 1, while phase 6 gives all
    // three plus a Possession special option.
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

void StatManager::updateDmon(const std::shared_ptr<Dmon>& dmon, const std::shared_ptr<Guardian>& guardian) {
    if (!dmon || !own(dmon->player_id)) return;
    const std::string& key = dmon->dmon_type;
    updateStatDataDict(key, std::make_shared<StatData>(dmon, true, guardian), in_deck_dmon_stat_data_dict,
                       nullptr);
    bool exact = true;
    // The old total must leave the summary before the next call updates dmon_stat_data. If it
    // can't be taken out exactly, the whole summary is built again below.
    if (all_processed) exact = takeOut(*summarize_stat_data, dmon_stat_data.get());
    updateStatDataDict(key, std::make_shared<StatData>(dmon, false, guardian), dmon_stat_data_dict,
                       &dmon_stat_data);
    if (all_processed) {
        if (exact)
            summarize_stat_data->calculate(dmon_stat_data.get());
        else
            summarize_stat_data = summarize();
    }
    resetEndResult("dmon");
}

}  // namespace game
