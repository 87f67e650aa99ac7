// Headquarters state: mine rows, the player's miners and the mine's workforce.
#include "headquarters/CommandCenterDataSet.h"

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "core/util/ZUtil.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kCommandCenterDataSetReset = platform::onReset([] { CommandCenterDataSet::reset(); });
// The progress snapshot carries the workforce ("g_pro").
const bool kSnapshotWorkforce = ZUtil::snapshotWorkforce.provide([] { return CommandCenterDataSet::getWorkforce(); });

}  // namespace

std::map<std::string, std::shared_ptr<MineModel>> CommandCenterDataSet::mine_model_dict;
std::map<std::string, std::shared_ptr<MineWorker>> CommandCenterDataSet::mine_worker_dict;
std::map<int, std::shared_ptr<MineWorker>> CommandCenterDataSet::mine_worker_dict_idx;
BigDouble CommandCenterDataSet::curWorkforce = BigDouble::MinusOne;
std::map<std::string, BigDouble> CommandCenterDataSet::workforceMap;

std::shared_ptr<MineModel> CommandCenterDataSet::getMineModel(const std::string& type) {
    const auto it = mine_model_dict.find(type);
    return it != mine_model_dict.end() ? it->second : nullptr;
}

void CommandCenterDataSet::setMineWorker(const std::shared_ptr<MineWorker>& mine_worker) {
    if (!mine_worker) return;
    mine_worker_dict[mine_worker->worker_type] = mine_worker;
    mine_worker_dict_idx[mine_worker->index] = mine_worker;
}

void CommandCenterDataSet::unlockFirstMiner() {
    auto it = mine_worker_dict_idx.find(0);
    if (it == mine_worker_dict_idx.end() || !it->second) {
        Log::w("CommandCenterDataSet", "no miner with index 0: first miner not unlocked");
        return;
    }
    it->second->set_level(1);
}

void CommandCenterDataSet::resetMine() {
    Log::w("CommandCenterDataSet", "the vault timer (0 boxes) is not built yet");
    for (const auto& [type, miner] : mine_worker_dict)
        if (miner && miner->level() > 1) miner->set_level(1);
    refreshWorkforceAll();
}

BigDouble CommandCenterDataSet::getWorkforcePerLevel(const MineWorker& miner) {
    const auto model = miner.model();
    if (!model) {
        Log::w("CommandCenterDataSet", "no mine row", miner.worker_type);
        return BigDouble::Zero;
    }
    if (miner.IsTranscendence2()) return model->transcend_collect_amount_2;
    if (miner.IsTranscendence()) return model->transcend_collect_amount;
    return model->init_collect_amount;
}

BigDouble CommandCenterDataSet::getMinerWorkforce(const MineWorker& miner, bool isUI) {
    int level = miner.level();
    if (level <= 0 && isUI) level = 1;
    const BigDouble w = getWorkforcePerLevel(miner) * BigDouble(level);
    return isUI ? w * incMinerCollectingValue() : w;
}

void CommandCenterDataSet::refreshWorkforceAll() {
    workforceMap.clear();
    curWorkforce = BigDouble::Zero;
    for (const auto& [type, miner] : mine_worker_dict) {
        const BigDouble w = getMinerWorkforce(*miner, false);
        curWorkforce += w;
        workforceMap[type] = w;
    }
}

BigDouble CommandCenterDataSet::getWorkforce() {
    if (curWorkforce <= BigDouble::Zero) refreshWorkforceAll();
    return curWorkforce * incMinerCollectingValue();
}

BigDouble CommandCenterDataSet::incMinerCollectingValue() {
    return StatManager::getEndStat(Stat::inc_miner_collecting_value, StatManager::BattleMode::story);
}

ResearchModel::ResearchModel() {
    static const bool kInit = Bean::initBean<ResearchModel>({{"research_type", &ResearchModel::research_type},
                                                             {"seq", &ResearchModel::seq},
                                                             {"target", &ResearchModel::target},
                                                             {"init_effect_value", &ResearchModel::init_effect_value},
                                                             {"effect_value_incre", &ResearchModel::effect_value_incre}});
    (void)kInit;
}

ResearchModel::ResearchModel(std::string research_type_, int seq_) : ResearchModel() {
    research_type = std::move(research_type_);
    seq = seq_;
}

void ResearchModel::setdata(const Json& json) {
    Bean::setdata(json);
    stat.reset();
    if (auto text = platform::json::getText(json, "stat")) stat = statFromName(*text);
}

PlayerResearch::PlayerResearch() {
    static const bool kInit = Bean::initBean<PlayerResearch>({{"player_id", &PlayerResearch::player_id},
                                                              {"research_type", &PlayerResearch::research_type},
                                                              {"level", &PlayerResearch::level}});
    (void)kInit;
}

std::shared_ptr<PlayerResearch> CommandCenterDataSet::GetPlayerResearch(const std::string& research_type) {
    auto it = player_research_dict.find(research_type);
    return it != player_research_dict.end() ? it->second : nullptr;
}

void CommandCenterDataSet::setResearchData(const platform::Json& json) {
    if (const platform::Json* list = platform::json::find(json, "player_research_list")) setPlayerResearchList(*list);
}

void CommandCenterDataSet::setPlayerResearchList(const platform::Json& array) {
    if (!array.is_array()) return;
    for (const auto& element : array) {
        if (!element.is_object()) {
            Log::e("CommandCenterDataSet", "research entry is not an object");
            continue;
        }
        auto research = std::make_shared<PlayerResearch>();
        try {
            research->Bean::setdata(element);
        } catch (const platform::JsonError& e) {
            Log::e("CommandCenterDataSet", "research entry not read", e.what());
            continue;
        }
        player_research_dict[research->research_type] = research;
        StatManager::updatePlayerResearch(research);
    }
}

bool CommandCenterDataSet::initModel(const platform::Json& json) {
    const platform::Json* set = tableSet(json, "command_center_model_set");
    if (!set) return false;
    auto rows = tableList<ResearchModel>(*set, "research_model_list");
    research_model_dict.clear();
    for (auto& r : rows) research_model_dict[r->research_type] = r;
    return true;
}

std::shared_ptr<MineWorker> CommandCenterDataSet::getMineWorkerByType(const std::string& type) {
    auto it = mine_worker_dict.find(type);
    return it != mine_worker_dict.end() ? it->second : nullptr;
}

std::shared_ptr<const ResearchModel> CommandCenterDataSet::getResearchModel(const std::string& research_type) {
    auto it = research_model_dict.find(research_type);
    return it != research_model_dict.end() ? it->second : nullptr;
}

void CommandCenterDataSet::reset() {
    research_model_dict.clear();
    player_research_dict.clear();
    mine_model_dict.clear();
    mine_worker_dict.clear();
    mine_worker_dict_idx.clear();
    curWorkforce = BigDouble::MinusOne;
    workforceMap.clear();
}

namespace {

// The login hand-over steps this data set receives.
const bool kCommandCenterDataSetLoginSteps = GameLogin::addSteps({
    {"CommandCenterDataSet.setResearchData",
     [](const platform::Json* v) { CommandCenterDataSet::setResearchData(*v); }},
});
const bool kCommandCenterDataSetLoader = ModelControl::addLoader("command_center", CommandCenterDataSet::initModel);

}  // namespace

}  // namespace game
