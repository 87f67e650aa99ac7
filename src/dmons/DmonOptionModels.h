// Dmon option and dungeon-mission rows, as far as their texts are named by them.
#pragma once

namespace game {

struct DmonBasicOptionModel {
    int option_id = 0;
};

struct DmonSpecialOptionModel {
    int id = 0;
};

struct DmonDungeonMissionModel {
    enum class MissionType { None = 0, Time = 1, GuardiansClear = 2, NoDeath = 3, IncludingGuardians = 4 };
};

}  // namespace game
