// Dmon catalogue, egg, evolution and option rows, and the dungeon mission kinds.
#pragma once

#include <cstdint>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

struct DmonModel : public Bean {
    DmonModel();

    std::string dmon_type;
    int32_t idx = 0;
    std::string matching_guardian;  // the type of the guardian the dmon belongs to
    int32_t basic_option_1 = 0;
    int32_t basic_option_2 = 0;
    int32_t basic_option_3 = 0;
    int32_t special_option = 0;
};

// An egg of the hatchery; the table keeps the reply's order (normal, Patch, Publi, Cheat).
struct DmonEggModel : public Bean {
    DmonEggModel();

    int32_t id = 0;  // sent as "egg_id"; names its text
    std::string name;
    int32_t cost = 0;            // diamonds
    int32_t fragment_price = 0;  // fragments of the paying dmon in the DNA exchange
};

// The fragments a dmon needs to evolve from a phase to the next.
struct DmonEvolveModel : public Bean {
    DmonEvolveModel();

    int32_t phase = 0;
    int32_t fragment_count = 0;
};

struct DmonBasicOptionModel : public Bean {
    DmonBasicOptionModel();

    int32_t id = 0;
    int32_t option_id = 0;  // names its text
    std::string condition;  // "Passive", "Possession", ...
    std::string option_type;  // an option name
    float option_value = 0;
    float option_incre_rate = 0;
    std::string target;
};

// The special option of a dmon for one rank of its guardian.
struct DmonSpecialOptionModel : public Bean {
    DmonSpecialOptionModel();

    int32_t id = 0;
    int32_t rank = 0;
    std::string condition;
    std::string option_type_1;  // "None" marks an empty option
    float option_value_1 = 0;
    std::string target_1;
    std::string option_type_2;
    float option_value_2 = 0;
    std::string target_2;
};

// The kind of a dmon dungeon mission.
enum class DmonMissionType { None = 0, Time = 1, GuardiansClear = 2, NoDeath = 3, IncludingGuardians = 4 };

// A dmon dungeon mission row.
struct DmonDungeonMissionModel : public Bean {
    using MissionType = DmonMissionType;

    DmonDungeonMissionModel();

    int32_t mission_id = 0;  // a number or a numeric text
    MissionType mission_type = MissionType::None;
    std::string value;

    // Also reads "mission_type" from its text.
    void setdata(const platform::json::Value& json) override;

    // "Time", "N Guardians Clear", "No Death", "Including Guardians" (exact); anything else None.
    static MissionType missionTypeOf(const std::string& text);
    // Whether the battle just won meets the mission: Time (stage time at most value seconds),
    // GuardiansClear (at most value guardians in the battle party), NoDeath (no ally unit dead and at
    // least value guardians), IncludingGuardians (a guardian of that type in the party). A value that
    // does not read as its number fails the mission, with a warning.
    bool checkMissionComplete() const;
};

}  // namespace game
