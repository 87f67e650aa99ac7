// The six recruit requests and their replies.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Json.h"
#include "recruit/Recruit.h"

namespace game {

class RecruitLogic {
  public:
    using Callback = std::function<void()>;
    // slot (1 or 2), kind (1 normal attempt, 2 diamonds), recruited, newly owned.
    using RecruitCallback = std::function<void(int slot, int type, bool success, bool isNew)>;
    using GuardianChances = std::vector<std::shared_ptr<RecruitGuardianChance>>;
    using EventChances = std::vector<std::shared_ptr<RecruitEventChance>>;
    using GradeChances = std::vector<std::shared_ptr<RecruitGradeChance>>;
    using ChanceCallback =
        std::function<void(const GuardianChances&, const EventChances&, const GradeChances&)>;

    // Every request keeps its own continuation (and the recruit request its slot and kind); a refused
    // request runs none of them and changes nothing.

    // "recruit/CheckRecruitEvent": the featured event, then cb.
    static void checkRecruitEvent(Callback cb);
    // "recruit/RecruitRefresh" with "diamond_refresh", under the spinner.
    static void recruitRefresh(bool isCash, Callback cb);
    // "recruit/AutoRecruitRefresh" with "diamond_refresh" and "check_grade" (3 to 5), under the spinner.
    static void autoRecruitRefresh(bool isCash, int grade, Callback cb);
    // "recruit/Recruit" with "recruit_slot" and "recruit_type", under the spinner.
    static void recruit(int slot, int type, RecruitCallback cb);
    // "recruit/RecruitChance": the three chance lists (empty where the reply has none).
    static void recruitChance(ChanceCallback cb);
    // "recruit/RecruitRewardAd": the reward of a watched recruit ad.
    static void RewardAd(Callback cb);

    // Reply handlers, given the response object.
    static void afterCheckRecruitEvent(const platform::json::Value& body, const Callback& cb);
    static void afterRecruitRefresh(const platform::json::Value& body, const Callback& cb);
    static void afterAutoRecruitRefresh(const platform::json::Value& body, const Callback& cb);
    static void afterRecruit(const platform::json::Value& body, int slot, int type, const RecruitCallback& cb);
    static void afterRecruitChance(const platform::json::Value& body, const ChanceCallback& cb);
    static void afterRewardAd(const platform::json::Value& body, const Callback& cb);
};

}  // namespace game
