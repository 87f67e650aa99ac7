// The guild war research table, the war information and the war record fields.
#include "guildwar/WarDataSet.h"

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/time/TimeControl.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kWarDataSetReset = platform::onReset([] { WarDataSet::reset(); });
}  // namespace

WarFormulaModel::WarFormulaModel() {
    static const bool kInit = Bean::initBean<WarFormulaModel>(
        {{"log", &WarFormulaModel::log},
         {"total_weight", &WarFormulaModel::total_weight},
         {"atk_speed_weight", &WarFormulaModel::atk_speed_weight},
         {"move_speed_weight", &WarFormulaModel::move_speed_weight},
         {"atk_range_weight", &WarFormulaModel::atk_range_weight},
         {"defense_weight", &WarFormulaModel::defense_weight},
         {"magic_resist_weight", &WarFormulaModel::magic_resist_weight},
         {"critical_chance_weight", &WarFormulaModel::critical_chance_weight},
         {"evade_weight", &WarFormulaModel::evade_weight},
         {"lvl_adj_standard_value", &WarFormulaModel::lvl_adj_standard_value},
         {"lvl_adj_standard_level", &WarFormulaModel::lvl_adj_standard_level}});
    (void)kInit;
}

GuildwarResearchModel::GuildwarResearchModel() {
    static const bool kInit =
        Bean::initBean<GuildwarResearchModel>({{"type", &GuildwarResearchModel::type},
                                               {"level", &GuildwarResearchModel::level},
                                               {"name", &GuildwarResearchModel::name},
                                               {"value", &GuildwarResearchModel::value},
                                               {"next_exp", &GuildwarResearchModel::next_exp}});
    (void)kInit;
}

WarInfo::WarInfo() {
    static const bool kInit = Bean::initBean<WarInfo>({{"war_available", &WarInfo::war_available},
                                                       {"tourny_end_date", &WarInfo::tourny_end_date},
                                                       {"start_time", &WarInfo::start_time},
                                                       {"end_time", &WarInfo::end_time}});
    (void)kInit;
}

bool WarInfo::isInSeason() const {
    return TimeControl::getRemainTimeSe(start_time) <= 0 && TimeControl::getRemainTimeSe(end_time) > 0;
}

GuildWar::GuildWar() {
    static const bool kInit = Bean::initBean<GuildWar>({{"key", &GuildWar::key},
                                                        {"name", &GuildWar::name},
                                                        {"guild_id", &GuildWar::guild_id},
                                                        {"state", &GuildWar::state},
                                                        {"war_ticket", &GuildWar::war_ticket},
                                                        {"research1_level", &GuildWar::research1_level},
                                                        {"research1_exp", &GuildWar::research1_exp},
                                                        {"research2_level", &GuildWar::research2_level},
                                                        {"research2_exp", &GuildWar::research2_exp},
                                                        {"research3_level", &GuildWar::research3_level},
                                                        {"research3_exp", &GuildWar::research3_exp},
                                                        {"research4_level", &GuildWar::research4_level},
                                                        {"research4_exp", &GuildWar::research4_exp},
                                                        {"request_at", &GuildWar::request_at},
                                                        {"rank", &GuildWar::rank},
                                                        {"grade", &GuildWar::grade},
                                                        {"ticket_charge_time", &GuildWar::ticket_charge_time},
                                                        {"win", &GuildWar::win},
                                                        {"lose", &GuildWar::lose},
                                                        {"legion", &GuildWar::legion}});
    (void)kInit;
}

void WarDataSet::setDataSet(const platform::json::Value& json) {
    if (!json.isObject()) return;
    if (!json.contains("guildwar_research")) return;
    auto rows = tableList<GuildwarResearchModel>(json, "guildwar_research");
    std::map<int, std::map<int, std::shared_ptr<const GuildwarResearchModel>>> dict;
    for (auto& row : rows) dict[row->type].try_emplace(row->level, row);
    guildwarResearchDict = std::move(dict);
}

std::shared_ptr<const GuildwarResearchModel> WarDataSet::getRearchModelOne(int type, int level) {
    auto it = guildwarResearchDict.find(type);
    if (it == guildwarResearchDict.end()) return nullptr;
    auto jt = it->second.find(level);
    return jt == it->second.end() ? nullptr : jt->second;
}

void WarDataSet::reset() {
    guildwarResearchDict.clear();
    warInfo.reset();
}

}  // namespace game
