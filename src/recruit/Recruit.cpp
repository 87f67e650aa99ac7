// Field tables of the recruit records and the regrowth of free refreshes.
#include "recruit/Recruit.h"

#include <algorithm>

#include "core/time/TimeControl.h"
#include "recruit/RecruitDataSet.h"

namespace game {

// Maps JSON keys to the members of the recruit records and works out free refreshes from the last
// server report. Each constructor fills its class's field table through a function-local static,
// so the table is built on the first construction and later ones skip it. The two ticket methods
// change nothing: they project the reported count and time forward with the same growth formula.
Recruit::Recruit() {
    static const bool kInit = Bean::initBean<Recruit>({
        {"guardian_one_type", &Recruit::guardian_one_type},
        {"guardian_one_avail", &Recruit::guardian_one_avail},
        {"guardian_one_counter", &Recruit::guardian_one_counter},
        {"guardian_two_type", &Recruit::guardian_two_type},
        {"guardian_two_avail", &Recruit::guardian_two_avail},
        {"guardian_two_counter", &Recruit::guardian_two_counter},
        {"refresh_count", &Recruit::refresh_count},
        {"refresh_update_at", &Recruit::refresh_update_at},
        {"daily_cash_refresh_count", &Recruit::daily_cash_refresh_count},
        {"adv_remain_count", &Recruit::adv_remain_count},
        {"adv_refresh_at", &Recruit::adv_refresh_at},
    });
    (void)kInit;
}

int Recruit::getTicketCount() const {
    const auto& c = RecruitDataSet::recruitConstModel;
    // Past this guard refresh_tick is above zero, so it can divide, and refresh_count is below the
    // cap, so the room left for growth is at least 1.
    if (!c || refresh_count >= c->max_refresh || refresh_update_at <= 0 || c->refresh_tick <= 0)
        return refresh_count;
    const int64_t r = TimeControl::getRemainTime(refresh_update_at);
    if (r > 0) return refresh_count;
    // r is zero or negative here and integer division truncates toward zero: the growth due at r =
    // 0 counts as 1 and each full tick since adds one. With a tick of 600 and r = -1300 the
    // quotient is -2 and grown is 3.
    const int64_t grown = 1 - r / c->refresh_tick;
    return refresh_count + static_cast<int>(std::min<int64_t>(grown, c->max_refresh - refresh_count));
}

int64_t Recruit::getTicketUpdateAt() const {
    if (refresh_update_at <= 0) return 0;
    const int64_t r = TimeControl::getRemainTime(refresh_update_at);
    if (r > 0) return refresh_update_at;
    const auto& c = RecruitDataSet::recruitConstModel;
    if (!c || c->refresh_tick <= 0) return 0;
    const int64_t grown = 1 - r / c->refresh_tick;
    // With 1 held, a cap of 5, a tick of 600 and r = -1300, grown is 3, below the room of 4, so
    // the next growth is 1800 seconds after the reported one, 500 from now. At 4 grown the cap is
    // reached and 0 comes back.
    return grown < c->max_refresh - refresh_count ? refresh_update_at + int64_t{c->refresh_tick} * grown : 0;
}

// guardian_grade is the only field marked required; RecruitDataSet::initModel files the rows under
// it.
RecruitModel::RecruitModel() {
    static const bool kInit = Bean::initBean<RecruitModel>({
        {"guardian_grade", &RecruitModel::guardian_grade, Bean::required},
        {"normal_recruit_count", &RecruitModel::normal_recruit_count},
        {"cash_recruit_cost", &RecruitModel::cash_recruit_cost},
    });
    (void)kInit;
}

RecruitConstModel::RecruitConstModel() {
    static const bool kInit = Bean::initBean<RecruitConstModel>({
        {"max_refresh", &RecruitConstModel::max_refresh},
        {"refresh_tick", &RecruitConstModel::refresh_tick},
        {"max_daily_cash_refresh_count", &RecruitConstModel::max_daily_cash_refresh_count},
        {"daily_adv_count", &RecruitConstModel::daily_adv_count},
    });
    (void)kInit;
}

RecruitGradeChance::RecruitGradeChance() {
    static const bool kInit = Bean::initBean<RecruitGradeChance>({
        {"grade", &RecruitGradeChance::grade},
        {"normal_chance", &RecruitGradeChance::normal_chance},
        {"event_chance", &RecruitGradeChance::event_chance},
    });
    (void)kInit;
}

RecruitEventChance::RecruitEventChance() {
    static const bool kInit = Bean::initBean<RecruitEventChance>({
        {"event_guardian_count", &RecruitEventChance::event_guardian_count},
        {"event_guardian_chance", &RecruitEventChance::event_guardian_chance},
        {"non_event_guardian_chance", &RecruitEventChance::non_event_guardian_chance},
    });
    (void)kInit;
}

RecruitGuardianChance::RecruitGuardianChance() {
    static const bool kInit = Bean::initBean<RecruitGuardianChance>({
        {"guardian_type", &RecruitGuardianChance::guardian_type},
        {"chance", &RecruitGuardianChance::chance},
    });
    (void)kInit;
}

}  // namespace game
