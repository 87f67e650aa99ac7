// The guild war tables and the live war state the server reports, held for the run.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "guildwar/TournyRecords.h"
#include "guildwar/WarRecords.h"
#include "platform/Json.h"

namespace game {

class WarDataSet {
  public:
    static constexpr int WAR_DATA_REFRESH_TIME = 10;
    static constexpr int WAR_LOG_REFRESH_TIME = 10;

    static inline std::shared_ptr<GuildwarInfo> guildwarInfo;
    static inline FlatMap<int, std::shared_ptr<GuildwarRankModel>> guildwarRankDict;  // by grade
    // Research rows by type, then level; the first row of a type and level wins.
    static inline FlatMap<int, FlatMap<int, std::shared_ptr<const GuildwarResearchModel>>>
        guildwarResearchDict;
    static inline FlatMap<int, std::shared_ptr<GuildwarSeasonReward>> guildwarRewardDict;   // by id
    static inline std::vector<std::shared_ptr<GuildwarSeasonReward>> guildwarRewardOrder;   // table order

    static inline std::shared_ptr<WarInfo> warInfo;
    static inline std::shared_ptr<WarMain> warMain;
    static inline std::shared_ptr<GuildWar> curGuildwar;  // the own guild's; watching leaves it
    static inline std::shared_ptr<GuildWar> allyGuildwar;
    static inline std::shared_ptr<GuildWar> oppoGuildWar;
    static inline std::shared_ptr<WarPlayer> warPlayer;
    static inline bool isJoin = false;
    static inline std::shared_ptr<TournyDataView> tournyData;
    static inline bool isAutoJoin = false;
    static inline WarList<WarResearchUserRank> researchRankList;
    static inline std::map<int, WarList<WarLeagueRankView>> leagueRankList;
    static inline std::shared_ptr<WarLeagueRankView> myRank;
    static inline WarList<TourSchedule> tourScheduleList;
    static inline WarList<TourMatchSchedule> tourMatchScheduleList;
    static inline WarList<TournyGuild> tourNextMatchGuildList;
    static inline std::shared_ptr<TournyGuild> myGuildTour;
    static inline WarList<TournyGuildLeagueView> tourLeagueViewList;

    // Takes the war tables from the guild table set's "guild_model_set" object: all four are read
    // before any is replaced, so an unreadable row (thrown) leaves them as they were; an absent table
    // keeps what was held.
    static void setDataSet(const platform::json::Value& json);

    // Table queries; none when the table lacks the row.
    static std::shared_ptr<const GuildwarResearchModel> getRearchModelOne(int type, int level);
    static std::shared_ptr<GuildwarRankModel> getWarRankModel(int grade);
    // Grade 1 by exact rank, any other grade its first row in table order.
    static std::shared_ptr<GuildwarSeasonReward> getSeasonRewardModel(int grade, int rank);
    // All reward rows in table order; none when the table is absent or empty.
    static WarList<GuildwarSeasonReward> getSeasonRewardModelList();

    // Setters of the live state, each given its reply's payload; an absent key keeps the slot unless
    // said otherwise.
    static void setWarInfo(const platform::json::Value& json);
    static void setWarMain(const platform::json::Value& json);
    static void setGuildWar(const platform::json::Value& json);
    static void setOppoGuildWar(const platform::json::Value& json);
    static void setAllyGuildWar(const platform::json::Value& json);
    static void setEnemyGuildWar(const platform::json::Value& json);
    static void setWarPlayer(const platform::json::Value& json);
    static void setJoin(const platform::json::Value& json);              // both flags always assigned
    static void setResearchRankList(const platform::json::Value& json);  // none when absent
    // Empties the league's list in place, then stores the reply's list when it has one.
    static void setWarRankList(int league, const platform::json::Value& json);
    static void setMyRank(const platform::json::Value& json);

    static WarList<WarLeagueRankView> getWarRankList(int league);
    static std::shared_ptr<WarLeagueRankView> getMyWarRank() { return myRank; }
    static std::shared_ptr<GuildWar> getAllyGuildwar(bool isWatch, int isAlly);
    static std::shared_ptr<GuildWar> getEnemyGuildwar(bool isWatch, int isAlly);

    // Tournament state; the list setters set none for an absent array.
    static void setTournyData(const platform::json::Value& json);
    static void setTournyDataClear() { tournyData.reset(); }
    static void setTourScheduleList(const platform::json::Value& json);
    static void setTourMatchScheduleList(const platform::json::Value& json);
    static void setTourNextMatchScheduleList(const platform::json::Value& json);
    static void setMyGuildTour(const platform::json::Value& json);
    static void setTourLeagueViewList(const platform::json::Value& json);
    // The bracket of that league; none when there is none.
    static std::shared_ptr<TourMatchSchedule> getTourSchedule(int league);

    static void reset();
};

}  // namespace game
