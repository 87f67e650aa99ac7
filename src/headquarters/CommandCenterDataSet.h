// What the headquarters knows: the mine rows, the player's miners and the mine's workforce.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "headquarters/MineWorker.h"
#include "stats/Stat.h"

namespace game {

// A lab research row.
struct ResearchModel : public Bean {
    ResearchModel();
    ResearchModel(std::string research_type, int seq);

    std::string research_type;
    int32_t seq = 0;
    std::optional<Stat> stat;  // read from the text "stat"; none when it names no stat
    std::string target;
    float init_effect_value = 0;
    float effect_value_incre = 0;

    void setdata(const Json& json) override;
    // Single-precision effect at a level.
    float getEffectValue(int level) const {
        return init_effect_value + effect_value_incre * static_cast<float>(level - 1);
    }
};

// The player's level of one lab research.
struct PlayerResearch : public Bean, public std::enable_shared_from_this<PlayerResearch> {
    PlayerResearch();

    int32_t player_id = 0;
    std::string research_type;  // the key
    int32_t level = 0;
};

class CommandCenterDataSet {
  public:
    static std::map<std::string, std::shared_ptr<MineModel>> mine_model_dict;    // by worker_type
    static std::map<std::string, std::shared_ptr<MineWorker>> mine_worker_dict;  // by worker_type
    static std::map<int, std::shared_ptr<MineWorker>> mine_worker_dict_idx;      // by index
    // Summed workforce of all miners before the stat multiplier; below 0 until computed.
    static BigDouble curWorkforce;
    // Each miner's part of curWorkforce, by worker_type.
    static std::map<std::string, BigDouble> workforceMap;

    static inline std::map<std::string, std::shared_ptr<const ResearchModel>> research_model_dict;  // by type

    static std::shared_ptr<MineModel> getMineModel(const std::string& type);
    // The miner of a worker type; none when no miner has that type.
    static std::shared_ptr<MineWorker> getMineWorkerByType(const std::string& type);
    // The research row of a research type, or none.
    static std::shared_ptr<const ResearchModel> getResearchModel(const std::string& research_type);
    static inline std::map<std::string, std::shared_ptr<PlayerResearch>> player_research_dict;  // by type
    static std::shared_ptr<PlayerResearch> GetPlayerResearch(const std::string& research_type);
    // The login's "research_data": its "player_research_list" is stored, each rebuilding its stat source.
    static void setResearchData(const platform::Json& json);
    static void setPlayerResearchList(const platform::Json& array);
    // Loader (false for a set without its object) of the table set "command_center"
    // ("command_center_model_set"): the research rows.
    static bool initModel(const platform::Json& json);
    // Stores the miner under its worker type and its index, replacing the entries with those keys.
    static void setMineWorker(const std::shared_ptr<MineWorker>& mine_worker);
    // Gives the miner with index 0 level 1 (a new account is being made); logged and skipped when
    // there is no such miner.
    static void unlockFirstMiner();
    // The rebirth reset of the mine: every miner above level 1 back to level 1, the workforce recounted
    // (the vault timer's restart is logged until the vault is built).
    static void resetMine();

    // Workforce per level of the miner's transcendence tier; zero when the miner has no row.
    static BigDouble getWorkforcePerLevel(const MineWorker& miner);
    // One miner's workforce: per level times level; for display (isUI) a level of 0 or less counts
    // as 1 and the stat multiplier is applied.
    static BigDouble getMinerWorkforce(const MineWorker& miner, bool isUI);
    static void refreshWorkforceAll();
    // The gold the mine adds per five-second beat.
    static BigDouble getWorkforce();

    static void reset();

    // The end stat of mine collection.
    static BigDouble incMinerCollectingValue();
};

}  // namespace game
