// The story tables the monster line-ups read: stage ranges, monster pools and the story monster table.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "battle/EnemyStatDataModel.h"
#include "battle/MonsterPoolModel.h"
#include "battle/StageInfoModel.h"

namespace game {

class StoryDataSet {
  public:
    // Empty until the story tables load.
    static inline std::map<int, std::shared_ptr<const StageInfoModel>>
        stage_info_model_dict;  // by start stage
    static inline std::map<std::string, std::shared_ptr<const MonsterPoolModel>> monster_pool_model_dict;
    static inline std::map<std::string, std::shared_ptr<EnemyStatDataModel>> story_enemy_stat_data_model_dict;

    // The stage range row that covers stage; none outside every range.
    static std::shared_ptr<const StageInfoModel> getStageInfoModel(int stage) {
        auto it = stage_info_model_dict.upper_bound(stage);
        if (it == stage_info_model_dict.begin()) return nullptr;
        --it;
        return stage <= it->second->end_stage ? it->second : nullptr;
    }

    static void reset() {
        stage_info_model_dict.clear();
        monster_pool_model_dict.clear();
        story_enemy_stat_data_model_dict.clear();
    }
};

}  // namespace game
