// The guild raid of the process: the rows of the table set "guildboss" and the raid state the replies
// carry (season, boss, own records, battles, rankings, rewards) with the raid party's guardian types.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "platform/Json.h"
#include "player/Reward.h"
#include "raid/GuildbossRecords.h"

namespace game {

class Guardian;

class GuildbossDataSet {
  public:
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;
    template <class T>
    using List = std::shared_ptr<std::vector<std::shared_ptr<T>>>;  // none before the first reply

    // ---- tables
    static inline std::shared_ptr<const GuildbossBattleModel> guildboss_battle_model;
    static inline std::shared_ptr<const GuildbossConstModel> guildboss_const_model;
    static inline FlatMap<int, std::shared_ptr<const GuildbossFloorModel>>
        guildboss_floor_model_dict;  // by floor
    static inline FlatMap<int, std::shared_ptr<const GuildbossSeasonRewardModel>>
        guildboss_season_reward_model_dict;  // by group
    static inline FlatMap<int, std::vector<std::shared_ptr<const GuildbossRandomRewardModel>>>
        guildboss_random_reward_model_dict;  // by box id, rows in table order
    static inline FlatMap<int, std::shared_ptr<const GuildbossBossPassiveModel>>
        guildboss_boss_passive_model_dict;
    static inline int maxBattleModelFloor = 0;
    // The season reward groups in table order.
    static inline std::vector<int> seasonRewardOrder;

    // ---- raid state
    static inline std::vector<std::string> partyTypeList;    // the active raid party's guardian types
    static inline std::vector<std::string> standbyTypeList;  // the other owned guardians' types
    static inline std::shared_ptr<GuildbossSeason> guildbossSeason;
    static inline std::shared_ptr<GuildbossMain> guildbossMain;
    static inline std::shared_ptr<PlayerGuildboss> playerGuildBoss;
    static inline std::shared_ptr<PlayerGuildboss> prevPlayerGuildBoss;
    static inline List<GuildbossBattle> guildbossBattleList;  // sorted and ranked
    static inline bool isRewarded = false;                    // the boss floor's reward taken
    static inline std::shared_ptr<std::vector<Reward>> dailyRewardList;
    static inline std::shared_ptr<GuildbossSeasonReward> guildbossSeasonReward;
    static inline List<GuildbossRankView> curRankList;
    static inline List<GuildbossRankView> prevRankList;
    static inline std::shared_ptr<GuildbossRankView> curRank;
    static inline std::shared_ptr<GuildbossRankView> prevRank;
    static inline List<PlayerGuildboss> playerGuildbossList;  // sorted and ranked

    static std::shared_ptr<GuildbossSeason> getCurSeason() { return guildbossSeason; }
    static std::shared_ptr<GuildbossMain> getGuildbossMain() { return guildbossMain; }
    static std::shared_ptr<PlayerGuildboss> getPlayerGuildBoss() { return playerGuildBoss; }
    static std::shared_ptr<PlayerGuildboss> getPrevPlayerGuildBoss() { return prevPlayerGuildBoss; }
    static std::shared_ptr<GuildbossSeasonReward> getGuildbossSeasonReward() { return guildbossSeasonReward; }
    static List<GuildbossBattle> getGuildbossBattleList() { return guildbossBattleList; }
    static bool getFloorRewarded() { return isRewarded; }
    static std::shared_ptr<std::vector<Reward>> getDailyRewardList() { return dailyRewardList; }
    static List<GuildbossRankView> getCurRankList() { return curRankList; }
    static std::shared_ptr<GuildbossRankView> getCurRank() { return curRank; }
    static List<GuildbossRankView> getPrevRankList() { return prevRankList; }
    static std::shared_ptr<GuildbossRankView> getPrevRank() { return prevRank; }
    static List<PlayerGuildboss> getPlayerGuildbossList() { return playerGuildbossList; }

    // Loader of the table set "guildboss" (false, nothing replaced, for a set that cannot be read).
    // A repeated floor, group or passive id keeps the first row (logged).
    static bool initModel(const platform::json::Value& json);
    // The floor's row; a floor above the last row uses the last row; a missing floor at or below it,
    // and any floor of an empty table, gives none.
    static std::shared_ptr<const GuildbossFloorModel> getCurFloorModel(int floor);
    static std::shared_ptr<const GuildbossBossPassiveModel> getBossPassiveModel(int id);
    static std::shared_ptr<const GuildbossSeasonRewardModel> getSeasonRewardModel(int id);
    static std::vector<std::shared_ptr<const GuildbossSeasonRewardModel>> getGuildbossSeasonRewardModelList();
    // The rows of a reward box; none for an unknown box.
    static const std::vector<std::shared_ptr<const GuildbossRandomRewardModel>>* getGuildbossRandomRewardModelList(
        int rewardId);

    // Reply setters, each given the payload object. An absent key keeps what is held, except
    // "is_rewarded" (absent: false) and "daily_reward" (absent: none).
    static void setGuildbossSeason(const platform::json::Value& json);
    static void setGuildbossMain(const platform::json::Value& json);
    static void setPlayerGuildBoss(const platform::json::Value& json);
    static void setPrevPlayerGuildBoss(const platform::json::Value& json);
    // "guildboss_battle_list" sorted and ranked, at most maxBattleCount() of it.
    static void setGuildbossBattleList(const platform::json::Value& json);
    // Merges "guildboss_battle": the member's row is replaced (the last of several), the list re-ranked
    // and kept within maxBattleCount().
    static void setGuildbossBattleOne(const platform::json::Value& json);
    static void setFloorRewarded(const platform::json::Value& json);
    static void setDailyRewardList(const platform::json::Value& json);
    static void setGuildbossSeasonReward(const platform::json::Value& json);
    static void updateCurRankList(const platform::json::Value& json);
    static void updateCurRank(const platform::json::Value& json);
    static void updatePrevRankList(const platform::json::Value& json);
    static void updatePrevRank(const platform::json::Value& json);
    static void updatePlayerGuildbossList(const platform::json::Value& json);

    // Rebuilds both type lists from the owned guardians by the own record's current_party (1 or 2;
    // any other: both empty). Without an own record the lists stay.
    static void SetPartyMember();
    // Stores each guardian of a deploy reply and moves its type between the party and standby lists.
    static void AfterDeploy(const platform::json::Value& changeJArr);
    // The held guardians of the type lists, in the base order.
    static GuardianList partyList();
    static GuardianList standbyList();
    // The active party's guardians that may fight on the floor (the floor's ban group left out), in
    // the base order; empty without an own record or a floor row.
    static GuardianList getCurRaidGuardianList(int floor);

    // The battles of a floor: one per member the guild holds at most (the held guild's max_member, else
    // the largest of the guild level rows); no bound without either.
    static std::optional<size_t> maxBattleCount();
    // A sorted list past maxBattleCount() loses its last battles, with a log line.
    static void boundBattleList(std::vector<std::shared_ptr<GuildbossBattle>>& list);
    // Negative when one comes first: more damage, then the earlier change.
    static int compareBattle(const GuildbossBattle& one, const GuildbossBattle& two);
    // More total damage, then the smaller player id.
    static int comparePlayerGuildboss(const PlayerGuildboss& one, const PlayerGuildboss& two);

    static void reset();
};

}  // namespace game
