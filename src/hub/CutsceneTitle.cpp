// The locale's titles of the cutscenes.
#include "hub/CutsceneType.h"
#include "shell/locale/Locale.h"

namespace game {

using std::to_string;

// Maps a cut-scene to its title text through a locale key. Early scenes share one title per pair
// and are listed by hand; the later ones fall out of the switch and get a key computed from their
// number, so the result depends on the order of CutsceneType.
std::string Locale::getCutsceneTitle(CutsceneType type) {
    using C = CutsceneType;
    switch (type) {
        case C::Intro:
            return get("CUTSCENE_TITLE_INTRO");
        case C::HerbVillage1:
        case C::HerbVillage2:
            return get("CUTSCENE_TITLE_HERBVILLAGE");
        case C::HolyCityTop1:
        case C::HolyCityTop2:
            return get("CUTSCENE_TITLE_HOLYCITY_1");
        case C::HolyCityBottom1:
        case C::HolyCityBottom2:
            return get("CUTSCENE_TITLE_HOLYCITY_2");
        case C::CentralBridge1:
        case C::CentralBridge2:
            return get("CUTSCENE_TITLE_CENTRALBRIDGE");
        case C::FightersFuryTop1:
        case C::FightersFuryTop2:
            return get("CUTSCENE_TITLE_FIGHTERS_1");
        case C::FightersFuryBottom1:
        case C::FightersFuryBottom2:
            return get("CUTSCENE_TITLE_FIGHTERS_2");
        case C::Tightness1:
        case C::Tightness2:
            return get("CUTSCENE_TITLE_TIGHTNESS");
        case C::Highland1:
        case C::Highland2:
            return get("CUTSCENE_TITLE_HIGHLANDS");
        case C::DemonGatchaTop1:
        case C::DemonGatchaTop2:
            return get("CUTSCENE_TITLE_DEMONGOTCHA_1");
        case C::DemonGatchaBottom1:
        case C::DemonGatchaBottom2:
            return get("CUTSCENE_TITLE_DEMONGOTCHA_2");
        default:
            break;
    }
    // Reached only by scenes without a case above; from here the enum value itself builds the key.
    int n = static_cast<int>(type);
    // Persto1 .. ForceFight2 are named 100 to 109.
    if (n >= static_cast<int>(C::Persto1) && n <= static_cast<int>(C::ForceFight2))
        return get("CUTSCENE_NAME_" + to_string(100 + n - static_cast<int>(C::Persto1)));
    // Scenes after ForceFight2 keep their own number: Lift1 is 35 and gives CUTSCENE_NAME_35,
    // while MechaCity1, 25, was shifted above to 100 + 25 - 21 = 104.
    return get("CUTSCENE_NAME_" + to_string(n));
}

}  // namespace game
