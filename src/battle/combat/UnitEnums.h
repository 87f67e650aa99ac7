// The small enumerations that describe a battle unit.
#pragma once

namespace game {

// Guardian factions; table texts are the value names ("Patch", "Publi", "Cheat").
enum class UnitGroup { None = -1, Patch = 0, Publi = 1, Cheat = 2, Length = 3 };

}  // namespace game
