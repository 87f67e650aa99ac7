// What the headquarters knows: the mine rows, the player's miners and the mine's workforce.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "headquarters/MineWorker.h"

namespace game {

// A lab research row, as far as its name is read from it.
struct ResearchModel {
    std::string research_type;
    int seq = 0;
};

class CommandCenterDataSet {
public:
    static std::map<std::string, std::shared_ptr<MineModel>> mine_model_dict;     // by worker_type
    static std::map<std::string, std::shared_ptr<MineWorker>> mine_worker_dict;   // by worker_type
    static std::map<int, std::shared_ptr<MineWorker>> mine_worker_dict_idx;       // by index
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
    // Stores the miner under its worker type and its index, replacing the entries with those keys.
    static void setMineWorker(const std::shared_ptr<MineWorker>& mine_worker);
    // Gives the miner with index 0 level 1 (a new account is being made); logged and skipped when
    // there is no such miner.
    static void unlockFirstMiner();

    // Workforce per level of the miner's transcendence tier; zero when the miner has no row.
    static BigDouble getWorkforcePerLevel(const MineWorker& miner);
    // One miner's workforce: per level times level; for display (isUI) a level of 0 or less counts
    // as 1 and the stat multiplier is applied.
    static BigDouble getMinerWorkforce(const MineWorker& miner, bool isUI);
    static void refreshWorkforceAll();
    // The gold the mine adds per five-second beat.
    static BigDouble getWorkforce();

    static void reset();

private:
    // The end stat of mine collection; 1 (no bonus) while no stat source adds to it.
    static BigDouble incMinerCollectingValue();
};

}  // namespace game
