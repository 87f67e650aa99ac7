// What the headquarters knows: the mine and research tables, the vault, the player's miners, research
// and workroom records, and the mine's economy (prices, hiring, workforce).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/FlatMap.h"
#include "headquarters/MineWorker.h"
#include "stats/Stat.h"

namespace game {

// The research constants (one row); kept, read by nothing.
struct ResearchConstModel : public Bean {
    ResearchConstModel();

    int32_t stage_clear_flask_multiplier = 0;
    int32_t init_flask_earn = 0;
    int32_t flask_per_monster_adder = 0;
};

// A lab research row.
struct ResearchModel : public Bean {
    ResearchModel();
    ResearchModel(std::string research_type, int seq);

    std::string research_type;
    int32_t unlock_hero_level = 0;
    BigDouble init_unlock_cost;     // flask price of the unlock, base of every later price
    BigDouble research_cost_incre;  // price increment per level
    int32_t max_level = 0;
    float init_effect_value = 0;
    float effect_value_incre = 0;
    std::string icon;
    int32_t seq = 0;
    int32_t tab = 0;             // 2: the workroom's tab, priced by its own stat
    std::optional<Stat> stat;    // read from the text "effect_type"; none when it names no stat
    std::string target;

    // The registered fields, the big numbers and the stat. Throws platform::JsonError on an unreadable value.
    void setdata(const platform::json::Value& json) override;
    // Flask price of the step from level (0: the unlock).
    BigDouble getCostValue(int level) const;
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
    int32_t level = 0;          // 0: locked

    int getLevel() const { return level < 1 ? 1 : level; }
    bool isUnlocked() const { return level > 0; }
    // The row of research_type, looked up on first use and kept once found.
    std::shared_ptr<const ResearchModel> model() const;

    // Fills the record, then rebuilds its stat source (a shared record only).
    void setdata(const platform::json::Value& json) override;
    // Fills the record only (another player's view).
    void setPlayerResearchData(const platform::json::Value& json);

private:
    mutable std::shared_ptr<const ResearchModel> model_;
};

// One workroom record.
struct PlayerWorkshop : public Bean {
    PlayerWorkshop();

    int32_t index = 0;
    std::string workshop_type;  // the key
    int32_t level = 0;

    int getLevel() const { return level < 1 ? 1 : level; }
    bool isUnlocked() const { return level > 0; }
};

class CommandCenterDataSet {
  public:
    static constexpr int MINER_MAX_LEVEL = 1'000'000'000;
    // The largest power of ten of a mine row's collect amount: times the highest level, a day of
    // five-second beats and any stat multiplier, the gold stays far inside the amount bound (10^308).
    static constexpr double MAX_COLLECT_AMOUNT_EXPONENT = 200;

    static inline std::shared_ptr<const MineConstModel> mine_const_model;
    static inline std::shared_ptr<const ResearchConstModel> research_const_model;
    static FlatMap<std::string, std::shared_ptr<MineModel>> mine_model_dict;  // by worker_type
    static inline FlatMap<std::string, std::shared_ptr<const ResearchModel>> research_model_dict;  // by type

    static inline std::shared_ptr<PlayerMine> player_mine;  // none until the first fill
    static std::map<std::string, std::shared_ptr<MineWorker>> mine_worker_dict;  // by worker_type
    static std::map<int, std::shared_ptr<MineWorker>> mine_worker_dict_idx;      // by index
    static inline std::map<std::string, std::shared_ptr<PlayerResearch>> player_research_dict;  // by type
    static inline std::map<std::string, std::shared_ptr<PlayerWorkshop>> player_workshop_dict;  // by type
    // Summed workforce of all miners before the stat multiplier; below 0 until computed.
    static BigDouble curWorkforce;
    // Each miner's part of curWorkforce, by worker_type.
    static std::map<std::string, BigDouble> workforceMap;

    // ---- loading and filling
    // Loader (false for a set without its object) of the table set "command_center"
    // ("command_center_model_set"): the two constants rows and the miner and research rows.
    static bool initModel(const platform::json::Value& json);
    // The login's (or a purchase's) "mine_data": "player_mine" and "mine_worker_list".
    static void setMineData(const platform::json::Value& json);
    // The login's "research_data": "player_research_list" and "player_workshop_list".
    static void setResearchData(const platform::json::Value& json);
    static void setPlayerMine(const platform::json::Value& json);
    static void setPlayerMine(const platform::Json* json);
    static void setMineWorkerList(const platform::json::Value& json_arr);
    static void setMineWorkerList(const std::vector<std::shared_ptr<MineWorker>>& mine_worker_list);
    // Stores the miner under its worker type and its index, replacing the entries with those keys.
    static void setMineWorker(const std::shared_ptr<MineWorker>& mine_worker);
    static void setMineWorker(const platform::json::Value& json);
    static void setPlayerResearchList(const platform::json::Value& json_arr);
    static void setPlayerResearchList(const platform::Json* json_arr);
    static void setPlayerResearchList(const std::vector<std::shared_ptr<PlayerResearch>>& list);
    static void setPlayerResearch(const std::shared_ptr<PlayerResearch>& research);
    static void setPlayerResearch(const platform::json::Value& json);
    static void setPlayerWorkshopList(const platform::json::Value& json_arr);
    static void setPlayerWorkshopList(const std::vector<std::shared_ptr<PlayerWorkshop>>& list);
    static void setPlayerWorkshop(const std::shared_ptr<PlayerWorkshop>& workshop);
    static void setPlayerWorkshop(const platform::json::Value& json);

    // ---- look-ups (none when absent)
    static std::shared_ptr<MineModel> getMineModel(const std::string& type);
    static std::shared_ptr<const ResearchModel> getResearchModel(const std::string& research_type);
    static std::shared_ptr<PlayerResearch> GetPlayerResearch(const std::string& research_type);
    // Every research record, by unlock_hero_level then seq of its row.
    static std::vector<std::shared_ptr<PlayerResearch>> getPlayerRearchList();
    static std::shared_ptr<MineWorker> getMineWorkerByType(const std::string& type);
    static std::shared_ptr<MineWorker> getMineWorkerByIdx(int idx);
    // Ascending: by index; otherwise tier 0 and 1 before tier 2, tier 0 before 1, then by index.
    static std::vector<std::shared_ptr<MineWorker>> getMineWorkerList(bool ascendingOrder);
    static int getLastWorkerIdx();
    // The index the miner list shows first.
    static int getCurWorkerIdx();
    static bool isAllMinerUnlocked();
    static int getMaxTranscendLevel();

    // ---- mine economy
    // Gold price of amount levels above level.
    static BigDouble getMinerLevelupCost(const MineWorker& miner, int amount, int level);
    // The multi-level amount the player's gold (or prvGold) covers, within the level cap.
    static int getMinerMaxLevelupMult(const MineWorker& miner);
    static int getMinerMaxLevelupMult(const MineWorker& miner, const BigDouble& prvGold);
    // Levels up (hiring, with the lower miners free, when isUnlock) and pays; unchanged when the gold
    // does not cover it. The level never passes MINER_MAX_LEVEL.
    static std::shared_ptr<MineWorker> minerLevelUp(const std::shared_ptr<MineWorker>& miner, int amount,
                                                    bool isUnlock);
    static BigDouble getMinerTrancendCost(const MineWorker& miner);
    // Back to level 1 at the next tier for the gold price; unchanged when the gold falls short, unless the
    // server accepted it already: then it is applied and the gold charged down to 0 at most (logged).
    static std::shared_ptr<MineWorker> minerTranscend(const std::shared_ptr<MineWorker>& miner,
                                                      bool serverAccepted = false);
    // Workforce per level of the miner's transcendence tier; zero when the miner has no row.
    static BigDouble getWorkforcePerLevel(const MineWorker& miner);
    // One miner's workforce: per level times level; for display (isUI) a level of 0 or less counts
    // as 1 and the stat multiplier is applied. By type: zero without such a miner.
    static BigDouble getMinerWorkforce(const MineWorker& miner, bool isUI);
    static BigDouble getMinerWorkforce(const std::string& workerType, bool isUI);
    static void refreshWorkforceAll();
    // Recounts one miner's part of the total by the difference.
    static void refreshWorkforceMiner(const std::string& workerType);
    // The gold the mine adds per five-second beat.
    static BigDouble getWorkforce();
    // Vault capacity in boxes.
    static int getHarvestMaxCount();
    // Rebirth: the vault emptied, every miner above level 1 back to 1, the workforce recounted later,
    // and the snapshot's changed miners dropped.
    static void resetMine();
    // Gives the miner with index 0 level 1 (a new account is being made); logged and skipped when
    // there is no such miner.
    static void unlockFirstMiner();

    // The end stat of mine collection.
    static BigDouble incMinerCollectingValue();
    // A divisor end stat of the story mode; at or below 0 it counts as 1 (logged).
    static BigDouble divisorStat(Stat stat);
    // Whether a worker type may name a skeleton: letters, digits, "_" and "-" only (else logged).
    static bool isSkeletonKey(std::string_view workerType);

    static void reset();
};

}  // namespace game
