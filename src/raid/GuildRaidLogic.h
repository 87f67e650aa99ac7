// The guild raid requests ("guildboss/...") and their replies.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/Json.h"

namespace game {

class GuildRaidLogic {
  public:
    using Callback = std::function<void()>;
    using LongCallback = std::function<void(int64_t)>;
    using FloorInfoHandler = std::function<void(const platform::json::Value& body)>;

    // Each request keeps its own continuation, which its reply runs once, with or without the reply's
    // payload. A failed request runs nothing and changes nothing. All but the refresh show the
    // loading cover, which the reply ends before the continuation (the party change: after it).

    // "guildboss/GuildbossPage": season, boss, both own records, battles, party lists, floor flag and
    // daily reward.
    static void reqGuildbossPage(Callback callback);
    // "guildboss/GuildbossDeploy": "join_guardian_type", "exit_guardian_type" (empty when none leaves),
    // "target_party"; answered under "guardian_deploy_response".
    static void reqGuildbossDeploy(int targetParty, const std::string& joinType, const std::string& removeType,
                                   Callback callback);
    // "guildboss/GuildbossChangeParty" with "party" (1 or 2).
    static void ChangeParty(int party, Callback cb);
    // "guildboss/GuildbossRankingPage": the current season's guild ranking and own row.
    static void reqGuildbossRankingPage(Callback callback);
    // "guildboss/GuildbossRankingPagePrev": the previous season's, answered under the same key.
    static void reqGuildbossRankingPagePrev(Callback callback);
    // "guildboss/GuildbossMemberRanking": the guild's members.
    static void reqGuildbossMemberRanking(Callback callback);
    // "guildboss/GuildbossRefresh", without the cover: season, boss, battles and floor flag.
    static void reqGuildbossRefresh(Callback callback);
    // "guildboss/GuildbossBattleStart": remembers the story stage and stops the game before sending; a
    // refusal sets the game running again, then the server's message is shown.
    static void reqGuildbossBattleStart(Callback callback);
    // "guildboss/GuildbossBattleEnd" with "dmg", "time" (seconds) and "point"; the continuation gets
    // the reply's "damage" (0 without it). onFail runs instead when the request fails.
    static void reqGuildbossBattleEnd(const BigDouble& damage, float time, int64_t point, LongCallback callback,
                                      Callback onFail = {});
    // "guildboss/GuildbossFloorInfo" with "floor": the reply object goes to handler, which ends the
    // cover; nothing is stored.
    static void reqGuildbossFloorInfo(int floor, FloorInfoHandler handler);
    // "guildboss/GuildbossReceiveSeasonReward": the previous season's record and the claimed result.
    static void reqGuildbossReceiveSeasonReward(Callback callback);
    // "guildboss/GuildbossReceiveDailyReward": the own record.
    static void reqGuildbossReceiveDailyReward(Callback callback);

    // Reply handlers, given the payload object.
    static void afterPage(const platform::json::Value& body);
    static void afterDeploy(const platform::json::Value& body);
    static void afterChangeParty(const platform::json::Value& body);
    static void afterRankingPage(const platform::json::Value& body);
    static void afterRankingPagePrev(const platform::json::Value& body);
    static void afterMemberRanking(const platform::json::Value& body);
    static void afterRefresh(const platform::json::Value& body);
    static void afterBattleStart(const platform::json::Value& body);
    static int64_t afterBattleEnd(const platform::json::Value& body);
    static void afterSeasonReward(const platform::json::Value& body);
    static void afterDailyReward(const platform::json::Value& body);
};

}  // namespace game
