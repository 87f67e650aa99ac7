// The dispatch tables, the player's slots and pieces, the completion timer and the party being prepared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/Provided.h"
#include "core/time/RemainTimer.h"
#include "platform/Json.h"
#include "player/Reward.h"
#include "stats/Stat.h"

namespace game {

class Guardian;

// One quest (rows of "dispatch_model_list").
class DispatchModel : public Bean {
  public:
    DispatchModel();
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    int32_t grade = 0;  // stars, 1 to 8
    Reward reward;
    std::vector<int> restrictionArr;  // condition ids in the order written
    int32_t tick = 0;                 // duration in seconds
    int32_t exp = 0;
    int32_t key = 0;  // number of the quest's name text

    std::string name() const;
};

// One party condition (rows of "dispatch_restriction_list").
class DispatchRestrictionModel : public Bean {
  public:
    enum class ConditionType {
        NONE = 0,
        GROUP_PATCH = 1,
        GROUP_PUBLI = 2,
        GROUP_CHEAT = 3,
        RANK_1 = 4,
        RANK_2,
        RANK_3,
        RANK_4,
        RANK_5,
        RANK_6,
        RANK_7,
        GRADE_1 = 11,
        GRADE_2,
        GRADE_3,
        GRADE_4,
        GRADE_5,
        GRADE_6,
        GRADE_7,
    };

    DispatchRestrictionModel();
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    std::string type;   // "group", "rank" or "grade"
    int32_t value = 0;  // group 1 to 3; least rank or grade 1 to 7
    int32_t count = 0;  // party members that must meet it
    ConditionType condition_type = ConditionType::NONE;

    static ConditionType deriveType(const std::string& type, int value);
};
using ConditionType = DispatchRestrictionModel::ConditionType;

// One dispatch level (rows of "dispatch_level_list").
class DispatchLevelModel : public Bean {
  public:
    DispatchLevelModel();

    int32_t dispatch_level = 0;
    int32_t accum_exp = 0;
    int32_t dispatch_count = 0;
    int32_t min_grade = 0;
    int32_t max_grade = 0;
    int32_t change_1 = 0, change_2 = 0, change_3 = 0, change_4 = 0;
    int32_t change_5 = 0, change_6 = 0, change_7 = 0, change_8 = 0;

    // The weight of quests of `grade` stars (1 to 8); 0 for any other grade.
    int change(int grade) const;
    int totalProb() const;
};

// One piece row: what assembling piece_count pieces grants.
class PieceModel : public Bean {
  public:
    PieceModel();
    PieceModel(int id, int pieceCount, Reward reward);
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    int32_t piece_count = 0;
    Reward reward;
};

// One owned piece; the server sends the owned count, not an increment.
class PlayerPiece : public Bean {
  public:
    PlayerPiece();

    int32_t piece_id = 0;
    int32_t count = 0;
};

// One dispatch slot.
class Dispatch : public Bean {
  public:
    enum class DispatchState : int32_t { AVAILABLE = 0, PROCESSING = 1, DONE = 2 };

    Dispatch();
    void setdata(const platform::json::Value& json) override;

    int32_t slot = 0;
    DispatchState state = DispatchState::AVAILABLE;  // any number read is kept
    int32_t dispatch_id = 0;
    std::vector<std::string> cur_guardian_arr;  // the party away on this slot
    int64_t reward_at = 0;                      // server time of completion
    bool lock_refresh = false;
};

// The player's dispatch record.
class PlayerDispatch : public Bean {
  public:
    PlayerDispatch();

    int32_t level = 0;
    int32_t exp = 0;
    int64_t refresh_at = 0;  // server time of the next quest refresh
};

class DispatchDataSet {
  public:
    using GuardianPtr = std::shared_ptr<Guardian>;
    using GuardianList = std::vector<GuardianPtr>;

    static constexpr int DISPATCH_DECK_COUNT = 8;

    // What other contents give the dispatch from their own folders: the invention resources its screens
    // show (inventions/) and the rewarded dmon of a dispatch's reward result (dmons/).
    static inline constinit Provided<int32_t()> inventionMaterial{"DispatchDataSet.inventionMaterial"};
    static inline constinit Provided<int32_t()> inventionShard{"DispatchDataSet.inventionShard"};
    static inline constinit Provided<void(const platform::json::Value& rewardResult)> takeRewardedDmon{
        "DispatchDataSet.takeRewardedDmon"};

    // Tables and player state; every map enumerates in insertion order.
    static inline OrderedMap<int, std::shared_ptr<DispatchModel>> dispatchModelDic;
    static inline OrderedMap<int, std::shared_ptr<DispatchRestrictionModel>> restrictionModelDic;
    static inline OrderedMap<int, std::shared_ptr<DispatchLevelModel>> levelModelDic;
    static inline OrderedMap<int, PieceModel> pieceModelDic;
    static inline std::shared_ptr<PlayerDispatch> playerDispatch;  // none before the first page reply
    static inline OrderedMap<int, std::shared_ptr<Dispatch>> dispatchDic;
    static inline OrderedMap<int, std::shared_ptr<PlayerPiece>> playerPieceDic;

    // The party being prepared.
    static inline std::shared_ptr<DispatchModel> currentDispatchModel;
    static inline std::vector<std::string> dispatchGList;  // every guardian away on a slot
    static inline std::vector<std::string> partyGList;     // in joining order
    static inline std::vector<std::string> standbyGList;
    static inline std::vector<std::shared_ptr<DispatchRestrictionModel>> drmList;
    static inline OrderedMap<ConditionType, std::vector<std::string>> curPartyDic;

    // The last collection and assembly.
    static inline Reward dispatchReward;
    static inline GuardianPtr dispatchPrevGuardian;
    static inline Reward pieceAssembleReward;
    static inline GuardianPtr pieceAssembleGuardian;

    static inline std::unique_ptr<RemainTimer> checkCompleteDispatchTimer;

    // ---- filling
    // Loader of the table set "dispatch" ("dispatch_model_set"); false (tables kept) for a set without
    // its object or with a row that cannot be read.
    static bool initModel(const platform::json::Value& json);
    // The login's "dispatch_data": owned pieces, slots, then the completion timer.
    static void setLoginDispatchData(const platform::json::Value& json);
    static void setPlayerDispatch(const platform::json::Value& json);
    // An array replaces the slots, an object one slot.
    static void setDispatch(const platform::json::Value& value);
    static void setPlayerPiece(const platform::json::Value& value);  // an array or one object
    static void setPlayerPiece(const std::shared_ptr<PlayerPiece>& piece);

    // ---- reply appliers; an empty view stands for an absent member
    static void afterPage(const platform::json::Value& player, const platform::json::Value& playerDispatch,
                          const platform::json::Value& dispatch);
    static void afterRefresh(const platform::json::Value& player, const platform::json::Value& playerDispatch,
                             const platform::json::Value& dispatch);
    static void afterDispatchStart(const platform::json::Value& dispatch);
    static void afterDispatchEnd(const platform::json::Value& player, const platform::json::Value& reward,
                                 const platform::json::Value& rewardResult,
                                 const platform::json::Value& playerDispatch,
                                 const platform::json::Value& dispatch);
    static void afterPieceAssemble(const platform::json::Value& player, const platform::json::Value& reward,
                                   const platform::json::Value& rewardResult,
                                   const platform::json::Value& piece);
    static void afterRefreshLock(const platform::json::Value& dispatch);

    // ---- look-ups; null for an absent key
    static std::shared_ptr<DispatchModel> getDispatchModel(int id);
    static std::shared_ptr<DispatchRestrictionModel> getRestrictionModel(int id);
    static std::shared_ptr<DispatchLevelModel> getLevelModel(int lv);
    static std::shared_ptr<Dispatch> getDispatch(int slot);
    static std::shared_ptr<PlayerPiece> getPlayerPiece(int pieceID);
    static const PieceModel* getPieceModel(int pmID);
    static std::vector<std::shared_ptr<Dispatch>> getDispatchList();
    static std::vector<std::shared_ptr<PlayerPiece>> getPlayerPieceList();
    static std::vector<const PieceModel*> getPieceModelList();
    // The quest of a slot; none (logged once per quest id) when the table has no row.
    static std::shared_ptr<DispatchModel> questOf(const Dispatch& d);
    // What a reward is pictured as: a piece by the reward of its row; a piece without a row (logged
    // once) and every other kind by itself.
    static const Reward& pictureOf(const Reward& reward);

    // True once the earliest running quest's completion time has come (until the timer is recomputed).
    static bool isExistFinishDispatch();

    // ---- party preparation
    static void initPartyData(const std::shared_ptr<DispatchModel>& dm);
    static void initDispatchGList();
    // The held guardians of the party and of the standby types, in the base sort order.
    static GuardianList partyList();
    static GuardianList standbyList();
    static void addParty(const std::string& gType);
    // A type not in the party changes nothing.
    static void removeParty(const std::string& gType);
    // Refills the party towards the conditions; true when the party came out unchanged.
    static bool autoSelect();
    static bool isCorrectCondition(const DispatchRestrictionModel& drm, const Guardian& g);
    static bool isCorrectCondition(const Guardian& g);  // meets at least one condition of drmList
    static bool checkDispatchRestrictionCount();
    static bool isGuardianDispatching(const Guardian& g);

    // ---- completion timer
    static void setCheckCompleteDispatchTimer();
    static void completeDispatchTimer();

    static void reset();
};

}  // namespace game
