// The guided tutorials and the kinds of their steps.
#pragma once

namespace game {

enum class TutorialType {
    NONE = 0,
    WORLD_MAP = 1,
    MINE = 2,
    LAB = 3,
    GUARDIAN = 4,
    RECRUITMENT = 5,
    REBIRTH = 6,
    REINFORCEMENT = 7,
    DUNGEON = 8,
    EQUIPMENT_STORE = 9,
    PVP = 10,
    PYRAMID = 11,
    GUILD = 12,
    GUARDIAN_INFO = 13,
    DMON_WORLD = 14,
    HERO_INFO = 15,
    CREED = 16,
    FORCEFIGHT = 17,
    INVENTION = 18,
};

enum class TutorialScriptType {
    SCRIPT = 1,   // a spoken line in the dialogue box
    MESSAGE = 2,  // an instruction pointing at a control of another screen
};

}  // namespace game
