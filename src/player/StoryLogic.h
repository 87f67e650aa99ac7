// The story progress reports ("story/Stage", "story/AbsentTime"), their reply record and the offline
// progress granted for time away.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/Provided.h"

namespace game {

// "stage_update_response". Reading it applies it, member by member in a fixed order: urgent notice,
// new-mail flag, server time, guild level and, when present, the guild welfare list (not stored in
// the record). The server time is the report's own; the contents register the other members.
class StageUpdateResponse : public Bean {
public:
    StageUpdateResponse();
    void setdata(const platform::json::Value& json) override;

    bool new_mail = false;
    std::string urgent_notice;
    int64_t current_tick = 0;
    int32_t guild_level = 0;
};

class StoryLogic {
public:
    using Action = std::function<void()>;

    // The caller's action of the latest manual sync.
    static inline Action stageCb;
    // The gold box's continuation (cash, gold multiplier); set while a request is in flight.
    static inline std::function<void(int cash, int gold_multiply)> goldboxCb;
    static inline bool goldBoxInFlight = false;
    // Counters of this run, for the run summary.
    static inline int reportsSent = 0;
    static inline int reportsAcknowledged = 0;
    static inline int absentGrants = 0;
    static inline int lastAbsentStages = 0;

    // Seconds after a manual sync's reply during which the next one is refused.
    static constexpr int SYNC_COOLDOWN = 300;

    // The periodic report: "sfggm" and "is_sync" = false, no wait overlay.
    static void stage();
    // The manual sync: "is_sync" = true, the wait overlay at once; cb runs after the reply, which
    // starts the cool-down (StoryDataSet::syncCooldownEndAt). Refused (false, nothing sent) while
    // the cool-down runs.
    static bool stageSync(Action cb);
    // The report replies, given their "stage_update_response" (empty when the reply has none, which
    // still acknowledges the report).
    static void procStageUpdateResponse(const platform::json::Value& body);
    static void procStageSyncResponse(const platform::json::Value& body);
    static void procStageUpdateResponse(const Json* body) {
        procStageUpdateResponse(body ? platform::json::Value(*body) : platform::json::Value());
    }

    // The story end stat absent_time_spd_inc; the stats give it.
    static inline constinit Provided<float()> absentSpeedBonus{"StoryLogic.absentSpeedBonus"};

    // 100 x max(level - 2, 0) - 105, at most Player::MAX_STAGE.
    static int getAbsentMaxStage();
    // Stages per minute away: 1 + 0.02 x (level - 1) + the story end stat absent_time_spd_inc.
    static float getAbsentSpd();
    // Grants the progress of t seconds away and raises stage_change, resource_change_flask and
    // resource_change_gold; false (and a plain report) when nothing can be granted.
    static bool absentTime(int64_t t, int64_t now, int64_t lastAbsent);

    // The pure parts of the grant, for the grant and its tests.
    static int absentEndStage(int start, int max, float spd, int64_t seconds);
    static float absentFlask(int start, int end);

    // "story/GoldBox" with "ad", "sfggm" and "show_adv"; refused (false) while one is in flight.
    static bool goldBox(bool ad, std::function<void(int cash, int gold_multiply)> cb, bool show_adv);
    // Given the reply's "gold_box_response", empty when it has none.
    static void afterGoldBox(const platform::json::Value& body);

    // A content's member of a report's reply: the reply record (its plain fields read) and the reply.
    using ReportFn =
        std::function<void(const StageUpdateResponse& report, const platform::json::Value& body)>;
    // Register from a namespace-scope initialiser of the content's own folder, by the member's name
    // ("MailDataSet.new_mail_exist"); true, as an initialiser.
    static bool addReportMember(std::string_view name, ReportFn fn);
    // The member names in the order they are applied (only those a content registers, when asked).
    static std::vector<std::string_view> reportMemberNames(bool contentsOnly = false);
    // The registration errors, each logged: a member registered twice, a name not on the list or
    // applied by the report itself. Run at start-up.
    static std::vector<std::string> checkReportMembers();

    static void reset();
};

}  // namespace game
