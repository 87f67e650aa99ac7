// The guild and welfare requests to the game server and their replies.
#pragma once

#include <functional>
#include <string>

#include "core/foundation/Provided.h"
#include "platform/Json.h"

namespace game {

class GuildLogic {
  public:
    using Callback = std::function<void()>;
    // The reply object of a direct request; the caller ends the cover itself.
    using ReplyCallback = std::function<void(const platform::json::Value& body)>;

    // What other contents give the guild's screens from their own folders, each running its callback
    // after its reply: another player's team, asked by name (arena/, whose ranking keeps the team the
    // guardian picker shows), and the raid's page (raid/).
    static inline constinit Provided<void(const std::string& playerName, Callback)> requestPlayerTeam{
        "GuildLogic.requestPlayerTeam"};
    static inline constinit Provided<void(Callback)> requestRaidPage{"GuildLogic.requestRaidPage"};

    // Each request keeps its own continuation, which its reply runs once, after storing what it carries
    // and ending the cover; a failed request runs nothing and changes nothing. A reply without its
    // object only ends the cover and runs the continuation, except where told.

    // Membership. `legion` 1 Magi, else Meca; `joinType` 1 joins at once, else by request. The founding
    // reply's continuation runs after the guild information that follows it.
    static void reqGuildMake(const std::string& name, const std::string& intro, int legion, int emblem,
                             int joinType, Callback callback);
    static void reqGuildInfo(Callback callback);
    // The periodic refresh: no cover, the guild level is not handed to the stats.
    static void reqGuildInfoNoLoading(Callback callback);
    // Direct requests: the caller gets the reply object ("guild_recommend_list" and "search_guild_list").
    static void reqGuildRecommendList(ReplyCallback callback);
    static void reqGuildSearch(const std::string& name, ReplyCallback callback);
    static void reqGuildReqSend(int guildId, Callback callback);
    static void reqGuildJoin(int guildId, Callback callback);

    // Join requests. With a nullCallback the list is a probe: nothing is stored, and an empty list runs
    // nullCallback instead of callback.
    static void reqGuildReqList(Callback callback, Callback nullCallback = {});
    static void reqGuildReqAccept(int msgId, Callback callback);
    static void reqGuildReqReject(int msgId, Callback callback);
    static void reqGuildReqAllReject(Callback callback);

    // Settings. `reqType` 1 accepts join requests.
    static void reqGuildModNotice(const std::string& noticeStr, Callback callback);
    static void reqGuildMod(const std::string& intro, int legion, int emblem, int joinType, int reqType,
                            Callback callback);

    // Grades; `targetId` is the member's player id.
    static void reqGuildGradeUp(int targetId, Callback callback);
    static void reqGuildGradeDown(int targetId, Callback callback);
    static void reqGuildExile(int targetId, Callback callback);
    static void reqGuildDelegate(int targetId, Callback callback);
    static void reqGuildSucceed(Callback callback);

    // Leaving.
    static void reqGuildBreak();
    static void reqGuildExit();
    static void reqGuildCheckExile();

    // Daily contents. An attendance that reports a reward opens the attendance popup.
    static void reqGuildAttendance();
    static void reqGuildStartResearch(Callback callback);
    static void reqGuildJoinResearch(int researchId, Callback callback);
    // Direct: "guild_content_participation_list"; a reply without its object reaches the callback as null.
    static void reqGuildContentParticipation(std::function<void(const platform::json::Value* body)> callback);

    // Welfare; the continuation runs also for a reply without its object.
    static void welfareLevelUp(int id, Callback cb);
    static void welfareReset(Callback cb);

    // The guild information reply handler, given the response object: stores it, hands the guild level to
    // the stats, ends the cover and runs the continuation.
    static void afterGuildInfo(const platform::json::Value& body, const Callback& callback);
};

}  // namespace game
