// A story stage range row: the stages it covers, its monsters, backgrounds and music.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"

namespace game {

class StageInfoModel : public Bean {
  public:
    StageInfoModel();

    int32_t start_stage = 0;
    int32_t end_stage = 0;  // inclusive
    std::string stage_name_key;
    std::string monster_pool_id;
    int32_t total_monster_count = 0;
    int32_t init_monster_appear_count = 0;
    std::string immune_type;
    int32_t immune_value = 0;
    std::string battle_bg;  // comma-separated background ids
    std::string bgm;        // music track of the stage
    std::vector<int> battle_bg_list;

    // battle_bg_list from the parts of battle_bg that read as integers, in order.
    void init();
    // A random id of battle_bg_list; 0, with an error line, when the list is empty.
    int getRandomBg() const;
    const std::string& getStageNameKey() const { return stage_name_key; }
};

}  // namespace game
