// The global ranking board as the server last sent it: the hero level, guardian count, arena, tower
// (running and previous season) and raid lists with the player's own entries, and the team of the player
// last looked up.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/Bean.h"
#include "platform/Json.h"
#include "raid/GuildbossRecords.h"

namespace game {

class Guardian;

// One player's row of the hero level board.
struct HeroLevelRankView : public Bean {
    HeroLevelRankView();

    int32_t rank = 0;
    std::string percent_rank;
    std::string player_name;  // also the key of the player's team look-up
    std::string guild_name;   // bound to no key
    int32_t player_level = 0;
    int32_t player_max_stage = 0;
};

// One player's row of the guardian count board.
struct GuardianCountRankView : public Bean {
    GuardianCountRankView();

    std::string rank;  // a whole number as text
    std::string percent_rank;
    std::string player_name;
    std::string guild_name;
    int32_t rank4 = 0;  // guardians at rank 4
    int32_t rank5 = 0;
    int32_t rank6 = 0;
    int32_t rank7 = 0;
};

class RankingDataSet {
  public:
    template <class T>
    using List = std::shared_ptr<std::vector<std::shared_ptr<T>>>;  // none: not in the last board reply

    // Every board field is written by each board reply; nothing else changes them.
    static inline List<HeroLevelRankView> heroRankingList;
    static inline std::shared_ptr<HeroLevelRankView> myHeroRanking;
    static inline List<GuardianCountRankView> guardianRankingList;
    static inline std::shared_ptr<GuardianCountRankView> myGuardianRanking;
    static inline List<ArenaRankView> arenaRankingList;
    static inline std::shared_ptr<ArenaRankView> myArenaRanking;
    static inline List<TowerRankView> towerRankingList;  // the running season
    static inline std::shared_ptr<TowerRankView> myTowerRanking;
    static inline List<TowerRankView> prevTowerRankingList;  // the previous season
    static inline std::shared_ptr<TowerRankView> prevMyTowerRanking;
    static inline List<RaidRankView> raidRankingList;
    static inline std::shared_ptr<RaidRankView> myRaidRanking;
    // The guardian records of the looked-up team (another player's, held in memory only); never none.
    static inline std::vector<std::shared_ptr<Guardian>> teamGuardianList;

    // Six pairs of a list and an own entry; each field becomes the records of its value, or none when the
    // value is absent or null. An unreadable row is left out, an unreadable entry is none (logged).
    static void setRanking(const platform::json::Value& heroRanking, const platform::json::Value& myHero,
                           const platform::json::Value& guardianRanking, const platform::json::Value& myGuardian,
                           const platform::json::Value& arenaRanking, const platform::json::Value& myArena,
                           const platform::json::Value& towerRanking, const platform::json::Value& myTower,
                           const platform::json::Value& prevTowerRanking, const platform::json::Value& prevMyTower,
                           const platform::json::Value& raidRanking, const platform::json::Value& myRaid);
    // The team is replaced by the list's guardians, or emptied when there is no list. Unreadable entries
    // are skipped, logged.
    static void setTeamlist(const platform::json::Value& list);
    // setTeamlist with the "guardian_list" of a whole team reply's "ranking_team_response".
    static void setTeamGuardianList(const platform::Json* reply);
    static void reset();
};

}  // namespace game
