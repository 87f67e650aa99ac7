// The recruit tables, the player's recruit state, the featured recruit event and the skip flag.
#pragma once

#include <cstdint>
#include <memory>

#include "core/foundation/FlatMap.h"
#include "platform/Json.h"
#include "recruit/Recruit.h"

namespace game {

class GuardianModel;

class RecruitDataSet {
  public:
    static constexpr const char* AUTO_RECRUIT = "auto_recruit";
    static constexpr const char* AUTO_RECRUIT_GRADE = "auto_recruit_grade";
    static constexpr int AUTO_RECRUIT_DEFAULT_GRADE = 4;
    static constexpr int MAX_DIA_REFRESH_COUNT = 20;
    // The preference integer of the skip flag (device-wide).
    static constexpr const char* kRecruitSkipKey = "player_stage";

    static inline std::shared_ptr<RecruitConstModel> recruitConstModel;
    static inline FlatMap<int, std::shared_ptr<RecruitModel>> recruit_model_dict;
    static inline std::shared_ptr<Recruit> recruit;
    static inline std::shared_ptr<const GuardianModel> eventGuardian1, eventGuardian2, eventGuardian3;
    static inline int64_t recruitEventEndAt = 0;  // server seconds

    // Loader of the table set "recruit": the constants and the rows by grade from "recruit_model_set";
    // false (tables kept) when the set, its constants or a row cannot be read.
    static bool initModel(const platform::json::Value& json);
    // None when the grade has no row.
    static std::shared_ptr<RecruitModel> getRecruitModel(int grade);
    // The diamond price of a diamond recruit of that grade from the cash table; -1 for a grade outside
    // 1 to 5 or a missing price.
    static int getRecruitCost(int grade);
    // Replaces the recruit state; none (an empty view) or an unreadable object keeps the previous one
    // (logged).
    static void setRecruit(const platform::json::Value& json);
    static void setRecruit(const platform::Json* json) {
        setRecruit(json ? platform::json::Value(*json) : platform::json::Value());
    }
    // The featured guardians "guardian_type1" to "guardian_type3" and "event_end_time"; none keeps
    // the previous event.
    static void setRecruitEvent(const platform::json::Value& json);
    static void setRecruitEvent(const platform::Json* json) {
        setRecruitEvent(json ? platform::json::Value(*json) : platform::json::Value());
    }
    // The featured guardian of place 1 to 3; none for an empty place.
    static const std::shared_ptr<const GuardianModel>& eventGuardian(int place);

    static void setIsRecruitSkip(bool flag);
    static bool getIsRecruitSkip();

    static void reset();
};

}  // namespace game
