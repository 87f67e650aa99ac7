// The cut-scenes of the story, by number.
#pragma once

namespace game {

// Numbers the cut-scenes by their place in the list. Locale::getCutsceneTitle builds text keys
// from these values, so an entry inserted in the middle renumbers all that follow and changes
// their keys; new scenes belong at the end.
enum class CutsceneType {
    None = -1,
    Intro = 0,
    HerbVillage1, HerbVillage2, HolyCityTop1, HolyCityTop2, HolyCityBottom1, HolyCityBottom2,
    CentralBridge1, CentralBridge2, FightersFuryTop1, FightersFuryTop2, FightersFuryBottom1,
    FightersFuryBottom2, Tightness1, Tightness2, Highland1, Highland2, DemonGatchaTop1, DemonGatchaTop2,
    DemonGatchaBottom1, DemonGatchaBottom2, Persto1, Persto2, MechagicFestival1, MechagicFestival2,
    MechaCity1, MechaCity2, MagiCity1, MagiCity2, ForceFight1, ForceFight2,
    ForceFightNew1, ForceFightNew2, ForceFightNew3, ForceFightNew4,  // 31 to 34
    Lift1, Lift2, Lift3, Lift4,                                      // 35 to 38
};

}  // namespace game
