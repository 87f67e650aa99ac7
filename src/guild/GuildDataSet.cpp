// The guild state of the process, the level and welfare rows and the welfare effect rule.
#include "guild/GuildDataSet.h"

#include <algorithm>
#include <cmath>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "core/net/Comm.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guildwar/WarDataSet.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kGuildDataSetReset = platform::onReset([] { GuildDataSet::reset(); });

// The waiting time left until a server moment, as hours, minutes and seconds.
std::string remainText(int64_t moment) {
    return ZUtil::toTimeStr(std::max<int64_t>(0, TimeControl::getRemainTimeSe(moment)));
}

// The refusals of a member who left a guild too recently show the time left.
using TextValues = std::optional<std::vector<std::string>>;
const bool kRejoinDelayText = Comm::addErrorParams("SERVER_rejoin_delay", []() -> TextValues {
    const auto member = GuildDataSet::getCurPlayerGuild();
    if (!member) return std::nullopt;
    int delay = 0;
    if (GuildDataSet::guild_info_model)
        delay = GuildDataSet::guild_info_model->rejoin_delay;
    else
        Log::w("Comm.openError", "no guild constants row: rejoin delay taken as 0");
    return std::vector<std::string>{remainText(member->exit_at + delay)};
});
const bool kResearchJoinDelayText = Comm::addErrorParams("SERVER_research_join_delay", []() -> TextValues {
    const auto member = GuildDataSet::getCurPlayerGuild();
    if (!member) return std::nullopt;
    return std::vector<std::string>{remainText(member->research_join_at)};
});

}  // namespace

std::shared_ptr<GuildInfoModel> GuildDataSet::guild_info_model;
std::shared_ptr<PlayerGuild> GuildDataSet::curPlayerGuild;
std::optional<std::string> GuildDataSet::chatUrl;

GuildLevelModel::GuildLevelModel() {
    static const bool kInit = Bean::initBean<GuildLevelModel>({{"level", &GuildLevelModel::level},
                                                               {"max_member", &GuildLevelModel::max_member},
                                                               {"buf_type", &GuildLevelModel::buf_type},
                                                               {"buf_value", &GuildLevelModel::buf_value}});
    (void)kInit;
}

GuildWelfareModel::GuildWelfareModel() {
    static const bool kInit = Bean::initBean<GuildWelfareModel>({{"id", &GuildWelfareModel::id},
                                                                 {"max_level", &GuildWelfareModel::max_level},
                                                                 {"target", &GuildWelfareModel::target},
                                                                 {"effect_inc_rate", &GuildWelfareModel::effect_inc_rate}});
    (void)kInit;
}

void GuildWelfareModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    effectType.reset();
    if (auto text = platform::json::getText(json, "effect_type")) effectType = statFromNameIgnoreCase(*text);
}

GuildWelfare::GuildWelfare() {
    static const bool kInit = Bean::initBean<GuildWelfare>({{"guild_id", &GuildWelfare::guild_id},
                                                            {"welfare_id", &GuildWelfare::welfare_id},
                                                            {"level", &GuildWelfare::level}});
    (void)kInit;
}

std::shared_ptr<const GuildWelfareModel> GuildWelfare::getModel() const {
    return GuildDataSet::getGuildWelfareModel(welfare_id);
}

BigDouble GuildWelfare::getCurrentEffectValue() const {
    const auto m = getModel();
    if (!m || !m->effectType) return BigDouble::Zero;
    switch (*m->effectType) {
        case Stat::inc_health:
        case Stat::inc_critical_damage:
        case Stat::inc_damage:
        case Stat::inc_damage_reduce:
        case Stat::inc_miner_collecting_value:
            if (level < 1) return BigDouble::Zero;
            return BigDouble(std::pow(static_cast<double>(m->effect_inc_rate), level - 1) * 100.0);
        case Stat::inc_dragon_gem:
        case Stat::inc_dungeon_resource:
            return BigDouble(m->effect_inc_rate * static_cast<float>(level) * 100.0f);
        default:
            return BigDouble::Zero;
    }
}

std::shared_ptr<const GuildLevelModel> GuildDataSet::getGuildLevelModel(int level) {
    auto it = guild_level_model_dict.find(level);
    return it == guild_level_model_dict.end() ? nullptr : it->second;
}

std::shared_ptr<const GuildWelfareModel> GuildDataSet::getGuildWelfareModel(int id) {
    auto it = guildWelfareModelDic.find(id);
    return it == guildWelfareModelDic.end() ? nullptr : it->second;
}

void GuildDataSet::setGuildWelfareList(const platform::json::Value& array) {
    guildWelfareList.clear();
    if (array.isArray()) {
        try {
            guildWelfareList = Bean::makeBeanList<GuildWelfare>(array);
        } catch (const platform::JsonError& e) {
            Log::e("GuildDataSet", "welfare list not read", e.what());
        }
    }
    StatManager::updateGuild(guildWelfareList);
}

bool GuildDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "guild_model_set");
    if (!set.present()) return false;
    const platform::json::Value formula = set.find("war_formula_model");
    std::shared_ptr<WarFormulaModel> formulaRow;
    if (formula.present()) formulaRow = Bean::makeBean<WarFormulaModel>(formula);
    auto levels = tableList<GuildLevelModel>(set, "guildboss_level_model_list");
    const bool hasWelfare = set.contains("guild_welfare_model_list");
    auto welfare = tableList<GuildWelfareModel>(set, "guild_welfare_model_list");
    WarDataSet::setDataSet(set);  // the last that may refuse a row, before anything is replaced
    guild_level_model_dict.clear();
    for (auto& l : levels) guild_level_model_dict[l->level] = l;
    if (formulaRow) war_formula_model = formulaRow;
    if (hasWelfare) {
        guildWelfareModelDic.clear();
        for (auto& w : welfare) guildWelfareModelDic[w->id] = w;
    }
    return true;
}

void GuildDataSet::reset() {
    guild_info_model.reset();
    curPlayerGuild.reset();
    chatUrl.reset();
    war_formula_model.reset();
    guild_level_model_dict.clear();
    guildWelfareModelDic.clear();
    guildWelfareList.clear();
    login_in_guild = false;
}

namespace {

// The login hand-over steps this data set receives.
const bool kGuildDataSetLoginSteps = GameLogin::addSteps({
    {"GuildDataSet.setGuildWelfareList",
     [](const platform::json::Value& v) { GuildDataSet::setGuildWelfareList(v); }},
    {"GuildDataSet.login_in_guild",
     [](const platform::json::Value& v) { GuildDataSet::login_in_guild = v.toInt("is_in_guild") > 0; }},
});
const bool kGuildDataSetLoader = ModelControl::addLoader("guild", GuildDataSet::initModel);

}  // namespace

}  // namespace game
