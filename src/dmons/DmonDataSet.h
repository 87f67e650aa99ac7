// The dmon records and the dmon dungeon state, as far as the clear-result popup reads them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"

#include "player/Reward.h"

namespace game {

// A dmon record of the player.
struct Dmon : public Bean {
    Dmon();

    int32_t player_id = 0;
    std::string dmon_type;  // the type of the guardian it belongs to
    int32_t phase = 0;      // 0 not owned, 1 to 6
    int32_t fragment = 0;

    // The idle sprite name of a frame: the type, "Demon-Idle_" ("ADemon-Idle_" from phase 5 on) and the frame.
    std::string dmonSpriteName(int frame) const;
    bool isInc(int p) const { return phase >= p; }
};

// A dmon catalogue row.
struct DmonModel : public Bean {
    DmonModel();

    std::string dmon_type;
    std::string matching_guardian;
    int32_t idx = 0;  // names the dmon's texts
};

// A dmon dungeon floor row.
struct DmonDungeonModel {
    int difficulty = 0;
    int stage = 0;
    Reward reward;
};

// The dmon dungeon's constant row.
struct DmonDungeonConstModel {
    int fragment_count_on_duplicate = 0;  // genome fragments given for an egg of a dmon owned already
};

class DmonDataSet {
public:
    // None until the dmon tables load.
    static inline std::shared_ptr<const DmonDungeonConstModel> dmonDungeonConstModel;
    // The last dungeon sweep gave a dmon not owned before.
    static inline bool dungeonClearNewDmon = false;
    // The player's dmons and the catalogue, by dmon type; filled by the dmon loaders.
    static inline std::map<std::string, std::shared_ptr<Dmon>> dmon_dict;
    static inline std::map<std::string, std::shared_ptr<const DmonModel>> dmon_model_dict;

    // The player's dmon of a type, or none.
    static std::shared_ptr<Dmon> getDmon(const std::string& dmon_type);
    // The catalogue row of a type, or none.
    static std::shared_ptr<const DmonModel> getDmonModel(const std::string& dmon_type);

    static void reset();
};

}  // namespace game
