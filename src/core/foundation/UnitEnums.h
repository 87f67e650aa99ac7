// The small enumerations that describe a battle unit, with their table texts.
#pragma once

#include <string_view>

namespace game {

// Guardian factions; table texts are the value names ("Patch", "Publi", "Cheat").
enum class UnitGroup { None = -1, Patch = 0, Publi = 1, Cheat = 2, Length = 3 };

// Whom a unit can hit: "G" Ground, "S" Sky, "G/S" both (read by StatManager::getAttackType).
enum class UnitAttackType { None = -1, Ground = 0, GroundAndSky = 1, Sky = 2, Length = 3 };

// How a unit moves: "G" Ground, anything else Sky (read by StatManager::getMoveType).
enum class UnitMoveType { None = -1, Ground = 0, Sky = 1, Length = 2 };

// Kind of a unit's damage: "P" Physical, "A" AbilityPower, anything else None.
enum class AttackDamageType { None = -1, Physical = 0, AbilityPower = 1, Length = 2 };

enum class UnitJob { None = -1, Guardian = 0, NPC = 1, Length = 2 };

enum class ImmuneType { None = -1, Physical = 0, Ability = 1, Absoulute = 2, Length = 3 };

inline AttackDamageType attackDamageTypeOf(std::string_view text) {
    if (text == "P") return AttackDamageType::Physical;
    if (text == "A") return AttackDamageType::AbilityPower;
    return AttackDamageType::None;
}

}  // namespace game
