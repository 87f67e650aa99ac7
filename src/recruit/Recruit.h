// The recruit records: the player's recruit state, the recruit table rows and the chance rows.
#pragma once

#include <cstdint>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

// The player's recruit state as the server last reported it ("recruit").
class Recruit : public Bean {
  public:
    Recruit();

    std::string guardian_one_type;
    bool guardian_one_avail = false;  // false once recruited
    int32_t guardian_one_counter = 0;  // normal attempts left
    std::string guardian_two_type;
    bool guardian_two_avail = false;
    int32_t guardian_two_counter = 0;
    int32_t refresh_count = 0;      // free refreshes held at the report
    int64_t refresh_update_at = 0;  // server seconds of the next growth; 0 or less: none pending
    int32_t daily_cash_refresh_count = 0;
    int32_t adv_remain_count = 0;
    int64_t adv_refresh_at = 0;  // server seconds

    // The free refreshes held now: the reported count plus those grown since, up to the cap. Nothing
    // grows without the recruit constants, with no growth pending, or above the cap.
    int getTicketCount() const;
    // The server time of the next growth; 0 when none will come.
    int64_t getTicketUpdateAt() const;
};

// One row of the recruit table, by guardian grade.
class RecruitModel : public Bean {
  public:
    RecruitModel();

    int32_t guardian_grade = 0;
    int32_t normal_recruit_count = 0;
    int32_t cash_recruit_cost = 0;  // as the table states it; prices come from the cash table
};

// The recruit constants.
class RecruitConstModel : public Bean {
  public:
    RecruitConstModel();

    int32_t max_refresh = 0;  // free refreshes regrow up to this
    int32_t refresh_tick = 0;  // seconds between two regrown refreshes
    int32_t max_daily_cash_refresh_count = 0;
    int32_t daily_adv_count = 0;
};

// Chance rows of the chance reply, in percent.
class RecruitGradeChance : public Bean {
  public:
    RecruitGradeChance();

    int32_t grade = 0;
    float normal_chance = 0;
    float event_chance = 0;
};

class RecruitEventChance : public Bean {
  public:
    RecruitEventChance();

    int32_t event_guardian_count = 0;
    float event_guardian_chance = 0;
    float non_event_guardian_chance = 0;
};

class RecruitGuardianChance : public Bean {
  public:
    RecruitGuardianChance();

    std::string guardian_type;
    float chance = 0;
};

}  // namespace game
