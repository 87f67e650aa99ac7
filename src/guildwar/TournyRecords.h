// Tournament records: the reward rows of the "tourny" table set and the server's tournament views.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"
#include "guildwar/WarRecords.h"

namespace game {

// A tournament reward row ("tourny_reward_model_list").
struct TournyRewardModel : public Bean {
    TournyRewardModel();

    int32_t id = 0;
    int32_t league = 0;
    int32_t rank_start = 0;
    int32_t rank_end = 0;
    std::string reward_fc;  // kind "_" count: force coins
    std::string reward_d;   // kind "_" count: diamonds
    int32_t rewardFcCount = 0;
    int32_t rewardDCount = 0;

    // The fields, then the two counts from the reward texts (0 for a text without a whole count).
    void setdata(const platform::json::Value& json) override;
};

// The own guild's tournament state ("tourny_data").
struct TournyDataView : public Bean {
    TournyDataView();

    int32_t state = 0;       // 1 round preparation, 3 round battles, 7 and 10 round over
    int32_t next_round = 0;  // 1 to 7; 0 none
    bool next_round_delayed = false;
    std::string next_round_time;
    int64_t next_match_at = 0;
    int64_t next_battle_at = 0;
    int32_t league = 0;  // below 1: no league
    std::string group;   // "A" to "D"
    bool is_watch = false;
    int32_t rank = 0;
};

// One round of the schedule ("schedule").
struct TourSchedule : public Bean {
    TourSchedule();

    int32_t day = 0;
    std::string time;
    int64_t tick = 0;
    int32_t round = 0;
    bool delayed = false;
};

// A guild in the tournament.
struct TournyGuild : public Bean {
    TournyGuild();

    std::string name;
    std::string legion;
    int32_t emblem = 0;
    bool lose1 = false;
    bool lose2 = false;
    bool group_winner1 = false;  // won its group-stage bracket
    bool group_winner2 = false;  // won the top-eight stage
    int32_t league = 0;
    int32_t level = 0;
    int32_t win = 0;
    int32_t loss = 0;
    int32_t position = 0;
    std::string group;
    int32_t placementId1 = 0;  // 0 to 63
    int32_t placementId2 = 0;  // 0 to 7
    std::string record1;       // group stage, "W" or "L" per war
    std::string record2;       // top-eight stage

    bool isFirstBattleWin() const;
    bool isFirstBattleWin2() const;
    int getFirstRoundBattleCount() const;
    bool isSecondFirstBattleWin() const;
    bool isSecondFirstBattleWin2() const;
    bool isSecondFirstBattleLose() const;
    int getSecondRoundBattleCount() const;
};

// The bracket of one league ("match").
struct TourMatchSchedule : public Bean {
    TourMatchSchedule();

    int32_t league = 0;
    WarList<TournyGuild> guildList;  // "guild"
    WarList<TournyGuild> top2List;   // "top_2"
    WarList<TournyGuild> top8List;   // "top_8"

    void setdata(const platform::json::Value& json) override;
};

// The tournament ranking of one league ("league_list" of the ranking page).
struct TournyGuildLeagueView : public Bean {
    TournyGuildLeagueView();

    int32_t league = 0;
    WarList<TournyGuild> guildList;  // "guild_list"

    void setdata(const platform::json::Value& json) override;
};

// One live match.
struct TournyMatchView : public Bean {
    TournyMatchView();

    int32_t war_id = 0;
    int64_t war_end_at = 0;       // above 0 once the war has ended
    WarList<TournyGuild> guilds;  // the two guilds, the first on the left

    void setdata(const platform::json::Value& json) override;
};

// The live matches of one league ("league_list" of the live-watch reply).
struct TournyMatchLeagueView : public Bean {
    TournyMatchLeagueView();

    int32_t league = 0;
    WarList<TournyMatchView> matchList;  // "match_list"

    void setdata(const platform::json::Value& json) override;
};

}  // namespace game
