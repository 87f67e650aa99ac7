// The static "story" tables: gold boxes, story enemies, stage ranges, monster pools, battle
// backgrounds and guide quests, with the stage and background look-ups of every battle mode; and the
// current guide quest with its count.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "platform/Json.h"
#include "player/BattleBgModel.h"
#include "player/EnemyStatDataModel.h"
#include "player/GoldBoxModel.h"
#include "player/GuideQuestModel.h"
#include "player/MonsterPoolModel.h"
#include "player/StageInfoModel.h"

namespace game {

class StoryDataSet {
public:
    using GuideQuestType = game::GuideQuestType;

    static inline std::shared_ptr<const GoldBoxConstModel> gold_box_const_model;
    static inline FlatMap<int32_t, std::shared_ptr<const GoldBoxModel>> gold_box_model_dict;
    static inline FlatMap<std::string, std::shared_ptr<EnemyStatDataModel>> story_enemy_stat_data_model_dict;
    // Ordered by start_stage; rows with the same start keep the table's order.
    static inline std::vector<std::shared_ptr<const StageInfoModel>> stage_info_model_list;
    static inline FlatMap<std::string, std::shared_ptr<const MonsterPoolModel>> monster_pool_model_dict;
    static inline FlatMap<int32_t, std::shared_ptr<const BattleBgModel>> battle_bg_model_dict;
    static inline int32_t max_end_stage = -1;  // -1 until the tables load
    static inline FlatMap<int32_t, std::shared_ptr<const GuideQuestModel>> guide_quest_dict;
    // Chance that a gold box is an ad box: ad weights over all weights; 0 when all weights are 0.
    static inline float goldboxAdvProb = 0;
    static inline std::shared_ptr<const GuideQuestModel> curGuideQuest;
    static inline int64_t syncCooldownEndAt = 0;  // server unix seconds

    // Fixed background ids of the modes that have one.
    static constexpr int PYRAMID_BG_ID = 13;
    static constexpr int FORCE_FIGHT_BG_ID = 19;
    static constexpr int INVENTION_DUNGEON_BG_ID = 2001;
    static constexpr int DMON_DUNGEON_BG_ID = 3001;

    // Loader of the table set "story" ("story_model_set"). Every table is rebuilt from the set, so a
    // second load gives the same tables; a key met twice keeps its first row (logged). Throws
    // platform::JsonError on an unreadable row, leaving the tables as they were; a set without
    // "story_model_set" is refused (false).
    static bool initModel(const platform::json::Value& json);

    // The range row of a stage; stages past max_end_stage wrap (a remainder of 0 is max_end_stage).
    // None when no row covers it or before the tables load.
    static std::shared_ptr<const StageInfoModel> getStageInfoModel(int stage);
    // Whether the pool exists and is a boss pool.
    static bool checkBossStage(const std::string& monster_pool_id);
    static std::shared_ptr<const MonsterPoolModel> getMonsterPoolModel(const std::string& id);
    static std::shared_ptr<EnemyStatDataModel> getEnemyStatDataModel(const std::string& guardian_type);

    // A random background of the stage's range: none without a range; the herbal village when the
    // drawn id has no row (both logged).
    static std::shared_ptr<const BattleBgModel> getBattleBgModel(int stage);
    // Any background, uniformly; none before the tables load.
    static std::shared_ptr<const BattleBgModel> getRandomBattleBgModel();
    // The background of a weekday dungeon by name; none for another name.
    static std::shared_ptr<const BattleBgModel> getDungeonBattleBgModel(const std::string& dungeon);
    static std::shared_ptr<const BattleBgModel> getPyramidBGModel();
    static std::shared_ptr<const BattleBgModel> getDmonDungeonBGModel();
    static std::shared_ptr<const BattleBgModel> getInventionDungeonBGModel();
    static std::shared_ptr<const BattleBgModel> getForceFightBgModel();
    // The story background of a random stage from 0 to 99.
    static std::shared_ptr<const BattleBgModel> getLimitedDungeonBGModel();

    // Guide quests. The current quest's id and count are stored in the preference store under the
    // player id followed by "_guide_id" and "_guide_count" (0 when absent).
    static int curGuideQuestId();
    static void setCurGuideQuestId(int id);
    static int curGuideQuestCount();
    static void setCurGuideQuestCount(int count);

    // Makes a quest current (the login's "guide_quest_id", a claim's "next_quest"). An id without a
    // row ends the guide quests (stored id 0); the stored id keeps its count; another id stores the
    // quest and its seed, capped at the goal. Before the guide-quest table loads nothing is stored.
    static void setGuideQuestInfo(int id);
    // Advances the current quest when the condition is its own, its goal is not reached and, when
    // both the quest and the call name a sub-condition, they are equal (an empty text names none):
    // adds value (isInc) or sets it, capped at the goal, and raises update_guide_quest.
    static void updateGuideQuestCount(GuideQuestType condition, const std::string& subCondition, bool isInc,
                                      int value);
    // A quest is current and its count has reached its goal.
    static bool isGuideQuestRecvAval();
    // The count a quest starts from, read from the present state of the player's contents (not capped).
    static int getGuideQuestSeed(const GuideQuestModel& quest);

    static void reset();

private:
    static std::shared_ptr<const BattleBgModel> fixedBg(int id);
    // Running maximum of end_stage along stage_info_model_list, for the stage search.
    static inline std::vector<int32_t> max_end_prefix_;
};

}  // namespace game
